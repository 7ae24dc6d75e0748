#pragma once

class SecaoContasAnuais;

// The budget balance of the exercise, section 9 of the annual accounts (anexo12): the figures of
// the statement the ledger module stores as "BG_ANEXO_12.XML" (one row per line: LINHA_NUMERO and
// its amounts LINHA_VALOR1 to LINHA_VALOR5), copied line by line into four fixed blocks (revenue,
// expense, unpaid commitments not processed and processed), each line preceded by the reference to
// the statement's explanatory note (origin 'BL12'; 1 when there is none, which is reported). A line
// the packet lacks is written "0.00"; headings and totals carry the note reference only. Without
// the packet, or with a packet without rows, the section holds the justification
// "Informação Inexistente." alone. A figure that is no number ends the document.
namespace BalancoOrcamentario {

void anexo12(const SecaoContasAnuais& secao);

} // namespace BalancoOrcamentario

#pragma once

class SecaoContasAnuais;

// The contributions to the pension schemes as the users stored them on the Quadro 8 (own scheme)
// and Quadro 9 (general scheme) screens of resolution 012/2016 (PacotesDemonstrativos). Both are
// written by one routine; what tells them apart is data: their packets, their monthly blocks, the
// letter of their block of agreements, whether the agreements list their payments also when none
// is selected, and the texts of their reports.
//
// Both write "NÃO POSSUI INFORMAÇÃO" when the Quadro 8 general data are not stored. A monthly row's
// element is chosen by its upper-cased MES (its first three letters, or "13" on its first two); a
// row that matches none writes nothing but its dates are still checked. Each agreement lists the
// payments whose ID_BLOCOD is its ID. Empty dates, the term, the origin of the debt and the index
// are reported to the document's log and written with the formatter's placeholder.
namespace RegimesPrevidencia {

// quadro08: the general data (one law for the four rates, its date checked), blocks A, B and C by
// month, block D of agreements (always, empty without the packet; each agreement lists its payments
// whenever the payments packet is stored) and block E of transfers.
void quadro08(const SecaoContasAnuais& secao);
// quadro09: blocks A and B by month and block C of agreements (always; payments only when the
// agreement has some).
void quadro09(const SecaoContasAnuais& secao);

} // namespace RegimesPrevidencia

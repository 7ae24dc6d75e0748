#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A39_: continuing expenses of public-private partnerships, from the rows of RREO annex 13 that
// another module of the family stores for the bimester. Lines up to 11 give a "1 " record with the
// court's code; the later ones a "2 " record with their text and the amounts of the next exercises.
// Without rows the user is asked to produce the annex first and the file keeps only its header,
// logged as an empty table.
class GerarAnexo39 final : public EscritorArquivo
{
public:
    static const QString kMsgSemAnexo13; // "Por favor! Gere antes o ANEXO 13 do RREO no módulo LC101!"

    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's code of an annex-13 line: 1 to 8 keep their number, 9 is 17, 10 is 9 and 11 is
    // 18; empty for any other.
    static QString codigoLinhaA39(int codigo);
};

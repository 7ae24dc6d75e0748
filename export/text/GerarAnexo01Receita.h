#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A1R_: the bimester's revenue execution. After the header come the resource sources of the
// revenue records, then one record per court revenue code and source with the initial and updated
// forecast and the revenue of the bimester and of the year: the revenues proper (operation "90")
// and the deductions (operation "95"), reported under the code of the revenue they deduct and
// written as magnitudes. A record whose code a deduction names is reported in "95" alone, so "90"
// less "95" is the revenue realised.
class GerarAnexo01Receita final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& ctx) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's revenue code in the record: its digits, filled with blanks to nine characters and
    // never cut.
    static QString codigoReceita(const QString& codJuv);
};

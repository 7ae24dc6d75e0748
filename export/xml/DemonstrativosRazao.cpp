/*
 * Copies chosen fields of a statement's records out of a datapacket into one hash, where they are
 * later looked up by record and field name.
 */
#include "export/xml/DemonstrativosRazao.h"

#include "export/xml/LeitorPacote.h"

namespace {

QString chave(const Registro& registro, const QString& campo)
{
    // Record type "X", exercise "1" and field "Valor" give "X|1|VALOR", so records of several
    // statements can share the hash.
    return registro.tipo + QLatin1Char('|') + registro.exercicio + QLatin1Char('|') + campo.toUpper();
}

} // namespace

void RegistrosDemonstrativo::le(LeitorPacote& pacote, const Registro& registro, const QStringList& campos)
{
    if (!pacote.localiza(QStringLiteral("ENTIDADE;TIPO_REGISTRO;EXERCICIO"),
                         {QStringLiteral("0"), registro.tipo, registro.exercicio}))
        return;
    for (const QString& campo : campos)
        m_textos.insert(chave(registro, campo), pacote.texto(campo));
}

QString RegistrosDemonstrativo::texto(const Registro& registro, const QString& campo) const
{
    return m_textos.value(chave(registro, campo));
}

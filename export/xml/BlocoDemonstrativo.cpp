/*
 * Builds the lines of a statement and turns them into XML. camposDe lists what must be read into
 * the records before escreveBlocos looks the same fields up and writes them.
 */
#include "export/xml/BlocoDemonstrativo.h"

#include "export/xml/SecaoContasAnuais.h"

LinhaBloco Linhas::titulo(const QString& nota)
{
    LinhaBloco l;
    l.nota = nota;
    return l;
}

LinhaBloco Linhas::item(const QString& nota, const QString& atual, const QString& anterior, const QString& campo,
                        const QString& tipo)
{
    LinhaBloco l;
    l.nota = nota;
    l.campo = campo;
    // The order is the order of the elements: current year first.
    l.valores = {{atual, Registro::atual(tipo)}, {anterior, Registro::anterior(tipo)}};
    return l;
}

LinhaBloco Linhas::vazia(const QString& elemento)
{
    LinhaBloco l;
    l.nota = elemento;
    l.vazia = true;
    return l;
}

QStringList camposDe(const Blocos& blocos, const Registro& registro)
{
    // Names are compared without regard to case, so a column used by two lines is read once.
    QStringList campos;
    for (const BlocoDemonstrativo& b : blocos)
        for (const LinhaBloco& l : b.linhas)
            for (const ValorBloco& v : l.valores)
                if (!l.campo.isEmpty() && v.registro == registro && !campos.contains(l.campo, Qt::CaseInsensitive))
                    campos << l.campo;
    return campos;
}

void escreveBlocos(const SecaoContasAnuais& secao, const Blocos& blocos, const RegistrosDemonstrativo& registros,
                   int numeroNota, const std::function<QString(const QString&)>& texto)
{
    for (const BlocoDemonstrativo& b : blocos) {
        secao.abre(b.elemento);
        for (const LinhaBloco& l : b.linhas) {
            // Each element opened here is closed after the values, which nests nome, nota and
            // values inside the innermost one.
            for (const QString& e : l.lista)
                secao.abre(e);
            if (!l.nome.isEmpty())
                secao.valor(l.nome, QString());
            if (l.vazia)
                secao.folha(l.nota, QString());
            else if (!l.nota.isEmpty())
                secao.nota(l.nota, l.notaFixa ? l.notaFixa : numeroNota);
            for (const ValorBloco& v : l.valores) {
                // A line without a field skips the lookup and writes its elements empty.
                QString lido = l.campo.isEmpty() ? QString() : registros.texto(v.registro, l.campo).trimmed();
                if (l.redutora && lido.startsWith(QLatin1Char('-')))
                    lido.remove(0, 1);
                // The conversion never sees an empty text.
                secao.valor(v.elemento, texto && !lido.isEmpty() ? texto(lido) : lido);
            }
            for (qsizetype i = 0; i < l.lista.size(); ++i)
                secao.fecha();
        }
        secao.fecha();
    }
}

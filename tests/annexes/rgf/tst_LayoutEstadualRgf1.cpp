#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/LayoutEstadualRgf1.h"
#include "annexes/rgf/Rgf1LayoutRs.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

const QStringList kEstados{"SP", "RO", "MA", "PI", "GO", "RS"};

// The context the module hands the catalogue: a state layout, a month and a scope ("UG 8" is the
// pension scheme's unit), every switch on and link lists of two prefixes.
ContextoRgf1 contexto(const QString& uf, int ano, const QString& mes, const QString& escopo = QStringLiteral("E"),
                      const QString& layout = QStringLiteral("N"))
{
    ContextoRgf1 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = layout;
    c.catalogo.uf = uf;
    c.mes = mes;
    c.mesesAnoAnterior = QStringLiteral("%1").arg(mes.toInt() + 1, 2, 10, QLatin1Char('0'));
    c.tipoEntidade = escopo.section(' ', 0, 0);
    c.tipoUg = escopo.section(' ', 1, 1);
    if (c.tipoEntidade == "E")
        c.filtroEmpresa.sql = "AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (c.tipoEntidade == "L")
        c.filtroEmpresa.sql = "AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (c.tipoEntidade == "UG") {
        c.entidade = "3";
        c.filtroEmpresa = {"AND C.EMPRESA = ? ", {"3"}};
    }
    const bool dezembro = mes == "12";
    c.filtroRestos = QStringLiteral(" (%1) ").arg(dezembro ? ano : ano - 1);
    c.filtroExtra = dezembro ? "N" : "S";
    c.estadual.irrf = c.estadual.pacs = c.estadual.verbas = "S";
    c.estadual.filtroPacs2018 = LayoutEstadualRgf1::filtroVinculos("(C.VINGRUPO||C.VINCODIGO)  ", "101;102");
    c.estadual.filtroPiNovo = LayoutEstadualRgf1::filtroVinculos("(B.VINGRUPO||B.VINCODIGO)  ", "0101;0202");
    c.estadual.filtroPiAntigo = LayoutEstadualRgf1::filtroVinculos("(B.VINGRUPO||B.VINCODIGO)  ", "0303");
    c.estadual.periodoAnexoIIRs = Rgf1LayoutRs::periodoAnexoII(mes.toInt(), false);
    return c;
}

} // namespace

class TestLayoutEstadualRgf1 : public QObject
{
    Q_OBJECT

private slots:
    void todasAsConsultasPreparam();
};

// Every statement of every state, year, layout, line and pass prepares against the schema, for
// each scope and a window inside the exercise and one reaching into the previous; the values it
// binds match its placeholders.
void TestLayoutEstadualRgf1::todasAsConsultasPreparam()
{
    TestDatabase base;
    FbTransaction tr(base.db());
    tr.start();
    QSet<QString> falhas;
    QSet<QString> vistas; // a text prepared once is enough
    int preparadas = 0;
    for (const QString& uf : kEstados) {
        for (int ano = 2019; ano <= 2022; ++ano) {
            for (const QString& layout : {"N", "X"}) {
                if (layout == QLatin1String("X") && uf != QLatin1String("SP"))
                    continue; // the same statements as "N"
                for (const QString& escopo : {"E", "L", "C", "UG 2", "UG 8"}) {
                    for (const QString& mes : {"04", "12"}) {
                        for (const QString& reDesp : {"", "R"}) {
                            if (!reDesp.isEmpty() && uf != QLatin1String("RO"))
                                continue;
                            ContextoRgf1 c = contexto(uf, ano, mes, escopo, layout);
                            c.estadual.pacsReDesp = reDesp;
                            const MontaAnexoRgf1 catalogo(c);
                            QVERIFY(catalogo.disponivel());
                            for (const LinhaAnexo& l : catalogo.linhas()) {
                                if (l.filtro != "SQL")
                                    continue;
                                for (const bool atual : {true, false}) {
                                    const ConsultaSql q = catalogo.getFiltro(
                                        l.codigo, atual, atual ? "<=" : ">=", atual ? mes : c.mesesAnoAnterior);
                                    const QString onde = QString("%1 %2 %3 %4 %5 line %6 (%7)")
                                                             .arg(uf)
                                                             .arg(ano)
                                                             .arg(layout, escopo, mes)
                                                             .arg(l.codigo)
                                                             .arg(atual ? "current" : "previous");
                                    if (vistas.contains(q.sql))
                                        continue;
                                    vistas << q.sql;
                                    try {
                                        FbStatement st(tr, q.sql);
                                        if (st.paramCount() != q.valores.size())
                                            falhas << onde + ": parameters";
                                        ++preparadas;
                                    } catch (const FbError& e) {
                                        falhas << e.text().simplified().right(60) + " | " + onde + "\n" + q.sql;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    QStringList lista(falhas.begin(), falhas.end());
    lista.sort();
    QVERIFY2(lista.isEmpty(), qPrintable(QString::number(lista.size()) + " failures\n" + lista.mid(0, 15).join("\n")));
    QVERIFY(preparadas > 0);
}

QTEST_MAIN(TestLayoutEstadualRgf1)
#include "tst_LayoutEstadualRgf1.moc"

/*
 * Holds the fixed list of statements and carries out the one the user clicks. clica rereads
 * CADCLI, looks the item up by its position and acts on its acao: a notice, a report through
 * imprime, or a screen through the abreTela callback. The same position indexes m_estados, where
 * handled items are marked. imprime gives a module only the inputs its item asks for, taking two
 * of them from the record clica has just read.
 */
#include "statements/Anexos012_2016.h"

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DialogSeam.h"
#include "statements/RegistroImpressoes.h"

#include <QObject>

#include <memory>

namespace {

using Acao = Anexos012_2016::Acao;
using Item = Anexos012_2016::Item;

Item mensagem(const char* demonstrativo, const char* descricao)
{
    return {QString::fromUtf8(demonstrativo), QString::fromUtf8(descricao), Acao::Mensagem, QString(), 0, false};
}

// The visible texts have accents and are decoded as UTF-8, while module names are plain ASCII.
// entradas is a sum of Entrada bits: Exercicio | Empresa is 0x2 | 0x4 = 6.
Item relatorio(const char* demonstrativo, const char* descricao, const char* modulo, int entradas, bool aguarde = true)
{
    return {QString::fromUtf8(demonstrativo),
            QString::fromUtf8(descricao),
            Acao::Relatorio,
            QString::fromLatin1(modulo),
            entradas,
            aguarde};
}

Item tela(const char* demonstrativo, const char* descricao, const char* classe)
{
    return {QString::fromUtf8(demonstrativo),
            QString::fromUtf8(descricao),
            Acao::Tela,
            QString::fromLatin1(classe),
            0,
            false};
}

void aviso(const QString& texto)
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("AVISO");
    m.text = texto;
    m.icon = DialogSeam::Information;
    m.buttons = DialogSeam::Ok;
    DialogSeam::current().message(m);
}

} // namespace

const QVector<Item>& Anexos012_2016::itens()
{
    // Position is the item's identity: "Quadro 01" is 0, the separator 13, "Modelo 05" 14 and
    // "Modelo 23" 20. Adding or removing a row up to "Modelo 05" means changing kUltimoMarcado
    // too. The list is built on the first call and lives until the program ends, so references to
    // its items stay valid.
    static const QVector<Item> lista = {
        mensagem("Quadro 01", "Restos a Pagar - Consolidado"),
        // Model 23 printed for 31/12 of the exercise, without the justification lines.
        relatorio("Quadro 02",
                  "Relação Consolidada de Restos a Pagar Processados e Não Processados do Exercício de 20XX", "TM23",
                  Exercicio | Empresa, false),
        relatorio("Quadro 03", "Saldos Bancários em 31/12/AAAA", "TdmQuadro03", Conexao | Exercicio),
        relatorio("Quadro 04", "Demonstração da Origem e Aplicação de Recursos Não Consignados no Orçamento",
                  "TdmQuadro4", 0),
        relatorio("Quadro 05", "Créditos Adicionais", "TdmQuadro5", Conexao),
        {QStringLiteral("Quadro 06"), QStringLiteral("Receitas e Despesas com Manutenção e Desenvolvimento do Ensino"),
         Acao::RelatorioQuadro06, QStringLiteral("TDMQuadro06_012_2016"), 0, true},
        tela("Quadro 07", "Receitas e Despesas com Ações e Serviços Públicos de Saúde", "TFrmQuadro7"),
        tela("Quadro 08",
             "Recolhimento das Contribuições Previdenciarias ao Regime Próprio de Previdência Social (RPPS)",
             "TFrmQuadro08_012_2016"),
        tela("Quadro 09", "Recolhimento das Contribuições Previdenciarias ao Regime Geral de Previdência Social (RGPS)",
             "TFrmQuadro09_012_2016"),
        tela("Quadro 11", "Processos Licitatórios", "TFrmProcessosLic"),
        tela("Quadro 12", "Contratos", "TFrmRelContrato"),
        tela("Quadro 13", "Atas de Registro de Preços", "TFrmAta"),
        tela("Quadro 14", "Notas Explicativas", "TFrmNotaExplicativa"),
        {QStringLiteral("-----------------------"),
         QStringLiteral("//-------------------------//-------------------------//-------------------------//"
                        "-------------------------//"),
         Acao::Nada, QString(), 0, false},
        relatorio("Modelo 05", "Relação das Contas Bancárias", "TdmModelo05_012_2016", Conexao),
        relatorio("Modelo 06", "Inventário Anual de Bens Móveis", "TDmModelo06", Conexao),
        relatorio("Modelo 07", "Inventário Anual de Bens Imóveis", "TDmModelo07", Conexao),
        relatorio("Modelo 20", "Relatório de Desempenho de Gestão", "TdmModelo20_012_2016", Conexao),
        relatorio("Modelo 21", "Mapa Demonstrativo do Repasse do Duodecimo Orçamentário", "TdmModelo21", 0, false),
        relatorio("Modelo 22", "Demonstrativo de Créditos Suplementares", "TdmModelo22_012_2016", Conexao),
        tela("Modelo 23", "Relação Consolidada de Restos a Pagar Processados e Não Processados", "TFrmModelo23"),
    };
    return lista;
}

// One state per list item, all starting at -1. The context is copied, but its pointers still refer
// to the caller's objects.
Anexos012_2016::Anexos012_2016(const ContextoAnexos012_2016& contexto)
    : m_contexto(contexto), m_estados(itens().size(), -1)
{
}

void Anexos012_2016::clica(int indice)
{
    ClientDataSet& aux = *m_contexto.cdsAux;
    // The dataset is closed first so that open runs the new command. This happens before the index
    // check, so a click with no item selected also refreshes the record; imprime relies on it
    // being open.
    aux.close();
    aux.setCommandText(QStringLiteral("select * from cadcli"));
    aux.open();
    if (indice < 0 || indice >= itens().size())
        return;

    const Item& item = itens().at(indice);
    // Leaving by break leads to the marking below; leaving by return, or by an exception, skips
    // it.
    switch (item.acao) {
    case Acao::Mensagem:
        aviso(QStringLiteral("Realize a impressão através do módulo ") + QLatin1Char('\r') +
              QStringLiteral(" LC101 >> RREO >> ANEXO 07 - Restos a Pagar por Poder e Órgão."));
        break;
    case Acao::RelatorioQuadro06:
        // Checked ahead of the packet, so a module that is not registered does not send the user
        // off to print annex 8 for nothing.
        if (!RegistroImpressoes::existe(item.classe))
            return;
        // The name is simply appended, which relies on pastaDados ending with a separator.
        if (!m_contexto.store->xmlDbExiste(m_contexto.pastaDados + QStringLiteral("RREO_ANEXO08.XML"))) {
            aviso(QStringLiteral("Primeiramente realize a impressão do último bimestre do relatório ") +
                  QLatin1Char('\r') +
                  QStringLiteral(
                      " LC101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e Desenvolvimento do Ensino."));
            return;
        }
        // Registration was checked above, so the item is marked without looking at the result.
        imprime(item);
        break;
    case Acao::Relatorio:
        if (!imprime(item))
            return;
        break;
    case Acao::Tela:
        // Calling an empty std::function would throw, so a list without the callback leaves the
        // item unmarked.
        if (!abreTela || !abreTela(item.classe))
            return;
        break;
    case Acao::Nada:
        break;
    }
    // Position 14 is marked and 15 is not. The separator at 13 is marked as well, since Nada
    // leaves the switch by break.
    if (indice <= kUltimoMarcado)
        m_estados[indice] = 0;
}

bool Anexos012_2016::imprime(const Item& item)
{
    if (!RegistroImpressoes::existe(item.classe))
        return false;
    // Starts with default values and gets only what the bits ask for: "Quadro 03" has Conexao |
    // Exercicio = 3, so it receives the connection and the exercise but no empresa. An item with 0
    // gets none of the three.
    RegistroImpressoes::Contexto contexto;
    if (item.entradas & Conexao)
        contexto.conexao = m_contexto.conexao;
    if (item.entradas & Exercicio)
        contexto.exercicio = m_contexto.cdsAux->field(QStringLiteral("Mexer")).asString();
    if (item.entradas & Empresa)
        contexto.empresa = m_contexto.cdsAux->field(QStringLiteral("empresa")).asString();
    // The wait form goes when the module is done, also when it fails.
    std::unique_ptr<QObject> aguarde(item.aguarde && mostraAguarde ? mostraAguarde() : nullptr);
    return RegistroImpressoes::imprime(item.classe, contexto);
}

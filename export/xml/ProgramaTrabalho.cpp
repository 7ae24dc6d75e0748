/*
 * Writes the work program sections as nested lists, where each level's statement is run again for
 * every row of the level above. The local lista pairs one statement with one list element and
 * calls back for each row; the nesting of those callbacks is the nesting of the document. anexo06
 * walks from body to action with the statements of OrcamentoXml, while anexo07 and anexo08 share
 * one shorter walk that differs in how the amount is split. All statements are constructed before
 * the section is opened.
 */
#include "export/xml/ProgramaTrabalho.h"

#include "export/xml/OrcamentoXml.h"
#include "export/xml/SecaoContasAnuais.h"
#include "platform/FbStatement.h"

namespace {

using Nivel = OrcamentoXml::Nivel;

const char kSemReservas[] = "A.FUNCAO <> '99'";

const auto texto = &SecaoContasAnuais::texto;

// Runs `st` for the key of the current row of the level above, writing the list element `lista`
// of the section and one `item` element per row, filled by `conteudo`.
template <class Conteudo>
void lista(const SecaoContasAnuais& secao, FbStatement& st, const QVariantList& chave, const char* lista,
           const char* item, Conteudo&& conteudo)
{
    // The list element is opened whatever the result, so a parent without rows gets an empty list.
    secao.abre(secao.nome(lista));
    // percorre executes and closes st within this call, so st is ready for the next parent row
    // when lista returns. The callback runs while st stands on its row, so a nested lista must use
    // a different statement.
    OrcamentoXml::percorre(st, chave, [&] {
        secao.abre(secao.nome(item));
        conteudo();
        secao.fecha();
    });
    secao.fecha();
}

// anexo07 and anexo08: function, subfunction and program, with the program's two amounts written
// as `elemento1` (the division's first column) and `elemento2`.
void funcional(const SecaoContasAnuais& secao, const OrcamentoXml::Divisao& divisao, const char* elemento1,
               const char* elemento2)
{
    // One statement per level, as all three cursors are open at once in the innermost callback.
    FbStatement funcoes(secao.transacao(), QStringLiteral("SELECT DISTINCT A.FUNCAO FROM DESORC A WHERE ") +
                                               QLatin1String(kSemReservas) + QStringLiteral(" ORDER BY 1 "));
    FbStatement subfuncoes(secao.transacao(),
                           QStringLiteral("SELECT DISTINCT A.SUBFUNCAO FROM DESORC A WHERE A.FUNCAO = ? ORDER BY 1 "));
    FbStatement programas(secao.transacao(), OrcamentoXml::consultaDivisao(divisao));

    secao.abreSecao();
    secao.abre(secao.dados());
    lista(secao, funcoes, {}, "funcoes", "funcao", [&] {
        // Kept as the raw value, not as text, because it is bound again as a parameter in both
        // inner levels.
        const QVariant funcao = funcoes.value(QStringLiteral("FUNCAO"));
        secao.folha(QStringLiteral("codigoFuncao"), texto(funcoes, "FUNCAO"));
        lista(secao, subfuncoes, {funcao}, "subfuncoes", "subfuncao", [&] {
            const QVariant subfuncao = subfuncoes.value(QStringLiteral("SUBFUNCAO"));
            secao.folha(QStringLiteral("codigoSubfuncao"), texto(subfuncoes, "SUBFUNCAO"));
            // The pair is given twice, once for each half of the statement's UNION ALL.
            lista(secao, programas, {funcao, subfuncao, funcao, subfuncao}, "programas", "programa", [&] {
                secao.folha(QStringLiteral("codigoPrograma"), texto(programas, "PROGRAMA"));
                secao.folha(QStringLiteral("nomePrograma"), texto(programas, "PROGRAMANOME"));
                // The column names come from the same divisao that built the statement, so the
                // aliases read here match it; the element names are independent of them.
                secao.valor(QLatin1String(elemento1), programas, divisao.coluna1);
                secao.valor(QLatin1String(elemento2), programas, divisao.coluna2);
            });
        });
    });
    secao.fecha();
    secao.fecha();
}

} // namespace

void ProgramaTrabalho::anexo06(const SecaoContasAnuais& secao)
{
    auto& tr = secao.transacao();
    // The filter leaves out a body whose appropriations are all in function '99'. The units below
    // are not filtered, so a unit with nothing but that function appears with an empty funcoes.
    FbStatement orgaos(tr, OrcamentoXml::consulta(Nivel::Orgaos, kSemReservas));
    FbStatement unidades(tr, OrcamentoXml::consulta(Nivel::Unidades));
    FbStatement funcoes(tr, OrcamentoXml::consulta(Nivel::Funcoes, kSemReservas));
    // Function '99' needs no second filter here, since the function code bound from the level
    // above is never '99'.
    FbStatement subfuncoes(tr, OrcamentoXml::consulta(Nivel::Subfuncoes, "A.SUBFUNCAO <> '999'"));
    FbStatement programas(tr, OrcamentoXml::consulta(Nivel::Programas));
    FbStatement acoes(tr, OrcamentoXml::consulta(Nivel::Acoes));
    const auto chave = &OrcamentoXml::chave;

    secao.abreSecao();
    secao.abre(secao.dados());
    lista(secao, orgaos, {}, "orgaos", "orgao", [&] {
        secao.folha(QStringLiteral("codigoOrgao"), texto(orgaos, "PODER") + texto(orgaos, "ORGAO"));
        secao.folha(QStringLiteral("nomeOrgao"), texto(orgaos, "ORGAONOME"));
        // chave takes the level of the row being read, not of the statement about to run: a body
        // row gives PODER and ORGAO, the two placeholders of the units statement. Each deeper call
        // follows the same pattern and adds a code.
        lista(secao, unidades, chave(orgaos, Nivel::Orgaos), "unidades", "unidade", [&] {
            secao.folha(QStringLiteral("codigoUnidadeGestora"), OrcamentoXml::codigoUnidade(unidades));
            secao.folha(QStringLiteral("nomeUnidadeGestora"), texto(unidades, "UNIDADENOME"));
            lista(secao, funcoes, chave(unidades, Nivel::Unidades), "funcoes", "funcao", [&] {
                secao.folha(QStringLiteral("codigoFuncao"), texto(funcoes, "FUNCAO"));
                lista(secao, subfuncoes, chave(funcoes, Nivel::Funcoes), "subfuncoes", "subfuncao", [&] {
                    secao.folha(QStringLiteral("codigoSubfuncao"), texto(subfuncoes, "SUBFUNCAO"));
                    lista(secao, programas, chave(subfuncoes, Nivel::Subfuncoes), "programas", "programa", [&] {
                        secao.folha(QStringLiteral("codigoPrograma"), texto(programas, "PROGRAMA"));
                        secao.folha(QStringLiteral("nomePrograma"), texto(programas, "PROGRAMANOME"));
                        // A program row supplies all six codes, so an action's DOTAC is the sum
                        // within this body, unit, function and subfunction, not over the program
                        // as a whole.
                        lista(secao, acoes, chave(programas, Nivel::Programas), "acoes", "acao", [&] {
                            secao.folha(QStringLiteral("codigoAcao"), texto(acoes, "PROJATIV"));
                            secao.folha(QStringLiteral("nomeAcao"), texto(acoes, "PROJATIVNOME"));
                            // Any kind but '1' counts as an activity, a null one included because
                            // it reads as empty text; this agrees with the split
                            // kProjetosAtividades makes for anexo07.
                            const bool projeto = texto(acoes, "TIPO") == QLatin1String("1");
                            const QString dotacao = texto(acoes, "DOTAC");
                            // Both elements are written for every action, and the one that does
                            // not apply receives an empty text. With TIPO '1' and a DOTAC of 500,
                            // valorProjeto gets 500 and valorAtividade the empty text.
                            secao.valor(QStringLiteral("valorProjeto"), projeto ? dotacao : QString());
                            secao.valor(QStringLiteral("valorAtividade"), projeto ? QString() : dotacao);
                        });
                    });
                });
            });
        });
    });
    secao.fecha();
    secao.fecha();
}

void ProgramaTrabalho::anexo07(const SecaoContasAnuais& secao)
{
    // The element names must follow the order of the division's columns: VALORPROJETO first, then
    // VALORATIVIDADE.
    funcional(secao, OrcamentoXml::kProjetosAtividades, "valorProjeto", "valorAtividade");
}

void ProgramaTrabalho::anexo08(const SecaoContasAnuais& secao)
{
    // The same walk as anexo07 with the amount split by kind of resource; the order is again that
    // of the division, VALORORDINARIO before VALORVINCULADO.
    funcional(secao, OrcamentoXml::kOrdinariosVinculados, "valorOrdinario", "valorVinculado");
}

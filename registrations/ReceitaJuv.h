#pragma once

#include "platform/ClientDataSet.h"
#include "registrations/Relacao.h"

#include <QString>
#include <QVector>

class QObject;
class SqlConnection;

// The data module of the revenue and retention relation. Beside each local revenue class
// (RECTAB.CODRE, the deductions' 9 codes left out) the user types the court's revenue code
// (COD_JUV through the mask "9.9.9.9.99.9.9.99"), filters the classes, clears relations, or has the
// whole table related automatically by code from the court's revenue table, which is listed beside
// them. Beside each revenue record withheld from payments (RECDIS with a receipt tied to a
// payment) the user types the court's retention code (RECDIS.SUBTIPO_JUV, one of 42), or has them
// related automatically by description. Every posted row is written at once; a row the database
// refuses is explained by trataErroBanco and goes back to what the database holds.
//
// It reaches its screen only through the screen-command protocol (the controls in m_tela), the
// please-wait hooks and the message boxes of the dialog seam.
class ReceitaJuv
{
public:
    // The screen's controls the module reads and drives.
    struct Tela
    {
        QObject* recJuv = nullptr;  // "MASKEDIT": the court code typed to filter by
        QObject* edDesc = nullptr;  // "EDIT": part of the description
        QObject* recBrux = nullptr; // "EDIT": the local code typed to filter by
        QObject* btnAutomaticoRetencao = nullptr;
        QObject* btnAutomaticoReceita = nullptr;
    };

    struct Codigo
    {
        QString codigo;
        QString descricao; // empty for the codes the screen's guidance leaves out (900 to 905)
    };
    // The 42 court retention codes: 001 to 036 with their descriptions, then 900 to 905.
    static const QVector<Codigo>& retencoes();

    // The connection must outlive the module. Nothing is read before dataModuleCreate().
    explicit ReceitaJuv(SqlConnection& conexao);
    ReceitaJuv(const ReceitaJuv&) = delete;
    ReceitaJuv& operator=(const ReceitaJuv&) = delete;

    Tela m_tela;
    Relacao::TelaAguarde m_telaAguarde;
    // Folder of the court's tables; empty: retornaCaminho("TD").
    QString m_pastaTabelas;

    // The revenue classes ("select * from RECTAB where (codre not like '9%') ORDER BY CODRE",
    // rows found by every column as read), with the calculated CODRE_FILTRO and COD_JUV_FILTRO,
    // their codes without points.
    ClientDataSet& cdsRectab() { return m_cdsRectab; }
    // The withheld records: SUBTIPO_JUV, FICHA and the class's NOMRE; only SUBTIPO_JUV of RECDIS is
    // written, found by FICHA.
    ClientDataSet& cdsRetencao() { return m_cdsRetencao; }
    // The court's revenue table as listed, filtered by the listing's tab, in code order.
    ClientDataSet& cdsXmlReceita() { return m_cdsXmlReceita; }

    // Opens the retentions, lists the court's revenue table (first tab) and opens the classes.
    void dataModuleCreate();
    // A tab of the listing: 1 reloads the court's revenue table (its file when it is there, a copy
    // kept in XMLFORFILES; else that copy) and shows codes beginning with 1 or 2; 2 those beginning
    // with 7 or 8; any other those beginning with 9.
    void pageControl1(int aba);
    // A main tab shown: 0 reopens the classes, any other the retentions.
    void pageControl2(int aba);
    // Shows the classes whose name holds the description typed, whose court code and whose local
    // code, both without points, begin with what was typed without points (each condition only
    // when its edit is not empty). Typed text is matched as plain characters.
    void filtrando();
    // Orders the classes by a field (the column title clicked).
    void ordena(const QString& campo);
    // Leaving the screen (its exit button or its window): in both grids a row being edited is posted,
    // and so written, and anything still pending is written. False when the retention check refuses
    // the post: the screen stays open with the row as typed.
    bool fechar();

    // Clears the current class's relation (written at once).
    void limparCampo();
    // After asking, clears the relation of every class the filter shows.
    void limparTodosCampos();
    // After asking, for each row of the court's revenue table in its order, relates the first class
    // in the grid's order whose CODRENUMERO begins with the row's digits to the row's code as the
    // court writes it; a row without digits relates nothing. The filter is cleared at the end.
    void automaticoReceita();
    // After asking, for each row of the court's retention table in its order, relates every record
    // whose class name holds the row's description (both trimmed and upper-cased) to the row's
    // code; a row with a blank description relates nothing. A code the check refuses stops the run
    // there, what was related before it staying written.
    void automaticoRetencao();

    // The retention check: trimmed, filled with zeros on the left to three characters, one of the
    // 42 ("Código inválido, consulte a tabela ao lado." otherwise, an empty code included).
    void cdsRetencaoBeforePost();

private:
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});
    void aposPost(ClientDataSet& cds);

    SqlConnection& m_conexao;
    ClientDataSet m_cdsRectab;
    ClientDataSet m_cdsRetencao;
    ClientDataSet m_cdsXml;
    ClientDataSet m_cdsXmlReceita;
    bool m_emLote = false;
    // The filter typed: description upper-cased, codes without points.
    QString m_filtroDescricao;
    QString m_filtroJuv;
    QString m_filtroBrux;
};

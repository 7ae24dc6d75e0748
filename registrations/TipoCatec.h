#pragma once

#include "platform/ClientDataSet.h"
#include "registrations/Relacao.h"

#include <QString>
#include <QVector>

class QObject;
class SqlConnection;

// The data module of the expense classification relation: beside each local expense nature
// (TABCATEC.CATEC), government function (TABFUNCAO.FUNCAO) and subfunction (TABSUBFUNCAO.SUBFUNCAO)
// the user types the court's code (COD_JUV through the mask "9.9.99.99.99", FUNCAO_JUV among the
// court's 30 functions, SUBFUNCAO_JUV among its 112 subfunctions), or has a whole table related
// automatically by code from the court's tables. Beside the natures it lists the court's expense
// table. Every posted row is written at once; a row the database refuses is explained by
// trataErroBanco and goes back to what the database holds.
//
// It reaches its screen only through the screen-command protocol (the buttons in m_tela), the
// please-wait hooks and the message boxes of the dialog seam.
class TipoCatec
{
public:
    // The screen's controls the module drives.
    struct Tela
    {
        QObject* btnAutomaticoDespesa = nullptr;
        QObject* btnAutomaticoFuncao = nullptr;
        QObject* btnAutomaticoSubFuncao = nullptr;
    };

    // A court code with the description the screen's guidance shows.
    struct Codigo
    {
        QString codigo;
        QString descricao;
    };
    // The 30 court functions and the 112 court subfunctions, in the court's order.
    static const QVector<Codigo>& funcoes();
    static const QVector<Codigo>& subFuncoes();

    // The connection must outlive the module.
    explicit TipoCatec(SqlConnection& conexao);
    TipoCatec(const TipoCatec&) = delete;
    TipoCatec& operator=(const TipoCatec&) = delete;

    Tela m_tela;
    Relacao::TelaAguarde m_telaAguarde;
    // Folder of the court's tables; empty: retornaCaminho("TD").
    QString m_pastaTabelas;

    // "select * from tabcatec order by catec", "select * from tabfuncao order by funcao" and
    // "select * from tabsubfuncao order by subfuncao", rows found by every column as read.
    ClientDataSet& cdsCatec() { return m_cdsCatec; }
    ClientDataSet& cdsFuncao() { return m_cdsFuncao; }
    ClientDataSet& cdsSubFuncao() { return m_cdsSubFuncao; }
    // The court's expense table as listed beside the natures, in code order.
    ClientDataSet& cdsDespesa() { return m_cdsDespesa; }

    // Reopens the natures and lists the court's expense table: its file when it is there (a copy
    // kept in XMLFORFILES), else the copy kept earlier, else nothing.
    void show();
    // A tab shown: 0 reopens the natures, 1 the functions, 2 the subfunctions.
    void pgGeral(int aba);
    // Leaving the screen: in each dataset a row being edited is posted and what is pending is
    // written. False when a check refuses a post (the screen stays open).
    bool fechar();

    // Clears the current nature's relation (written at once).
    void limparCampoAtual();
    // After asking, clears the relation of every nature.
    void limparTodosCampos();

    // After asking, relates every nature to the lowest court code equal to it, else beginning with
    // it less its last two characters, else less its last five; a step whose prefix would be empty
    // is skipped, and a nature no step relates keeps its relation.
    void automaticoDespesa();
    // After asking, relates every function (subfunction) whose code the court's table holds to
    // that code; the others keep their relation. A code the check refuses stops the run there,
    // what was related before it staying written.
    void automaticoFuncao();
    void automaticoSubFuncao();

    // The checks: the code trimmed and filled with zeros on the left to two (three) characters
    // must be one of the court's; an empty one is refused too.
    void cdsFuncaoBeforePost();
    void cdsSubFuncaoBeforePost();

private:
    void habilita(QObject* botao, bool habilitado);
    void automaticoPorCodigo(ClientDataSet& local, const QString& campoLocal, const QString& campoJuv,
                             const QString& arquivo, QObject* botao, bool caixaSimples, const QString& sucesso);
    // Writes what is pending unless a run writes its rows together at its end.
    void aposPost(ClientDataSet& cds);

    SqlConnection& m_conexao;
    ClientDataSet m_cdsCatec;
    ClientDataSet m_cdsFuncao;
    ClientDataSet m_cdsSubFuncao;
    ClientDataSet m_cdsDespesa;
    ClientDataSet m_cdsDespesaXml;
    ClientDataSet m_cdsFuncaoXml;
    ClientDataSet m_cdsSubFuncaoXml;
    bool m_emLote = false;
};

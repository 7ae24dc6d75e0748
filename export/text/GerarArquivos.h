#pragma once

#include "export/text/CourtTextFile.h"
#include "export/text/EscolhasGeracao.h"
#include "platform/ClientDataSet.h"
#include "platform/ComandoTela.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

class FbDatabase;
class SqlConnection;
class ListaArquivos;

// What a generator needs of the application: the connections to the exercise's and the previous
// exercise's databases (the latter may be null, or fail to open), the folder of JUVYKPARAM.INI and
// that of the court's tables.
struct ContextoGerador
{
    SqlConnection* conexao = nullptr;
    SqlConnection* conexaoAnt = nullptr;
    QString pastaDados;
    QString pastaTabelas;
};

// First and last day of a bimester as "dd.mm.yyyy".
struct RetPeriodoBim
{
    QString dtInicial;
    QString dtFinal;
};

// The data module behind the generator screen: it checks the accounting data, reads the identity
// of the chosen entity or fund for the file headers and runs the court-file writers in their fixed
// order, one file at a time, filling the file list as it goes. It never names its screen: it speaks
// to it through the screen-command protocol (the controls in `Tela`) and its progress signals, so a
// run can be driven without any window.
class GerarArquivos : public QObject
{
    Q_OBJECT

public:
    // The screen's controls the module reads or focuses (the screen fills them in).
    struct Tela
    {
        QObject* edfundo = nullptr;
        QObject* edtLocal = nullptr;
        QObject* lstArqs = nullptr;
    };

    // The connections and folders of `contexto` must outlive the module.
    GerarArquivos(QObject* owner, const ContextoGerador& contexto);
    ~GerarArquivos() override;

    Tela m_tela;

    // The run's file list (owned by the module; the screen shows it).
    ListaArquivos* lstArqs() const { return m_lista; }

    void carregaVariaveis(const EscolhasGeracao& escolhas);
    const EscolhasGeracao& escolhas() const { return m_escolhas; }

    // One generation run for the 0-based bimester and month items. Refusals end it with their
    // message before any file is touched; data problems go to the files' logs and change only the
    // final message. Database and file failures are thrown (FbError, CourtFileError) and end the run.
    void gerarArquivo(int pBimestre, int pMes);

    // The entity items "0001 - NAME" ("0000 - CONSOLIDADO" first when there are several entities).
    QStringList loadEntidade();
    // Position of the client's own entity (CADCLI.EMPRESA) among `itens`, or -1.
    int indiceEntidadeCliente(const QStringList& itens);
    bool validaFundo(const QString& pFundo);
    // Short name of the fund (empty when there is none).
    QString nomeAbreviadoFundo(const QString& pFundo);
    // Runs a check query; when `mensagem` is not blank and the query found rows, shows it and
    // returns true (the run must stop).
    bool validacao(const QString& sql, const QString& mensagem, bool seVazio, const QVariantList& valores = {});
    void montaFiltro(const QString& filtroFundo, const QString& filtroEntidade);
    void mesesBimestre(int bimestre);
    static RetPeriodoBim periodoBimestre(const QString& bimestre, const QString& ano);

    // Checks the screen's input before a run: fund (in fund mode) and output folder. Shows the
    // problem, focuses or clears the control, and returns false when the run must not start.
    bool confereEntrada(bool modoFundo, const QString& fundo, const QString& local);

    // Output folder kept in JUVYKPARAM.INI [JUVYK] CAMINHOTXT.
    QString caminhoTxt() const;
    void gravaCaminhoTxt(const QString& caminho);
    // Opens a generated file (by its name in `local`) in the editor of [PJUVYK] BLOCO_NOTAS.
    void abreNoEditor(const QString& local, const QString& arquivo);

    // File primitives for the writers.
    void abreArquivo(const QString& prefixo, int primeiraSequencia = 1);
    // The common header record with `filler` blanks before its sequence number.
    QString cabecalho(int filler, const QString& tipoRegistro = QStringLiteral("0")) const;
    // Writes one record (the sequence number is appended) and steps the current file's bar.
    void escreveRegistro(const QString& corpo);
    void fechaArquivo();
    void gravaLogErro(const QString& registro, int tipo, const QString& campo, const QString& tag = QString());
    // The amount as the 14-character field of cents; an amount that does not fit is logged as
    // invalid information of `registro`/`campo` (the field then keeps its last 14 characters).
    QString valor(double valor, const QString& registro, const QString& campo);
    void passoArquivo() { emit onProgresso1(false, true, 0); }
    CourtTextFile& arquivo() { return m_arquivo; }

    // The court's revenue table (Codigo, Descricao), loaded at the start of every run.
    ClientDataSet m_cdsRecJuv;

    // The exercise's database, opened first when closed.
    FbDatabase& conexao() const;

    // Runs the annex-3 calculation for the reference month ("02".."12"); true when it stored the
    // rows. Replaceable so that tests can count or fail it.
    std::function<bool(const QString& mes)> m_calculaAnexo3;
    // Starts a program with its arguments; replaceable in tests.
    std::function<bool(const QString& programa, const QStringList& argumentos)> m_executaPrograma;

    QString m_vAno, m_vBim, m_vMes, m_m1, m_m2, m_vTipo;
    QString m_vCodOrgao, m_vNomeOrgao, m_vCpfResp, m_vNomeResp, m_vCodJurisdicionada;
    QString m_vEmpresa, m_vFiltro, m_empresaSoftware;

signals:
    // pInc steps the bar; else pAddTotal adds pTotal to its maximum; else the maximum becomes
    // pTotal and the position 0.
    void onProgresso1(bool pAddTotal, bool pInc, int pTotal);
    void onProgresso2(bool pAddTotal, bool pInc, int pTotal);
    // Let the screen process pending events.
    void onAtualiza(bool pAtualiza);
    void onMsg(const QString& pMsg);

private:
    bool carregaTabelaReceitas();
    bool conferePagamentos();
    bool leIdentidade();
    int totalArquivos() const;
    void comando(const QString& tipo, const QString& cmd, QObject* controle, const QVariant& valor = {});

    SqlConnection& m_conexao;
    SqlConnection* m_conexaoAnt;
    QString m_pastaDados;
    QString m_pastaTabelas;
    EscolhasGeracao m_escolhas;
    ListaArquivos* m_lista;
    CourtTextFile m_arquivo;
};

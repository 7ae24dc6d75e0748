#pragma once

#include "platform/ClientDataSet.h"
#include "platform/ComandoTela.h"

#include <QString>
#include <QVariant>

#include <functional>

class SqlConnection;

// The data module of the monthly bid participants screen: the exercise's homologated bids, their
// filter, and the workbook "NUMLIC_" + bid code + ".XLS" with one row per classified proposal of a
// bid, written into the folder kept as [JUVYK] CAMINHOXLS of JUVYKPARAM.INI. The module reads the
// screen's controls only through its screen commands (the controls in m_tela), so tests run it
// without a window.
class LicitacaoEnvioMes
{
public:
    struct Tela
    {
        QObject* edtLocal = nullptr;
        QObject* edtLic = nullptr;
        QObject* edNumLic = nullptr;
        QObject* cbModal = nullptr;
        QObject* edNumMod = nullptr;
        QObject* dtHom = nullptr;
        QObject* dbGrid1 = nullptr;
        QObject* btnPesquisar = nullptr;
        QObject* btnCancelar = nullptr;
    };

    // What the filter controls hold, as their texts.
    struct Filtro
    {
        QString proclic;    // the bid number's mask text ("/" when empty)
        QString numlic;     // the bid code
        QString modalidade; // the modality's text
        QString numpro;     // the number within the modality
        QString dthom;      // the homologation date, dd/mm/yyyy ("/  /" when empty)
    };

    // The connection is not owned and must outlive the module; pastaDados holds JUVYKPARAM.INI.
    LicitacaoEnvioMes(SqlConnection& conexao, const QString& pastaDados);

    Tela m_tela;
    // The folder the workbooks go to, set by the screen before each workbook.
    QString m_caminho;
    // Shows (true) or frees (false) the please-wait form; set by the screen.
    std::function<void(bool mostra)> m_aguarde;

    ClientDataSet& cdsLicitacaoXLS() { return m_cdsLicitacaoXLS; }

    // Clears the filter; opens the list when closed, in the order "MODALIDADE;NUMPRO;ANOLIC", on its
    // first row.
    void show();
    // Filters the list by what the filter controls hold.
    void pesquisar();
    // Orders the list by a field (a click on a column title).
    void ordena(const QString& campo);
    // Writes the workbook of one bid and tells the user how it went. A bid without classified
    // proposals and a workbook that cannot be written leave an older file of that name as it was.
    void participantesLicitacao(qint64 numlic);

    // The list's filter for what the controls hold: every condition given must hold, each compared
    // with the typed value of its field (the bid number as the start of PROCLIC). A code or number
    // that is not whole, or a date that is no date, selects nothing. *ativo is false when no
    // condition is given.
    static ClientDataSet::FilterFunction filtro(const Filtro& f, bool* ativo);

    // The folder of [JUVYK] CAMINHOXLS, as written; writing it shows why it could not be written and
    // puts the folder the file still names back into the edit.
    QString caminhoXls() const;
    void gravaCaminhoXls(const QString& caminho);

    static QString nomeArquivo(qint64 numlic);

    // This module's screen commands ("EDIT", "MASKEDIT", "DATE", "COMBO", "BOTAO").
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});

private:
    void gravaPlanilha(const QString& caminho);

    SqlConnection& m_conexao;
    QString m_pastaDados;
    ClientDataSet m_cdsLicitacaoXLS;
    ClientDataSet m_cdsParticipantes;
};

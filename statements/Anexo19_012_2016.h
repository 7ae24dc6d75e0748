#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"

#include <QString>
#include <QVariant>

class QObject;
class SqlConnection;
class XmlDataPacketStore;

// Anexo 19 of resolution 012/2016, the statement of changes in net equity: eight fixed rows (the
// equity items) by seventeen amounts (the movements of the previous and the current exercise),
// stored as the packet "ANEXO19_012_2016.XML" that the annual-accounts document reads. The user
// changes only the amounts; the rows keep their order and keys.
class Anexo19_012_2016
{
public:
    // The screen's buttons the module drives (grid1 is never used).
    struct Tela
    {
        QObject* btnIncluir = nullptr;
        QObject* btnEditar = nullptr;
        QObject* btnExcluir = nullptr;
        QObject* btnImprimir = nullptr;
        QObject* btnFechar = nullptr;
        QObject* btnConfirmar = nullptr;
        QObject* grid1 = nullptr;
    };

    // The connection and store must outlive the module; pastaDados is the exercise's data folder
    // (retornaCaminho("D"), ending with a separator).
    Anexo19_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);
    Anexo19_012_2016(const Anexo19_012_2016&) = delete;
    Anexo19_012_2016& operator=(const Anexo19_012_2016&) = delete;

    Tela m_tela;
    // CAMPO, DESCRICAO and the seventeen amounts.
    ClientDataSet m_cdsBlocoA;
    // "ANEXO 19 - DEMONSTRAÇÃO DAS MUTAÇÕES DO PATRIMÔNIO LÍQUIDO"; nothing prints it.
    Report m_relatorio;

    QString arquivo() const;

    // The screen is shown: with the packet stored, "Incluir" disabled and the table loaded; otherwise
    // "Incluir" enabled, "Excluir" and "Alterar" disabled and the table empty.
    void show();
    // Stores the eight rows with zeros when the packet is missing, then reloads the table.
    void carregarXml();
    // "Incluir": carregarXml, then editar.
    void inserir();
    void editar();
    // "Confirmar": the pending row posted, the table stored and reloaded, "Incluir" disabled.
    void gravar();
    // "Cancelar": the pending change dropped, the table reloaded, "Incluir" disabled.
    void cancelar();
    // "Excluir": after the question the packet removed, "Excluir" and "Alterar" disabled, "Incluir"
    // enabled and the table emptied. A store failure is thrown with the packet and the table as they
    // were.
    void excluir();

private:
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});
    void recarrega();

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;
};

#pragma once

#include "platform/ComandoTela.h"
#include "statements/QuadroPrevidencia.h"

// Quadro 8 of resolution 012/2016: contributions paid to the entity's own pension scheme (RPPS). The
// general data (law, rates, transfer date), the monthly blocks A (servants and pensioners), B
// (normal contribution of the municipality) and C (its special contribution), the instalment
// agreements D with their payments D2, and E, the cover of an occasional shortfall (one row per
// transfer). Whether the statement exists is whether its general data is stored.
class Quadro08_012_2016 : public QuadroPrevidencia
{
public:
    // The screen's controls the module drives.
    struct Tela
    {
        QObject* btnFechar = nullptr;
        QObject* btnIncluir = nullptr;
        QObject* btnAlterar = nullptr;
        QObject* btnExcluir = nullptr;
        QObject* btnImp = nullptr;
        QObject* btnOk = nullptr;
        QObject* edId = nullptr;
        QObject* edTermo = nullptr;
        QObject* edDataTermo = nullptr;
        QObject* edContr = nullptr;
        QObject* edAcrescimos = nullptr;
        QObject* edTotalParc = nullptr;
        QObject* edIndice = nullptr;
        QObject* edOrigem = nullptr;
        QObject* edContrSeg = nullptr;
        QObject* edConfessado = nullptr;
        QObject* edDataVenc = nullptr;
        QObject* lblCod = nullptr;
        QObject* edParcela = nullptr;
        QObject* edDataRepasse = nullptr;
        QObject* edValor = nullptr;
        QObject* edSaldo = nullptr;
    };

    // The connection and store must outlive the module; pastaDados is the exercise's data folder.
    Quadro08_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);

    Tela m_tela;
    ClientDataSet m_cdsPrinc;
    ClientDataSet m_cdsBlocoA;
    ClientDataSet m_cdsBlocoB;
    ClientDataSet m_cdsBlocoC;
    ClientDataSet m_cdsBlocoD;
    ClientDataSet m_cdsBlocoD2;
    ClientDataSet m_cdsBlocoE;

    // The screen is shown: with the general data stored, "Incluir" disabled and every block loaded.
    void show();
    // "Incluir": the packets seeded and loaded (the screen then presses "Alterar").
    void incluir();
    // "Alterar": the blocks into edit state; without general data the message, and false.
    bool alterar();
    // "Confirmar": every block stored in one transaction and reloaded, "Incluir" disabled. A failure is
    // thrown with nothing stored and the typed values kept.
    void gravar();
    // The bottom "Fechar": the pending edits dropped, the blocks reloaded.
    void fechar();
    // "Excluir": after the question every packet removed (one transaction), the blocks closed,
    // "Excluir" and "Alterar" disabled, "Incluir" enabled.
    void excluir();
    // "-" of the agreements and of the payments.
    void excluirParcelamento();
    void excluirPagamento();

protected:
    Controles controles() const override;
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                         const QVariant& valor = {}) override;
    QString tituloRelatorio() const override;
    void montaBlocos(Report& relatorio) override;
};

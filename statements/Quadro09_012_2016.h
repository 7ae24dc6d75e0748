#pragma once

#include "platform/ComandoTela.h"
#include "statements/QuadroPrevidencia.h"

// Quadro 9 of resolution 012/2016: contributions paid to the general pension scheme (RGPS). The
// monthly blocks A (the insured) and B (the municipality), the instalment agreements C with their
// payments C2. Whether the statement exists is whether block A is stored. The bottom button closes
// while browsing ("Fechar") and cancels while editing ("Cancelar").
class Quadro09_012_2016 : public QuadroPrevidencia
{
public:
    // The screen's controls the module drives; btnEditar is the screen's "Alterar".
    struct Tela
    {
        QObject* btnIncluir = nullptr;
        QObject* btnEditar = nullptr;
        QObject* btnExcluir = nullptr;
        QObject* btnImp = nullptr;
        QObject* btnCancel = nullptr;
        QObject* btnOk = nullptr;
        QObject* gridA = nullptr;
        QObject* gridB = nullptr;
        QObject* dbGrid2 = nullptr;
        QObject* dbGrid3 = nullptr;
        QObject* edId = nullptr;
        QObject* edTermo = nullptr;
        QObject* edDataTermo = nullptr;
        QObject* edContr = nullptr;
        QObject* edAcrecimos = nullptr;
        QObject* edTotalParc = nullptr;
        QObject* edIndice = nullptr;
        QObject* edContrSeg = nullptr;
        QObject* edConfessado = nullptr;
        QObject* edDataVenc = nullptr;
        QObject* edOrigem = nullptr;
        QObject* edParcela = nullptr;
        QObject* edDataRepasse = nullptr;
        QObject* edValor = nullptr;
        QObject* edSaldo = nullptr;
        QObject* btnInc = nullptr;
        QObject* btnRem = nullptr;
        QObject* btnInc2 = nullptr;
        QObject* btnRem2 = nullptr;
        QObject* lblCod = nullptr;
    };

    // The connection and store must outlive the module; pastaDados is the exercise's data folder.
    Quadro09_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados);

    Tela m_tela;
    ClientDataSet m_cdsBlocoA;
    ClientDataSet m_cdsBlocoB;
    ClientDataSet m_cdsBlocoC;
    ClientDataSet m_cdsBlocoC2;

    // The screen is shown: "Incluir" enabled, or disabled with every block loaded when block A is
    // stored; the bottom button enabled.
    void show();
    // "Incluir": the packets seeded and loaded, then "Alterar" pressed.
    void incluir();
    // "Alterar": the blocks into edit state and the bottom button "Cancelar"; with nothing loaded the
    // message, and false.
    bool editar();
    // "Confirmar": every block stored in one transaction and reloaded; the bottom button enabled as
    // "Fechar". A failure is thrown with nothing stored and the typed values kept.
    void gravar();
    // The bottom button. While editing ("Alterar" disabled): the edits dropped, the blocks reloaded,
    // the button back to "Fechar", true (the screen stays open). While browsing false (it closes).
    bool cancelar();
    // "Excluir": after the question every packet removed (one transaction) and the blocks closed;
    // false when the answer is No.
    bool excluir();
    // "-" of the agreements and of the payments.
    void removerParcelamento();
    void removerPagamento();

protected:
    Controles controles() const override;
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle,
                         const QVariant& valor = {}) override;
    QString tituloRelatorio() const override;
    void montaBlocos(Report& relatorio) override;
};

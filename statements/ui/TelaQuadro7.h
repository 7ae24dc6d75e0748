#pragma once

#include "statements/FiltrosQuadro7.h"

#include <QDialog>

class DbGrid;
class QLabel;
class QPushButton;
class QTabWidget;

// Quadro 7: page "Imprimir" lists the three block B items whose categories are editable (a double
// click opens one) and prints the statement; page "Alterar" edits the open item's category list and
// "Voltar" stores every list. Esc closes from either page without storing. Opened modally by the
// statement list.
class TelaQuadro7 : public QDialog
{
    Q_OBJECT

public:
    // The connection and store must outlive the screen; pastaDados is the exercise's data folder.
    TelaQuadro7(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados,
                QWidget* parent = nullptr);
    ~TelaQuadro7() override;

    FiltrosQuadro7 m_dm;
    QTabWidget* m_pg;
    DbGrid* m_gridItens;
    QPushButton* m_btnImprimir;
    QLabel* m_lbItem;
    DbGrid* m_gridFiltros;
    QPushButton* m_btnAdicionar; // RzBitBtn2
    QPushButton* m_btnRemover;   // RzBitBtn3
    QPushButton* m_btnRestaurar; // RzBitBtn4
    QPushButton* m_btnVoltar;    // RzBitBtn1

    void gridItensDblClick();
    void btnImprimirClick();
    void btnVoltarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pesquisa(QString& categoria, QString& descricao);

    SqlConnection& m_conexao;
    XmlDataPacketStore& m_store;
    QString m_pastaDados;
};

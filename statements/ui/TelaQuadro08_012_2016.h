#pragma once

#include "statements/Quadro08_012_2016.h"
#include "statements/ui/TelaQuadroPrevidencia.h"

class DbEdit;

// Quadro 8: the general data (law, rates, transfer date), the monthly blocks A, B and C, the
// agreements with their payments and the shortfall cover E, one row per transfer (Down on the last
// row or Insert adds one while editing). Opened modally by the statement list and the XML screen's
// prerequisites.
class TelaQuadro08_012_2016 : public TelaQuadroPrevidencia
{
    Q_OBJECT

public:
    // The connection and store must outlive the screen; pastaDados is the exercise's data folder.
    TelaQuadro08_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados,
                          QWidget* parent = nullptr);

    Quadro08_012_2016 m_dm;
    QPushButton* m_btnFechar;
    DbEdit* m_edLei;
    DbGrid* m_gradeA;
    DbGrid* m_gradeB;
    DbGrid* m_gradeC;
    DbGrid* m_gradeE;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
};

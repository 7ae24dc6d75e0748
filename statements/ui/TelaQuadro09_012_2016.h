#pragma once

#include "statements/Quadro09_012_2016.h"
#include "statements/ui/TelaQuadroPrevidencia.h"

// Quadro 9: the monthly blocks A and B and the agreements with their payments of the general
// scheme. The bottom button reads "Cancelar" while editing (it drops the edits and the screen stays
// open) and "Fechar" otherwise (it closes). Opened modally by the statement list and the XML
// screen's prerequisites.
class TelaQuadro09_012_2016 : public TelaQuadroPrevidencia
{
    Q_OBJECT

public:
    // The connection and store must outlive the screen; pastaDados is the exercise's data folder.
    TelaQuadro09_012_2016(SqlConnection& conexao, XmlDataPacketStore& store, const QString& pastaDados,
                          QWidget* parent = nullptr);

    Quadro09_012_2016 m_dm;
    DbGrid* m_gradeA;
    DbGrid* m_gradeB;

    void btnAlterarClick();
    void btnOkClick();
    void btnCancelClick();
    void btnExcluirClick();
    void btnRemClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void habilitaDatas(bool habilitar);
};

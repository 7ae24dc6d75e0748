#pragma once

#include "registrations/ui/TelaCadastro.h"

#include <QVector>

#include <functional>

#include <memory>

class DBDateEdit;
class DbEdit;
class FichaCadastro;
class SqlConnection;
class TelaLocalizar;
class QToolButton;

// The frame of the public works screens, which edit one record at a time: the window "JUV - YK"
// under its title, the buttons `BtnIncluir`, `BtnAlterar` and `BtnExcluir`, the panel `PnDados` of
// labelled data-aware edits, the list `DBGrid1` (every field under its name) and `BtnOk`
// "Confirmar", `BtnCancel` "Cancelar" and `BtnFechar` "Fechar". The screen's data module does the
// work and switches the frame between browse and edit mode (modoConsulta, modoEdicao); the frame
// hands it the clicks, the exit of the code's edit and the finder's pick.
//
// In the edits, Enter and arrow down move to the next tab stop and arrow up to the previous one.
// Closing the window asks the module about what is typed and not saved. A double click in the list
// presses "Alterar".
class TelaFicha : public TelaCadastro
{
    Q_OBJECT

public:
    ~TelaFicha() override;

    // Black text on #EFEFE6 for an odd record and on #F7F7EF for an even one; a selected or focused
    // cell on #F7DE9C. The works lists and their finders are painted so.
    static void pintaCelula(DbGrid::CellPaint& celula);

protected:
    TelaFicha(const QString& nome, const QString& titulo, const QSize& tamanho, QWidget* parent);

    // Makes the screen's data module, owned by the frame; the subclass calls this once, first.
    template <class Modulo> Modulo* criaFicha(SqlConnection& conexao)
    {
        auto modulo = std::make_unique<Modulo>(conexao);
        Modulo* criado = modulo.get();
        usaFicha(std::move(modulo));
        return criado;
    }

    // Controls of the data panel, bound to the module's dataset.
    DbEdit* dbEdit(const QString& nome, const QString& campo);
    DBDateEdit* dateEdit(const QString& nome, const QString& campo);
    // A finder's button: enabled only in edit mode and never a tab stop.
    QToolButton* botaoLocalizar(const QString& nome);
    // The code's edit and its finder: leaving the edit looks the code up, the button opens `abre`.
    void ligaCodigo(DbEdit* edit, QToolButton* botao, const std::function<void()>& abre);

    // One labelled control of a row of the data panel, with a control beside it (a finder's button,
    // the year after the month) and its share of the row's width.
    struct Campo
    {
        QString rotulo;
        QWidget* controle = nullptr;
        QWidget* aoLado = nullptr;
        int largura = 1;
    };
    void linha(const QVector<Campo>& campos);

    // The tab order: the top buttons, these controls, the list and the bottom buttons.
    void ordemTabulacao(const QVector<QWidget*>& controles);
    // Enter and the arrow keys move between the tab stops from these controls.
    void navegaComTeclas(const QVector<QWidget*>& controles);

    // Runs the finder modally; on "Confirmar" its code goes into the record. The focus then returns
    // to the code's edit when it is enabled.
    void localiza(TelaLocalizar& localizador, QWidget* editCodigo);

    void formShow() override;
    bool podeFecharJanela() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* m_btnIncluir = nullptr;
    QPushButton* m_btnExcluir = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

private:
    void usaFicha(std::unique_ptr<FichaCadastro> ficha);

    std::unique_ptr<FichaCadastro> m_ficha;
    QWidget* m_pnDados = nullptr;
    QVector<QWidget*> m_navegaveis;
};

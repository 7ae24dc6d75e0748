#pragma once

#include "platform/ui/DbGrid.h"
#include "registrations/Relacao.h"

#include <QDialog>

#include <functional>
#include <memory>

class GradeRelacao;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TelaAguardeVista;

// The frame of the screens that relate local codes to the court's: a fixed dialog with the title
// panel `PnTitulo`, the screen's own body and a bottom panel holding its exit button, which Esc
// presses. Showing the screen runs formShow; closing it by its window asks podeFecharJanela.
class TelaRelacao : public QDialog
{
    Q_OBJECT

public:
    ~TelaRelacao() override;

protected:
    TelaRelacao(const QString& nome, const QString& titulo, const QSize& tamanho, const QString& nomeSair,
                const QString& textoSair, QWidget* parent);

    // Where the screen lays out its controls.
    QVBoxLayout* corpo() const { return m_corpo; }

    // The please-wait window over this screen, for the data module's hooks.
    Relacao::TelaAguarde telaAguarde();

    // A relation grid with its columns, on a dataset.
    static GradeRelacao* grade(const QString& nome, const QString& campoJuv, const QVector<DbGridColumn>& colunas,
                               QWidget* parent);
    // The grid's pop-up menu: "Limpar Apenas Este Campo" (the action `nomeCampo`), a separator and
    // "LIMPAR TODOS " (`LimparTodos1`).
    static void menuLimpar(GradeRelacao* grade, const QString& nomeCampo, const std::function<void()>& campo,
                           const std::function<void()>& todos);
    // A read-only memo in the info-background colour.
    static QPlainTextEdit* memo(const QString& nome, const QString& texto, QWidget* parent);
    // A label shown as a link that opens a layout document of the court.
    static QLabel* rotuloLayout(const QString& nome, const QString& texto, const QString& caminho, QWidget* parent);

    virtual void formShow() {}
    virtual bool podeFecharJanela() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QPushButton* m_btnSair = nullptr;

private:
    QVBoxLayout* m_corpo = nullptr;
    std::unique_ptr<TelaAguardeVista> m_aguarde;
};

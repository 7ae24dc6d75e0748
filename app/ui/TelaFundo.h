#pragma once

#include <QDialog>
#include <QPointer>

#include "analytics/ui/TrackedForm.h"

class QTimer;

// The translucent backdrops that dim the screen under a dialog shown through exibeModal. Five exist
// so that five dialogs can be stacked; each is up only while its dialog is shown. The backdrop shows
// its dialog `X` at the first tick of its timer after it is up, and ends with the dialog's result.
class TelaFundoBase : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundoBase")
public:
    // `level` 1..5 picks the timer interval (100 ms for the first three, 50 ms for the last two).
    TelaFundoBase(int level, QWidget* parent = nullptr);
    ~TelaFundoBase() override;

    QPointer<QDialog> m_dialogo;
    QTimer* m_temporizador = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void aoTemporizador();
    int m_level;
};

class TelaFundo : public TelaFundoBase
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo")
public:
    explicit TelaFundo(QWidget* parent = nullptr) : TelaFundoBase(1, parent) {}
};
class TelaFundo2 : public TelaFundoBase
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo2")
public:
    explicit TelaFundo2(QWidget* parent = nullptr) : TelaFundoBase(2, parent) {}
};
class TelaFundo3 : public TelaFundoBase
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo3")
public:
    explicit TelaFundo3(QWidget* parent = nullptr) : TelaFundoBase(3, parent) {}
};
class TelaFundo4 : public TelaFundoBase
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo4")
public:
    explicit TelaFundo4(QWidget* parent = nullptr) : TelaFundoBase(4, parent) {}
};
class TelaFundo5 : public TelaFundoBase
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo5")
public:
    explicit TelaFundo5(QWidget* parent = nullptr) : TelaFundoBase(5, parent) {}
};

// Shows `form` modally over the first free backdrop and returns its result, or 0 (showing nothing)
// when all five are in use. The caller creates the form before and frees it after.
int exibeModal(QDialog* form);
// The backdrop at `level` (1..5) while it is up, else nullptr.
TelaFundoBase* fundoAtivo(int level);

#pragma once

#include <QDialog>
#include <QPointer>

#include "analytics/ui/TrackedForm.h"

class QTimer;

// The translucent backdrops that dim the screen under a dialog shown through ExibeModal. Five exist
// so that five dialogs can be stacked; each is up only while its dialog is shown. The backdrop shows
// its dialog `X` at the first tick of its timer after it is up, and ends with the dialog's result.
class TFrmFundoBase : public TrackedForm
{
    Q_OBJECT
public:
    // `level` 1..5 picks the timer interval (100 ms for the first three, 50 ms for the last two).
    TFrmFundoBase(int level, QWidget* parent = nullptr);
    ~TFrmFundoBase() override;

    QPointer<QDialog> X;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Timer1Timer();
    int m_level;
};

class TFrmFundo : public TFrmFundoBase
{
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget* parent = nullptr) : TFrmFundoBase(1, parent) {}
};
class TFrmFundo2 : public TFrmFundoBase
{
    Q_OBJECT
public:
    explicit TFrmFundo2(QWidget* parent = nullptr) : TFrmFundoBase(2, parent) {}
};
class TFrmFundo3 : public TFrmFundoBase
{
    Q_OBJECT
public:
    explicit TFrmFundo3(QWidget* parent = nullptr) : TFrmFundoBase(3, parent) {}
};
class TFrmFundo4 : public TFrmFundoBase
{
    Q_OBJECT
public:
    explicit TFrmFundo4(QWidget* parent = nullptr) : TFrmFundoBase(4, parent) {}
};
class TFrmFundo5 : public TFrmFundoBase
{
    Q_OBJECT
public:
    explicit TFrmFundo5(QWidget* parent = nullptr) : TFrmFundoBase(5, parent) {}
};

// Shows `form` modally over the first free backdrop and returns its result, or 0 (showing nothing)
// when all five are in use. The caller creates the form before and frees it after.
int ExibeModal(QDialog* form);
// The backdrop at `level` (1..5) while it is up, else nullptr.
TFrmFundoBase* FundoAtivo(int level);

#include "app/ui/ModoFormulario.h"

#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DateEdit.h"
#include "controls/ui/DbEdit.h"
#include "controls/ui/DbMemo.h"
#include "controls/ui/DbRadioGroup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

enum class Tipo { Nenhum, EditBanco, Combo, Edit, Memo, SoHabilita, Botao, BotaoRapido, Grade };

bool deDados(const QWidget* w)
{
    return !w->property("DataField").toString().isEmpty();
}

Tipo tipoDe(QWidget* w)
{
    // The date edits are line edits too: they are told apart first.
    if (qobject_cast<DBDateEdit*>(w))
        return Tipo::EditBanco;
    if (qobject_cast<DateEdit*>(w))
        return Tipo::SoHabilita;
    if (qobject_cast<DbEdit*>(w))
        return Tipo::EditBanco;
    if (qobject_cast<DbMemo*>(w))
        return Tipo::EditBanco;
    if (qobject_cast<DbRadioGroup*>(w))
        return Tipo::SoHabilita;
    if (qobject_cast<QComboBox*>(w))
        return Tipo::Combo;
    if (qobject_cast<QLineEdit*>(w))
        return deDados(w) ? Tipo::EditBanco : Tipo::Edit;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return deDados(w) ? Tipo::EditBanco : Tipo::Memo;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QDateEdit*>(w))
        return Tipo::SoHabilita;
    if (qobject_cast<QToolButton*>(w))
        return Tipo::BotaoRapido;
    if (qobject_cast<QPushButton*>(w))
        return Tipo::Botao;
    if (qobject_cast<QAbstractItemView*>(w))
        return Tipo::Grade;
    return Tipo::Nenhum;
}

int tag(const QWidget* w)
{
    return w->property("Tag").toInt();
}

void colore(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

const QColor kCinzaClaro(0xE8, 0xE8, 0xE8);
const QColor kCorGrade(0xEF, 0xEF, 0xE6);

QColor corJanela()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor corBotao()
{
    return QApplication::palette().color(QPalette::Button);
}

void limpa(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->clear();
}

void aplica(QWidget* w, Tipo tipo, bool edicao)
{
    switch (tipo) {
    case Tipo::Nenhum:
        break;
    case Tipo::EditBanco:
        w->setEnabled(edicao);
        colore(w, edicao ? corJanela() : kCinzaClaro);
        break;
    case Tipo::Combo:
        w->setEnabled(edicao);
        colore(w, edicao ? corJanela() : kCinzaClaro);
        if (!edicao)
            static_cast<QComboBox*>(w)->setCurrentIndex(-1);
        break;
    case Tipo::Edit:
    case Tipo::Memo:
        w->setEnabled(edicao);
        colore(w, edicao ? corJanela() : kCinzaClaro);
        limpa(w);
        break;
    case Tipo::SoHabilita:
        w->setEnabled(edicao);
        break;
    case Tipo::Botao: {
        const QString nome = w->objectName().toUpper();
        const bool confirma = nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
        const bool ativo = confirma ? edicao : !edicao;
        w->setEnabled(tag(w) == 2 ? !ativo : ativo);
        break;
    }
    case Tipo::BotaoRapido:
        w->setEnabled(tag(w) == 99 ? !edicao : edicao);
        break;
    case Tipo::Grade:
        switch (tag(w)) {
        case 2:
            w->setEnabled(edicao);
            colore(w, edicao ? kCorGrade : corBotao());
            break;
        case 55:
            w->setEnabled(!edicao);
            colore(w, edicao ? kCorGrade : corBotao());
            break;
        default:
            w->setEnabled(!edicao);
            colore(w, edicao ? corBotao() : kCorGrade);
            break;
        }
        break;
    }
}

void percorre(QWidget* pai, bool edicao)
{
    for (QObject* filho : pai->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w || w->isWindow())
            continue;
        const Tipo tipo = tipoDe(w);
        if (tipo == Tipo::Nenhum)
            percorre(w, edicao);
        else
            aplica(w, tipo, edicao);
    }
}

} // namespace

void modoConsulta(QWidget* form)
{
    if (form)
        percorre(form, false);
}

void modoEdicao(QWidget* form)
{
    if (form)
        percorre(form, true);
}

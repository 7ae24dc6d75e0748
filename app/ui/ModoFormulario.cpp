#include "app/ui/ModoFormulario.h"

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

bool DaClasse(const QWidget* w, const char* nome)
{
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        if (qstrcmp(m->className(), nome) == 0)
            return true;
    return false;
}

bool DeDados(const QWidget* w)
{
    return !w->property("DataField").toString().isEmpty();
}

Tipo TipoDe(QWidget* w)
{
    if (DaClasse(w, "TDBEdit") || DaClasse(w, "TDBMemo") || DaClasse(w, "TEvDBDateEdit"))
        return Tipo::EditBanco;
    if (DaClasse(w, "TDBRadioGroup") || DaClasse(w, "TEvDateEdit"))
        return Tipo::SoHabilita;
    if (qobject_cast<QComboBox*>(w))
        return Tipo::Combo;
    if (qobject_cast<QLineEdit*>(w))
        return DeDados(w) ? Tipo::EditBanco : Tipo::Edit;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return DeDados(w) ? Tipo::EditBanco : Tipo::Memo;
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

int Tag(const QWidget* w)
{
    return w->property("Tag").toInt();
}

void Colore(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

const QColor CinzaClaro(0xE8, 0xE8, 0xE8);
const QColor CorGrade(0xEF, 0xEF, 0xE6);

QColor CorJanela()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor CorBotao()
{
    return QApplication::palette().color(QPalette::Button);
}

void Limpa(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->clear();
}

void Aplica(QWidget* w, Tipo tipo, bool edicao)
{
    switch (tipo) {
    case Tipo::Nenhum:
        break;
    case Tipo::EditBanco:
        w->setEnabled(edicao);
        Colore(w, edicao ? CorJanela() : CinzaClaro);
        break;
    case Tipo::Combo:
        w->setEnabled(edicao);
        Colore(w, edicao ? CorJanela() : CinzaClaro);
        if (!edicao)
            static_cast<QComboBox*>(w)->setCurrentIndex(-1);
        break;
    case Tipo::Edit:
    case Tipo::Memo:
        w->setEnabled(edicao);
        Colore(w, edicao ? CorJanela() : CinzaClaro);
        Limpa(w);
        break;
    case Tipo::SoHabilita:
        w->setEnabled(edicao);
        break;
    case Tipo::Botao: {
        const QString nome = w->objectName().toUpper();
        const bool confirma = nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
        const bool ativo = confirma ? edicao : !edicao;
        w->setEnabled(Tag(w) == 2 ? !ativo : ativo);
        break;
    }
    case Tipo::BotaoRapido:
        w->setEnabled(Tag(w) == 99 ? !edicao : edicao);
        break;
    case Tipo::Grade:
        switch (Tag(w)) {
        case 2:
            w->setEnabled(edicao);
            Colore(w, edicao ? CorGrade : CorBotao());
            break;
        case 55:
            w->setEnabled(!edicao);
            Colore(w, edicao ? CorGrade : CorBotao());
            break;
        default:
            w->setEnabled(!edicao);
            Colore(w, edicao ? CorBotao() : CorGrade);
            break;
        }
        break;
    }
}

void Percorre(QWidget* pai, bool edicao)
{
    for (QObject* filho : pai->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w || w->isWindow())
            continue;
        const Tipo tipo = TipoDe(w);
        if (tipo == Tipo::Nenhum)
            Percorre(w, edicao);
        else
            Aplica(w, tipo, edicao);
    }
}

} // namespace

void ModoConsulta(QWidget* Form)
{
    if (Form)
        Percorre(Form, false);
}

void ModoEdicao(QWidget* Form)
{
    if (Form)
        Percorre(Form, true);
}

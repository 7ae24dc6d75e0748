#pragma once

#include "annexes/engine/CatalogoAnexo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class FbTransaction;

// A power or body row of annex 7: the section ("EXCETO" or "INTRA"), the power and body codes without
// blanks around them (the body empty on a power row), the name and the kind of entity ("L" or "E"),
// and the codes as the commitments carry them, which its rule compares.
struct LinhaRestos
{
    QString modalidade;
    QString poder;
    QString orgao;
    QString nome;
    QString tipo;
    QString codigoPoder;
    QString codigoOrgao;
};

// Line catalogue of the unpaid commitments carried from earlier exercises, by power and body. Its
// lines come from the data: every body the carried commitments (of the sheets of the accounts
// 3211...) name through their previous-year local code, whose power, body and sheet's entity exist,
// in section "EXCETO"; and each of their powers, by kind of entity, in sections "EXCETO" and "INTRA".
// The lines exist once lePoderesEOrgaos has read them; each line's rule sums, up to the period's last
// day, its commitments inscribed before the last exercise and in it, cancelled, liquidated and paid.
class MontaAnexo7 : public CatalogoAnexo
{
public:
    static const QString kExceto; // "EXCETO"
    static const QString kIntra;  // "INTRA"

    // The one kind of rule of the lines.
    enum Tipo { Restos = 1 };

    // dataFim: the last day of the bimester, the day every rule reads up to; the inscribed amounts
    // split at its year.
    MontaAnexo7(const ContextoCatalogo& contexto, const QDate& dataFim);

    // Reads, in `tr`, the powers and bodies the carried commitments name, whatever their date: the
    // lines, within a power its power rows first ("EXCETO" before "INTRA"), then its bodies.
    void lePoderesEOrgaos(FbTransaction& tr);
    const QVector<LinhaRestos>& restos() const { return m_restos; }

    // Every year has the annex (with no line when nothing is carried).
    bool disponivel() const override { return true; }
    // The lines read, coded 1, 2, ... in their order, the section in TIPO_RELATORIO.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The module adds the section lines and the total itself.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The rule of a line read (kind Restos): its nine amounts, named as nomesDosValores gives them.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The names of the nine amounts, in the order of the stored columns: processed ones inscribed
    // before the last exercise and in it, paid, cancelled; unprocessed ones inscribed before the last
    // exercise and in it, liquidated, paid, cancelled.
    static QStringList nomesDosValores();
    // The sheets of the commitments carried from earlier exercises: those of the accounts 3211...
    static regras::Condicao fichasDosRestos();
    // The statement of the bodies met among the carried commitments, with their powers' and their
    // own names and the kind of entity of their sheets.
    static BoundSql consultaDosOrgaos();

private:
    regras::Regra regra(const LinhaRestos& linha) const;

    QDate m_dataFim;
    QVector<LinhaRestos> m_restos;
};

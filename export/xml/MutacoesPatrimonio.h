#pragma once

#include <QString>

#include <vector>

class SecaoContasAnuais;

// The changes in equity, section 16 of the annual accounts (anexo19), copied from the Anexo 19 statement
// users keep on the resolution 012/2016 screens ("ANEXO19_012_2016.XML"): eight equity lines, each the
// row whose CAMPO is the line's element name, with seventeen amounts, nine of the previous exercise
// and eight of the current one. Rows are found by their key, so their stored order does not matter;
// rows of other keys are ignored, and a line whose row is missing is written with zeros. Without the
// statement the section holds the justification "NÃO CONTÉM RELATÓRIO". A packet without one of the
// amount fields ends the document. Nothing is reported.
namespace MutacoesPatrimonio {

inline const QString kAnexo19 = QStringLiteral("ANEXO19_012_2016.XML");

// The line keys, which name the line elements, in document order.
const std::vector<QString>& linhas();

// A value element and the statement's field it copies, in document order.
struct Coluna
{
    const char* elemento;
    const char* campo;
};
const std::vector<Coluna>& colunas();

void anexo19(const SecaoContasAnuais& secao);

} // namespace MutacoesPatrimonio

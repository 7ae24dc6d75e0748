#pragma once

#include <QFile>
#include <QString>

#include <xlsxwriter.h>

// A court-style classification workbook written by the tests: a cover sheet, then the sheet
// `planilha` with heads in row 3 and, from row 5, the level (I), the code (J) and the description (K)
// of five accounts; row 10 has no level, so the table ends there, and row 11 must never be read.
// inlineStrings: the strings stand in the cells (the workbook library's constant-memory mode) rather
// than in the shared table.
inline void escreveEmentario(const QString& caminho, const QString& planilha, bool inlineStrings)
{
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* pasta = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    workbook_add_worksheet(pasta, "Capa");
    const QByteArray nome = planilha.toUtf8();
    lxw_worksheet* s = workbook_add_worksheet(pasta, nome.constData());
    worksheet_write_string(s, 0, 0, "TRIBUNAL DE CONTAS", nullptr);
    worksheet_write_string(s, 2, 8, "NÍVEL", nullptr);
    worksheet_write_string(s, 2, 9, "CÓDIGO", nullptr);
    worksheet_write_string(s, 2, 10, "ESPECIFICAÇÃO", nullptr);
    const struct
    {
        const char* nivel;
        const char* codigo;
        const char* descricao; // nullptr: the number 2020
    } linhas[] = {
        {"1", "1.0.0.0.00.0.0.00.00", "Receitas Correntes"},
        {"2", "  1.1.0.0.00.0.0.00.00  ", "Impostos, Taxas e Contribuições de Melhoria"},
        {"9", "1.1.1.2.50.0.1.00.00.00.01", "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU"},
        {"3", "1.7.1.8.01.2.1.00.00", nullptr},
        {"4", "7.2.1.8.01.1.1.00.00", "Cota-Parte do Fundo de Participação dos Municípios 'FPM'"},
    };
    int r = 4;
    for (const auto& l : linhas) {
        worksheet_write_string(s, r, 8, l.nivel, nullptr);
        worksheet_write_string(s, r, 9, l.codigo, nullptr);
        if (l.descricao)
            worksheet_write_string(s, r, 10, l.descricao, nullptr);
        else
            worksheet_write_number(s, r, 10, 2020, nullptr);
        ++r;
    }
    worksheet_write_string(s, 9, 9, "9.9.9.9.99.9.9.99.99", nullptr);
    worksheet_write_string(s, 9, 10, "Linha sem nível", nullptr);
    worksheet_write_string(s, 10, 8, "1", nullptr);
    worksheet_write_string(s, 10, 9, "8.8.8.8.88.8.8.88.88", nullptr);
    worksheet_write_string(s, 10, 10, "Depois do fim", nullptr);
    workbook_close(pasta);
}

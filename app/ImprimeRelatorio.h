#pragma once

class Report;

// The name printed as author of every report file (PDF and workbook) and the application name
// a workbook carries.
extern const char* const kAutorRelatorios;
extern const char* const kAplicativoRelatorios;

// Prints a report with the house settings: preview with the pages one under the other at 100 %,
// PDF (PDF/A-1b) as the default file format, workbook export that opens the file afterwards, and
// a blank report when there is no data. While the report is shown, the screens bound to its main
// data are detached from it (when it has rows) and attached again afterwards, also when showing
// fails. Returns when the preview is closed; errors reach the caller.
void imprimeRelatorio(Report& relatorio);

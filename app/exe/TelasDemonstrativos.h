#pragma once

// Registers the screens of the resolution 012/2016 statements, their workbooks and the code-table
// converter with the main window's screen registry. Call it once at start, before the main window
// is created.
void registraTelasDemonstrativos();

#pragma once

class QLineEdit;

// Shows an amount in a numeric edit: a line edit whose QDoubleValidator gives its number of
// decimals (at most 18; an edit without one takes whole numbers). The text is the value in fixed notation, at
// most 20 significant digits, rounded half away from zero to those decimals, with the decimal
// comma and no thousands points ("-1234,50"); a value of 21 or more whole digits is written in
// scientific form ("1,5E+21"). The whole text is selected when the edit has the focus, and the edit
// is repainted.
//
// While the edit is being laid out in the form editor (the application is Qt Designer), a zero
// value shows the edit's object name instead, so that the form shows which edit is which.
void atribuiValorEdit(QLineEdit& edit, long double valor);

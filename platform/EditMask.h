#pragma once

#include <QString>

// Edit masks as the family's screens write them ("9.9.99.99.99"): each '9' (or '0') is a place for
// a digit, every other character a literal that is stored with the value; an empty place shows '_'.
namespace EditMask {

// The mask in the form QLineEdit::setInputMask takes, with '_' for an empty place.
QString inputMask(const QString& mask);
// What a masked editor's shown text stores: the text as shown, cut after its last filled place
// ("3.1.90.__.__" gives "3.1.90"); empty when no place is filled. Throws DataSetError when an empty
// place lies before a filled one, which would store a blank inside the code.
QString value(const QString& mask, const QString& shown);

} // namespace EditMask

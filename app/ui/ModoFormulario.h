#pragma once

class QWidget;

// Browse and edit mode of a registration form. Each walks the form's controls in creation order
// and switches them by kind:
// - data-aware edits, memos and date edits (class TDBEdit, TDBMemo, DBDateEdit, or an edit
//   with a "DataField" property) keep their text; plain edits and memos are cleared;
// - buttons named "BTNOK"/"BTNCANCEL" follow the form's mode, other buttons the opposite one;
//   the "Tag" property inverts buttons (2), speed buttons (99) and grids (2 and 55).
// Controls inside a recognised control (the editor of a combo or date edit) are left alone.

// Browse mode: inputs disabled and greyed, plain inputs cleared, combos without selection.
void modoConsulta(QWidget* form);
// Edit mode: inputs enabled with the window colour, plain inputs cleared.
void modoEdicao(QWidget* form);

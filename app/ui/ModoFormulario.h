#pragma once

class QWidget;

// Browse and edit mode of a registration form. Each walks the form's controls in creation order
// and switches them by kind:
// - data-aware edits and memos (DbEdit, DbMemo, DBDateEdit, or an edit or memo with a "DataField" property)
//   keep their text; plain edits and memos are cleared; the plain date edit (DateEdit), data-aware
//   radio groups (DbRadioGroup), check boxes and Qt's date edits are only enabled or disabled;
// - buttons named "BTNOK"/"BTNCANCEL" follow the form's mode, other buttons the opposite one;
//   the "Tag" property inverts buttons (2), speed buttons (99) and grids (2 and 55).
// Controls inside a recognised control (the editor of a combo or date edit) are left alone.

// Browse mode: inputs disabled and greyed, plain inputs cleared, combos without selection.
void modoConsulta(QWidget* form);
// Edit mode: inputs enabled with the window colour, plain inputs cleared.
void modoEdicao(QWidget* form);

#pragma once
// The drop-down lists of sign IDs the ID dialogs share.

class QComboBox;
class QWidget;

namespace lumitag::ids {

// An editable drop-down list with the entries "1".."256", "1" selected.
QComboBox* MakeIdList(int controlId, QWidget* parent);

}  // namespace lumitag::ids

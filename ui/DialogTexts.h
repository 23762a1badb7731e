#pragma once
// Windows are relabelled from the current language pack by the numbers the
// packs key on: "IDD<dialog>_title" for the title, "IDD<dialog>_<control>"
// for a control. A widget carries its control number as a property, so
// layouts stay free to order and nest the widgets as they like.

#include <QWidget>

namespace lumitag::ui {

void SetControlId(QWidget* widget, int id);
// 0 when the widget has none.
int ControlId(const QWidget* widget);

// The child of `root` carrying control number `id`, or null.
QWidget* FindControl(const QWidget* root, int id);
template <class T>
T* FindControlAs(const QWidget* root, int id)
{
    return qobject_cast<T*>(FindControl(root, id));
}

// Whether a relabelled control also shows its new text as its tooltip, as
// the dialogs with a tooltip control do.
enum class Tooltips { Keep, FromTexts };

// Sets the title and the text of every child with a control number that the
// pack gives a non-empty text for; the others keep their own text. Texts
// bound to "MSG_" keys (BindPackText) are set again as well.
void ApplyDialogTexts(QWidget* root, int dialogId, Tooltips tooltips = Tooltips::Keep);

}  // namespace lumitag::ui

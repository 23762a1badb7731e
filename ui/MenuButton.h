#pragma once
// A tool button that opens its menu at a click and shows a text. Qt draws
// the menu arrow over the right end of such a button's text without making
// room for it, which cuts off longer words ("Статично", "右スクロール");
// this button asks for the arrow's width on top of its text.

#include <QToolButton>

namespace lumitag::ui {

class MenuButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace lumitag::ui

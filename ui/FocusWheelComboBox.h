#pragma once
// A combo box that the mouse wheel changes only once the user has given it
// the keyboard focus (clicked or tabbed to it). A wheel turned on the way
// past it goes to the widgets around it, so scrolling a window never
// changes a setting by accident; two notches over the Model box used to
// pick another model twice.

#include <QComboBox>

namespace lumitag::ui {

class FocusWheelComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FocusWheelComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace lumitag::ui

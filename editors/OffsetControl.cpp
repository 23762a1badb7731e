/*
 * A compact vertical-offset picker made of a "Y" label, a drop-down of the offsets -8 to 8, and a
 * pair of arrow buttons that step through the same list. The list index is the offset plus 8, so
 * index 0 is -8 and index 16 is 8. Choices made with the list or the arrows are reported through
 * OffsetChosen. SetOffset only selects an entry and emits nothing.
 */
#include "editors/OffsetControl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/DialogTexts.h"
#include "ui/EditorControlNumbers.h"

namespace lumitag::editors {
namespace {
constexpr int kMinOffset = -8;
constexpr int kMaxOffset = 8;
}

OffsetControl::OffsetControl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    label_ = new QLabel(QStringLiteral("Y"), this);
    ui::SetControlId(label_, ui::control::kOffsetLabel);
    list_ = new QComboBox(this);
    ui::SetControlId(list_, ui::control::kOffsetList);
    for (int offset = kMinOffset; offset <= kMaxOffset; ++offset) list_->addItem(QString::number(offset));
    // The list starts with no entry selected, and Step then begins from the middle entry.
    list_->setCurrentIndex(-1);

    updown_ = new QWidget(this);
    ui::SetControlId(updown_, ui::control::kOffsetArrows);
    auto* arrows = new QVBoxLayout(updown_);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    up_ = new QToolButton(updown_);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(updown_);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setFixedSize(16, 11);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(arrow);
    }
    row->addWidget(label_);
    row->addWidget(list_);
    row->addWidget(updown_);

    connect(list_, &QComboBox::activated, this, [this](int index) { emit OffsetChosen(index + kMinOffset); });
    // Up moves to a lower index, which is a more negative offset.
    connect(up_, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(+1); });
}

// An offset outside -8..8 finds no entry, so the list then shows no selection.
void OffsetControl::SetOffset(int offset) { list_->setCurrentIndex(list_->findText(QString::number(offset))); }

void OffsetControl::Step(int direction)
{
    // One entry per click, never past either end. (Clamping the start to the
    // second entry first, as a plain up-down control would, made a click at
    // either end jump by two.)
    const int from = list_->currentIndex() < 0 ? (list_->count() - 1) / 2 : list_->currentIndex();
    // With nothing selected, from is (17 - 1) / 2 = 8, the "0" entry. At an end the clamp keeps
    // the index: Step(-1) at index 0 stays at 0 and still emits -8.
    const int index = std::clamp(from + direction, 0, list_->count() - 1);
    list_->setCurrentIndex(index);
    emit OffsetChosen(index + kMinOffset);
}

void OffsetControl::ShowListAndLabel(bool visible)
{
    label_->setVisible(visible);
    list_->setVisible(visible);
}

}  // namespace lumitag::editors

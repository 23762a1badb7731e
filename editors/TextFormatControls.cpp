/*
 * Builds the font, size and colour lists and the bold, italic and underline buttons for one rich
 * edit, and keeps them in step with it. FollowCaret reads the caret's format into the controls and
 * into the remembered face, size and colour. A user choice updates the remembered value, and Apply
 * merges Remembered() into the edit. Only user-driven signals (activated, clicked) lead to Apply,
 * so FollowCaret's own setCurrentIndex and setChecked calls never reformat the text. The free
 * functions map stored face names to entries of the installed-font list.
 */
#include "editors/TextFormatControls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolButton>

#include "editors/CAutoRichEditCtrl.h"
#include "editors/CSmallIconComboBox.h"
#include "editors/EditorFrame.h"
#include "ui/DialogTexts.h"
#include "ui/EditorControlNumbers.h"
#include "service/SlotEditing.h"
#include "editors/RichTextConversion.h"

namespace lumitag::editors {

QStringList InstalledFamilies()
{
    // fontconfig lists a family once per foundry ("Sans [Foundry]"): the
    // face name is what a content string stores, so each name is offered once.
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        const int bracket = family.indexOf(QLatin1String(" ["));
        // Because the test is bracket > 0, a name that begins with " [" is left untouched. Two
        // foundries of one family collapse into one entry.
        if (bracket > 0) family.truncate(bracket);
        if (!families.contains(family)) families.append(family);
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString FaceShownFor(const QString& face)
{
    // fontconfig answers for a face that is not installed with the family it
    // draws in its place (Liberation Sans for Arial, a CJK family for MingLiU).
    return QFontInfo(QFont(face)).family();
}

int ShownFontIndex(const QComboBox& fonts, const QString& face)
{
    const auto firstStartingWith = [&fonts](const QString& name) {
        // An empty name matches nothing, so an empty face gives -1 and not the first entry.
        // Because the list is sorted, "Arial" is found before "Arial Black".
        for (int i = 0; i < fonts.count(); ++i)
            if (!name.isEmpty() && fonts.itemText(i).startsWith(name)) return i;
        return -1;
    };
    const int index = firstStartingWith(face);
    return index >= 0 ? index : firstStartingWith(FaceShownFor(face));
}

TextFormatControls::TextFormatControls(CAutoRichEditCtrl* edit, QWidget* parent) : QObject(parent), edit_(edit)
{
    // The widgets are children of `parent`, not of this object, which only holds pointers to them.
    // They appear wherever the caller lays them out.
    fonts_ = new QComboBox(parent);
    ui::SetControlId(fonts_, ui::control::kFontList);
    fonts_->addItems(InstalledFamilies());
    fonts_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fonts_->setMinimumContentsLength(12);

    sizes_ = new QComboBox(parent);
    ui::SetControlId(sizes_, ui::control::kSizeList);
    for (int size = 6; size <= 20; ++size) sizes_->addItem(QString::number(size));
    sizes_->setCurrentIndex(sizes_->findText(QStringLiteral("9")));

    colours_ = new CSmallIconComboBox(parent);
    ui::SetControlId(colours_, ui::control::kColourList);
    for (const auto& colour : service::EditorColours()) colours_->AddColour(colour.code);
    colours_->setCurrentIndex(0);

    bold_ = StyleButton(parent, ui::control::kBoldButton, QStringLiteral("bold"), QStringLiteral("Bold"));
    italic_ = StyleButton(parent, ui::control::kItalicButton, QStringLiteral("italic"), QStringLiteral("Italic"));
    underline_ = StyleButton(parent, ui::control::kUnderlineButton, QStringLiteral("underline"), QStringLiteral("Underline"));

    connect(fonts_, &QComboBox::activated, this, [this](int index) {
        face_ = fonts_->itemText(index).toStdString();
        Apply();
    });
    connect(sizes_, &QComboBox::activated, this, [this](int index) {
        size_ = sizes_->itemText(index).toInt();
        Apply();
    });
    connect(colours_, &QComboBox::activated, this, [this](int index) {
        colour_ = colours_->CodeAt(index);
        Apply();
    });
    for (QToolButton* button : {bold_, italic_, underline_})
        connect(button, &QToolButton::clicked, this, &TextFormatControls::Apply);
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &TextFormatControls::FollowCaret);
    connect(edit_, &QTextEdit::selectionChanged, this, &TextFormatControls::FollowCaret);
}

QToolButton* TextFormatControls::StyleButton(QWidget* parent, int id, const QString& art, const QString& label)
{
    auto* button = new QToolButton(parent);
    ui::SetControlId(button, id);
    button->setCheckable(true);
    button->setIcon(EditorIcon(art));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setText(label);
    button->setToolTip(label);
    return button;
}

void TextFormatControls::FollowCaret()
{
    // Guards against re-entering while the controls are being set.
    if (following_) return;
    following_ = true;
    const CharFormat format = FromQtFormat(edit_->currentCharFormat(), Remembered());
    bold_->setChecked(format.bold);
    italic_->setChecked(format.italic);
    underline_->setChecked(format.underline);
    fonts_->setCurrentIndex(ShownFontIndex(*fonts_, QString::fromStdString(format.face)));
    // Twips become points, so 180 twips give "9". The first entry starting with that text is
    // chosen, so 1 point would select "10"; with no match, the list keeps its current entry.
    const QString size = QString::number(format.twips / 20);
    for (int i = 0; i < sizes_->count(); ++i)
        if (sizes_->itemText(i).startsWith(size)) {
            sizes_->setCurrentIndex(i);
            break;
        }
    face_ = format.face;
    size_ = format.twips / 20;
    colour_ = format.colour;
    // A colour that is not in the list leaves the colour list as it was, but colour_ still takes
    // the colour.
    if (const int index = colours_->IndexOfCode(format.colour); index >= 0) colours_->setCurrentIndex(index);
    following_ = false;
}

CharFormat TextFormatControls::Remembered() const
{
    CharFormat format;
    format.face = face_;
    // Points go back to twips, so 9 gives 180.
    format.twips = size_ * 20;
    format.colour = colour_;
    format.bold = bold_->isChecked();
    format.italic = italic_->isChecked();
    format.underline = underline_->isChecked();
    return format;
}

void TextFormatControls::Apply()
{
    // Focus returns to the edit so that typing continues in the chosen format.
    edit_->mergeCurrentCharFormat(ToQtFormat(Remembered()));
    edit_->setFocus(Qt::OtherFocusReason);
    emit Applied();
}

void TextFormatControls::SetVisible(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{fonts_, sizes_, colours_, bold_, italic_, underline_})
        widget->setVisible(visible);
}

}  // namespace lumitag::editors

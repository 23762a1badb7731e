/*
 * A single-line-limited QTextEdit for the text and date editors that checks the room left before
 * each key press, paste and committed input-method string, so the text stays within limit_
 * characters. Every textChanged goes through OnTextChanged, which runs the ASCII-only filter when
 * that mode is on and then emits ContentChanged. The filter raises filtering_ while it removes
 * characters, so its own edits do not re-enter OnTextChanged. The context menu is built fresh on
 * each opening, and its actions run through RunCommand.
 */
#include "editors/CAutoRichEditCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "service/SlotEditing.h"

namespace lumitag::editors {

CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::yellow);
    setPalette(palette);
    setAutoFillBackground(true);
    // Tab moves focus instead of inserting a tab character, which the ASCII-only filter would drop
    // anyway.
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, &CAutoRichEditCtrl::OnTextChanged);
}

void CAutoRichEditCtrl::SetAsciiOnly(bool on)
{
    asciiOnly_ = on;
    // With input methods off, no composed non-ASCII string reaches the control in ASCII-only mode;
    // existing text is filtered at once.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    if (on) DropNonAscii();
}

// QTextDocument counts a final paragraph separator, so an empty document reports 1 and yields 0
// here.
int CAutoRichEditCtrl::CharacterCount() const { return std::max(0, document()->characterCount() - 1); }

int CAutoRichEditCtrl::Room() const
{
    const QTextCursor cursor = textCursor();
    // The selection is added back because typed or pasted text replaces it. Example: limit 255,
    // 250 characters, 10 selected gives 15. The result is negative when the text is longer than a
    // lowered limit.
    return limit_ - CharacterCount() + (cursor.selectionEnd() - cursor.selectionStart());
}

bool CAutoRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void CAutoRichEditCtrl::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    QString text = source->text();
    // Each line break then counts as one character against the room, as CharacterCount does.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int room = Room();
    if (room <= 0) return;
    // Example: room 3 and clipboard "abcdef" inserts "abc".
    if (text.size() > room) text.truncate(room);
    // Plain text only: it takes the format at the caret.
    textCursor().insertText(text);
    ensureCursorVisible();
}

void CAutoRichEditCtrl::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Only a press that would add a printable character or a paragraph is blocked; Backspace,
    // Delete and arrows carry control text or none and always pass.
    const bool inserts = !text.isEmpty() && (text.at(0).isPrint() || event->key() == Qt::Key_Return ||
                                             event->key() == Qt::Key_Enter);
    // Any press with Ctrl, Alt or Meta passes even at the limit, so shortcuts keep working.
    const bool editsOnly = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (inserts && !editsOnly && Room() < 1) return;
    QTextEdit::keyPressEvent(event);
}

void CAutoRichEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    // A committed string past the limit is cut to the room left; the
    // composition itself changes no text, so the owner hears of nothing until
    // the syllable is committed.
    if (!event->commitString().isEmpty() && event->commitString().size() > Room()) {
        // The rebuilt event keeps the preedit, its attributes and the replacement range, so only
        // the committed text shrinks.
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(std::max(0, Room())), event->replacementStart(),
                            event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void CAutoRichEditCtrl::OnTextChanged()
{
    // Skips the textChanged signals that DropNonAscii's own removals raise; the outer call emits
    // ContentChanged once afterwards.
    if (filtering_) return;
    if (asciiOnly_) DropNonAscii();
    emit ContentChanged();
}

void CAutoRichEditCtrl::DropNonAscii()
{
    // Exactly what the 7-row result takes: a tab or another control
    // character that got in by paste would show here and then be refused.
    // Characters are removed in place, so each remaining one keeps its format
    // and the caret keeps its place among them.
    filtering_ = true;
    QTextCursor cursor(document());
    QTextCursor caret = textCursor();
    int anchor = caret.anchor();
    int position = caret.position();
    bool changed = false;
    // Each block is scanned from its end, so a removal never shifts the indexes still to be
    // visited; later blocks' positions are read live after earlier removals.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (int i = text.size() - 1; i >= 0; --i) {
            if (service::IsGlyphTextCharacter(text.at(i).unicode())) continue;
            const int at = block.position() + i;
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // Every removal before the caret's ends pulls it back by one. Example: caret at 5,
            // removal at 2 gives 4.
            if (anchor > at) --anchor;
            if (position > at) --position;
            changed = true;
        }
    }
    // The caret is set back only after a removal. When called from SetAsciiOnly, its removals emit
    // no ContentChanged, because filtering_ makes OnTextChanged return.
    if (changed) {
        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(caret);
    }
    filtering_ = false;
}

QMenu* CAutoRichEditCtrl::BuildContextMenu()
{
    auto* menu = new QMenu(this);
    const bool hasText = CharacterCount() > 0;
    const bool hasSelection = textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    // Paste is enabled for clipboard data in any format; insertFromMimeData then inserts only
    // text.
    const bool canPaste = clip && !clip->formats().isEmpty();
    auto add = [&](const QString& label, Command command, bool enabled) {
        QAction* action = menu->addAction(label, this, [this, command] { RunCommand(command); });
        // The command number on each action lets callers find an item without relying on its
        // translated label.
        action->setData(int(command));
        action->setEnabled(enabled);
    };
    add(tr("Cut"), kCut, hasText && hasSelection);
    add(tr("Copy"), kCopy, hasText && hasSelection);
    add(tr("Paste"), kPaste, canPaste);
    menu->addSeparator();
    add(tr("Clear"), kClear, hasText);
    return menu;
}

void CAutoRichEditCtrl::RunCommand(Command command)
{
    switch (command) {
    case kCopy: copy(); break;
    case kCut: cut(); break;
    case kPaste: paste(); break;
    case kClear: {
        // Removing the text keeps the format at the caret for what is typed next.
        QTextCursor all(document());
        // The removal goes through a document cursor, so it also clears text that lies outside the
        // current selection.
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        break;
    }
    }
}

void CAutoRichEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QMenu* menu = BuildContextMenu();
    // The menu is parented to the control and deletes itself once closed, so each opening builds
    // and frees one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace lumitag::editors

/*
 * Picks the editor dialog for a slot's content kind, runs it and reports what happened. OpenEditor
 * returns the dialog together with a closure reading its ContentEmpty, so the concrete type can be
 * queried after it ran as a plain QDialog. EditSlot wraps a Session in SessionSlotAccess for one
 * call and returns only whether the editor was accepted.
 */
#include "editors/EditSlot.h"

#include <QDialog>

#include <memory>

#include "editors/CDialogDate.h"
#include "editors/CDialogImg.h"
#include "editors/CTxtDialog.h"
#include "editors/CWtxtDialog.h"
#include "editors/SlotAccess.h"

namespace lumitag::editors {
namespace {

struct OpenedEditor {
    std::unique_ptr<QDialog> dialog;
    std::function<bool()> contentEmpty;
};

template <class Dialog>
OpenedEditor Open(SlotAccess& access, int slot, QWidget* parent)
{
    auto dialog = std::make_unique<Dialog>(access, slot, parent);
    Dialog* raw = dialog.get();
    // The raw pointer stays valid as long as the unique_ptr beside it in the same OpenedEditor
    // keeps the dialog.
    return {std::move(dialog), [raw] { return raw->ContentEmpty(); }};
}

OpenedEditor OpenEditor(SlotAccess& access, int slot, int kind, QWidget* parent)
{
    switch (kind) {
    case kKindText:
        // Text slots split by model: bitmap-font models get the glyph-code editor, all others the
        // formatted-text editor.
        if (access.Rules().textEditor == service::TextEditorKind::BitmapFont)
            return Open<CWtxtDialog>(access, slot, parent);
        return Open<CTxtDialog>(access, slot, parent);
    case kKindImage:
        return Open<CDialogImg>(access, slot, parent);
    case kKindDate:
        return Open<CDialogDate>(access, slot, parent);
    default:
        // An unknown kind gives no dialog, which EditSlotContent reports as not opened.
        return {};
    }
}

}  // namespace

EditOutcome EditSlotContent(SlotAccess& access, int slot, int kind, QWidget* parent, const DialogRunner& run)
{
    EditOutcome outcome;
    OpenedEditor editor = OpenEditor(access, slot, kind, parent);
    if (!editor.dialog) return outcome;
    outcome.opened = true;
    // A given runner replaces exec.
    const int result = run ? run(*editor.dialog) : editor.dialog->exec();
    // The editors accept only once the service has stored their result.
    outcome.accepted = result == QDialog::Accepted;
    // Asked only after OK, so a cancelled editor never counts as empty.
    outcome.empty = outcome.accepted && editor.contentEmpty();
    return outcome;
}

bool EditSlot(service::Session& session, int slot, int kind, QWidget* parent, service::EditOrigin origin,
              const DialogRunner& run)
{
    // access lives for this call only; the dialog is destroyed when EditSlotContent returns,
    // before access goes.
    SessionSlotAccess access(session, origin);
    return EditSlotContent(access, slot, kind, parent, run).accepted;
}

}  // namespace lumitag::editors

/*
 * Implements SlotAccess over a Session. The offset and Arabic flag typed in the editor for one
 * slot are kept apart from the session's table until Store succeeds. Field prefers those pending
 * values for that slot. Store passes them to the SlotEditor with the result and reports any
 * failure.
 */
#include "editors/SlotAccess.h"

#include "service/Session.h"

namespace lumitag::editors {

SessionSlotAccess::SessionSlotAccess(service::Session& session, service::EditOrigin origin)
    : session_(session), origin_(origin)
{
}

service::ModelRules SessionSlotAccess::Rules() { return service::RulesFor(session_.ModelName()); }

std::string SessionSlotAccess::Content(int slot) { return session_.SlotContent(slot); }

int SessionSlotAccess::Field(SlotField field, int slot)
{
    if (slot == typedSlot_) {
        // A pending field that has not been set falls back to the session's table value.
        if (field == SlotField::offset && typed_.offset) return *typed_.offset;
        if (field == SlotField::arabic && typed_.arabic) return *typed_.arabic ? 1 : 0;
    }
    return session_.Program().Params().at(field, slot);
}

void SessionSlotAccess::SetField(SlotField field, int slot, int value)
{
    // Only one slot's pending values are kept, so setting a field of another slot drops the
    // earlier slot's values.
    if (slot != typedSlot_) typed_ = {};
    typedSlot_ = slot;
    if (field == SlotField::offset) typed_.offset = value;
    if (field == SlotField::arabic) typed_.arabic = value != 0;
}

const GlyphCache* SessionSlotAccess::Glyphs() { return &session_.Glyphs(); }

std::filesystem::path SessionSlotAccess::ProgramFolder() { return session_.ProgramFolder(); }

bool SessionSlotAccess::Store(int slot, const EditorResult& result)
{
    service::SlotEditor editor(session_);
    // Pending values go along only when they belong to the slot being stored.
    if (slot == typedSlot_) editor.TakeAlong(typed_);
    service::Status status;
    switch (result.form) {
    case EditorResult::Form::FormattedText:
        status = editor.SetFormattedText(slot, result.formatted, origin_).status();
        break;
    case EditorResult::Form::GlyphText:
        status = editor.SetGlyphText(slot, result.plain, origin_).status();
        break;
    case EditorResult::Form::GlyphCodes:
        status = editor.SetGlyphCodes(slot, result.codes, origin_).status();
        break;
    case EditorResult::Form::DateItem:
        status = editor.SetDateItem(slot, result.dateFlags, result.plain, result.formatted, origin_).status();
        break;
    case EditorResult::Form::Pictures:
        status = editor.SetPictures(slot, result.paths, origin_).status();
        break;
    }
    if (!status) session_.reporter().Message(MessageKind::Error, status.message());
    // On failure the pending values remain, so a later OK can store them again.
    if (status) typedSlot_ = -1;  // they went with the result
    return status.ok();
}

void SessionSlotAccess::Tell(MessageKind kind, const std::string& text) { session_.reporter().Message(kind, text); }

}  // namespace lumitag::editors

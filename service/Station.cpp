/*
 * Programs badges from a station list one at a time. Open reads the list and keeps a template
 * program's bytes, and restores each entry's state from a state file kept per list. For one badge,
 * WithComposed writes the template to a scratch file, loads it as the session's project, writes
 * the entry's texts into the list's rows through SlotEditor, runs a callback, then reloads
 * whatever program the session had before. SendNext prepares the send data inside that callback
 * and starts it; Finish records the outcome, and device events held back during a send are applied
 * afterwards, where an arriving sign may start the next badge.
 */
#include "service/Station.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <algorithm>
#include <cstdio>

#include "model/FileAccess.h"
#include "render/SlotImageBuilder.h"
#include "render/content/ContentString.h"
#include "render/content/ContentWriter.h"
#include "render/content/RtfReader.h"
#include "service/FileMessages.h"
#include "service/JobTexts.h"
#include "service/Session.h"
#include "service/SlotEditing.h"

namespace lumitag::service {
namespace {

// Returned by SendNext and ApplyHeld while the opened list is not Ready.
Error NotReady() { return MakeError(ErrorCode::BadInput, "the list has bad lines; nothing is sent"); }

// The character format of a row's text: the first character's of its rich
// text (or of a date item's rich text part), else the editor's default.
CharFormat RowFormat(std::string_view existing, const ModelRules& rules)
{
    // A date item's rich text lives in its text part. Content of any other form, such as glyph
    // text, falls back to the editor's default format.
    const std::string rtf = existing.starts_with(kDatePrefix) ? DateItemOf(existing).textPart : std::string(existing);
    if (!rtf.starts_with(kRichTextPrefix)) return rules.textFormat;
    const RtfReadResult read = ReadRtf(rtf);
    // Paragraph marks and line breaks are skipped, so the format comes from the first visible
    // character.
    for (std::size_t i = 0; i < read.text.size(); ++i) {
        const char32_t ch = read.text.CharAt(i);
        if (ch != FormattedText::kParagraphMark && ch != FormattedText::kLineBreak) return read.text.FormatAt(i);
    }
    return rules.textFormat;
}

// The bitmap font and colour of a row's first glyph code, else font 0 in
// the first colour.
std::uint32_t GlyphStyle(std::string_view existing)
{
    // A glyph code is character + 2048 x colour + 8192 x font, so clearing the low 11 bits keeps
    // only colour and font. For example, 65 + 2048 + 16384 = 18497 gives 18432, which is colour 1
    // and font 2.
    const std::vector<std::uint32_t> codes = GlyphCodesOf(existing);
    return codes.empty() ? 0 : codes.front() & ~0x7FFu;
}

// Stores a row's text in the form of the model's text editor, styled like the row's current
// content so the template's look carries over.
Result<std::string> ComposeRow(SlotEditor& editor, const ModelRules& rules, int slot, const std::string& text,
                               const std::string& existing)
{
    switch (rules.textEditor) {
    case TextEditorKind::GlyphText: return editor.SetGlyphText(slot, text);
    case TextEditorKind::BitmapFont: {
        const std::uint32_t style = GlyphStyle(existing);
        std::vector<std::uint32_t> codes;
        // Each byte of the text becomes one glyph code, so a multi-byte UTF-8 character turns into
        // several codes.
        for (const unsigned char c : text) codes.push_back(MakeGlyphCode(c, GlyphColour(style), GlyphFont(style)));
        return editor.SetGlyphCodes(slot, codes);
    }
    // Rich text is handled after the switch.
    case TextEditorKind::RichText: break;
    }
    FormattedText formatted;
    formatted.Append(text, RowFormat(existing, rules));
    return editor.SetFormattedText(slot, formatted);
}

// Busy and NoDevice describe the station, not the badge, so SendNext does not mark the entry
// Failed for them.
bool EntryFault(ErrorCode code) { return code != ErrorCode::Busy && code != ErrorCode::NoDevice; }

}  // namespace

Station::Station(Session& session)
    : session_(session), devices_(session), sending_(session),
      run_(std::make_unique<StationRun>(std::filesystem::path(), session.Damaged()))
{
}

Station::~Station() = default;

Status Station::Open(const std::filesystem::path& list, const std::filesystem::path& templateFile)
{
    // The badge on its way belongs to the list it came from.
    if (IsSending()) return MakeError(ErrorCode::Busy, AnotherJobText());
    // A failed Open leaves the station unopened, while list_ and run_ keep their earlier values.
    opened_ = false;
    held_.clear();
    wordLimitAnswer_.reset();
    auto read = ReadStationList(list, RulesFor(session_.ModelName()));
    if (!read) return read.status();
    // Without a template file, the current project is the template; an explicit template must also
    // pass CheckProjectFile.
    const std::filesystem::path source = templateFile.empty() ? session_.Program().ProjectPath() : templateFile;
    if (source.empty()) return MakeError(ErrorCode::BadInput, "there is no program to take as the template");
    if (!templateFile.empty())
        if (Status project = CheckProjectFile(templateFile); !project) return project;
    std::vector<std::uint8_t> bytes;
    if (const FileResult loaded = ReadFileBytes(source, bytes); !loaded)
        return ReadFailure(loaded, source, "the template");
    // The bytes are kept in memory, so every badge starts from the same template even if the file
    // changes later.
    template_ = std::move(bytes);
    list_ = std::move(*read);
    // The state file is derived from the program folder and the list path, so reopening the same
    // list resumes its entries.
    run_ = std::make_unique<StationRun>(StationStateFile(session_.ProgramFolder(), list), session_.Damaged());
    run_->Restore(list_);
    scratch_ = session_.ProgramFolder() / "WorkData" / "station-badge.led";
    opened_ = true;
    return {};
}

std::string Station::ProblemsText() const
{
    std::string text;
    for (const auto& problem : list_.problems) text += problem.text + "\n";
    return text;
}

std::optional<int> Station::NextEntry() const
{
    // Before Open there is no entry; afterwards, this is the first entry still Pending.
    if (!opened_) return std::nullopt;
    return run_->FirstPending();
}

Status Station::ComposeRows(int entry)
{
    const StationEntry& badge = list_.entries.at(static_cast<std::size_t>(entry));
    SlotEditor editor(session_);
    const ModelRules rules = editor.Rules();
    // Columns beyond the shorter of the row list and the entry's texts are ignored. The first
    // failing row stops the entry, and its error is prefixed with the list line.
    for (std::size_t column = 0; column < list_.rows.size() && column < badge.texts.size(); ++column) {
        const int slot = list_.rows[column];
        const auto stored = ComposeRow(editor, rules, slot, badge.texts[column], session_.SlotContent(slot));
        if (!stored) return MakeError(stored.code(), "line " + std::to_string(badge.line) + ": " + stored.message());
    }
    return {};
}

Status Station::WithComposed(int entry, const std::function<Status()>& use)
{
    if (!opened_ || entry < 0 || entry >= EntryCount()) return MakeError(ErrorCode::BadInput, "there is no such badge");
    const bool wasProject = session_.UsesProjectFile();
    const std::filesystem::path bound = session_.Program().ProjectPath();
    FileResult copied;
    {
        // The scratch copy is written under the folder lock, like every slot change.
        FolderLock lock(scratch_.parent_path());
        copied = WriteFileAtomically(scratch_, template_);
    }
    if (!copied) return WriteFailure(copied, scratch_);
    // Once the scratch file is loaded, SlotEditor writes land in it and not in the user's program.
    Status result = session_.LoadProject(scratch_);
    if (result) result = ComposeRows(entry);
    if (result) result = use();
    // The window and the command line go on with the program they had.
    const Status back = wasProject ? session_.LoadProject(bound) : session_.LoadCurrentProgram();
    // The first failure is returned; only when all steps succeed does the restore's own status
    // count.
    return result ? back : result;
}

Result<ComposedProgram> Station::Compose(int entry)
{
    ComposedProgram composed;
    const Status status = WithComposed(entry, [&] {
        // The snapshot is taken while the scratch program is still loaded, that is, after the rows
        // were written.
        composed.params = session_.Program().Params();
        for (int slot = 0; slot < kSlotCount; ++slot) composed.contents[static_cast<std::size_t>(slot)] = session_.SlotContent(slot);
        return Status();
    });
    if (!status) return status.error();
    return composed;
}

Status Station::ComposeToFile(int entry, const std::filesystem::path& project)
{
    return WithComposed(entry, [&]() -> Status {
        std::vector<std::uint8_t> bytes;
        // The scratch file is copied only after ComposeRows has written every row, then saved
        // atomically to `project`.
        if (const FileResult read = ReadFileBytes(scratch_, bytes); !read) return ReadFailure(read, scratch_, "the badge's program");
        if (const FileResult written = WriteFileAtomically(project, bytes); !written) return WriteFailure(written, project);
        return {};
    });
}

QImage Station::PreviewSheet(const ComposedProgram& program, const QSize& rowSize)
{
    const ModelSettings settings = session_.LinkSettings();
    SlotWindows windows(&session_.Glyphs());
    windows.SetProgramFolder(session_.ProgramFolder());
    windows.SetDataFolder(session_.DataFolder());
    windows.SetClientSize(rowSize);
    windows.Load(session_.ModelName(), settings, program.params, program.contents);
    // Row pictures are stacked top to bottom. For example, 8 slots of 96x16 give a 96x128 sheet;
    // slotCount is clamped to 1..kSlotCount.
    const int shown = std::clamp(settings.slotCount, 1, kSlotCount);
    QImage sheet(rowSize.width(), rowSize.height() * shown, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    for (int slot = 0; slot < shown; ++slot) painter.drawImage(0, slot * rowSize.height(), windows.Window(slot).Picture());
    return sheet;
}

Status Station::SendNext()
{
    if (!Ready()) return NotReady();
    if (IsSending() || session_.JobRunning()) return MakeError(ErrorCode::Busy, AnotherJobText());
    const auto next = NextEntry();
    if (!next) return MakeError(ErrorCode::BadInput, "no badge is left to program");
    if (!session_.Link().IsConnected()) return MakeError(ErrorCode::NoDevice, "no sign is attached");
    std::optional<PreparedSend> data;
    Status prepared = WithComposed(*next, [&]() -> Status {
        auto built = sending_.PrepareForGroup();
        if (!built) return built.status();
        data = std::move(*built);
        return {};
    });
    // The word-limit question is asked once per opened list (Open resets the answer), and the
    // answer applies to every later badge.
    if (prepared && data->overLimitBytes > 0) {
        if (!wordLimitAnswer_)
            wordLimitAnswer_ = session_.reporter().Ask(Sending::WordLimitQuestion(SendTarget::Device, data->overLimitBytes));
        if (!*wordLimitAnswer_)
            prepared = MakeError(ErrorCode::WordLimitDeclined, "not sent: the data is over the word limit of " +
                                                                   session_.ModelName());
    }
    if (!prepared) {
        // When recording the failure cannot be saved, that save error is returned instead.
        if (EntryFault(prepared.code())) {
            if (Status saved = SetState(*next, EntryState::Failed, prepared.message()); !saved) return saved;
        }
        return prepared;
    }
    // The entry is recorded before StartSend and reset to -1 if the send does not start.
    sendingEntry_ = *next;
    const Status started = sending_.StartSend(*data);
    if (!started) sendingEntry_ = -1;
    return started;
}

Status Station::Feed(const HidEvent& event)
{
    // Events that arrive during a send wait in held_ and are applied in arrival order once Finish
    // runs.
    held_.push_back(event);
    if (IsSending()) return {};
    return ApplyHeld();
}

Status Station::ApplyHeld()
{
    Status last;
    // The loop stops as soon as a send starts, leaving the remaining events held for the next
    // Finish.
    while (!held_.empty() && !IsSending()) {
        const HidEvent event = held_.front();
        held_.pop_front();
        const DeviceEvent applied = devices_.Apply(event);
        applied_.push_back(applied);
        // Only arrivals can start a send. A sign that is listed but not opened reports the open
        // failure.
        if (event.kind != HidEvent::Kind::Arrival) continue;
        if (applied.change == DeviceChange::Listed) {
            last = MakeError(ErrorCode::NoDevice, devices_.OpenFailureText(event.path));
        } else if (applied.change == DeviceChange::OpenedOnly || applied.change == DeviceChange::OpenedNewest) {
            if (opened_ && !Ready()) last = NotReady();
            else if (NextEntry()) last = SendNext();
        }
    }
    // Only the status of the last arrival that acted is returned.
    return last;
}

std::vector<DeviceEvent> Station::TakeAppliedEvents() { return std::exchange(applied_, {}); }

Status Station::Finish(JobResult result, const std::string& writeError)
{
    // With no send in flight, Finish only applies the held events.
    if (!IsSending()) return ApplyHeld();
    const int entry = std::exchange(sendingEntry_, -1);
    std::string error;
    if (result != JobResult::Success) {
        error = JobResultText(result);
        if (!writeError.empty()) error += " (" + writeError + ")";
    }
    const Status saved = SetState(entry, result == JobResult::Success ? EntryState::Done : EntryState::Failed, error);
    const Status next = ApplyHeld();
    // A failure to save the entry's state takes precedence over the status of the next send.
    return saved ? next : saved;
}

Status Station::Skip(int entry)
{
    if (!opened_ || entry < 0 || entry >= EntryCount() || entry == sendingEntry_)
        return MakeError(ErrorCode::BadInput, "this badge cannot be skipped now");
    // A Done or Skipped entry cannot be skipped again, and the entry being sent cannot be skipped
    // at all.
    const EntryState state = run_->Record(entry).state;
    if (state == EntryState::Done || state == EntryState::Skipped)
        return MakeError(ErrorCode::BadInput, "this badge is already " + std::string(StateName(state)));
    return SetState(entry, EntryState::Skipped);
}

Status Station::Retry(int entry)
{
    if (!opened_ || entry < 0 || entry >= EntryCount() || entry == sendingEntry_)
        return MakeError(ErrorCode::BadInput, "this badge cannot be retried now");
    const EntryState state = run_->Record(entry).state;
    // Retrying a Pending entry changes nothing; a Failed or Skipped entry becomes Pending again.
    if (state == EntryState::Pending) return {};
    if (state == EntryState::Done) return MakeError(ErrorCode::BadInput, "this badge is already done");
    return SetState(entry, EntryState::Pending);
}

Status Station::ExportLog(const std::filesystem::path& path)
{
    const std::string text = run_->LogText(list_);
    const FileResult written =
        WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written) return WriteFailure(written, path);
    return {};
}

Status Station::SetState(int entry, EntryState state, std::string error)
{
    // Returning to Pending clears the time stamp; other states are stamped with the current local
    // time. SetState saves the run after each change.
    run_->Set(entry, state, state == EntryState::Pending ? std::string() : NowText(), std::move(error));
    return run_->Save();
}

std::string Station::NowText() const
{
    const LocalTime now = session_.Now();
    char text[32];
    // Zero-padded year-month-day hour:minute:second; 32 bytes leave room for the 19 characters and
    // the terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

}  // namespace lumitag::service

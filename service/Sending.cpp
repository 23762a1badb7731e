/*
 * Prepares sends from the session's program and starts them as jobs on the session's send worker,
 * each under the program folder's job lock. Build saves the parameters, checks the pictures,
 * builds the slot tables and applies the word limit; StartSend, StartSendToFile and StartGroupJob
 * hand the result to the worker, and Started turns its JobResult into a Status. A to-file send
 * keeps its path and byte buffer in fileSend_ until FinishFileSend writes them. MultiIdSend chains
 * one send per ID, starting the next from OnSendFinished.
 */
#include "service/Sending.h"

#include <cstdio>
#include <ostream>
#include <streambuf>

#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "link/Frames.h"
#include "model/FileAccess.h"
#include "model/Log.h"
#include "render/SlotImageBuilder.h"
#include "link/WordLimit.h"
#include "service/PictureChecks.h"
#include "service/Devices.h"
#include "service/JobTexts.h"
#include "service/Session.h"
#include "service/SignIds.h"

namespace lumitag::service {
namespace {

// Collects what the worker writes, so the file is written whole, and only
// once the job has succeeded.
class CollectingBuffer : public std::streambuf {
public:
    explicit CollectingBuffer(std::shared_ptr<std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        // The buffer never sets a put area, so blocks arrive here and single characters through
        // overflow, both appended to the shared vector.
        bytes_->insert(bytes_->end(), data, data + count);
        return count;
    }
    int_type overflow(int_type ch) override
    {
        // EOF is only a flush request and adds no byte; not_eof reports success either way.
        if (!traits_type::eq_int_type(ch, traits_type::eof()))
            bytes_->push_back(static_cast<std::uint8_t>(traits_type::to_char_type(ch)));
        return traits_type::not_eof(ch);
    }

private:
    std::shared_ptr<std::vector<std::uint8_t>> bytes_;
};

class CollectingStream : public std::ostream {
public:
    // The base is built without a buffer because buffer_ is constructed after it; rdbuf attaches
    // it once the member exists.
    explicit CollectingStream(std::shared_ptr<std::vector<std::uint8_t>> bytes)
        : std::ostream(nullptr), buffer_(std::move(bytes))
    {
        rdbuf(&buffer_);
    }

private:
    CollectingBuffer buffer_;
};


Error BusyError() { return MakeError(ErrorCode::Busy, AnotherJobText()); }

Status Started(JobResult result, const HidLink& link)
{
    switch (result) {
    case JobResult::Success: return {};
    case JobResult::Busy: return BusyError();
    case JobResult::NoDevice: return NoSignError(link);
    case JobResult::SendFailure:
    // Send failures and cancellations fall through to a generic SendFailure carrying the result's
    // own text.
    case JobResult::Cancelled: break;
    }
    return MakeError(ErrorCode::SendFailure, JobResultText(result));
}

// A service frame that could not be written: the program's own words for
// the operation, then why the link failed.
Error FrameFailure(std::string_view words, const std::string& cause)
{
    return MakeError(ErrorCode::SendFailure, std::string(words) + "\n" + WriteErrorText(cause));
}

}  // namespace

struct Sending::FileSend {
    std::filesystem::path path;
    // Shared with the CollectingStream given to the worker, so FinishFileSend can read the bytes
    // whatever becomes of that stream.
    std::shared_ptr<std::vector<std::uint8_t>> bytes = std::make_shared<std::vector<std::uint8_t>>();
};

Sending::Sending(Session& session) : session_(session) {}

std::string Sending::WordLimitQuestion(SendTarget target, int overBytes)
{
    // The two targets differ only in the text table used.
    const auto& table = target == SendTarget::File ? kWordLimitFile : kWordLimitSend;
    return WordLimitText(table, CurrentLanguage(), OverLimitWords(overBytes));
}

Result<PreparedSend> Sending::Prepare(SendTarget target) { return Build(true, target); }

Result<PreparedSend> Sending::PrepareForGroup() { return Build(false, SendTarget::Device); }

Result<PreparedSend> Sending::Build(bool askWordLimit, SendTarget target)
{
    SignProgram& program = session_.EditableProgram();
    // A project file given for one run is only read.
    if (!session_.UsesProjectFile() && !program.SaveParams())
        Log(LogLevel::Warning, "the parameters could not be saved before the send");
    const std::string model = session_.ModelName();
    ModelSettings settings;
    ApplyModel(settings, model);
    // ConfirmSentPictures may ask the user, and a refusal ends the build before any image is made.
    if (Status pictures = ConfirmSentPictures(session_, model, settings); !pictures) return pictures.error();
    PreparedSend data;
    data.params = program.Params();
    // SlotWindows needs the glyphs and both folders before Load, and Load must come before Build
    // fills data.tables.
    SlotWindows windows(&session_.Glyphs());
    windows.SetProgramFolder(session_.ProgramFolder());
    windows.SetDataFolder(session_.DataFolder());
    windows.Load(model, settings, program);
    windows.Build(data.tables);
    // ApplyWordLimit may cut params and tables in place; the returned count of bytes over the
    // limit is kept so a group send can ask its question later.
    data.overLimitBytes = ApplyWordLimit(model, data.params, data.tables);
    // PrepareForGroup passes false here, leaving the question to StartGroupJob.
    if (askWordLimit && data.overLimitBytes > 0 &&
        !session_.reporter().AskWithCaption(std::string(kWordLimitCaption), WordLimitQuestion(target, data.overLimitBytes)))
        return MakeError(ErrorCode::WordLimitDeclined, "not sent: the data is over the word limit of " + model);
    return data;
}

Status Sending::SignReady()
{
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    return {};
}

Status Sending::StartSend(const PreparedSend& data)
{
    // Checked before the lock, so no lock is taken when there is no sign.
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    // No stream is passed, unlike StartSendToFile; the hold moves into the job.
    return Started(session_.Worker().StartSend(data.params, data.tables, nullptr, std::move(*hold)), session_.Link());
}

Status Sending::StartSendToFile(const PreparedSend& data, const std::filesystem::path& path)
{
    SendWorker& worker = session_.Worker();
    // Checked before the pacing changes, so a running sign job keeps its pauses.
    if (worker.IsBusy()) return BusyError();
    // A file is no sign, but the frame log and the pacing are the folder's.
    auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    auto send = std::make_shared<FileSend>();
    send->path = path;
    // Set before the start, so the job's first pause already passes at once; undone when the start
    // fails.
    session_.SetFileSendRunning(true);
    const JobResult started = worker.StartSend(data.params, data.tables,
                                               std::make_unique<CollectingStream>(send->bytes), std::move(*hold));
    if (started != JobResult::Success) {
        session_.SetFileSendRunning(false);
        return Started(started, session_.Link());
    }
    // Stored only after a successful start, so FinishFileSend called without one reports BadInput.
    fileSend_ = send;
    return {};
}

Result<std::size_t> Sending::FinishFileSend(JobResult result)
{
    // Pacing returns to normal whatever the result, even when no file send was started.
    session_.SetFileSendRunning(false);
    // Moving out clears fileSend_, so a second call finds nothing to write.
    const auto send = std::move(fileSend_);
    if (!send) return MakeError(ErrorCode::BadInput, "no write-to-file send was started");
    if (result != JobResult::Success) {
        // Any result other than Success becomes an error through Started, so a failed or cancelled
        // job writes no file.
        if (Status started = Started(result, session_.Link()); !started) return started.error();
    }
    const FileResult written = WriteFileAtomically(send->path, *send->bytes);
    if (!written) {
        // The program's own words, with the reason.
        char text[1024];
        // snprintf cuts the text to fit the 1024-byte buffer.
        std::snprintf(text, sizeof text, std::string(fixed_texts::kWriteProtectedFormat).c_str(), written.error,
                      send->path.c_str());
        return MakeError(ErrorCode::FileWrite, std::string(fixed_texts::kCannotWrite) + ": " + text + " (" +
                                                   Describe(written) + ")");
    }
    // The size of the file just written.
    return send->bytes->size();
}

Status Sending::GroupJobsOffered()
{
    const DeviceModel* model = session_.Model();
    // A model name not found counts as not offered too, and the message names it "(none)".
    if (model && model->busModel) return {};
    return MakeError(ErrorCode::NotOffered, "model " + (model ? std::string(model->name) : std::string("(none)")) +
                                                " is no bus model: group operations need Q26, Q27 or Q28");
}

Status Sending::StartGroupJob(const std::vector<int>& ids, GroupMode mode, const PreparedSend* data)
{
    // The checks run from the model down to the link, so a non-bus model reports NotOffered even
    // with an empty list.
    if (Status offered = GroupJobsOffered(); !offered) return offered;
    const std::string model = session_.ModelName();
    if (ids.empty()) return MakeError(ErrorCode::NothingSelected, std::string(PickText(kNoIdSelected)));
    if (ids.size() > static_cast<std::size_t>(kMaxGroupIds)) return MakeError(ErrorCode::BadInput, "more than 512 sign IDs");
    // Every ID is checked before anything is asked or sent.
    for (const int id : ids)
        if (!IsValidSignId(id)) return MakeError(ErrorCode::BadInput, "ID >=1 and ID <= 256!");
    if (mode == GroupMode::Send) {
        if (!data) return MakeError(ErrorCode::BadInput, "a group send needs the prepared program");
        if (data->overLimitBytes > 0 &&
            !session_.reporter().AskWithCaption(std::string(kWordLimitCaption),
                                                WordLimitQuestion(SendTarget::Device, data->overLimitBytes)))
            return MakeError(ErrorCode::WordLimitDeclined,
                             "not sent: the data is over the word limit of " + model);
    }
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    // Power modes send no program, so an empty static PreparedSend is passed and data may be null.
    static const PreparedSend kNothing;
    const PreparedSend& sent = mode == GroupMode::Send ? *data : kNothing;
    return Started(session_.Worker().StartGroup(ids, mode, sent.params, sent.tables, std::move(*hold)), session_.Link());
}

Status Sending::StartScan()
{
    if (!session_.Link().IsConnected())
        return MakeError(ErrorCode::NoDevice,
                         std::string(PickText(kConnectDevice)) + "\n" + NoSignError(session_.Link()).message);
    SendWorker& worker = session_.Worker();
    // Both refusals come before EditableIds().StartScan(), so a refused scan leaves the registry
    // as it was.
    if (worker.IsBusy()) return BusyError();
    auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    session_.EditableIds().StartScan();
    return Started(worker.StartScan(std::move(*hold)), session_.Link());
}

Status Sending::WriteServiceFrames(const std::vector<Bytes>& frames, std::string_view failureWords)
{
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    // Held while the frames go out: another process's job would interleave
    // its reports with them. A job of this session shares the lock, as its
    // reports and these are serialised by the link.
    const auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    SendWorker& worker = session_.Worker();
    bool written = true;
    std::string cause;
    // Every frame is tried even after a failure, and only the first failure's reason is kept.
    for (const auto& frame : frames) {
        std::string why;
        if (!worker.WriteFrame(frame, &why)) {
            if (written) cause = std::move(why);
            written = false;
        }
    }
    if (!written) return FrameFailure(failureWords, cause);
    return {};
}

Status Sending::SendClock()
{
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    // The clock frames carry session_.Now(), which follows the options' clock when one is given.
    return WriteServiceFrames(ClockFrames(session_.Worker().Settings().protocol, session_.Now()),
                              fixed_texts::kCheckTimeError);
}

Result<bool> Sending::RequestIdRead()
{
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    const Status written =
        WriteServiceFrames({IdReadRequestFrame(session_.Worker().Settings().protocol)}, fixed_texts::kReadFailure);
    if (!written) return written.error();
    // The link only writes: no reply can ever arrive.
    return false;
}

Status Sending::ChangeId(int oldId, int newId)
{
    // Both IDs are checked before the link.
    if (!IsValidSignId(oldId) || !IsValidSignId(newId)) return MakeError(ErrorCode::BadInput, "ID >=1 and ID <= 256!");
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    return WriteServiceFrames({IdChangeFrame(session_.Worker().Settings().protocol, oldId, newId)},
                              fixed_texts::kSendFailure);
}

MultiIdSend::MultiIdSend(Session& session, Sending& sending) : session_(session), sending_(sending) {}

// SelectedIds gives the registry's IDs chosen for sending.
Status MultiIdSend::Start() { return Start(SelectedIds(session_.Ids())); }

Status MultiIdSend::Start(std::vector<int> ids)
{
    // A second Start while one is running is refused before the current list is touched.
    if (running_) return BusyError();
    if (ids.empty()) return MakeError(ErrorCode::NothingSelected, std::string(PickText(kNoIdSelected)));
    for (const int id : ids)
        if (!IsValidSignId(id)) return MakeError(ErrorCode::BadInput, "ID >=1 and ID <= 256!");
    if (!session_.Link().IsConnected()) return NoSignError(session_.Link());
    // The whole series is one job to other processes: none slips in between
    // two IDs.
    auto hold = session_.TakeJobLock();
    if (!hold) return hold.error();
    // The hold is kept by the series rather than by one job, so the lock lasts across all its IDs.
    hold_ = std::move(*hold);
    ids_ = std::move(ids);
    position_ = 0;
    stopping_ = false;
    running_ = true;
    return SendPosition();
}

Status MultiIdSend::SendPosition()
{
    // position_ is below Count() here: Start begins at 0 on a non-empty list, and OnSendFinished
    // ends the series before it passes the end.
    const int id = ids_[static_cast<std::size_t>(position_)];
    // The worker's ID is set before loading and preparing, so this send goes to this ID.
    session_.Worker().SetSignId(id);
    // An ID without a work file sends an empty program; none is created.
    session_.Files().LoadIdProgram(id);
    auto data = sending_.Prepare(SendTarget::Device);
    // A failed Prepare, such as a declined question, ends the series just like a failed start.
    Status started = data ? sending_.StartSend(*data) : data.status();
    if (!started) End();
    return started;
}

Result<bool> MultiIdSend::OnSendFinished()
{
    if (!running_) return false;
    // position_ counts finished IDs: with ids [3, 7], the first finish makes it 1 and sends 7; the
    // second makes it 2 and ends.
    ++position_;
    if (stopping_ || position_ >= Count()) {
        End();
        return false;
    }
    if (Status next = SendPosition(); !next) return next.error();
    return true;
}

// Stop while not running leaves stopping_ false, so it cannot cut short a later series.
void MultiIdSend::Stop() { stopping_ = running_; }

int MultiIdSend::CurrentSignId() const
{
    return running_ && position_ < Count() ? ids_[static_cast<std::size_t>(position_)] : 0;
}

std::string MultiIdSend::ProgressText() const
{
    // Last is Count() - position_ and includes the current ID: with IDs [3, 7] at position 0 it
    // reads 3, 2, 2.
    return MultiSendText(CurrentLanguage(), CurrentSignId(), Count(), Count() - position_);
}

void MultiIdSend::End()
{
    running_ = false;
    stopping_ = false;
    hold_.reset();
    // The worker goes back to the session's own ID for later single sends.
    session_.Worker().SetSignId(session_.CurrentId());
    // The rows show the current ID's program again, as after every send.
    if (!session_.UsesProjectFile()) session_.Files().ReloadCurrent();
}

}  // namespace lumitag::service

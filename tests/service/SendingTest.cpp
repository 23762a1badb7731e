// Sending: preparing a send with its questions, the jobs started through the
// worker (and refused while one runs), the service frames that report
// failed writes, and the RS-485 series over the selected IDs.

#include "service/Sending.h"

#include <atomic>

#include "link/Frames.h"
#include "service/Devices.h"
#include "service/SignIds.h"
#include "service/SlotEditing.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

// Device path the fake backend plugs in; until it is plugged and opened through Devices, sends and
// scans find no sign.
constexpr const char* kSign = "/dev/hidraw0";

class SendingTest : public ServiceTest {
protected:
    // Plugs the sign first, then makes the session and opens the device, so the session starts
    // with a sign; a failed open is only recorded and does not stop the test.
    Session& OpenWithSign(const std::string& model, Sleeper* sleeper = nullptr)
    {
        backend_.Plug(kSign);
        Session& session = Open(model, sleeper);
        EXPECT_TRUE(Devices(session).Open().ok());
        return session;
    }

    // Every question asked so far.
    std::vector<std::string> Questions() const
    {
        // Keeps only the reporter entries flagged as questions, in the order they were asked, so
        // an empty result means nothing was put to the user.
        std::vector<std::string> out;
        for (const auto& entry : reporter_.entries())
            if (entry.question) out.push_back(entry.text);
        return out;
    }
};

// Remembers the sign ID of each send job as it finishes.
class FinishedIds : public SendEvents {
public:
    // Holds the worker by reference, so the worker must outlive this listener.
    explicit FinishedIds(SendWorker& worker) : worker_(worker) {}
    // Reads the worker's sign ID as each job reports its end, so the list shows which ID each
    // finished send served; the mutex guards the list against a read through Ids while an event is
    // being recorded.
    void SendFinished() override
    {
        std::lock_guard lock(mutex_);
        ids_.push_back(worker_.SignId());
    }
    // Returns a copy taken under the lock, so the caller compares it without holding the mutex.
    std::vector<int> Ids()
    {
        std::lock_guard lock(mutex_);
        return ids_;
    }

private:
    SendWorker& worker_;
    std::mutex mutex_;
    std::vector<int> ids_;
};

// The first Prepare runs with both files present to give the full size of slot index 1, which
// messages call slot 2; only then is one file removed, so the slot's list is unchanged and only
// the load fails.
TEST_F(SendingTest, APictureThatNoLongerLoadsIsAskedAboutAndTakesNoWidthOnYes)
{
    Session& session = Open("Q06");
    const fs::path gone = Picture("gone.bmp", 4, 12);
    const fs::path kept = Picture("kept.bmp", 8, 12);
    ASSERT_TRUE(SlotEditor(session).SetPictures(1, std::vector<std::string>{gone.string(), kept.string()}).ok());
    Sending sending(session);
    const auto whole = sending.Prepare();
    ASSERT_TRUE(whole.ok());
    EXPECT_TRUE(Questions().empty());
    fs::remove(gone);

    reporter_.SetAnswer(false);
    const auto declined = sending.Prepare();
    EXPECT_EQ(declined.code(), ErrorCode::PictureDeclined);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0], "slot 2: picture " + gone.string() + " cannot be loaded; send anyway?");

    reporter_.SetAnswer(true);
    // Answering yes lets the same list through; the slot shrinks, yet the kept picture still gives
    // it a size above zero.
    const auto shorter = sending.Prepare();
    ASSERT_TRUE(shorter.ok());
    // The missing picture takes no width: slot 2 packs only the kept one.
    EXPECT_GT(whole->tables.frame0[1].size, shorter->tables.frame0[1].size);
    EXPECT_GT(shorter->tables.frame0[1].size, 0);
}

// Three slots each holding a 3200-pixel-wide picture give Q15 more data than the word limit, so
// Prepare must ask; the question's wording follows the target, and the File target must not use
// the discard phrasing.
TEST_F(SendingTest, TheWordLimitIsAskedInTheWordsOfTheTarget)
{
    Session& session = Open("Q15");
    const fs::path wide = Picture("wide.bmp", 3200, 12);
    SlotEditor editor(session);
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(editor.SetPictures(slot, std::vector<std::string>{wide.string()}).ok());
    Sending sending(session);
    reporter_.SetAnswer(false);
    const auto declined = sending.Prepare(SendTarget::File);
    EXPECT_EQ(declined.code(), ErrorCode::WordLimitDeclined);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].rfind("Data over ", 0), 0u) << Questions()[0];
    EXPECT_EQ(Questions()[0].find("will be discard"), std::string::npos);

    reporter_.SetAnswer(true);
    // With a yes for the Device target, Prepare cuts the data and reports in overLimitBytes how
    // much was dropped; the question asked is exactly the one WordLimitQuestion builds from that
    // count.
    const auto cut = sending.Prepare(SendTarget::Device);
    ASSERT_TRUE(cut.ok());
    EXPECT_GT(cut->overLimitBytes, 0);
    EXPECT_EQ(Questions().back(), Sending::WordLimitQuestion(SendTarget::Device, cut->overLimitBytes));
    int total = 0;
    // Summing both frames of every packed slot checks the cut: the kept bytes come to exactly
    // kWordLimitBytes.
    for (int slot = 0; slot < kPackedSlots; ++slot) total += cut->tables.frame0[slot].size + cut->tables.frame1[slot].size;
    EXPECT_EQ(total, kWordLimitBytes);
    // The group send asks later, when the job starts.
    const std::size_t asked = Questions().size();
    ASSERT_TRUE(sending.PrepareForGroup().ok());
    EXPECT_EQ(Questions().size(), asked);
}

TEST_F(SendingTest, ASendNeedsASignAndGoesOutWhole)
{
    Session& session = Open("Q06");
    Sending sending(session);
    const auto data = sending.Prepare();
    ASSERT_TRUE(data.ok());
    // Prepare needs no sign, but StartSend does and returns NoDevice before anything is written.
    EXPECT_EQ(sending.StartSend(*data).code(), ErrorCode::NoDevice);
    backend_.Plug(kSign);
    ASSERT_TRUE(Devices(session).Open().ok());
    ASSERT_TRUE(sending.StartSend(*data).ok());
    EXPECT_EQ(session.Worker().Wait(), JobResult::Success);
    // The frames the protocol gives, report by report.
    const auto plan = BuildSend(LinkTarget{session.LinkSettings(), 1, false}, data->params, data->tables);
    ASSERT_TRUE(plan.has_value());
    std::size_t reports = 0;
    // Each step goes out in 64-byte reports, the last one partly filled: a 130-byte step needs
    // (130 + 63) / 64 = 3 reports, and the backend must have seen exactly the sum over all steps.
    for (const auto& step : plan->steps) reports += (step.bytes.size() + 63) / 64;
    EXPECT_EQ(backend_.Reports().size(), reports);
}

TEST_F(SendingTest, AWriteToFileSendWritesTheFramesWholeOnlyAfterSuccess)
{
    Session& session = Open("Q36");
    FormattedText text;
    text.Append("Hi", RulesFor("Q36").textFormat);
    ASSERT_TRUE(SlotEditor(session).SetFormattedText(0, text).ok());
    Sending sending(session);
    const auto data = sending.Prepare(SendTarget::File);
    ASSERT_TRUE(data.ok());
    const fs::path out = folder_.Folder() / "frames.bin";
    ASSERT_TRUE(sending.StartSendToFile(*data, out).ok());
    const JobResult result = session.Worker().Wait();
    // The job alone writes nothing: the file appears only when FinishFileSend is given the job's
    // result.
    EXPECT_FALSE(fs::exists(out));
    const auto written = sending.FinishFileSend(result);
    ASSERT_TRUE(written.ok()) << written.message();
    Bytes expected;
    const auto plan = BuildSend(LinkTarget{session.LinkSettings(), 1, false}, data->params, data->tables);
    // The file holds every step's bytes back to back, with no split into reports and no padding,
    // and FinishFileSend returns that byte count.
    for (const auto& step : plan->steps) expected.insert(expected.end(), step.bytes.begin(), step.bytes.end());
    EXPECT_EQ(testing::ReadBytes(out), expected);
    EXPECT_EQ(*written, expected.size());
    EXPECT_TRUE(backend_.Reports().empty());

    // A folder that does not exist: the program's words, nothing written.
    const fs::path nowhere = folder_.Folder() / "no" / "frames.bin";
    // Starting succeeds even for a folder that does not exist; the failure surfaces only in
    // FinishFileSend as FileWrite.
    ASSERT_TRUE(sending.StartSendToFile(*data, nowhere).ok());
    const auto failed = sending.FinishFileSend(session.Worker().Wait());
    EXPECT_EQ(failed.code(), ErrorCode::FileWrite);
    EXPECT_NE(failed.message().find("Can't write to file"), std::string::npos);
    // A job that failed leaves no file.
    const fs::path other = folder_.Folder() / "other.bin";
    ASSERT_TRUE(sending.StartSendToFile(*data, other).ok());
    session.Worker().Wait();
    // FinishFileSend goes by the result it is handed, not by the job that ran: given SendFailure
    // it returns that code and writes nothing.
    EXPECT_EQ(sending.FinishFileSend(JobResult::SendFailure).code(), ErrorCode::SendFailure);
    EXPECT_FALSE(fs::exists(other));
}

TEST_F(SendingTest, NoSecondJobStartsWhileOneRuns)
{
    // The gate stops the send job at its first pause, so the job is still running while the other
    // starts are tried.
    GateSleeper gate;
    Session& session = OpenWithSign("Q26", &gate);
    Sending sending(session);
    const auto data = sending.Prepare();
    ASSERT_TRUE(data.ok());
    ASSERT_TRUE(sending.StartSend(*data).ok());
    // Every kind of start, including a file send that never touches the sign, returns Busy while a
    // job runs.
    EXPECT_EQ(sending.StartSend(*data).code(), ErrorCode::Busy);
    EXPECT_EQ(sending.StartScan().code(), ErrorCode::Busy);
    EXPECT_EQ(sending.StartGroupJob({1, 2}, GroupMode::PowerOn).code(), ErrorCode::Busy);
    EXPECT_EQ(sending.StartSendToFile(*data, folder_.Folder() / "f.bin").code(), ErrorCode::Busy);
    EXPECT_TRUE(session.JobRunning());
    gate.Open();
    EXPECT_EQ(session.Worker().Wait(), JobResult::Success);
    EXPECT_FALSE(session.JobRunning());
}

TEST_F(SendingTest, ServiceFramesReportFailedWrites)
{
    Session& session = OpenWithSign("Q06");
    Sending sending(session);
    // The clock frame is built from the fixed test time, so its bytes are exact; it is written at
    // once, not as a worker job, and gives one report.
    ASSERT_TRUE(sending.SendClock().ok());
    ASSERT_EQ(Payloads().size(), 1u);
    EXPECT_TRUE(ReportHolds(Payloads()[0], Hex("AA AA AA AA 02 00 00 01 00 08 00 40 10 06 07 DF 08 0F 0E "
                                                    "05 09 02 01 55 88")));
    EXPECT_EQ(sending.ChangeId(3, 7).ok(), true);
    EXPECT_TRUE(ReportHolds(Payloads()[1], Hex("48 03 07 9A 6F")));
    EXPECT_EQ(sending.ChangeId(0, 7).code(), ErrorCode::BadInput);
    EXPECT_EQ(sending.ChangeId(3, 257).message(), "ID >=1 and ID <= 256!");
    // ID 0 and ID 257 were refused before any write, so the count of payloads is still two.
    EXPECT_EQ(Payloads().size(), 2u);

    // The request succeeds, and its false value says that no ID was read back.
    const auto read = sending.RequestIdRead();
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(*read);  // no reply can come

    // Marks the write whose index is the current write count, that is the next one, to fail, so
    // each command below fails on its own first write and reports SendFailure.
    const auto failWrite = [&] { backend_.FailWrite(static_cast<int>(backend_.WriteCount())); };
    failWrite();
    EXPECT_EQ(sending.SendClock().code(), ErrorCode::SendFailure);
    failWrite();
    EXPECT_EQ(sending.ChangeId(3, 7).code(), ErrorCode::SendFailure);
    failWrite();
    EXPECT_EQ(sending.RequestIdRead().code(), ErrorCode::SendFailure);

    // With the link closed the same command reports NoDevice rather than SendFailure.
    session.Link().Close();
    EXPECT_EQ(sending.SendClock().code(), ErrorCode::NoDevice);
}

TEST_F(SendingTest, GroupJobsRunOnBusModelsOnly)
{
    Session& session = OpenWithSign("Q26");
    Sending sending(session);
    const Status none = sending.StartGroupJob({}, GroupMode::PowerOff);
    EXPECT_EQ(none.code(), ErrorCode::NothingSelected);
    EXPECT_EQ(none.message(), "No ID selected?");  // the window shows it: the user's language, as a series says it
    // ID 300 lies past the highest sign ID, so the whole list is refused, ID 4 included.
    EXPECT_EQ(sending.StartGroupJob({4, 300}, GroupMode::PowerOff).code(), ErrorCode::BadInput);
    EXPECT_EQ(sending.StartGroupJob({4}, GroupMode::Send).code(), ErrorCode::BadInput);  // nothing prepared
    ASSERT_TRUE(sending.StartGroupJob({4, 9}, GroupMode::PowerOff).ok());
    EXPECT_EQ(session.Worker().Wait(), JobResult::Success);
    // Power-off writes one report per selected ID, in the order the IDs were given.
    ASSERT_EQ(Payloads().size(), 2u);
    EXPECT_TRUE(ReportHolds(Payloads()[0], Hex("7E 04 CF 01 D1 7E")));
    EXPECT_TRUE(ReportHolds(Payloads()[1], Hex("7E 09 CF 01 D1 7E")));

    // OpenWithSign replaces the fixture's session, so only the Q18 session is used from here; that
    // model is not a bus model and its group jobs are NotOffered.
    Session& twelve = OpenWithSign("Q18");
    const Status refused = Sending(twelve).StartGroupJob({4}, GroupMode::PowerOn);
    EXPECT_EQ(refused.code(), ErrorCode::NotOffered);
    EXPECT_NE(refused.message().find("bus model"), std::string::npos);
}

TEST_F(SendingTest, TheScanMarksEveryIdAndWritesIds1To254)
{
    Session& session = Open("Q26");
    Sending sending(session);
    const Status none = sending.StartScan();
    EXPECT_EQ(none.code(), ErrorCode::NoDevice);
    EXPECT_EQ(none.message(), "Please connect a usb device!\nno sign found (USB 1668:5886); is it plugged in?");
    backend_.Plug(kSign);
    ASSERT_TRUE(Devices(session).Open().ok());
    ASSERT_TRUE(sending.StartScan().ok());
    session.Worker().Wait();
    // The scan writes one report for each ID from 1 to 254; with no reply coming, an ID such as
    // 200 ends marked as not answered.
    EXPECT_EQ(Payloads().size(), 254u);
    EXPECT_EQ(session.Ids().records[200].scanState, kScanNotAnswered);
}

TEST_F(SendingTest, TheSeriesSendsEachSelectedIdItsOwnProgramThenReloadsTheCurrentOne)
{
    Session& session = OpenWithSign("Q26");
    // The IDs are added out of order, and ID 5 is then unticked, leaving 3 and 7 selected.
    SignIdRegistry registry(session);
    ASSERT_TRUE(registry.Add(7, "B").ok());
    ASSERT_TRUE(registry.Add(3, "A").ok());
    ASSERT_TRUE(registry.Add(5, "C").ok());
    ASSERT_TRUE(registry.SetChecked(5, false).ok());
    FinishedIds finished(session.Worker());
    session.SetEvents(&finished);
    Sending sending(session);
    MultiIdSend series(session, sending);

    ASSERT_TRUE(series.Start().ok());
    // The series runs the ticked IDs in ascending order, not in the order they were added.
    EXPECT_EQ(series.Ids(), (std::vector<int>{3, 7}));
    // Total is the count of selected IDs and Last counts those still to go, the current one
    // included: 2 at ID 3, then 1 at ID 7.
    EXPECT_EQ(series.ProgressText(), "Setting ID：3，Total:2，Last:2");
    // Starting loads the first ID's work file as the session's program before its send job runs.
    EXPECT_EQ(session.Program().ProjectPath(), folder_.WorkFile(3));
    session.Worker().Wait();
    // OnSendFinished returns true while another ID remains and starts its job, false after the
    // last one.
    EXPECT_EQ(series.OnSendFinished().value(), true);
    EXPECT_EQ(series.ProgressText(), "Setting ID：7，Total:2，Last:1");
    session.Worker().Wait();
    EXPECT_EQ(series.OnSendFinished().value(), false);
    EXPECT_FALSE(series.Running());
    EXPECT_EQ(series.Position(), 2);
    EXPECT_EQ(finished.Ids(), (std::vector<int>{3, 7}));
    EXPECT_EQ(session.Program().ProjectPath(), folder_.WorkFile(session.CurrentId()));
    // Detaches the listener before it goes out of scope, since the session lives on in the
    // fixture.
    session.SetEvents(nullptr);
}

TEST_F(SendingTest, StoppingEndsTheSeriesAfterTheCurrentId)
{
    Session& session = OpenWithSign("Q26");
    Sending sending(session);
    MultiIdSend series(session, sending);
    ASSERT_TRUE(series.Start({1, 2, 3}).ok());
    // Stop lets the running job for ID 1 end but starts no further ID, so the position stays at
    // one.
    series.Stop();
    session.Worker().Wait();
    EXPECT_EQ(series.OnSendFinished().value(), false);
    EXPECT_EQ(series.Position(), 1);
    EXPECT_FALSE(series.Running());
    EXPECT_EQ(session.Program().ProjectPath(), folder_.WorkFile(session.CurrentId()));
}

TEST_F(SendingTest, ASeriesWithoutSelectedIdsSaysSoInTheUsersLanguage)
{
    Session& session = OpenWithSign("Q26");
    Sending sending(session);
    MultiIdSend series(session, sending);
    // Nothing is registered, so no ID is ticked and Start refuses without starting a series.
    const Status none = series.Start();
    EXPECT_EQ(none.code(), ErrorCode::NothingSelected);
    EXPECT_EQ(none.message(), "No ID selected?");
    EXPECT_FALSE(series.Running());
}

// Two programs on one folder: the desktop program and the command line, or
// two command lines. Each has its own session; the folder's job lock lets
// one job at a time reach the signs.
class SharedFolderTest : public SendingTest {
protected:
    // A second session on the same folder, with the sign open.
    Session& Other()
    {
        // Builds the options by hand around the fixture's backend and clock, so both sessions
        // write to the same fake sign and share one reporter.
        SessionOptions options;
        options.programFolder = folder_.Folder();
        options.backend = &backend_;
        options.sleeper = &clock_;
        options.clock = FixedTime;
        other_ = std::make_unique<Session>(reporter_, options);
        EXPECT_TRUE(other_->LoadCurrentProgram().ok());
        EXPECT_TRUE(Devices(*other_).Open().ok());
        return *other_;
    }

    // The message is checked only for a failing status, so a status that wrongly succeeds fails on
    // its code alone.
    static void ExpectRefused(const Status& status)
    {
        EXPECT_EQ(status.code(), ErrorCode::Busy);
        if (!status.ok()) {
            EXPECT_EQ(status.message(), "another job is running on this program folder");
        }
    }

    // Declared in the derived fixture, so it is destroyed before the base fixture's backend and
    // clock it points to.
    std::unique_ptr<Session> other_;
};

TEST_F(SharedFolderTest, AJobInOneSessionRefusesEveryJobOfAnotherUntilItEnds)
{
    GateSleeper gate;
    Session& first = OpenWithSign("Q26", &gate);
    Session& second = Other();
    Sending sending(first);
    Sending others(second);
    const auto data = sending.Prepare();
    const auto otherData = others.Prepare();
    ASSERT_TRUE(data.ok() && otherData.ok());
    ASSERT_TRUE(sending.StartSend(*data).ok());

    ExpectRefused(others.StartSend(*otherData));
    ExpectRefused(others.StartSendToFile(*otherData, folder_.Folder() / "f.bin"));
    ExpectRefused(others.StartGroupJob({1, 2}, GroupMode::PowerOn));
    ExpectRefused(others.StartScan());
    // Clock and ID changes are refused too, although they are single writes and not worker jobs.
    ExpectRefused(others.SendClock());
    ExpectRefused(others.ChangeId(3, 7));
    MultiIdSend series(second, others);
    ExpectRefused(series.Start({3, 7}));
    EXPECT_FALSE(series.Running());
    EXPECT_FALSE(second.JobRunning());
    // The refused scan marked no ID as unanswered.
    EXPECT_NE(second.Ids().records[200].scanState, kScanNotAnswered);

    gate.Open();
    EXPECT_EQ(first.Worker().Wait(), JobResult::Success);
    // Once the first job has ended the lock is free and the second session's send runs.
    ASSERT_TRUE(others.StartSend(*otherData).ok());
    EXPECT_EQ(second.Worker().Wait(), JobResult::Success);
    // And back: the second's job has ended too.
    ASSERT_TRUE(sending.StartSend(*data).ok());
    EXPECT_EQ(first.Worker().Wait(), JobResult::Success);
}

TEST_F(SharedFolderTest, TheLockIsLetGoAfterAFailedJobARefusalAndTheSessionsEnd)
{
    Session& first = OpenWithSign("Q26");
    Session& second = Other();
    Sending sending(first);
    Sending others(second);
    const auto data = sending.Prepare();
    ASSERT_TRUE(data.ok());

    // The send's first write fails, ending the job with SendFailure; the second session's group
    // job starting afterwards shows the lock was let go.
    backend_.FailWrite(static_cast<int>(backend_.WriteCount()));
    ASSERT_TRUE(sending.StartSend(*data).ok());
    EXPECT_EQ(first.Worker().Wait(), JobResult::SendFailure);
    ASSERT_TRUE(others.StartGroupJob({4}, GroupMode::PowerOff).ok());
    EXPECT_EQ(second.Worker().Wait(), JobResult::Success);

    // A group job refused before it reached the worker keeps nothing.
    EXPECT_EQ(sending.StartGroupJob({4, 300}, GroupMode::PowerOff).code(), ErrorCode::BadInput);
    ASSERT_TRUE(others.StartScan().ok());
    EXPECT_EQ(second.Worker().Wait(), JobResult::Success);

    // A session that ends with its job still running lets go once the job
    // is over.
    GateSleeper gate;
    // This replaces the fixture's session, ending the first one; the third session's send is then
    // held at the gate.
    Session& third = OpenWithSign("Q26", &gate);
    Sending thirds(third);
    ASSERT_TRUE(thirds.StartSend(*thirds.Prepare()).ok());
    ExpectRefused(others.SendClock());
    gate.Open();
    // Destroys the third session; the very next clock send must succeed, so once the session has
    // ended and its job is over the lock is gone.
    session_.reset();
    EXPECT_TRUE(others.SendClock().ok());
}

TEST_F(SharedFolderTest, AnRs485SeriesHoldsTheLockBetweenItsIds)
{
    Session& first = OpenWithSign("Q26");
    Session& second = Other();
    Sending sending(first);
    Sending others(second);
    MultiIdSend series(first, sending);
    // Between the two IDs no worker job runs, yet the lock stays held until OnSendFinished reports
    // the series over.
    ASSERT_TRUE(series.Start({3, 7}).ok());
    EXPECT_EQ(first.Worker().Wait(), JobResult::Success);
    // Between two IDs no job of the worker runs, yet the series goes on.
    EXPECT_FALSE(first.JobRunning());
    ExpectRefused(others.SendClock());
    EXPECT_EQ(series.OnSendFinished().value(), true);
    EXPECT_EQ(first.Worker().Wait(), JobResult::Success);
    ExpectRefused(others.SendClock());
    EXPECT_EQ(series.OnSendFinished().value(), false);
    EXPECT_TRUE(others.SendClock().ok());
}

}  // namespace
}  // namespace lumitag::service::test

// The programming station: a list of badges programmed one per arrival with
// the bytes a write-to-file send of the same composed program holds, failed
// badges retried only when asked, a run resumed after a restart, and bad
// lines refused before anything is sent.

#include "service/Station.h"

#include <set>

#include "model/FileAccess.h"
#include "render/content/RtfReader.h"
#include "service/Sending.h"
#include "service/SlotEditing.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

// Drives a Station through sign arrivals and removals on the fixture's backend and checks what it
// sends and records. Each arrival takes the next pending list entry, composes it into the template
// program and sends it; Finish then records the worker's result. The run's state is kept in a
// file, so a new Station on the same list resumes where the last stopped. The fixture helpers
// write lists, program one sign and rebuild the file send of a badge, against which CarriesFrom
// matches the sent reports. kFiveBadges holds five two-column lines, one badge each.
constexpr const char* kFiveBadges = "Ann,Chef\nBob,Host\nCleo,Guide\nDan,Chef\nEve,Cook\n";

class StationTest : public ServiceTest {
protected:
    // Writes atomically into the test folder; writing the same name again replaces the list, which
    // the restart test uses to edit a line.
    fs::path WriteList(const std::string& name, const std::string& text)
    {
        const fs::path path = folder_.Folder() / name;
        const FileResult written =
            WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        EXPECT_TRUE(written);
        return path;
    }

    // Each sign gets its own device path, so reports can be grouped by sign.
    static std::string SignPath(int n) { return "/dev/hidraw" + std::to_string(n); }

    // Plugs a sign in, lets the station program it, and pulls it out.
    // Returns the payloads written to it.
    std::vector<Bytes> PlugAndProgram(Station& station, Session& session, int n)
    {
        // Clearing first makes Payloads() return only what this sign got. The arrival starts the
        // send, Wait blocks until the job ends, Finish records its result, and the removal frees
        // the station for the next sign.
        backend_.ClearReports();
        backend_.Plug(SignPath(n));
        EXPECT_TRUE(station.Feed({HidEvent::Kind::Arrival, SignPath(n)}).ok());
        EXPECT_TRUE(station.IsSending());
        const JobResult result = session.Worker().Wait();
        EXPECT_TRUE(station.Finish(result, "").ok());
        backend_.Unplug(SignPath(n));
        EXPECT_TRUE(station.Feed({HidEvent::Kind::Removal, SignPath(n)}).ok());
        return Payloads();
    }

    // What `send --output` writes for the badge's composed program.
    Bytes FileSendOf(Station& station, Session& session, int entry)
    {
        // Composes the badge into its own project file and runs the ordinary file send on it, so
        // the station's bytes can be compared with a send of the same program.
        const fs::path project = folder_.Folder() / ("badge" + std::to_string(entry) + ".led");
        const fs::path out = folder_.Folder() / ("badge" + std::to_string(entry) + ".bin");
        EXPECT_TRUE(station.ComposeToFile(entry, project).ok());
        EXPECT_TRUE(session.LoadProject(project).ok());
        Sending sending(session);
        auto data = sending.Prepare(SendTarget::File);
        EXPECT_TRUE(data.ok());
        EXPECT_TRUE(sending.StartSendToFile(*data, out).ok());
        EXPECT_TRUE(sending.FinishFileSend(session.Worker().Wait()).ok());
        // LoadProject replaced the session's program, so the work file is loaded again; without it
        // the end-of-test template checks would see the badge project.
        EXPECT_TRUE(session.LoadCurrentProgram().ok());
        Bytes bytes;
        EXPECT_TRUE(ReadFileBytes(out, bytes));
        return bytes;
    }

    // Template rows 1 and 2 with their own formats, effects and speeds.
    void ComposeTemplate(Session& session)
    {
        SlotEditor editor(session);
        FormattedText first;
        first.Append("NAME", CharFormat{"Arial", 200, 0x000000FF, true, false, false});
        // Slots 0 and 1 are template rows 1 and 2 with different formats, so a listed row can be
        // shown to keep its own row's format; only slot 1 gets speed 5.
        ASSERT_TRUE(editor.SetFormattedText(0, first).ok());
        FormattedText second;
        second.Append("ROLE", CharFormat{"Arial", 160, 0x0000FF00, false, true, false});
        ASSERT_TRUE(editor.SetFormattedText(1, second).ok());
        SlotParams params;
        params.speed = 5;
        ASSERT_TRUE(editor.SetParams(1, params).ok());
    }
};

// The reports carry the file's frames in order: each report is the next
// bytes of the file, the last report of a frame padded with zeros. Where a
// frame ends is not in the file, so every cut that fits is tried.
bool CarriesFrom(const std::vector<Bytes>& payloads, std::size_t report, const Bytes& file, std::size_t cursor,
                 std::set<std::pair<std::size_t, std::size_t>>& failed)
{
    // All reports are used: the match holds only if the whole file was consumed as well.
    if (report == payloads.size()) return cursor == file.size();
    // Pairs of (report, cursor) already shown to fail are remembered, so the search never repeats
    // the same remainder reached through different cuts.
    if (failed.contains({report, cursor})) return false;
    const Bytes& payload = payloads[report];
    // A report carries at most its own size or what is left of the file; with the file already
    // used up, most is 0 and this report cannot be placed.
    const std::size_t most = std::min(payload.size(), file.size() - cursor);
    // Longest cut first. For payload {1,2,0,0} against remaining file {1,2,0,5}: k=4 fails the
    // compare, k=3 leaves tail {0} and matches, k=2 leaves {0,0} and matches, k=1 leaves {2,0,0}
    // and stops the loop.
    for (std::size_t k = most; k > 0; --k) {
        // Once the bytes after k hold a non-zero one, every smaller k holds it too, so no shorter
        // cut can end in padding.
        if (!std::all_of(payload.begin() + static_cast<long>(k), payload.end(), [](std::uint8_t b) { return b == 0; }))
            break;
        if (std::equal(payload.begin(), payload.begin() + static_cast<long>(k), file.begin() + static_cast<long>(cursor)) &&
            CarriesFrom(payloads, report + 1, file, cursor + k, failed))
            return true;
    }
    failed.insert({report, cursor});
    return false;
}

::testing::AssertionResult ReportsCarry(const std::vector<Bytes>& payloads, const Bytes& file)
{
    // Wraps the search as a gtest assertion so a failure prints how many reports and file bytes
    // were compared.
    std::set<std::pair<std::size_t, std::size_t>> failed;
    if (CarriesFrom(payloads, 0, file, 0, failed)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << payloads.size() << " reports do not carry the " << file.size()
                                         << " bytes of the file";
}

TEST_F(StationTest, FiveArrivalsProgramFiveBadgesWithTheBytesOfTheirComposedPrograms)
{
    Session& session = Open("Q06");
    ComposeTemplate(session);
    // Kept to check that programming badges leaves the template's first row unchanged.
    const std::string templateRow1 = session.SlotContent(0);
    Station station(session);
    // Ready is false while the list has problems, and ProblemsText explains them if this fails.
    ASSERT_TRUE(station.Open(WriteList("badges.csv", kFiveBadges)).ok());
    ASSERT_TRUE(station.Ready()) << station.ProblemsText();

    std::vector<std::vector<Bytes>> sent;
    for (int n = 0; n < 5; ++n) sent.push_back(PlugAndProgram(station, session, n));
    EXPECT_EQ(station.Counts().done, 5);
    EXPECT_EQ(station.Counts().left, 0);
    // NextEntry is empty once no badge is left to program.
    EXPECT_FALSE(station.NextEntry());
    for (int n = 0; n < 5; ++n) {
        ASSERT_FALSE(sent[n].empty());
        // Compared only after all sends, because FileSendOf loads other projects into the session
        // and reloads the work file.
        EXPECT_TRUE(ReportsCarry(sent[n], FileSendOf(station, session, n))) << "badge " << n;
    }
    // Each sign got its own badge, not the template or a neighbour.
    EXPECT_FALSE(ReportsCarry(sent[0], FileSendOf(station, session, 1)));
    // The template is the user's program: the run leaves it as it was.
    EXPECT_EQ(session.SlotContent(0), templateRow1);
    // The session ends on the work file of id 0 again, not on a badge project.
    EXPECT_EQ(session.Program().ProjectPath(), folder_.WorkFile(0));
}

TEST_F(StationTest, ListedRowsKeepTheTemplatesFormatAndTheOthersStayAsTheyAre)
{
    Session& session = Open("Q06");
    ComposeTemplate(session);
    const std::string row1 = session.SlotContent(0);
    Station station(session);
    // The first line names the row the column fills: "Row 2" is slot 1, the second template row,
    // so "Chef" goes there.
    ASSERT_TRUE(station.Open(WriteList("roles.txt", "Row 2\nChef\n")).ok());
    ASSERT_TRUE(station.Ready()) << station.ProblemsText();
    const auto composed = station.Compose(0);
    ASSERT_TRUE(composed.ok()) << composed.message();
    // Row 1 is not listed and keeps the template's content; row 2 takes the new text in its
    // template row's format, with that row's speed and send flag.
    EXPECT_EQ(composed->contents[0], row1);
    const RtfReadResult read = ReadRtf(composed->contents[1]);
    EXPECT_EQ(read.text.PlainText(), "Chef");
    EXPECT_EQ(read.text.FormatAt(0), (CharFormat{"Arial", 160, 0x0000FF00, false, true, false}));
    EXPECT_EQ(composed->params.at(SlotField::speed, 1), 5);
    EXPECT_EQ(composed->params.at(SlotField::send, 1), 1);
}

TEST_F(StationTest, AFailedSendMarksItsBadgeFailedAndTheNextArrivalRetriesItOnlyWhenAsked)
{
    Session& session = Open("Q06");
    Station station(session);
    ASSERT_TRUE(station.Open(WriteList("badges.csv", kFiveBadges)).ok());
    // VanishAfter(2) makes the first badge's send fail, as the checks on record 0 confirm.
    backend_.VanishAfter(2);
    PlugAndProgram(station, session, 0);
    EXPECT_EQ(station.Run().Record(0).state, EntryState::Failed);
    EXPECT_FALSE(station.Run().Record(0).error.empty());
    EXPECT_EQ(station.Run().Record(0).time, "2015-08-15 14:05:09");

    backend_.Plug(SignPath(1));
    ASSERT_TRUE(station.Feed({HidEvent::Kind::Arrival, SignPath(1)}).ok());
    // A failed badge is not retried on its own: the next arrival takes entry 1.
    EXPECT_EQ(station.SendingEntry(), 1);
    ASSERT_TRUE(station.Finish(session.Worker().Wait(), "").ok());
    backend_.Unplug(SignPath(1));
    ASSERT_TRUE(station.Feed({HidEvent::Kind::Removal, SignPath(1)}).ok());

    // Only after Retry(0) does the next arrival go back to entry 0.
    ASSERT_TRUE(station.Retry(0).ok());
    backend_.Plug(SignPath(2));
    ASSERT_TRUE(station.Feed({HidEvent::Kind::Arrival, SignPath(2)}).ok());
    EXPECT_EQ(station.SendingEntry(), 0);
    ASSERT_TRUE(station.Finish(session.Worker().Wait(), "").ok());
    EXPECT_EQ(station.Run().Record(0).state, EntryState::Done);

    const fs::path log = folder_.Folder() / "log.csv";
    ASSERT_TRUE(station.ExportLog(log).ok());
    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(log, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // The log lists entries in list order, not in the order they finished, so Ann's line comes
    // first although she was done last; the expression cuts the text after its third newline.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1),
              "entry,time,result\nAnn,2015-08-15 14:05:09,done\nBob,2015-08-15 14:05:09,done\n");
    // A pending entry has an empty time.
    EXPECT_NE(text.find("Cleo,,pending\n"), std::string::npos);
}

TEST_F(StationTest, SignsPluggedInTogetherAreServedOneAfterAnother)
{
    Session& session = Open("Q06");
    Station station(session);
    ASSERT_TRUE(station.Open(WriteList("badges.csv", kFiveBadges)).ok());
    backend_.Plug(SignPath(0));
    backend_.Plug(SignPath(1));
    ASSERT_TRUE(station.Feed({HidEvent::Kind::Arrival, SignPath(0)}).ok());
    // Both arrivals are accepted, but only sign 0 holds the link while its send runs.
    ASSERT_TRUE(station.Feed({HidEvent::Kind::Arrival, SignPath(1)}).ok());
    // The second sign waits: the first keeps the link until it is done.
    EXPECT_EQ(session.Link().CurrentPath(), SignPath(0));
    // Nor can another list take the run over meanwhile.
    EXPECT_EQ(station.Open(WriteList("other.csv", "Zed,Cook\n")).code(), ErrorCode::Busy);
    ASSERT_TRUE(station.Finish(session.Worker().Wait(), "").ok());
    // Finishing the first send starts the waiting sign's entry with no further arrival event.
    EXPECT_EQ(station.SendingEntry(), 1);
    EXPECT_EQ(session.Link().CurrentPath(), SignPath(1));
    ASSERT_TRUE(station.Finish(session.Worker().Wait(), "").ok());
    EXPECT_EQ(station.Counts().done, 2);
    std::set<std::string> paths;
    for (const auto& report : backend_.Reports()) paths.insert(report.path);
    // The reports reached both device paths.
    EXPECT_EQ(paths, (std::set<std::string>{SignPath(0), SignPath(1)}));
}

TEST_F(StationTest, ARestartResumesAtTheFirstPendingBadge)
{
    Session& session = Open("Q06");
    const fs::path list = WriteList("badges.csv", kFiveBadges);
    {
        Station station(session);
        ASSERT_TRUE(station.Open(list).ok());
        PlugAndProgram(station, session, 0);
        PlugAndProgram(station, session, 1);
        // Entry 2 is skipped and the station destroyed, as a restart would.
        ASSERT_TRUE(station.Skip(2).ok());
    }
    Station again(session);
    ASSERT_TRUE(again.Open(list).ok());
    // A new Station on the same list reads the saved state and resumes after the done and skipped
    // entries.
    EXPECT_EQ(again.NextEntry(), 3);
    EXPECT_EQ(again.Counts().done, 2);
    EXPECT_EQ(again.Counts().skipped, 1);

    // An edited line is a new badge: pending again.
    WriteList("badges.csv", "Ann,Chef\nRob,Host\nCleo,Guide\nDan,Chef\nEve,Cook\n");
    Station edited(session);
    ASSERT_TRUE(edited.Open(list).ok());
    EXPECT_EQ(edited.NextEntry(), 1);
    EXPECT_EQ(edited.Counts().done, 1);
}

TEST_F(StationTest, AnUnreadableStateFileIsSetAsideNotOverwritten)
{
    Session& session = Open("Q06");
    const fs::path list = WriteList("badges.csv", kFiveBadges);
    // StationStateFile gives where the run's state for this list is kept in the folder.
    const fs::path state = StationStateFile(folder_.Folder(), list);
    const std::string garbage = "not a state file";
    ASSERT_TRUE(WriteFileAtomically(state, {reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()}));
    Station station(session);
    // An unreadable state file does not stop Open; the run starts from entry 0.
    ASSERT_TRUE(station.Open(list).ok());
    EXPECT_EQ(station.NextEntry(), 0);
    PlugAndProgram(station, session, 0);
    int setAside = 0;
    // After the first badge is recorded, exactly one file named after the state file plus a
    // .damaged- suffix must hold the old bytes.
    for (const auto& entry : fs::directory_iterator(state.parent_path())) {
        if (!entry.path().filename().string().starts_with(state.filename().string() + ".damaged-")) continue;
        Bytes bytes;
        ASSERT_TRUE(ReadFileBytes(entry.path(), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), garbage);
        ++setAside;
    }
    EXPECT_EQ(setAside, 1);
    // The state written in its place is readable: a fresh station resumes at entry 1.
    Station again(session);
    ASSERT_TRUE(again.Open(list).ok());
    EXPECT_EQ(again.NextEntry(), 1);
}

struct BadListCase {
    const char* model;
    const char* file;
    std::string text;
    std::vector<std::string> problems;
};

TEST_F(StationTest, BadLinesAreListedWithTheirNumbersAndNothingIsSent)
{
    const std::vector<BadListCase> cases = {
        {"Q06", "a.csv", "Ann,Chef\n\nBob\nCleo,Guide,Extra\n",
         {"line 3: 1 columns where 2 are expected", "line 4: 3 columns where 2 are expected"}},
        {"Q06", "b.txt", "Ann\n" + std::string(256, 'x') + "\n" + std::string(255, 'y') + "\n",
         {"line 2: column 1 is over the limit of 255 characters"}},
        {"Q01", "c.csv", "Zo\xC3\xAB\nAnn\n",
         {"line 1: column 1 holds \"\xC3\xAB\", which model Q01 cannot show (printable ASCII only)"}},
        {"Q06", "d.csv", "\"Ann, Chef\",\"unclosed\nBob,Host\n", {"line 1: a quoted cell is not closed"}},
        {"Q06", "e.csv", "Row 1,Row 9\nAnn,Chef\n", {"line 1: model Q06 has no row 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Session& session = Open(c.model);
        Station station(session);
        ASSERT_TRUE(station.Open(WriteList(c.file, c.text)).ok());
        std::vector<std::string> problems;
        for (const auto& problem : station.Problems()) problems.push_back(problem.text);
        EXPECT_EQ(problems, c.problems);
        // With any problem the station refuses to send: an arrival and SendNext both return
        // BadInput and the backend sees no write.
        EXPECT_FALSE(station.Ready());
        backend_.Plug(SignPath(0));
        EXPECT_EQ(station.Feed({HidEvent::Kind::Arrival, SignPath(0)}).code(), ErrorCode::BadInput);
        EXPECT_EQ(station.SendNext().code(), ErrorCode::BadInput);
        EXPECT_EQ(backend_.WriteCount(), 0);
        backend_.Unplug(SignPath(0));
        ASSERT_TRUE(station.Feed({HidEvent::Kind::Removal, SignPath(0)}).ok());
    }
}

TEST_F(StationTest, EachBadLineSaysItsFaultAsAKindWithItsValues)
{
    Session& session = Open("Q01");
    Station station(session);
    ASSERT_TRUE(station.Open(WriteList("f.csv", "Ann,Chef\nBob\nZo\xC3\xAB,Host\n")).ok());
    // Each problem carries a kind and arguments besides its text: for the column count the line,
    // found and expected counts (2, 1, 2); for a character that cannot be shown the line, the
    // column and the characters.
    ASSERT_EQ(station.Problems().size(), 2u);
    EXPECT_EQ(station.Problems()[0].kind, ProblemKind::ColumnCount);
    EXPECT_EQ(station.Problems()[0].args, (std::vector<std::string>{"2", "1", "2"}));
    EXPECT_EQ(station.Problems()[1].kind, ProblemKind::CannotShow);
    EXPECT_EQ(station.Problems()[1].args, (std::vector<std::string>{"3", "1", "\xC3\xAB"}));
}

TEST_F(StationTest, TheWordLimitIsAskedOnceForTheWholeRun)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        // Wide pictures in three slots make the data large enough that the run asks the word-limit
        // question; the reporter answers it with the value of answer.
        Session& session = Open("Q15");
        const fs::path wide = Picture("wide.bmp", 3200, 12);
        for (int slot = 0; slot < 3; ++slot)
            ASSERT_TRUE(SlotEditor(session).SetPictures(slot, std::vector<std::string>{wide.string()}).ok());
        reporter_.SetAnswer(answer);
        const auto questions = [&] {
            std::vector<std::string> out;
            for (const auto& entry : reporter_.entries())
                if (entry.question) out.push_back(entry.text);
            return out;
        };
        // Questions asked before the run are counted so only the station's own are measured.
        const std::size_t asked = questions().size();
        Station station(session);
        // The list fills row 4, one name per badge.
        ASSERT_TRUE(station.Open(WriteList(answer ? "yes.txt" : "no.txt", "Row 4\nAnn\nBob\nCleo\n")).ok());
        for (int n = 0; n < 3; ++n) {
            backend_.Plug(SignPath(n));
            const Status fed = station.Feed({HidEvent::Kind::Arrival, SignPath(n)});
            if (answer) {
                ASSERT_TRUE(fed.ok()) << fed.message();
                ASSERT_TRUE(station.Finish(session.Worker().Wait(), "").ok());
            } else {
                // Once declined, each arrival fails with WordLimitDeclined and no new question is
                // asked.
                EXPECT_EQ(fed.code(), ErrorCode::WordLimitDeclined);
                ASSERT_TRUE(station.Retry(n).ok() || n > 0);
            }
            backend_.Unplug(SignPath(n));
            ASSERT_TRUE(station.Feed({HidEvent::Kind::Removal, SignPath(n)}).ok());
        }
        // Exactly one question per run, whichever the answer.
        ASSERT_EQ(questions().size(), asked + 1);
        EXPECT_EQ(questions().back().rfind("Data over ", 0), 0u) << questions().back();
        EXPECT_EQ(station.Counts().done, answer ? 3 : 0);
    }
}

TEST_F(StationTest, CsvCellsMayBeQuoted)
{
    std::vector<std::string> cells;
    // Blanks around cells are dropped, a comma inside quotes stays in its cell and a doubled quote
    // becomes one; CsvCell goes the other way, quoting a cell with a comma or quote and doubling
    // its inner quotes.
    ASSERT_TRUE(SplitCsvLine(R"( "Smith, Ann" ,"say ""hi""", plain )", cells));
    EXPECT_EQ(cells, (std::vector<std::string>{"Smith, Ann", "say \"hi\"", "plain"}));
    EXPECT_EQ(CsvCell("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvCell("say \"hi\""), "\"say \"\"hi\"\"\"");
}

}  // namespace
}  // namespace lumitag::service::test

// The program's files through a session: nothing of the user's is replaced
// unread, each ID's program is read on its own, a send creates no work file,
// and every failure or move is told once, in one message.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/GroupStore.h"
#include "service/FolderJobLock.h"
#include "service/Devices.h"
#include "service/ProgramCommands.h"
#include "service/Sending.h"
#include "service/SlotEditing.h"
#include "service/SignIds.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
using testing::WriteUtf16File;

// Device path plugged into the fake backend so the series send has a sign to open.
constexpr const char* kSign = "/dev/hidraw0";
// The session's clock: 2015-08-15 14:05:09.
constexpr const char* kStamp = ".damaged-20150815-140509";

// The bytes of the text as they are, for files that are not UTF-16.
Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

class FileKeepingTest : public ServiceTest {
protected:
    fs::path WorkData() const { return folder_.WorkData(); }
    fs::path Aside(const fs::path& file) const { return file.string() + kStamp; }

    // The warnings told so far.
    std::vector<std::string> Told() const
    {
        std::vector<std::string> out;
        for (const auto& entry : reporter_.entries())
            if (!entry.question) out.push_back(entry.text);
        return out;
    }
};

// The damaged settings file has no section line. Two writes follow, yet the original must be kept
// aside once and told once, and the mode ends at 0 after being switched on and off.
TEST_F(FileKeepingTest, DamagedSettingsAreMovedAsideAndToldOnceNeverReplacedByOneKeyUnseen)
{
    Session& session = Open("Q14");
    const fs::path set = WorkData() / "System.set";
    const Bytes damaged = Ascii("LedType=Q14 NowSelID=5 but no section at all");
    WriteBytes(set, damaged);

    ASSERT_TRUE(session.SetMode485(true).ok());
    ASSERT_TRUE(session.SetMode485(false).ok());
    EXPECT_EQ(ReadBytes(Aside(set)), damaged);
    const auto told = Told();
    ASSERT_EQ(told.size(), 1u);
    // The one message must name both the unreadable path and where it was kept.
    EXPECT_NE(told[0].find(set.string() + " could not be read"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(Aside(set).string()), std::string::npos) << told[0];
    EXPECT_EQ(session.Settings().GetMode485(), 0);
}

// The list uses LF line ends. Ticking ID 9 and saving must keep Door's name and group, Gate's tick
// and the group name Hall, and nothing is told.
TEST_F(FileKeepingTest, AnIdListWithLfLinesIsReadAndATickKeepsEveryName)
{
    WriteBytes(WorkData() / "IDLIST.id",
               Ascii("[IDLIST]\nGROUP2NAME=Hall\nLEDID4=Door\nLEDID4_CHECK=1\nLEDID4_GROUP=5\n"
                     "LEDID9=Gate\nLEDID9_CHECK=0\nLEDID9_GROUP=1\n"));
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    EXPECT_EQ(MainListIds(registry.Records()), (std::vector<int>{4, 9}));
    ASSERT_TRUE(registry.SetChecked(9, true).ok());
    ASSERT_TRUE(registry.SaveIdList().ok());

    GroupStore reread(WorkData() / "IDLIST.id");
    ASSERT_TRUE(reread.LoadIdList());
    EXPECT_EQ(reread.records[4].name, "Door");
    EXPECT_EQ(reread.records[4].groups, 5u);
    EXPECT_EQ(reread.records[9].checks, 1u);
    EXPECT_EQ(reread.groupNames[2], "Hall");
    EXPECT_TRUE(Told().empty());
}

TEST_F(FileKeepingTest, AnUnreadableIdListIsMovedAsideBeforeTheFirstSave)
{
    const fs::path list = WorkData() / "IDLIST.id";
    WriteBytes(list, Ascii("[IDLIST]\r\nLEDID4=Door\r\n"));
    // resize_file pads with zero bytes to one byte over the read limit, so the list is refused as
    // too large and the registry starts empty.
    fs::resize_file(list, kMaxReadBytes + 1);
    const Bytes original = ReadBytes(list);
    Session& session = Open("Q26");
    SignIdRegistry registry(session);
    EXPECT_TRUE(MainListIds(registry.Records()).empty());

    ASSERT_TRUE(registry.SetChecked(3, true).ok());
    // Three changes follow, yet the file is kept aside only once, and the kept copy equals the
    // original.
    ASSERT_TRUE(registry.SaveIdList().ok());  // the ticks' delayed save
    ASSERT_TRUE(registry.Add(6, "Six").ok());
    EXPECT_EQ(ReadBytes(Aside(list)), original);
    const auto told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("too large"), std::string::npos) << told[0];
    GroupStore reread(list);
    ASSERT_TRUE(reread.LoadIdList());
    EXPECT_EQ(reread.records[6].name, "Six");
}

// The two sessions share the fake backend and clock but have separate folders and reporters.
TEST_F(FileKeepingTest, TwoSessionsOnTwoFoldersEachKeepToTheirOwnWorkFiles)
{
    Session& first = Open("Q26");
    testing::TempProgramFolder otherFolder;
    SessionOptions options;
    options.programFolder = otherFolder.Folder();
    options.backend = &backend_;
    options.sleeper = &clock_;
    options.frameLog = false;
    Session second(otherReporter_, options);
    ASSERT_TRUE(second.LoadCurrentProgram().ok());
    // The first session binds its program again after the second one started.
    ASSERT_TRUE(first.LoadCurrentProgram().ok());
    ASSERT_TRUE(ProgramCommands(first).SaveParams().ok());
    // The first session's project stays in its own work folder, and its save writes System.set
    // there.
    EXPECT_EQ(first.Program().ProjectPath().parent_path(), WorkData());
    EXPECT_EQ(second.Program().ProjectPath().parent_path(), otherFolder.WorkData());
    EXPECT_TRUE(fs::exists(WorkData() / "System.set"));
    EXPECT_EQ(first.ProgramFolder(), folder_.Folder());
}

TEST_F(FileKeepingTest, AStartOnADamagedWorkFileKeepsItAndTellsWhereItWent)
{
    const fs::path work = folder_.WorkFile(0);
    // UTF-16LE without its mark and with LF lines is read, not damaged...
    Bytes unmarked;
    // Each ASCII character followed by a zero byte is its UTF-16LE code unit, and no byte-order
    // mark goes in front.
    for (const char c : std::string("[INFO]\nPARA_00=10050000000\nDATA_00=[ASCII]Hi\n")) {
        unmarked.push_back(static_cast<std::uint8_t>(c));
        unmarked.push_back(0);
    }
    WriteBytes(work, unmarked);
    {
        Session& session = Open("Q02");
        EXPECT_EQ(session.Program().Params().at(SlotField::speed, 0), 5);
        EXPECT_EQ(session.SlotContent(0), "[ASCII]Hi");
        ASSERT_TRUE(ProgramCommands(session).SaveParams().ok());
        EXPECT_EQ(ReadBytes(work), unmarked);  // nothing changed, nothing written
        EXPECT_TRUE(Told().empty());
    }
    // ...garbage is kept aside and the program starts from the default.
    const Bytes garbage = {0xDE, 0xAD, 0xBE, 0xEF, 0x0A, 0x01};
    WriteBytes(work, garbage);
    // The second Open meets the garbage, keeps it under the stamped name and starts from the
    // default program, whose slot 0 kind is 1.
    Session& session = Open("Q02");
    EXPECT_EQ(ReadBytes(Aside(work)), garbage);
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 0), 1);
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find(Aside(work).string()), std::string::npos);
}

// ID 0's file fills four slots and ID 7's fills only one. After selecting 7, slots 1 to 3 must be
// empty rather than left over from ID 0.
TEST_F(FileKeepingTest, SelectingAnIdShowsOnlyItsOwnProgram)
{
    WriteUtf16File(folder_.WorkFile(0),
                   "[INFO]\r\nPARA_00=10000000001\r\nDATA_00=[ASCII]zero\r\nPARA_01=10110000001\r\nDATA_01=[ASCII]zero\r\n"
                   "PARA_02=10220000001\r\nDATA_02=[ASCII]zero\r\nPARA_03=10330000001\r\nDATA_03=[ASCII]zero\r\n");
    const std::string seven = "[INFO]\r\nPARA_00=10050000001\r\nDATA_00=[ASCII]seven\r\n";
    WriteUtf16File(folder_.WorkFile(7), seven);
    Session& session = Open("Q02");
    ASSERT_EQ(session.SlotContent(3), "[ASCII]zero");
    ProgramCommands commands(session);
    ASSERT_TRUE(commands.SelectId(7).ok());
    for (int slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(session.Program().Params().at(SlotField::kind, slot), 0) << slot;
        EXPECT_EQ(session.SlotContent(slot), "") << slot;
    }
    ASSERT_TRUE(commands.SaveParams().ok());  // closing the window
    // Saving writes ID 7's file back with exactly the bytes the helper produced.
    EXPECT_EQ(ReadBytes(folder_.WorkFile(7)), testing::Utf16File(seven));
}

TEST_F(FileKeepingTest, ASeriesSendCreatesNoWorkFileAndCarriesNoOtherIdsProgram)
{
    backend_.Plug(kSign);
    Session& session = Open("Q26");
    ASSERT_TRUE(Devices(session).Open().ok());
    WriteUtf16File(folder_.WorkFile(0), "[INFO]\r\nPARA_00=10000010001\r\nDATA_00=[ASCII]zero\r\n");
    ASSERT_TRUE(session.LoadCurrentProgram().ok());
    SignIdRegistry registry(session);
    ASSERT_TRUE(registry.Add(9, "Nine").ok());
    // ID 9 stays in the list while its work file is gone, which is the case the send must handle.
    fs::remove(folder_.WorkFile(9));  // ticked, without a work file

    Sending sending(session);
    MultiIdSend series(session, sending);
    ASSERT_TRUE(series.Start().ok());
    // The ID's own program: empty, nothing of ID 0's.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(session.Program().Params().at(SlotField::kind, slot), 0) << slot;
        EXPECT_EQ(session.Program().Params().at(SlotField::send, slot), 0) << slot;
    }
    // Waits for the worker so that the send has finished before its result is read.
    session.Worker().Wait();
    EXPECT_EQ(series.OnSendFinished().value(), false);
    // The send must not create ID 9's work file, and afterwards the session shows ID 0's program
    // again.
    EXPECT_FALSE(fs::exists(folder_.WorkFile(9)));
    EXPECT_EQ(session.SlotContent(0), "[ASCII]zero");
}

// Removing the work folder makes the write fail. The status carries the action and the system's
// cause on two lines, and nothing reaches the reporter.
TEST_F(FileKeepingTest, AFailedWriteIsOneMessageWithItsCause)
{
    Session& session = Open("Q14");
    fs::remove_all(WorkData());
    const Status status = session.SetMode485(true);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.code(), ErrorCode::FileWrite);
    EXPECT_EQ(status.message(), "Open failed\nNo such file or directory");
    EXPECT_TRUE(Told().empty());  // the front end shows the status, nothing else did

    // A slot edit that must write fails with the same two-line message.
    SlotParams speed;
    speed.speed = 7;
    const Status params = SlotEditor(session).SetParams(0, speed);
    EXPECT_EQ(params.message(), "Open failed\nNo such file or directory");
    EXPECT_TRUE(Told().empty());
}


// Makes a language current for one test and English again after it, so that
// the other tests read their English texts.
class LanguageForTest {
public:
    // Its own reporter takes whatever ApplyLanguage reports, away from the fixture's reporter that
    // Told reads.
    explicit LanguageForTest(int index) { EXPECT_TRUE(ApplyLanguage(index, reporter_)); }
    // The destructor also runs when an ASSERT leaves the test early, so English comes back in
    // every case.
    ~LanguageForTest() { ApplyLanguage(kEnglishLanguage, reporter_); }

private:
    RecordingReporter reporter_;
};

// Language index for the German texts compared word for word below.
constexpr int kGerman = 11;

TEST_F(FileKeepingTest, AFileMovedAsideIsToldInTheCurrentLanguage)
{
    Session& session = Open("Q14");
    const fs::path set = WorkData() / "System.set";
    WriteBytes(set, Ascii("LedType=Q14 but no section at all"));
    // The language changes after Open and before the write, so the German text shows the message
    // is built when the file is moved.
    const LanguageForTest german(kGerman);

    ASSERT_TRUE(session.SetMode485(true).ok());
    const auto told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], set.string() +
                           " konnte nicht gelesen werden: die Datei enthält keine [Abschnitt]-Zeile: sie ist keine "
                           "Datei dieses Programms.\nSie wurde als " +
                           Aside(set).string() +
                           " aufbewahrt, und an ihrer Stelle wurde eine neue Datei System.set geschrieben.");
}

TEST_F(FileKeepingTest, AnUnreadableWorkFileIsReportedInTheCurrentLanguage)
{
    const fs::path work = folder_.WorkFile(0);
    WriteUtf16File(work, "[INFO]\r\nPARA_00=10050000000\r\nDATA_00=[ASCII]Hi\r\n");
    Session& session = Open("Q02");
    // After Open, the work file is replaced by a folder, so the next save cannot read it and fails
    // with FileRead.
    fs::remove(work);
    fs::create_directory(work);
    const LanguageForTest german(kGerman);

    const Status status = ProgramCommands(session).SaveParams();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.code(), ErrorCode::FileRead);
    EXPECT_EQ(status.message(),
              "die Arbeitsdatei " + work.string() + " kann nicht gelesen werden: die Datei ist keine reguläre Datei");
}


TEST_F(FileKeepingTest, AProjectThatCannotBeOpenedIsReportedInTheCurrentLanguage)
{
    Session& session = Open("Q02");
    const fs::path missing = folder_.Folder() / "missing.led";
    const fs::path folder = folder_.Folder() / "folder.led";
    fs::create_directory(folder);
    const LanguageForTest german(kGerman);

    struct Case {
        fs::path project;
        std::string message;
    };
    // A missing project and a folder each fail to open with their own German text naming the path.
    const Case cases[] = {
        {missing, "Projektdatei nicht gefunden: " + missing.string()},
        {folder, "Projektdatei " + folder.string() + " kann nicht gelesen werden: ist keine reguläre Datei"},
    };
    for (const Case& c : cases) {
        const Status status = ProgramCommands(session).Open(c.project);
        ASSERT_FALSE(status.ok()) << c.project;
        EXPECT_EQ(status.message(), c.message);
    }
}


TEST_F(FileKeepingTest, AFolderOrPicturePathThatCannotBeUsedIsReportedInTheCurrentLanguage)
{
    Session& session = Open("Q06");
    const fs::path gone = folder_.Folder() / "gone";
    const std::string picture = (folder_.Folder() / "a;b.png").string();
    const LanguageForTest german(kGerman);

    // Taking the lock on a folder that does not exist fails and quotes the system's text for
    // ENOENT.
    FolderJobLock lock(gone);
    const auto held = lock.Take();
    ASSERT_FALSE(held.ok());
    EXPECT_EQ(held.message(),
              "der Programmordner " + gone.string() + " kann nicht geöffnet werden: " + std::strerror(ENOENT));

    // A picture path containing ";" is refused, and the message quotes the path.
    const auto stored = SlotEditor(session).SetPictures(2, std::vector<std::string>{picture});
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.message(), "ein Bildpfad darf kein \";\" enthalten: " + picture);
}

}  // namespace
}  // namespace lumitag::service::test

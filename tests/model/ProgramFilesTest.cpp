/*
 * Tests ProgramFiles, which keeps the per-ID work files of a sign program in step with
 * SettingsStore and SignProgram. It covers start-up, default projects per LED model, New, Open,
 * Save, Copy and Paste between IDs, ID selection and model changes. Each test runs in a
 * TempProgramFolder whose settings file backs settings_, and files_ is built over program_ and
 * settings_. The results of files_ calls are therefore checked both through the bytes of the work
 * files and through the parameters and content that program_ then holds. Default projects are
 * compared with the bytes test::DefaultProjectCopy returns for a resource number.
 */
#include "model/ProgramFiles.h"

#include <gtest/gtest.h>

#include "TempProgramFolder.h"
#include "model/DefaultProjects.h"
#include "tests/support/DefaultProject.h"
#include "model/Reporter.h"
#include "model/SettingsStore.h"
#include "model/SignProgram.h"
#include "model/WorkFiles.h"

namespace lumitag {
namespace {

using namespace lumitag::testing;

// A program a user has made: three slots with content, unusual parameters.
constexpr const char* kUserText =
    "[INFO]\r\nPARA_00=20305010-310\r\nDATA_00=/pics/a.bmp;\r\n"
    "PARA_01=30000010001\r\nDATA_01=[DATE_100000]\r\n"
    "PARA_02=10702111041\r\nDATA_02=[ASCII]Hello\r\n";

// Another one, for the file a user opens or the ID a program is copied from.
constexpr const char* kOtherText = "[INFO]\r\nPARA_00=10604000000\r\nDATA_00=[ASCII]Other\r\n";

class ProgramFilesTest : public ::testing::Test {
protected:
    // One parameter of one slot, read from the parameter table program_ currently holds.
    int Field(SlotField field, int slot) const { return program_.Params().at(field, slot); }
    // The expected work-file path, built here independently of WorkFilePath so that function can
    // be checked against it.
    fs::path Work(int id) const { return folder_.WorkData() / (std::to_string(id) + ".led"); }
    // Makes `id` current with the given work file loaded.
    void Current(int id, const char* text)
    {
        // Order matters: the file must exist and the ID must be selected before the program is
        // loaded, so the current ID, the work file and program_ all agree for the calls that
        // follow.
        WriteUtf16File(Work(id), text);
        ASSERT_TRUE(settings_.SetNowSelID(id));
        ASSERT_TRUE(program_.LoadProgram(Work(id)));
    }

    TempProgramFolder folder_;
    RecordingReporter reporter_;
    // Member initialisers run in declaration order, so settings_ must follow folder_, whose
    // settings file it reads, and files_ must follow the objects it is given.
    SettingsStore settings_{folder_.SettingsFile()};
    SignProgram program_;
    ProgramFiles files_{program_, settings_, folder_.Folder()};
};

TEST_F(ProgramFilesTest, WorkFileIsNamedByTheIdInWorkData)
{
    // IDs past 255 and negative IDs are named the same way; the name is just the number.
    for (int id : {0, 7, 255, 300, -1})
        EXPECT_EQ(WorkFilePath(folder_.Folder(), id), folder_.WorkData() / (std::to_string(id) + ".led")) << id;
}

TEST_F(ProgramFilesTest, FirstStartCreatesWorkDataAndTheWorkFileOfIdZero)
{
    // Removing WorkData makes this look like a first start.
    fs::remove_all(folder_.WorkData());
    ASSERT_TRUE(files_.StartUp());
    // The later field checks show that the new file was also loaded into program_.
    EXPECT_EQ(ReadBytes(Work(0)), test::DefaultProjectCopy(177));
    EXPECT_EQ(program_.ProjectPath(), Work(0));
    EXPECT_EQ(Field(SlotField::kind, 1), 1);
    EXPECT_EQ(Field(SlotField::effect, 7), 7);
    EXPECT_EQ(Field(SlotField::speed, 9), 1);
}

TEST_F(ProgramFilesTest, StartUpWritesProject177WhateverTheModel)
{
    // Q30 would select resource 242 in EnsureWorkFile, yet StartUp still writes 177.
    ASSERT_TRUE(settings_.SetLedType("Q30"));
    ASSERT_TRUE(settings_.SetNowSelID(300));  // outside the registry, still its own file
    ASSERT_TRUE(files_.StartUp());
    EXPECT_EQ(ReadBytes(Work(300)), test::DefaultProjectCopy(177));
    // Only the stored ID's file is created.
    EXPECT_FALSE(fs::exists(Work(0)));
}

TEST_F(ProgramFilesTest, StartUpKeepsAnExistingWorkFile)
{
    WriteUtf16File(Work(0), kUserText);
    ASSERT_TRUE(files_.StartUp());
    // The existing file is kept byte for byte, and program_ shows its parameters and content.
    EXPECT_EQ(ReadBytes(Work(0)), Utf16File(kUserText));
    EXPECT_EQ(Field(SlotField::kind, 0), 2);
    EXPECT_EQ(Field(SlotField::offset, 0), -3);
    EXPECT_EQ(program_.GetContent(2), "[ASCII]Hello");
}

TEST_F(ProgramFilesTest, EnsureWorkFileWritesTheModelsDefaultProject)
{
    struct Case {
        const char* model;
        int resource;
    };
    // Models map to resource 177, 243 or 242. Unlisted names, the empty name and a name with
    // different case get 177.
    const Case cases[] = {
        {"", 177},    {"Q01", 177}, {"Q06", 177}, {"Q14", 177}, {"Q26", 177},
        {"Q28", 177}, {"Q07", 243}, {"Q13", 243}, {"Q29", 242}, {"Q36", 242},
        {"q30", 177},  // per-model choices compare the exact name
        {"Q37", 177},
    };
    for (const auto& c : cases) {
        // User content is written again each round; true as the third argument makes
        // EnsureWorkFile overwrite it with the model's default.
        WriteUtf16File(Work(4), kUserText);
        EXPECT_EQ(EnsureWorkFile(folder_.Folder(), 4, true, c.model), Work(4));
        EXPECT_EQ(ReadBytes(Work(4)), test::DefaultProjectCopy(c.resource)) << c.model;
    }
    // 242 and 243 hold the same bytes; tell them from 177 at all.
    ASSERT_NE(test::DefaultProjectCopy(242), test::DefaultProjectCopy(177));
}

TEST_F(ProgramFilesTest, EnsureWorkFileLeavesAnExistingFileAndNeverMakesTheFolder)
{
    WriteUtf16File(Work(4), kUserText);
    // With the flag false, the existing file for 4 is kept, while the missing file for 5 is still
    // created.
    EnsureWorkFile(folder_.Folder(), 4, false, "Q30");
    EXPECT_EQ(ReadBytes(Work(4)), Utf16File(kUserText));
    EnsureWorkFile(folder_.Folder(), 5, false, "Q30");
    EXPECT_EQ(ReadBytes(Work(5)), test::DefaultProjectCopy(242));

    fs::remove_all(folder_.WorkData());
    // With WorkData gone, the path is still returned but nothing is created. ExtractResource fails
    // into the missing folder, and also fails for 178 even where the folder exists.
    EXPECT_EQ(EnsureWorkFile(folder_.Folder(), 6, true, "Q01"), Work(6));
    EXPECT_FALSE(fs::exists(folder_.WorkData()));
    EXPECT_FALSE(ExtractResource(Work(6), 177));
    EXPECT_FALSE(ExtractResource(folder_.Folder() / "x.led", 178));
    EXPECT_FALSE(fs::exists(folder_.Folder() / "x.led"));
}

TEST_F(ProgramFilesTest, NewAsksAndResetsOnlyOnYes)
{
    ASSERT_TRUE(settings_.SetLedType("Q10"));
    Current(3, kUserText);

    // The constructor argument is the answer the reporter gives to a question: false declines and
    // true accepts.
    RecordingReporter no(false);
    EXPECT_FALSE(files_.New(no));
    EXPECT_EQ(no.entries().size(), 1u);
    EXPECT_TRUE(no.entries()[0].question);
    EXPECT_EQ(no.entries()[0].text, "New File\xEF\xBC\x9F");
    // Declining changes neither the file nor the parameters in memory.
    EXPECT_EQ(ReadBytes(Work(3)), Utf16File(kUserText));
    EXPECT_EQ(Field(SlotField::kind, 0), 2);

    RecordingReporter yes(true);
    EXPECT_TRUE(files_.New(yes));
    // For model Q10, New writes resource 243 and reloads the program from it.
    EXPECT_EQ(ReadBytes(Work(3)), test::DefaultProjectCopy(243));
    EXPECT_EQ(Field(SlotField::kind, 0), 1);
    EXPECT_EQ(Field(SlotField::effect, 9), 2);  // 243's tenth slot
    EXPECT_EQ(program_.GetContent(0), "");
}

TEST_F(ProgramFilesTest, OpenCopiesTheFileInAndShowsItsParameters)
{
    Current(0, kUserText);
    // The change exists only in memory at this point.
    program_.Params().at(SlotField::speed, 2) = 5;  // an unsaved row change
    const fs::path chosen = folder_.Folder() / "show.led";
    WriteUtf16File(chosen, kOtherText);

    int asked = 0;
    // The callback plays the file dialog: it returns the chosen path, or an empty optional to
    // cancel.
    ASSERT_TRUE(files_.Open([&] {
        ++asked;
        // The change was saved before the dialog opened.
        SignProgram check;
        EXPECT_TRUE(check.LoadProgram(Work(0)));
        EXPECT_EQ(check.Params().at(SlotField::speed, 2), 5);
        return std::optional<fs::path>(chosen);
    }));
    EXPECT_EQ(asked, 1);
    // The chosen file is copied over the work file and itself left unchanged; program_ then shows
    // kOtherText's parameters.
    EXPECT_EQ(ReadBytes(Work(0)), Utf16File(kOtherText));
    EXPECT_EQ(ReadBytes(chosen), Utf16File(kOtherText));
    EXPECT_EQ(Field(SlotField::effect, 0), 6);
    EXPECT_EQ(Field(SlotField::speed, 0), 0);
    EXPECT_EQ(program_.GetContent(0), "[ASCII]Other");

    // The next save writes the opened project's parameters, not the old ones.
    ASSERT_TRUE(program_.SaveParams());
    SignProgram reread;
    ASSERT_TRUE(reread.LoadProgram(Work(0)));
    EXPECT_EQ(reread.Params().at(SlotField::effect, 0), 6);
    EXPECT_EQ(reread.Params().at(SlotField::kind, 0), 1);
}

TEST_F(ProgramFilesTest, OpenedFileLackingKeysShowsThoseSlotsEmpty)
{
    // Nothing of the program shown before carries over into the opened one.
    Current(0, kUserText);
    const fs::path chosen = folder_.Folder() / "partial.led";
    WriteUtf16File(chosen, kOtherText);  // slots 1 and 2 missing
    ASSERT_TRUE(files_.Open([&] { return std::optional<fs::path>(chosen); }));
    // Slots missing from the opened file read as 0 and empty, not as the previous program's
    // values.
    EXPECT_EQ(Field(SlotField::kind, 1), 0);
    EXPECT_EQ(program_.GetContent(2), "");
    program_.Params().at(SlotField::speed, 0) = 3;
    ASSERT_TRUE(program_.SaveParams());
    SignProgram reread;
    ASSERT_TRUE(reread.LoadProgram(Work(0)));
    EXPECT_EQ(reread.GetContent(0), "[ASCII]Other");
    EXPECT_EQ(reread.GetContent(2), "");
    EXPECT_EQ(reread.Params().at(SlotField::kind, 1), 0);
}

TEST_F(ProgramFilesTest, OpenCancelledOrFailedLeavesTheWorkFile)
{
    Current(0, kUserText);
    // Cancelling, a missing file and a folder all fail.
    EXPECT_FALSE(files_.Open([] { return std::optional<fs::path>(); }));
    const Bytes before = ReadBytes(Work(0));
    EXPECT_FALSE(files_.Open([&] { return std::optional<fs::path>(folder_.Folder() / "missing.led"); }));
    EXPECT_FALSE(files_.Open([&] { return std::optional<fs::path>(folder_.Folder()); }));  // a folder
    // None of the failures touches the work file or the parameters in memory.
    EXPECT_EQ(ReadBytes(Work(0)), before);
    EXPECT_EQ(Field(SlotField::kind, 0), 2);
    EXPECT_TRUE(reporter_.entries().empty());  // a failed copy shows nothing
}

TEST_F(ProgramFilesTest, SaveCopiesTheWorkFileOutWithCurrentParameters)
{
    Current(0, kUserText);
    program_.Params().at(SlotField::time, 1) = 4;
    const fs::path chosen = folder_.Folder() / "out.led";
    WriteUtf16File(chosen, "old");
    // The change to slot 1 must reach the chosen file, so Save writes the current parameters into
    // the work file and the chosen file ends up with the same bytes.
    ASSERT_TRUE(files_.Save([&] { return std::optional<fs::path>(chosen); }));
    EXPECT_EQ(ReadBytes(chosen), ReadBytes(Work(0)));
    SignProgram reread;
    ASSERT_TRUE(reread.LoadProgram(chosen));
    EXPECT_EQ(reread.Params().at(SlotField::time, 1), 4);
    EXPECT_EQ(reread.GetContent(1), "[DATE_100000]");

    // A cancelled dialog and an unwritable destination both fail.
    EXPECT_FALSE(files_.Save([] { return std::optional<fs::path>(); }));
    EXPECT_FALSE(files_.Save([&] { return std::optional<fs::path>(folder_.Folder() / "no" / "x.led"); }));
    EXPECT_TRUE(reporter_.entries().empty());
}

TEST_F(ProgramFilesTest, PasteCopiesOneIdsProgramOverAnother)
{
    Current(1, kUserText);
    WriteUtf16File(Work(2), kOtherText);
    WriteUtf16File(Work(3), kOtherText);

    // Paste reports Nothing when no Copy has happened yet or when the target is the copied ID, and
    // changes no file.
    EXPECT_EQ(files_.Paste(3), ProgramFiles::PasteResult::Nothing);  // before any Copy
    files_.Copy(2);
    EXPECT_EQ(files_.Paste(2), ProgramFiles::PasteResult::Nothing);  // onto itself
    EXPECT_EQ(ReadBytes(Work(2)), Utf16File(kOtherText));

    files_.Copy(1);
    EXPECT_EQ(files_.Paste(3), ProgramFiles::PasteResult::Pasted);
    EXPECT_EQ(ReadBytes(Work(3)), Utf16File(kUserText));
    // Pasting onto another ID leaves the current project where it was.
    EXPECT_EQ(program_.ProjectPath(), Work(1));

    // Onto the current ID: the program is reloaded from the pasted file.
    files_.Copy(2);
    // Pasting onto the current ID reports PastedOnCurrent, and program_ now shows the pasted
    // parameters.
    EXPECT_EQ(files_.Paste(1), ProgramFiles::PasteResult::PastedOnCurrent);
    EXPECT_EQ(ReadBytes(Work(1)), Utf16File(kOtherText));
    EXPECT_EQ(Field(SlotField::effect, 0), 6);

    // A missing source copies nothing.
    files_.Copy(9);
    // A missing source reports Failed, and the target keeps its content.
    EXPECT_EQ(files_.Paste(3), ProgramFiles::PasteResult::Failed);
    EXPECT_EQ(ReadBytes(Work(3)), Utf16File(kUserText));
}

TEST_F(ProgramFilesTest, SelectIdSavesTheOldProgramAndLoadsTheNew)
{
    ASSERT_TRUE(settings_.SetLedType("Q33"));
    Current(0, kUserText);
    program_.Params().at(SlotField::blink, 0) = 1;  // a row change not yet saved
    WriteUtf16File(Work(8), kOtherText);

    // SelectId must save the unsaved change to the old ID's file, create a Q33 default (resource
    // 242) for the new ID and load it.
    ASSERT_TRUE(files_.SelectId(5));
    EXPECT_EQ(settings_.GetNowSelID(), 5);
    EXPECT_EQ(ReadBytes(Work(5)), test::DefaultProjectCopy(242));  // created for the model
    EXPECT_EQ(program_.ProjectPath(), Work(5));
    SignProgram old;
    ASSERT_TRUE(old.LoadProgram(Work(0)));
    EXPECT_EQ(old.Params().at(SlotField::blink, 0), 1);
    EXPECT_EQ(old.Params().at(SlotField::kind, 0), 2);

    // An ID that already has a file keeps it unchanged and loads it.
    ASSERT_TRUE(files_.SelectId(8));  // an existing file is kept
    EXPECT_EQ(ReadBytes(Work(8)), Utf16File(kOtherText));
    EXPECT_EQ(Field(SlotField::effect, 0), 6);
}

TEST_F(ProgramFilesTest, ModelChangeResetsOnlyAcrossGroups)
{
    using MC = ProgramFiles::ModelChange;
    struct Case {
        const char* from;
        const char* to;
        MC result;
        int resource;  // 0: the program is kept
    };
    // Kept means both models are in the same group and the program stays. Reset means the work
    // file is replaced by the new model's default and reloaded. Unchanged means the name is the
    // same. Names compare exactly, so Q30 to q30 resets.
    const Case cases[] = {
        {"Q14", "Q25", MC::Kept, 0},    {"Q14", "Q26", MC::Reset, 177}, {"Q26", "Q30", MC::Reset, 242},
        {"Q30", "Q36", MC::Kept, 0},    {"Q06", "Q14", MC::Kept, 0},    {"Q05", "Q06", MC::Reset, 177},
        {"Q01", "Q07", MC::Reset, 243}, {"", "Q29", MC::Reset, 242},    {"Q99", "Q02", MC::Reset, 177},
        {"Q14", "Q14", MC::Unchanged, 0}, {"Q30", "q30", MC::Reset, 177},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(settings_.SetLedType(c.from));
        // The current work file is rewritten every round, because an earlier Reset overwrote it.
        Current(6, kUserText);
        EXPECT_EQ(files_.ChangeModel(c.to), c.result) << c.from << "->" << c.to;
        // The new name is stored in every case, Unchanged included.
        EXPECT_EQ(settings_.GetLedType(), c.to);
        if (c.resource == 0) {
            EXPECT_EQ(ReadBytes(Work(6)), Utf16File(kUserText)) << c.from << "->" << c.to;
            EXPECT_EQ(Field(SlotField::kind, 0), 2);
        } else {
            EXPECT_EQ(ReadBytes(Work(6)), test::DefaultProjectCopy(c.resource)) << c.from << "->" << c.to;
            EXPECT_EQ(Field(SlotField::kind, 0), 1);
            EXPECT_EQ(program_.ProjectPath(), Work(6));
        }
    }
}

TEST_F(ProgramFilesTest, SendStepsLoadWithoutCreating)
{
    Current(2, kUserText);
    // A missing ID's file is not created; program_ is left with kind 0 in all ten slots.
    EXPECT_FALSE(files_.LoadIdProgram(40));
    EXPECT_FALSE(fs::exists(Work(40)));
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(Field(SlotField::kind, slot), 0);
    // ReloadCurrent restores the current ID's program from its file.
    ASSERT_TRUE(files_.ReloadCurrent());
    EXPECT_EQ(program_.ProjectPath(), Work(2));
    EXPECT_EQ(Field(SlotField::kind, 0), 2);
}

}  // namespace
}  // namespace lumitag

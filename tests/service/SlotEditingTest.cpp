// Slot editing: the per-model rules from the catalogue, and each editor's
// result stored with its kind and send flag in the work file.

#include "service/SlotEditing.h"

#include "model/SignProgram.h"
#include "render/content/ContentString.h"
#include "render/content/RtfReader.h"
#include "service/ProgramCommands.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

// Checks the rules RulesFor gives each model and how SlotEditor stores one slot's content and
// parameters. The plain tests compare rule values, row controls, layout flags and effect or colour
// lookups against fixed expectations per model name. The fixture tests open a Session on a model,
// edit a slot, then read back both the work file (by DATA_nn and PARA_nn keys through FileValue)
// and the session's parameter table. Refused edits must leave the file as it was, writes must
// merge with what another session stored meanwhile, and the input predicates must agree with what
// the editors accept.
struct RulesCase {
    const char* model;
    int rows;
    int slotCount;
    TextEditorKind editor;
    bool fixedTime;
    int effectMenuResource;
    int editMenuResource;
    bool rowA;
    bool rowB;
    const char* face;
    int textTwips;
    int dateTwips;
};

TEST(ModelRules, FollowTheCatalogue)
{
    // Each row lists one model's expected rules; only Q14, Q18 and Q24 expect a fixed dwell time,
    // and the empty name in the last row is how the defaults are looked up.
    const RulesCase cases[] = {
        {"Q01", 7, 8, TextEditorKind::GlyphText, false, 137, 136, true, true, "Arial", 140, 140},
        {"Q03", 7, 9, TextEditorKind::GlyphText, false, 137, 138, false, true, "Arial", 240, 240},
        {"Q07", 7, 8, TextEditorKind::BitmapFont, false, 140, 138, false, true, "Arial", 140, 140},
        {"Q14", 12, 8, TextEditorKind::RichText, true, 137, 136, true, false, "MingLiU", 240, 240},
        {"Q18", 12, 8, TextEditorKind::RichText, true, 137, 136, true, false, "Arial", 240, 240},
        {"Q24", 12, 8, TextEditorKind::RichText, true, 137, 136, true, false, "Arial", 240, 240},
        {"Q26", 16, 10, TextEditorKind::RichText, false, 139, 138, true, false, "Arial", 320, 320},
        {"Q36", 16, 10, TextEditorKind::RichText, false, 139, 138, true, false, "Arial", 320, 320},
        // No model: the link's initial values.
        {"", 12, 8, TextEditorKind::RichText, false, 137, 138, true, false, "Arial", 240, 240},
    };
    for (const auto& c : cases) {
        // Labels each failure with the model name, so a mismatch inside this shared loop points at
        // its row; the defaults row carries an empty label.
        SCOPED_TRACE(c.model);
        const ModelRules rules = RulesFor(c.model);
        EXPECT_EQ(rules.rows, c.rows);
        EXPECT_EQ(rules.slotCount, c.slotCount);
        EXPECT_EQ(rules.textEditor, c.editor);
        EXPECT_EQ(rules.fixedTime, c.fixedTime);
        EXPECT_EQ(rules.effectMenuResource, c.effectMenuResource);
        EXPECT_EQ(rules.editMenuResource, c.editMenuResource);
        EXPECT_EQ(rules.symbolRowA, c.rowA);
        EXPECT_EQ(rules.symbolRowB, c.rowB);
        EXPECT_EQ(rules.textFormat.face, c.face);
        EXPECT_EQ(rules.textFormat.twips, c.textTwips);
        EXPECT_EQ(rules.dateFormat.twips, c.dateTwips);
        // The text colour has no column in the table because every row expects the same value.
        EXPECT_EQ(rules.textFormat.colour, 0x0000FFFFu);
    }
}

// RowShown compares a zero-based slot index with the model's slot count: Q01 has 8 slots, so index
// 7 is shown and 8 hidden; Q03 with 9 slots moves the cut to 9, and Q36 with 10 still shows 9.
TEST(ModelRules, RowsPastTheMessageCountAreHidden)
{
    EXPECT_TRUE(RowShown(RulesFor("Q01"), 7));
    EXPECT_FALSE(RowShown(RulesFor("Q01"), 8));
    EXPECT_TRUE(RowShown(RulesFor("Q03"), 8));
    EXPECT_FALSE(RowShown(RulesFor("Q03"), 9));
    EXPECT_TRUE(RowShown(RulesFor("Q36"), 9));
}

TEST(ModelRules, RowControlsFollowKindAndModel)
{
    struct Case {
        const char* model;
        int kind;
        RowControls expected;
    };
    // edit, effect, speed, time, blink, marquee, send, arabic
    const Case cases[] = {
        {"Q06", 0, {true, false, false, false, true, false, false, false}},
        {"Q06", 1, {true, true, true, true, true, true, true, true}},
        {"Q06", 3, {true, true, true, true, true, true, true, true}},
        {"Q18", 2, {true, true, true, false, true, true, true, true}},  // fixed time
        {"Q06", 7, {true, false, true, false, true, true, true, false}},
        {"Q36", 1, {true, true, true, true, false, true, true, true}},  // no blink on 16 rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " kind " + std::to_string(c.kind));
        // Kind 0 leaves only edit and blink; Q18's fixed time removes the time control for kind 2,
        // Q36's 16 rows remove blink, and kind 7 drops effect, time and arabic.
        const RowControls got = RowControlsFor(RulesFor(c.model), c.kind);
        EXPECT_EQ(got.edit, c.expected.edit);
        EXPECT_EQ(got.effect, c.expected.effect);
        EXPECT_EQ(got.speed, c.expected.speed);
        EXPECT_EQ(got.time, c.expected.time);
        EXPECT_EQ(got.blink, c.expected.blink);
        EXPECT_EQ(got.marquee, c.expected.marquee);
        EXPECT_EQ(got.send, c.expected.send);
        EXPECT_EQ(got.arabic, c.expected.arabic);
    }
}

TEST(ModelRules, LayoutFlagFollowsTimeAndSidewaysEffects)
{
    // RowLayoutFlag takes the rules, a dwell time and an effect index. On Q18 the flag is 0 only
    // for no time with effect 1, Q24 gives 1 for the same input, and on Q36 the effect alone
    // decides: 1 gives 0 and 0 gives 1.
    EXPECT_EQ(RowLayoutFlag(RulesFor("Q18"), 0, 1), 0);  // Right, no dwell time
    EXPECT_EQ(RowLayoutFlag(RulesFor("Q18"), 1, 1), 1);
    EXPECT_EQ(RowLayoutFlag(RulesFor("Q24"), 0, 1), 1);  // not a layout-rule model
    EXPECT_EQ(RowLayoutFlag(RulesFor("Q36"), 0, 1), 0);  // Left of menu 139
    EXPECT_EQ(RowLayoutFlag(RulesFor("Q36"), 0, 0), 1);  // Fix
}

TEST(ModelRules, EffectsAndColoursByName)
{
    // FindEffect takes either an effect name or an index written as digits, and whether it
    // resolves depends on the model's menu: "7" is found on Q06 but not on Q07.
    EXPECT_EQ(FindEffect(RulesFor("Q26"), "blink"), 6);
    EXPECT_EQ(FindEffect(RulesFor("Q26"), "Middle"), std::nullopt);
    EXPECT_EQ(FindEffect(RulesFor("Q06"), "7"), 7);
    EXPECT_EQ(FindEffect(RulesFor("Q07"), "7"), std::nullopt);
    // An index past the menu gives an empty name rather than an error.
    EXPECT_EQ(EffectName(RulesFor("Q06"), 8), "");
    // The editor colours are one list of nine with no model argument; FindEditorColour takes a
    // name or a digit string ("2" is accepted, "9" is not), and EditorColourIndex maps a colour
    // value back to its place or to nullopt.
    ASSERT_EQ(EditorColours().size(), 9u);
    EXPECT_EQ(FindEditorColour("Yellow-Green-Red"), 0x0000E9A0u);
    EXPECT_EQ(FindEditorColour("2"), 0x0000FFFFu);
    EXPECT_EQ(FindEditorColour("9"), std::nullopt);
    EXPECT_EQ(EditorColourIndex(0x00FF9600), 5);
    EXPECT_EQ(EditorColourIndex(0x00123456), std::nullopt);
}

class SlotEditingTest : public ServiceTest {};

TEST_F(SlotEditingTest, FormattedTextIsStoredWithItsKindAndSendFlag)
{
    // FileValue reads the session's work file by key: slot 4's content is under DATA_04 and its
    // parameters under PARA_04.
    Session& session = Open("Q36");
    SlotEditor editor(session);
    FormattedText text;
    text.Append("Hello", CharFormat{"Arial", 320, 0x000000FF, true});
    // The returned value is the RTF string exactly as written, and reading it back with ReadRtf
    // must give the same runs and formats.
    const auto stored = editor.SetFormattedText(4, text);
    ASSERT_TRUE(stored.ok()) << stored.message();
    EXPECT_EQ(FileValue("DATA_04"), *stored);
    EXPECT_EQ(ReadRtf(FileValue("DATA_04")).text, text);
    // Kind Text, sent; the other fields as the default project left them.
    EXPECT_EQ(FileValue("PARA_04"), "104400010000");
    // The in-memory table is updated as well as the file, so this session sees the new kind
    // without a reload.
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 4), kKindText);
}

TEST_F(SlotEditingTest, EmptyContentFollowsWhereTheEditorWasOpened)
{
    Session& session = Open("Q18");
    SlotEditor editor(session);
    FormattedText blanks;
    // Only blanks, in the model's own text format: from the edit menu this stores an empty string
    // yet keeps the slot as text and marked for sending.
    blanks.Append("   ", RulesFor("Q18").textFormat);
    ASSERT_TRUE(editor.SetFormattedText(2, blanks, EditOrigin::EditMenu).ok());
    EXPECT_EQ(FileValue("DATA_02"), "");
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 2), kKindText);
    EXPECT_EQ(session.Program().Params().at(SlotField::send, 2), 1);

    // An empty picture list from the preview turns the slot off instead: kind none, send 0, and
    // the parameter string's first character becomes 0.
    ASSERT_TRUE(editor.SetPictures(3, {}, EditOrigin::Preview).ok());
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 3), kKindNone);
    EXPECT_EQ(session.Program().Params().at(SlotField::send, 3), 0);
    EXPECT_EQ(FileValue("PARA_03").substr(0, 1), "0");
}

TEST_F(SlotEditingTest, GlyphTextIsTrimmedPlainAsciiWithinTheLimit)
{
    Session& session = Open("Q01");
    SlotEditor editor(session);
    // Leading and trailing blanks and line ends are dropped before the [ASCII] tag is added, so "
    // AB\r\n " is stored as the nine characters "[ASCII]AB".
    EXPECT_EQ(editor.SetGlyphText(0, "  AB\r\n ").value(), "[ASCII]AB");
    EXPECT_EQ(FileValue("DATA_00"), "[ASCII]AB");
    // Non-ASCII text and 256 characters are BadInput while exactly 255 passes, so the limit counts
    // the text without its tag.
    EXPECT_EQ(editor.SetGlyphText(0, "caf\xC3\xA9").code(), ErrorCode::BadInput);
    EXPECT_EQ(editor.SetGlyphText(0, std::string(256, 'x')).code(), ErrorCode::BadInput);
    EXPECT_TRUE(editor.SetGlyphText(0, std::string(255, 'x')).ok());
    // A model with formatted text takes no plain glyph text, and a row the
    // model hides cannot be edited.
    EXPECT_EQ(editor.SetGlyphText(8, "A").code(), ErrorCode::NotOffered);
    Session& other = Open("Q18");
    // Q18's rules name the rich-text editor, so plain glyph text is NotOffered on every slot, as
    // is index 8 on Q01, past its 8 slots.
    EXPECT_EQ(SlotEditor(other).SetGlyphText(0, "A").code(), ErrorCode::NotOffered);
}

TEST_F(SlotEditingTest, GlyphCodesOnTheBitmapFontModelsOnly)
{
    Session& session = Open("Q07");
    SlotEditor editor(session);
    const std::vector<std::uint32_t> codes = {65, 34881};
    // Codes are written in decimal, each followed by a comma, after a [DASCII] tag.
    EXPECT_EQ(editor.SetGlyphCodes(1, codes).value(), "[DASCII]65,34881,");
    EXPECT_EQ(FileValue("DATA_01"), "[DASCII]65,34881,");
    const std::vector<std::uint32_t> badFont = {MakeGlyphCode(65, 0, 7)};
    // A refused code list leaves the previously stored value in place, and Q07 offers no formatted
    // text at all.
    EXPECT_EQ(editor.SetGlyphCodes(1, badFont).code(), ErrorCode::BadInput);
    EXPECT_EQ(FileValue("DATA_01"), "[DASCII]65,34881,");
    EXPECT_EQ(editor.SetFormattedText(1, FormattedText()).code(), ErrorCode::NotOffered);
}

TEST_F(SlotEditingTest, DateItemsNeedAClockAndTakeTheTextFormOfTheRows)
{
    Session& session = Open("Q03");
    SlotEditor editor(session);
    // On a glyph-text model the item is a [DATE_ tag with one digit per flag (DefaultDateFlags
    // gives 000011), then the trimmed plain text in [ASCII] form; the kind becomes date.
    const auto stored = editor.SetDateItem(0, DefaultDateFlags(), "  NOW ", FormattedText());
    EXPECT_EQ(stored.value(), "[DATE_000011][ASCII]NOW");
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 0), kKindDate);

    Session& big = Open("Q36");
    FormattedText text;
    text.Append("Hi", RulesFor("Q36").dateFormat);
    // With all six flags set the tag reads 111111, and on the rich-text model the RTF of the
    // formatted text follows the tag instead of the plain string.
    const auto rich = SlotEditor(big).SetDateItem(0, {true, true, true, true, true, true}, "", text);
    ASSERT_TRUE(rich.ok());
    EXPECT_TRUE(rich->starts_with("[DATE_111111]{\\rtf")) << *rich;

    Session& noClock = Open("Q01");
    // Q01 uses the same glyph editor as Q03 but has no clock, so date items are refused there.
    EXPECT_EQ(SlotEditor(noClock).SetDateItem(0, DefaultDateFlags(), "A", FormattedText()).code(),
              ErrorCode::NotOffered);
}

TEST_F(SlotEditingTest, PicturesKeepOrderAndRefuseSemicolons)
{
    Session& session = Open("Q06");
    SlotEditor editor(session);
    const std::vector<std::string> paths = {"/p/a.bmp", "/p/b.bmp", "/p/a.bmp"};
    // Paths keep their order and duplicates, each followed by a semicolon; a path that contains
    // one is refused, and the stored list stays as it was.
    EXPECT_EQ(editor.SetPictures(0, paths).value(), "/p/a.bmp;/p/b.bmp;/p/a.bmp;");
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 0), kKindImage);
    const std::vector<std::string> bad = {"/p/a;b.bmp"};
    EXPECT_EQ(editor.SetPictures(0, bad).code(), ErrorCode::BadInput);
    EXPECT_EQ(FileValue("DATA_00"), "/p/a.bmp;/p/b.bmp;/p/a.bmp;");
}

TEST_F(SlotEditingTest, ParamsRefuseWhatTheRowDisablesAndWriteNothingThen)
{
    Session& session = Open("Q18");
    SlotEditor editor(session);
    // Captured first so the three refused calls below can be shown to write nothing.
    const std::string before = FileValue("PARA_01");
    SlotParams time;
    time.time = 2;
    // Q18 has a fixed dwell time, so any time value is NotOffered and the message names the
    // reason.
    const Status fixed = editor.SetParams(1, time);
    EXPECT_EQ(fixed.code(), ErrorCode::NotOffered);
    EXPECT_NE(fixed.message().find("fixed dwell time"), std::string::npos) << fixed.message();
    SlotParams speed;
    speed.speed = 8;
    // Speed 8 is BadInput for this row, and a clear combined with a speed is refused as a whole.
    EXPECT_EQ(editor.SetParams(1, speed).code(), ErrorCode::BadInput);
    SlotParams clearAndSpeed;
    clearAndSpeed.clear = true;
    clearAndSpeed.speed = 2;
    EXPECT_EQ(editor.SetParams(1, clearAndSpeed).code(), ErrorCode::NotOffered);
    EXPECT_EQ(FileValue("PARA_01"), before);

    SlotParams change;
    change.effect = 1;
    change.speed = 5;
    change.marquee = true;
    change.blink = true;
    change.offset = -3;
    // Effect 1, speed 5, marquee, blink and offset -3 are written in one change; the offset
    // appears signed inside the twelve-character parameter string.
    ASSERT_TRUE(editor.SetParams(1, change).ok());
    EXPECT_EQ(FileValue("PARA_01"), "10150100-301");
}

TEST_F(SlotEditingTest, ClearEmptiesContentKindAndSendInOneChange)
{
    Session& session = Open("Q06");
    SlotEditor editor(session);
    // Slot 2 is filled first so Clear has content, a kind and a send flag to reset.
    ASSERT_TRUE(editor.SetPictures(2, std::vector<std::string>{"/p/a.bmp"}).ok());
    ASSERT_TRUE(editor.Clear(2).ok());
    EXPECT_EQ(FileValue("DATA_02"), "");
    // The leading parameter character and the send flag both drop to 0 in the same write that
    // empties the content.
    EXPECT_EQ(FileValue("PARA_02").substr(0, 1), "0");
    EXPECT_EQ(session.Program().Params().at(SlotField::send, 2), 0);
    // An empty slot still takes blink (not on 16 rows).
    SlotParams blink;
    blink.blink = true;
    // Q06 still offers blink on the emptied slot, while Q36, whose 16 rows drop blink, refuses it.
    EXPECT_TRUE(editor.SetParams(2, blink).ok());
    Session& big = Open("Q36");
    EXPECT_EQ(SlotEditor(big).SetParams(2, blink).code(), ErrorCode::NotOffered);
}

TEST_F(SlotEditingTest, AWorkFileThatCannotBeReadIsNeverOverwritten)
{
    Session& session = Open("Q06");
    // A folder where the work file should be: it exists but cannot be read.
    const fs::path path = folder_.WorkFile(5);
    fs::create_directories(path);
    // Selecting id 5 and loading it fails, so the session holds no readable program to merge into.
    ASSERT_TRUE(session.Settings().SetNowSelID(5));
    ASSERT_FALSE(session.LoadCurrentProgram().ok());
    SlotEditor editor(session);
    const auto result = editor.SetPictures(0, std::vector<std::string>{"/p/a.bmp"});
    // The edit reports FileWrite rather than replacing the directory with a new file, and the
    // session's view of slot 0 stays empty.
    EXPECT_EQ(result.code(), ErrorCode::FileWrite);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(session.SlotContent(0), "");
}

TEST_F(SlotEditingTest, ChangesKeepWhatAnotherSessionStoredMeanwhile)
{
    Session& session = Open("Q36");
    SlotEditor editor(session);
    ASSERT_TRUE(editor.SetPictures(0, std::vector<std::string>{"/p/a.bmp"}).ok());
    ASSERT_TRUE(editor.SetPictures(1, std::vector<std::string>{"/p/b.bmp"}).ok());
    {
        // A second session on the same folder changes the speeds of both slots and is closed
        // before this session writes again.
        const auto other = OpenAnother();
        SlotParams change;
        change.speed = 6;
        ASSERT_TRUE(SlotEditor(*other).SetParams(1, change).ok());
        change.speed = 5;
        ASSERT_TRUE(SlotEditor(*other).SetParams(0, change).ok());
    }
    // This session's table still holds the old speeds. An editor's OK with
    // the offset the user chose while it was open:
    SlotParams typed;
    typed.offset = 3;
    // TakeAlong holds parameters to be written together with this editor's next content change.
    editor.TakeAlong(typed);
    ASSERT_TRUE(editor.SetPictures(0, std::vector<std::string>{"/p/c.bmp"}).ok());
    // A row control of the same slot:
    SlotParams marquee;
    marquee.marquee = true;
    ASSERT_TRUE(SlotEditor(session).SetParams(0, marquee).ok());
    // Each write starts from the file's current state, so the disk ends with the other session's
    // speeds plus this session's offset, marquee and new picture, while slot 1 keeps its picture.
    SignProgram disk;
    ASSERT_TRUE(disk.LoadProgram(folder_.WorkFile(session.CurrentId())));
    EXPECT_EQ(disk.Params().at(SlotField::speed, 1), 6);
    EXPECT_EQ(disk.Params().at(SlotField::speed, 0), 5);
    EXPECT_EQ(disk.Params().at(SlotField::offset, 0), 3);
    EXPECT_EQ(disk.Params().at(SlotField::marquee, 0), 1);
    EXPECT_EQ(disk.GetContent(0), "/p/c.bmp;");
    EXPECT_EQ(disk.GetContent(1), "/p/b.bmp;");
}

TEST_F(SlotEditingTest, ClosingOrLeavingAnIdWritesNothing)
{
    Session& session = Open("Q36");
    ASSERT_TRUE(SlotEditor(session).SetPictures(0, std::vector<std::string>{"/p/a.bmp"}).ok());
    {
        const auto other = OpenAnother();
        SlotParams change;
        change.speed = 4;
        ASSERT_TRUE(SlotEditor(*other).SetParams(0, change).ok());
    }
    const fs::path path = folder_.WorkFile(session.CurrentId());
    // The work file's bytes after the other session's change, compared after each command below.
    const Bytes before = testing::ReadBytes(path);
    ProgramCommands commands(session);
    // SaveParams with no edits from this session leaves the bytes unchanged, yet afterwards the
    // table holds the file's speed 4 for slot 0.
    ASSERT_TRUE(commands.SaveParams().ok());
    EXPECT_EQ(testing::ReadBytes(path), before);
    // The table now shows the file.
    EXPECT_EQ(session.Program().Params().at(SlotField::speed, 0), 4);
    // Switching to id 7 writes nothing back to the id being left.
    ASSERT_TRUE(commands.SelectId(7).ok());
    EXPECT_EQ(testing::ReadBytes(path), before);
}

TEST_F(SlotEditingTest, ReloadTellsWhetherTheFileChanged)
{
    Session& session = Open("Q36");
    ProgramCommands commands(session);
    // Reload reports whether the file differed from what the session held: false right after
    // opening, true after another session stored pictures in slot 2.
    auto changed = commands.Reload();
    ASSERT_TRUE(changed.ok());
    EXPECT_FALSE(*changed);
    {
        const auto other = OpenAnother();
        ASSERT_TRUE(SlotEditor(*other).SetPictures(2, std::vector<std::string>{"/p/a.bmp"}).ok());
    }
    changed = commands.Reload();
    ASSERT_TRUE(changed.ok());
    EXPECT_TRUE(*changed);
    EXPECT_EQ(session.Program().Params().at(SlotField::kind, 2), kKindImage);
}

TEST_F(SlotEditingTest, SymbolsFollowTheModelsSymbolRows)
{
    // Symbol numbers are written as three digits in a [GIF_ tag. Q18 offers only row A, where 3 is
    // valid and 40 is not; Q03 offers only row B, where 97 is valid; 98 is BadInput even on Q01,
    // which offers both rows.
    EXPECT_EQ(SlotEditor(Open("Q18")).SymbolFor(3).value(), "[GIF_003]");
    EXPECT_EQ(SlotEditor(Open("Q18")).SymbolFor(40).code(), ErrorCode::NotOffered);
    EXPECT_EQ(SlotEditor(Open("Q03")).SymbolFor(3).code(), ErrorCode::NotOffered);
    EXPECT_EQ(SlotEditor(Open("Q03")).SymbolFor(97).value(), "[GIF_097]");
    EXPECT_EQ(SlotEditor(Open("Q01")).SymbolFor(98).code(), ErrorCode::BadInput);
}

// The rules editors apply as the user types agree with what the results
// take: nothing input keeps is refused at OK, nothing it drops would pass.
TEST_F(SlotEditingTest, InputRulesAgreeWithTheResults)
{
    Session& seven = Open("Q01");
    SlotEditor glyphText(seven);
    // Each ASCII code sits between two letters so trimming of leading and trailing blanks cannot
    // hide whether the character itself is accepted.
    for (int c = 0; c < 128; ++c) {
        if (c == '\r' || c == '\n') continue;  // line ends are dropped, not text
        const std::string text = "A" + std::string(1, static_cast<char>(c)) + "B";
        EXPECT_EQ(IsGlyphTextCharacter(static_cast<char32_t>(c)), glyphText.SetGlyphText(0, text).ok()) << c;
    }
    EXPECT_FALSE(IsGlyphTextCharacter(U'\u00E9'));
    // From 240 counted characters up to kTextLimit, SymbolFits must predict whether a [GIF_032]
    // tag can still follow that much text.
    for (std::size_t counted = 240; counted <= kTextLimit; ++counted)
        EXPECT_EQ(SymbolFits(counted), glyphText.SetGlyphText(0, std::string(counted, 'x') + "[GIF_032]").ok())
            << counted;

    Session& bitmap = Open("Q08");
    SlotEditor glyphCodes(bitmap);
    const std::uint32_t codes[] = {65,
                                   MakeGlyphCode(193, 2, 6),
                                   MakeGlyphCode(194, 0, 0),
                                   49385,  // "é" in font 6
                                   MakeGlyphCode(65, 3, 0),
                                   MakeGlyphCode(65, 0, 7)};
    // Each code is stored alone, so the editor's verdict on it can be compared one by one with
    // IsBitmapFontCode, which refuses 49385.
    for (const std::uint32_t code : codes) {
        const std::vector<std::uint32_t> one{code};
        EXPECT_EQ(IsBitmapFontCode(code), glyphCodes.SetGlyphCodes(0, one).ok()) << code;
    }
    EXPECT_FALSE(IsBitmapFontCode(49385));
}

TEST_F(SlotEditingTest, DateItemStringIsWhatADateItemStores)
{
    for (const char* model : {"Q03", "Q36"}) {
        Session& session = Open(model);
        const ModelRules rules = RulesFor(model);
        // The typed strings cover leading blanks, inner and trailing blanks, a line break and the
        // empty string, on both the glyph and the rich-text model.
        for (const char* typed : {"   AB", "  A B  ", "A\r\nB ", ""}) {
            FormattedText text;
            text.Append(typed, rules.dateFormat);
            const DateFlags flags{true, false, true, false, true, true};
            const auto stored = SlotEditor(session).SetDateItem(2, flags, typed, text);
            ASSERT_TRUE(stored.ok()) << model << " " << typed;
            EXPECT_EQ(DateItemString(rules, flags, typed, text), *stored) << model << " " << typed;
        }
    }
    // DateItemString needs no session: it derives the stored string from the rules alone, here
    // trimming "   AB " to "AB".
    EXPECT_EQ(DateItemString(RulesFor("Q03"), DefaultDateFlags(), "   AB ", FormattedText()),
              "[DATE_000011][ASCII]AB");
}

TEST(EditorMessages, NameWhatTheyAreAbout)
{
    // The messages carry the values they report: the picture's real height and the sign's row
    // count, or the characters that were refused.
    EXPECT_EQ(PictureCroppedText(24, 16), "This picture is 24 pixels high; the sign shows only its top 16 rows.");
    EXPECT_EQ(NoGlyphText("\xC3\xA9\xE2\x82\xAC"),
              "These characters have no glyph in the sign's fonts and were not pasted: \xC3\xA9\xE2\x82\xAC");
}

}  // namespace
}  // namespace lumitag::service::test

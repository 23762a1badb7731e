// The packs as data: each language has one, each holds every key once, and
// the translations keep what the program relies on (placeholders, menu
// accelerators).
#include "l10n/EmbeddedPacks.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/MenuKeys.h"
#include "l10n/PackKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lumitag {
namespace {

// Looks the pack up by the language's packFile and parses it. A pack that is not embedded gives an
// empty LanguagePack, so its absence shows up as failed Find checks in each test rather than
// stopping here.
LanguagePack PackOf(const LanguageInfo& language)
{
    const auto text = FindEmbeddedPack(language.packFile);
    return text ? LanguagePack::Parse(*text) : LanguagePack();
}

// The one exemption from the every-key rule. Both the index and the key must match exactly, so
// only that single pack may lack that single key.
bool Lacks(const LanguageInfo& language, std::string_view key)
{
    // The Traditional Chinese pack has never had the model label.
    return language.index == 2 && key == "IDD102_1112";
}

TEST(PackContentsTest, EachLanguageHasItsOwnPackAndNoPackIsSpare)
{
    // Collects the packFile names and resource numbers; set sizes equal to the language count
    // prove that no two languages share either.
    std::set<std::string_view> expected;
    std::set<int> resources;
    for (const LanguageInfo& language : kLanguages) {
        EXPECT_TRUE(FindEmbeddedPack(language.packFile)) << language.packFile;
        expected.insert(language.packFile);
        resources.insert(language.resource);
    }
    EXPECT_EQ(expected.size(), kLanguages.size());
    EXPECT_EQ(resources.size(), kLanguages.size());

    std::set<std::string_view> built;
    // The names actually embedded must equal the expected set exactly, so an extra embedded pack
    // fails as well as a missing one.
    for (const EmbeddedPack& pack : EmbeddedPacks()) built.insert(pack.name);
    EXPECT_EQ(built, expected);
}

TEST(PackContentsTest, EveryPackParsesCleanlyWithEveryKeyOnce)
{
    // A set as large as the list proves kPackKeys has no duplicates, which the exactly-once checks
    // below rely on.
    const std::set<std::string_view> known(kPackKeys.begin(), kPackKeys.end());
    ASSERT_EQ(known.size(), kPackKeys.size());
    for (const LanguageInfo& language : kLanguages) {
        // SCOPED_TRACE prefixes every failure in this iteration with the pack's file name.
        SCOPED_TRACE(std::string(language.packFile));
        const LanguagePack pack = PackOf(language);
        // Problems lists what parsing flagged; printing it puts the parser's complaints into the
        // failure message.
        EXPECT_TRUE(pack.Problems().empty()) << ::testing::PrintToString(pack.Problems());
        // Besides the string keys, every pack must have Language in the setting section.
        EXPECT_TRUE(pack.Find(kSettingSection, "Language").has_value());

        for (std::string_view key : kPackKeys) {
            // Find takes a section and a key and returns an optional, which is empty when the pack
            // has no such entry.
            const auto value = pack.Find(kStringSection, key);
            if (Lacks(language, key)) {
                // The exempt key must be absent, not merely empty, so adding it to that pack is
                // caught too.
                EXPECT_FALSE(value.has_value()) << key;
            } else {
                // ASSERT ends the test at the first missing key, so value is never dereferenced
                // empty on the next line.
                ASSERT_TRUE(value.has_value()) << key;
                EXPECT_FALSE(value->empty()) << key;
            }
        }
        // Nothing beyond the key list: a misspelt key would go unread.
        for (const LanguagePack::Entry& entry : pack.Entries()) {
            // SameName decides whether an entry belongs to the string section. Entries of other
            // sections, such as the setting section, are not compared with the key list.
            if (SameName(entry.section, kStringSection)) {
                EXPECT_TRUE(known.contains(entry.key)) << entry.key;
            }
        }
    }
}

TEST(PackContentsTest, EveryOtherPackIsTranslated)
{
    // Words such as "OK", "Format" or "Animation" are the same in several
    // languages, but a pack copied from English and left untranslated, or a
    // block of keys overlooked, shows up as many texts equal to English.
    const LanguagePack english = PackOf(LanguageFor(kEnglishLanguage));
    // English is skipped because it is the reference. For every other pack, the keys whose value
    // equals English's are collected, and at most a fifth of the key count may be. With integer
    // division, 203 keys would allow 40.
    for (const LanguageInfo& language : kLanguages) {
        if (language.index == kEnglishLanguage) continue;
        const LanguagePack pack = PackOf(language);
        std::vector<std::string_view> same;
        for (std::string_view key : kPackKeys)
            if (pack.Find(kStringSection, key) == english.Find(kStringSection, key)) same.push_back(key);
        EXPECT_LE(same.size(), kPackKeys.size() / 5)
            << language.packFile << ": " << ::testing::PrintToString(same);
    }
}

// The printf conversions of `text`, in order ("%d", "%s", "%%", "%02X" ...).
std::vector<std::string> Conversions(const std::string& text)
{
    // A match is either %% or a conversion: optional flags, a width, a dot with a precision, any
    // of h, l and L, then one letter. A lone % with no letter after it matches nothing.
    static const std::regex conversion("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?[hlL]*[a-zA-Z])");
    std::vector<std::string> found;
    // sregex_iterator walks the non-overlapping matches from left to right, so the list keeps the
    // order in which printf would consume arguments.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST(PackContentsTest, ConversionFinderSeesWhatPrintfWouldFormat)
{
    // The trailing % has no letter after it, so it is not found. %% is listed as one entry even
    // though printf consumes no argument for it.
    EXPECT_EQ(Conversions("%d of %s, 100%% and %02X or %-5.2f%"),
              (std::vector<std::string>{"%d", "%s", "%%", "%02X", "%-5.2f"}));
}

TEST(PackContentsTest, TranslationsKeepTheEnglishPlaceholdersInOrder)
{
    const LanguagePack english = PackOf(LanguageFor(kEnglishLanguage));
    // The loop includes English, which always equals itself, so only the other packs can fail
    // here.
    for (const LanguageInfo& language : kLanguages) {
        const LanguagePack pack = PackOf(language);
        for (std::string_view key : kPackKeys) {
            const auto value = pack.Find(kStringSection, key);
            if (!value) continue;  // a missing key is the test above's concern
            // Printf arguments are matched by position, so a translation that swapped %d and %s
            // would read its arguments as the wrong types. Each pack's list must therefore equal
            // English's exactly.
            EXPECT_EQ(Conversions(std::string(*value)),
                      Conversions(std::string(*english.Find(kStringSection, key))))
                << language.packFile << " " << key;
        }
    }
}

// The numbered placeholders of `text` ("%1", "%2"), sorted: a language may
// put them in its own order but must keep each one.
std::vector<std::string> NumberedPlaceholders(const std::string& text)
{
    // Only a single digit 1 to 9 is taken, so %10 would read as %1 followed by 0.
    static const std::regex numbered("%[1-9]");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), numbered); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Sorting makes the comparison ignore order. A translation may move %2 before %1 but may not
    // drop, add or repeat one.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PackContentsTest, TranslationsKeepEveryNumberedPlaceholder)
{
    // The % in 100% is skipped because a space, not a digit, follows it.
    EXPECT_EQ(NumberedPlaceholders("%2 in %1, 100% of %3"), (std::vector<std::string>{"%1", "%2", "%3"}));
    const LanguagePack english = PackOf(LanguageFor(kEnglishLanguage));
    for (const LanguageInfo& language : kLanguages) {
        const LanguagePack pack = PackOf(language);
        for (std::string_view key : kPackKeys) {
            const auto value = pack.Find(kStringSection, key);
            if (!value) continue;
            EXPECT_EQ(NumberedPlaceholders(std::string(*value)),
                      NumberedPlaceholders(std::string(*english.Find(kStringSection, key))))
                << language.packFile << " " << key;
        }
    }
}

// The menus of the menu bar as they drop down, each a list of label keys.
const std::vector<std::vector<std::string_view>> kMenus = {
    {"IDS_MENU_FILE", "IDS_MENU_SET", "IDS_MENU_TOOL", "IDS_MENU_LANG", "IDS_MENU_HELP"},
    {"IDS_FILE_NEW", "IDS_FILE_OPEN", "IDS_FILE_SAVE", "IDS_FILE_SAVEAS", "IDS_FILE_RECENT", "IDS_FILE_EXIT"},
    {"IDS_SET_MODIFYID"},
    {"IDS_TOOL_CHECKTIME", "IDS_TOOL_SEND", "IDS_TOOL_GROUPSEND"},
    {"IDS_HELP_GUIDE", "IDS_HELP_ABOUT"},
    {"IDS_TOOL_CHECKTIME", "IDS_TOOL_SEND", "IDS_TOOL_GROUPSEND", "IDS_TOOL_STATION"},
    {"IDS_HELP_ABOUT"},
};

// The accelerator of a menu label: the UTF-8 character after its single '&'.
std::string Accelerator(std::string_view label)
{
    // Returns empty when there is no &, when & is the last character, or when a second & follows.
    // A label with zero or several markers therefore fails the non-empty check of the menu test.
    const auto amp = label.find('&');
    if (amp == std::string_view::npos || amp + 1 >= label.size()
        || label.find('&', amp + 1) != std::string_view::npos)
        return {};
    std::size_t length = 1;
    // UTF-8 continuation bytes have 10 as their top two bits, so the loop stretches the key over a
    // whole multibyte character. For &Ф, whose bytes are D0 A4, the length becomes 2.
    while (amp + 1 + length < label.size()
           && (static_cast<unsigned char>(label[amp + 1 + length]) & 0xC0) == 0x80)
        ++length;
    std::string key(label.substr(amp + 1, length));
    // Only single-byte keys are lower-cased, so &F and &f collide, while non-ASCII letters are
    // compared byte for byte as written.
    if (length == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return key;
}

TEST(PackContentsTest, MenuLabelsHaveOneAcceleratorUniqueWithinTheirMenu)
{
    for (const LanguageInfo& language : kLanguages) {
        const LanguagePack pack = PackOf(language);
        for (const auto& menu : kMenus) {
            // taken is reset for each menu, so two menus may use the same accelerator; only items
            // that drop down together must differ.
            std::map<std::string, std::string_view> taken;
            for (std::string_view key : menu) {
                // This overload takes the pack explicitly, so the test needs no ApplyLanguage call
                // per language.
                const std::string label = GetLangString(pack, key);
                const std::string accelerator = Accelerator(label);
                EXPECT_FALSE(accelerator.empty()) << language.packFile << " " << key << " " << label;
                // emplace leaves the map unchanged when the accelerator is already taken, and
                // it->second then names the earlier key for the message. Empty accelerators are
                // excused here because the check above has already failed for them.
                const auto [it, fresh] = taken.emplace(accelerator, key);
                EXPECT_TRUE(fresh || accelerator.empty())
                    << language.packFile << ": " << key << " and " << it->second
                    << " share &" << accelerator;
            }
        }
    }
}

TEST(PackContentsTest, EveryKeyTheMenusUseIsAPackKey)
{
    const std::set<std::string_view> known(kPackKeys.begin(), kPackKeys.end());
    // Gathers the keys of the top menu, the menu items, every row menu and kMenus. kMenus keys get
    // id 0, since only the key is compared.
    std::vector<MenuKey> used(kTopMenuKeys.begin(), kTopMenuKeys.end());
    used.insert(used.end(), kMenuItemKeys.begin(), kMenuItemKeys.end());
    for (const RowMenuKeys& menu : kRowMenuKeys) used.insert(used.end(), menu.items.begin(), menu.items.end());
    for (const auto& menu : kMenus)
        for (std::string_view key : menu) used.push_back({0, key});
    // GetLangString answers Not found for a key its pack lacks, as the Traditional Chinese test
    // shows, so each key used here must be in the list.
    for (const MenuKey& key : used) EXPECT_TRUE(known.contains(key.key)) << key.key;
}

// The English pack word for word; its texts are fixed and other windows
// and their tests expect them.
TEST(PackContentsTest, EnglishPackHoldsTheProgramsOwnTexts)
{
    // Duplicate keys in this initializer list would collapse in the map and shrink it, failing the
    // size check below.
    const std::map<std::string_view, std::string_view> english = {
        {"IDS_MENU_FILE", "File(&F)"}, {"IDS_FILE_NEW", "New(&N)"}, {"IDS_FILE_OPEN", "Open(&O)"},
        {"IDS_FILE_SAVE", "Save(&S)"}, {"IDS_FILE_SAVEAS", "Save As(&A)"},
        {"IDS_FILE_EXIT", "Exit(&E)"}, {"IDS_MENU_SET", "Setting(&S)"},
        {"IDS_SET_MODIFYID", "ID Modify(&I)"}, {"IDS_MENU_TOOL", "Tools(&T)"},
        {"IDS_TOOL_CHECKTIME", "Synchronize Time(&V)"}, {"IDS_TOOL_SEND", "Send(&T)"},
        {"IDS_TOOL_GROUPSEND", "Group Send(&G)"}, {"IDS_MENU_LANG", "Language(&L)"},
        {"IDS_MENU_HELP", "Help(&H)"}, {"IDS_HELP_ABOUT", "About(&A)"},
        {"IDS_EDIT_MENU_ITEM1", "Empty"}, {"IDS_EDIT_MENU_ITEM2", "Text"},
        {"IDS_EDIT_MENU_ITEM3", "Image"}, {"IDS_EDIT_MENU_ITEM4", "Date"},
        {"IDS_DZ_MENU_ITEM1", "Left"}, {"IDS_DZ_MENU_ITEM2", "Right"}, {"IDS_DZ_MENU_ITEM3", "Up"},
        {"IDS_DZ_MENU_ITEM4", "Down"}, {"IDS_DZ_MENU_ITEM5", "Fix"},
        {"IDS_DZ_MENU_ITEM6", "Animation"}, {"IDS_DZ_MENU_ITEM7", "Snow"},
        {"IDS_DZ_MENU_ITEM8", "Middle"}, {"IDS_DZ_MENU_ITEM9", "Blink"},
        {"IDD102_1050", "Preview"}, {"IDD102_1079", "Edit"}, {"IDD102_1080", "Effect"},
        {"IDD102_1081", "Speed"}, {"IDD102_1082", "Time"}, {"IDD102_1083", "Marquee"},
        {"IDD102_1084", "Vertical"}, {"IDD102_1085", "Blink"}, {"IDD102_1093", "Send"},
        {"IDD102_1054", "Add"}, {"IDD102_1094", "Modify"}, {"IDD102_1095", "Del"},
        {"IDD102_1098", "Check time"}, {"IDD102_1096", "Send"}, {"IDD102_1065", "Bmp editor"},
        {"IDD102_1100", "Scan"}, {"IDD102_1112", "Model"},
        {"IDD140_Title", "Text Editor"}, {"IDD140_1050", "Preview"}, {"IDD140_1051", "Edit"},
        {"IDD140_1060", "Bold"}, {"IDD140_1061", "Italic"}, {"IDD140_1062", "Underline"},
        {"IDD140_1", "OK"}, {"IDD140_2", "Cancel"},
        {"IDD163_Title", "ID Editor"}, {"IDD163_1", "OK"}, {"IDD163_2", "Cancel"},
        {"IDD163_1079", "Name"}, {"IDD163_20030", "Auto Add"},
        {"IDD164_Title", "Image Editor"}, {"IDD164_1050", "Preview"}, {"IDD164_1051", "Edit"},
        {"IDD164_1054", "Add"}, {"IDD164_1066", "Del"}, {"IDD164_1067", "Up"},
        {"IDD164_1068", "Down"}, {"IDD164_1069", "Preview"}, {"IDD164_1", "OK"},
        {"IDD164_2", "Cancel"},
        {"IDD165_Title", "Date Editor"}, {"IDD165_1050", "Preview"}, {"IDD165_1051", "Edit"},
        {"IDD165_1060", "Bold"}, {"IDD165_1061", "Italic"}, {"IDD165_1062", "Underline"},
        {"IDD165_1093", "Format"}, {"IDD165_20030", "Y"}, {"IDD165_20031", "M"},
        {"IDD165_20032", "D"}, {"IDD165_20033", "W"}, {"IDD165_20034", "T"},
        {"IDD165_20035", "S"}, {"IDD165_1", "OK"}, {"IDD165_2", "Cancel"},
        {"IDD201_title", "ID modify "}, {"IDD201_1065", "Read"}, {"IDD201_1066", "Set"},
        {"IDD201_1050", "Old ID"}, {"IDD201_1080", "New ID"},
        {"IDD142_2", "Cancel"},
        {"IDD240_title", "Text Editor"}, {"IDD240_1050", "Preview"}, {"IDD240_1051", "Edit"},
        {"IDD240_1", "OK"}, {"IDD240_2", "Cancel"},
        {"IDD310_1108", "Power"}, {"IDD310_1109", "Send"}, {"IDD310_1065", "Power ON"},
        {"IDD310_1068", "Power OFF"}, {"IDD310_1069", "Send All"},
        {"IDD310_1070", "Send Selected"}, {"IDD310_1105", "All"}, {"IDD310_1106", "No All"},
        {"IDD310_1107", "Reverse"},
        {"MSG_ANOTHER_JOB", "another job is running on this program folder"},
        {"MSG_NO_SIGN_FOUND", "no sign found (USB 1668:5886); is it plugged in?"},
        {"MSG_SIGN_PERMISSION_DENIED", "the sign cannot be opened: permission denied"},
        {"MSG_SIGN_CANNOT_OPEN", "the sign cannot be opened: %s"},
        {"MSG_SIGN_CONNECTED", "connected: %s"},
        {"MSG_PICTURE_CROPPED", "This picture is %d pixels high; the sign shows only its top %d rows."},
        {"MSG_NO_GLYPH", "These characters have no glyph in the sign's fonts and were not pasted: %s"},
        {"IDD140_1098", "Arabic"},
        {"IDD165_1098", "Arabic"},
        {"IDD140_1080", "Y"},
        {"IDD165_1080", "Y"},
        {"IDD163_1080", "New ID"},
        {"IDD310_title", "Group Send"},
        {"IDD314_title", "Please wait..."},
        {"IDD314_1130", "Preparing..."},
        {"IDD100_title", "About Lumitag"},
        {"MSG_VIEW_MENU", "View(&V)"},
        {"MSG_VIEW_TOOLBAR", "View"},
        {"MSG_PLAY_PREVIEWS", "Play previews(&P)"},
        {"MSG_PLAY_PREVIEWS_TIP", "Play every row's effect in its preview, as the sign will"},
        {"MSG_WRITE_TO_FILE", "Write to file"},
        {"MSG_BYTES_WRITTEN", "%1 bytes written to %2"},
        {"MSG_LED_FILES", "LED Files (*.led)"},
        {"MSG_PICTURE_FILES", "Picture files (*.bmp *.png *.jpg *.jpeg *.gif)"},
        {"MSG_ABOUT_VERSION", "Version %1"},
        {"MSG_ABOUT_BUILT", "Built %1"},
        {"MSG_EDIT_CUT", "Cut"},
        {"MSG_EDIT_COPY", "Copy"},
        {"MSG_EDIT_PASTE", "Paste"},
        {"MSG_EDIT_CLEAR", "Clear"},
        {"MSG_SLOT", "slot %1"},
        {"MSG_PICTURE_NOT_LOADED", "%1: picture %2 cannot be loaded"},
        {"MSG_PICTURE_NOT_RASTER", "%1: picture %2 is not a BMP, PNG, JPEG or GIF picture (image slots take no vector drawings)"},
        {"MSG_SEND_ANYWAY", "%1; send anyway?"},
        {"MSG_NOT_SENT", "not sent: %1"},
        {"MSG_NO_DATA_FOLDER", "no Data folder in %1: glyph text and animation symbols are drawn blank"},
        {"MSG_CANNOT_WRITE", "cannot write %1"},
        {"MSG_CANNOT_WRITE_WORK_FILE", "cannot write the work file %1"},
        {"MSG_NOT_A_PROJECT", "not a Lumitag project (no [INFO] section): %1"},
        {"MSG_JOB_STOPPED", "the job was stopped"},
        {"MSG_IMG_OPEN_FILTER", "Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.webp *.ppm *.pgm *.pbm *.xpm *.ico);;All files (*)"},
        {"MSG_IMG_SAVE_FILTER", "BMP for image slots (*.bmp);;PNG (*.png)"},
        {"MSG_IMG_PENCIL", "Pencil"},
        {"MSG_IMG_ERASER", "Eraser"},
        {"MSG_IMG_LINE", "Line"},
        {"MSG_IMG_RECTANGLE", "Rectangle"},
        {"MSG_IMG_FILL", "Fill"},
        {"MSG_IMG_SELECT_AND_MOVE", "Select and move"},
        {"MSG_IMG_TEXT", "Text"},
        {"MSG_IMG_RED", "Red"},
        {"MSG_IMG_GREEN", "Green"},
        {"MSG_IMG_YELLOW", "Yellow"},
        {"MSG_IMG_BLACK_UNLIT", "Black (unlit)"},
        {"MSG_IMG_CANNOT_OPEN_MISSING", "Cannot open \"%1\": there is no such file."},
        {"MSG_IMG_CANNOT_OPEN_NOT_A_FILE", "Cannot open \"%1\": it is not an ordinary file."},
        {"MSG_IMG_CANNOT_OPEN_UNSUPPORTED", "Cannot open \"%1\": it is not a picture in a format this program reads (BMP, PNG, JPEG or GIF)."},
        {"MSG_IMG_CANNOT_OPEN_TOO_LARGE", "Cannot open \"%1\": the picture is too large (at most %2 pixels a side and %3 MB of pixels)."},
        {"MSG_IMG_CANNOT_OPEN_DAMAGED", "Cannot open \"%1\": the file is damaged or incomplete."},
        {"MSG_IMG_FILE_MENU", "&File"},
        {"MSG_IMG_EDIT_MENU", "&Edit"},
        {"MSG_IMG_VIEW_MENU", "&View"},
        {"MSG_IMG_TOOLS_MENU", "&Tools"},
        {"MSG_IMG_NEW_ITEM", "&New..."},
        {"MSG_IMG_OPEN_OR_IMPORT_ITEM", "&Open or import..."},
        {"MSG_IMG_SAVE_MENU", "&Save"},
        {"MSG_IMG_SAVE_AS_ITEM", "Save &as..."},
        {"MSG_IMG_QUIT_MENU", "&Quit"},
        {"MSG_IMG_UNDO_MENU", "&Undo %1"},
        {"MSG_IMG_REDO_MENU", "&Redo %1"},
        {"MSG_IMG_RESIZE_CANVAS_ITEM", "&Resize canvas..."},
        {"MSG_IMG_ZOOM_IN_MENU", "Zoom &in"},
        {"MSG_IMG_ZOOM_OUT_MENU", "Zoom &out"},
        {"MSG_IMG_FILE", "File"},
        {"MSG_IMG_TOOLS", "Tools"},
        {"MSG_IMG_HELLO", "Hello"},
        {"MSG_IMG_TEXT_TO_STAMP", "Text to stamp"},
        {"MSG_IMG_BOLD", "Bold"},
        {"MSG_IMG_TEXT_LABEL", "Text:"},
        {"MSG_IMG_UNTITLED", "Untitled"},
        {"MSG_IMG_RESIZE_CANVAS", "Resize canvas"},
        {"MSG_IMG_CANNOT_SAVE", "Cannot save \"%1\": the file cannot be written."},
        {"MSG_IMG_SAVE_CHANGES", "Save the changes to %1?"},
        {"MSG_IMG_NEW_PICTURE", "New picture"},
        {"MSG_IMG_OPEN_OR_IMPORT_A_PICTURE", "Open or import a picture"},
        {"MSG_IMG_SAVE_PICTURE", "Save picture"},
        {"MSG_IMG_WIDTH_COLUMNS_LABEL", "Width (columns):"},
        {"MSG_IMG_ROWS_LABEL", "Rows:"},
        {"MSG_IMG_SIZE_IN_LEDS", "%1 x %2 LEDs"},
        {"MSG_IMG_STATUS", "%1 x %2 LEDs, %3 · zoom %4"},
        {"MSG_IMG_ONE_COLOUR_WORDS", "one colour"},
        {"MSG_IMG_RED_GREEN_AND_YELLOW_WORDS", "red, green and yellow"},
        {"MSG_IMG_THE_NEW_PICTURE_WORDS", "the new picture"},
        {"MSG_IMG_DELETE", "Delete"},
        {"MSG_IMG_MOVE", "Move"},
        {"MSG_IMG_IMPORT", "Import"},
        {"MSG_IMG_IMPORT_PICTURE", "Import picture"},
        {"MSG_IMG_ONE_COLOUR_LIT_OR_UNLIT", "One colour (lit or unlit)"},
        {"MSG_IMG_RED_GREEN_AND_YELLOW", "Red, green and yellow"},
        {"MSG_IMG_THRESHOLD", "Threshold"},
        {"MSG_IMG_DITHERED_ORDERED", "Dithered (ordered)"},
        {"MSG_IMG_COLOURS_LABEL", "Colours:"},
        {"MSG_IMG_REDUCTION_LABEL", "Reduction:"},
        {"MSG_IMG_THRESHOLD_LABEL", "Threshold:"},
        {"MSG_IMG_BEFORE", "Before"},
        {"MSG_IMG_ON_THE_SIGN", "On the sign"},
        {"MSG_IMG_PIXELS_SUFFIX", " px"},
        {"IDD314_1", "OK"},
        {"MSG_A11Y_ROW", "Row %1: %2"},
        {"MSG_IMG_A11Y_PICTURE", "Picture"},
        {"MSG_IMG_A11Y_FONT", "Font"},
        {"MSG_IMG_A11Y_TEXT_SIZE", "Text size"},
        {"IDS_FILE_RECENT", "Recent Projects(&R)"}, {"IDS_HELP_GUIDE", "User Guide(&U)"},
        {"IDS_TOOL_STATION", "Programming Station(&P)"},
        {"STATION_TITLE", "Programming station"},
        {"STATION_OPEN_LIST", "Open list…"},
        {"STATION_LIST_FILTER", "Lists (*.csv *.txt)"},
        {"STATION_NO_LIST", "Open a list of badges: a CSV or text file, one badge per line."},
        {"STATION_BAD_LINES", "The list has bad lines; nothing is sent:"},
        {"STATION_PLUG_NEXT", "Plug in the next badge: %s"},
        {"STATION_SENDING", "Programming: %s"},
        {"STATION_ALL_DONE", "Every badge is programmed"},
        {"STATION_COUNTS", "Done: %d   Failed: %d   Left: %d"},
        {"STATION_COLUMN_BADGE", "Badge"},
        {"STATION_COLUMN_STATE", "State"},
        {"STATION_COLUMN_TIME", "Time"},
        {"STATION_STATE_PENDING", "Pending"},
        {"STATION_STATE_SENDING", "Sending"},
        {"STATION_STATE_DONE", "Done"},
        {"STATION_STATE_FAILED", "Failed"},
        {"STATION_STATE_SKIPPED", "Skipped"},
        {"STATION_SEND_ATTACHED", "Send to the attached sign"},
        {"STATION_SKIP", "Skip"},
        {"STATION_RETRY", "Retry"},
        {"STATION_EXPORT_LOG", "Export log"},
        {"STATION_LINE_COLUMNS", "line %d: %d columns where %d are expected"},
        {"STATION_LINE_TOO_LONG", "line %d: column %d is over the limit of 255 characters"},
        {"STATION_LINE_CANNOT_SHOW", "line %d: column %d holds \"%s\", which this model cannot show"},
        {"STATION_LINE_CONTROL", "line %d: column %d holds a control character"},
        {"STATION_LINE_NOT_UTF8", "line %d: column %d is not UTF-8 text"},
        {"STATION_LINE_QUOTE", "line %d: a quoted cell is not closed"},
        {"STATION_LINE_ROW_TWICE", "line %d: row %d is named twice"},
        {"STATION_LINE_NO_ROW", "line %d: this model has no row %d"},
        {"STATION_LINE_TOO_MANY", "line %d: over 10000 badges in one list"},
        {"STATION_LIST_EMPTY", "the list holds no badge"},
        {"STATION_LIST_FILE", "List: %s"},
        {"MSG_CANNOT_READ_FILE", "cannot read %1 %2: it %3"},
        {"MSG_FILE_SET_ASIDE_CAUSE", "%1 could not be read: it %2."},
        {"MSG_FILE_SET_ASIDE_KEPT", "It was kept as %1 and a new %2 was written in its place."},
        {"MSG_FILE_OPEN_FAILED", "cannot be opened"},
        {"MSG_FILE_NOT_REGULAR", "is not a regular file"},
        {"MSG_FILE_TOO_LARGE", "is too large (over 16 MiB)"},
        {"MSG_FILE_READ_FAILED", "cannot be read"},
        {"MSG_FILE_WRITE_FAILED", "cannot be written"},
        {"MSG_FILE_FLUSH_FAILED", "cannot be flushed to disk"},
        {"MSG_FILE_REPLACE_FAILED", "cannot be replaced"},
        {"MSG_FILE_NOT_OURS", "holds no [section] line: it is not a file of this program"},
        {"MSG_THE_WORK_FILE", "the work file"},
        {"MSG_THE_WORK_FILE_OF_ID", "the work file of ID %1"},
        {"MSG_THE_ID_LIST", "the ID list"},
        {"MSG_CANNOT_READ_WORK_FILE", "cannot read the work file %1"},
        {"MSG_CANNOT_COPY_FILE", "cannot copy %1 to %2"},
        {"MSG_CANNOT_READ_PROJECT", "cannot read project file %1: %2"},
        {"MSG_PROJECT_NOT_FOUND", "project file not found: %1"},
        {"MSG_CANNOT_READ_PROJECT_FILE", "cannot read project file %1"},
        {"MSG_CANNOT_OPEN_PROGRAM_FOLDER", "cannot open the program folder %1: %2"},
        {"MSG_PICTURE_PATH_SEMICOLON", "a picture path may not contain \";\": %1"},
    };
    // The parse test limits the English string section to kPackKeys, and each key here must be
    // found in that pack. Together with a size equal to kPackKeys, this means the list covers
    // every key exactly once.
    ASSERT_EQ(english.size(), kPackKeys.size());
    const LanguagePack pack = PackOf(LanguageFor(kEnglishLanguage));
    for (const auto& [key, text] : english) {
        const auto value = pack.Find(kStringSection, key);
        ASSERT_TRUE(value.has_value()) << key;
        // Values are compared byte for byte, so the trailing space of IDD201_title and the
        // ellipsis character in STATION_OPEN_LIST must be kept as written.
        EXPECT_EQ(*value, text) << key;
    }
}

}  // namespace
}  // namespace lumitag

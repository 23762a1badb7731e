/*
 * Derives each model's editing rules and stores what the slot editors produce into the current
 * sign program. RulesFor builds the rules from ApplyModel's settings and the catalogue row: rows,
 * slot count, menus, editor kind and character formats. Each SlotEditor call rebuilds these rules
 * from the session's model and checks that the slot is shown and the input suits that model's
 * editor. It then goes through StoreEditorResult or SetParams, both of which re-read the slot's
 * parameters from the file before changing them. WriteSlotChange saves the content and parameters
 * together. Tables of colours and bitmap fonts, and text helpers for trimming, counting and
 * messages, serve both the editors and these checks.
 */
#include "service/SlotEditing.h"

#include <algorithm>

#include "l10n/Language.h"
#include "l10n/PackKeys.h"
#include "l10n/PackText.h"
#include "model/AsciiText.h"
#include "model/SignProgram.h"
#include "render/LayoutFlag.h"
#include "render/content/ContentString.h"
#include "render/content/ContentWriter.h"
#include "render/content/RtfWriter.h"
#include "service/FileMessages.h"
#include "service/Session.h"

namespace lumitag::service {
namespace {

// The table order is part of its meaning: FindEditorColour accepts an index into this table, and
// EditorColourIndex maps a code back to that index. Reordering the rows changes what a stored or
// typed index means.
constexpr EditorColour kColours[] = {
    {"red", 0x000000FF, 155},
    {"green", 0x0000FF00, 156},
    {"yellow", 0x0000FFFF, 154},
    {"green-yellow-red", 0x00FF00FF, 157},
    {"red-green-yellow", 0x00FFFF00, 158},
    {"green-red-yellow", 0x00FF9600, 159},
    {"yellow-red-green", 0x00FF0096, 160},
    {"red-yellow-green", 0x000096FF, 161},
    {"yellow-green-red", 0x0000E9A0, 162},
};

// A font's position is its number. IsBitmapFontCode checks a code's font field against this
// table's size.
constexpr std::string_view kFonts[] = {"7x6", "7x9", "7x11", "7x17", "Small", "5x6", "5x11"};
// Only the first kPickerFonts entries have a picker, so picker fonts must stay at the front of
// kFonts.
constexpr int kPickerFonts = 4;

// Slots are 0-based in code and 1-based in messages: slot 0 is "slot 1".
std::string SlotName(int slot) { return "slot " + std::to_string(slot + 1); }

std::string ModelText(const ModelRules& rules) { return rules.model.empty() ? std::string("(none)") : rules.model; }

Error NotOffered(std::string message) { return MakeError(ErrorCode::NotOffered, std::move(message)); }
Error BadInput(std::string message) { return MakeError(ErrorCode::BadInput, std::move(message)); }

// Accepts codes 32..126 plus CR and LF. The unsigned char loop makes every byte of a UTF-8
// sequence 128 or more, so such text is refused.
Status CheckPrintableAscii(std::string_view text)
{
    for (const unsigned char c : text)
        if (!IsGlyphTextCharacter(c) && c != '\n' && c != '\r')
            return BadInput("7-row models take printable ASCII text only");
    return {};
}

// A pack text with its "%d"/"%s" markers filled in order; the English text
// when the pack lacks the key.
std::string PackText(std::string_view key, std::string_view english, const std::vector<std::string>& values)
{
    const auto pack = CurrentPack();
    const auto found = pack ? pack->Find(kStringSection, key) : std::nullopt;
    const std::string pattern = found && !found->empty() ? std::string(*found) : std::string(english);
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() &&
                            (pattern[i + 1] == 'd' || pattern[i + 1] == 's');
        if (marker && next < values.size()) {
            text += values[next++];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// The characters an editor counts against its limit: line ends are free.
std::size_t CountedCharacters(const FormattedText& text)
{
    std::string plain;
    for (const char c : text.PlainText())
        if (c != '\r' && c != '\n') plain.push_back(c);
    return CharacterCount(plain);
}

Status CheckLimit(std::size_t count)
{
    if (count > kTextLimit) return BadInput("the text is over the limit of 255 characters");
    return {};
}

}  // namespace

std::span<const EditorColour> EditorColours() { return kColours; }

// Names are matched first, ignoring ASCII case. A number is then taken as a table index 0..8.
// Example: "2" and "YELLOW" both give yellow's code.
std::optional<std::uint32_t> FindEditorColour(std::string_view nameOrIndex)
{
    for (const auto& colour : kColours)
        if (EqualIgnoringAsciiCase(colour.name, nameOrIndex)) return colour.code;
    if (const auto index = ParseWholeNumber(nameOrIndex, 0, static_cast<int>(std::size(kColours)) - 1))
        return kColours[*index].code;
    return std::nullopt;
}

std::optional<int> EditorColourIndex(std::uint32_t code)
{
    for (std::size_t i = 0; i < std::size(kColours); ++i)
        if (kColours[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

std::span<const std::string_view> BitmapFonts() { return kFonts; }

bool BitmapFontHasPicker(int font) { return font >= 0 && font < kPickerFonts; }

DateFlags DefaultDateFlags()
{
    DateFlags flags{};
    // kDefaultDateFlags is read as a string of '0'/'1' characters: each '1' sets the flag at the
    // same position.
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = kDefaultDateFlags[i] == '1';
    return flags;
}

// A model outside the catalogue leaves `row` null; ApplyModel still fills the settings. The editor
// kind is chosen in order: a bitmap-font model gets BitmapFont, else a 7-row model gets GlyphText,
// else RichText.
ModelRules RulesFor(std::string_view model)
{
    ModelRules rules;
    rules.model = std::string(model);
    rules.row = FindModel(model);
    // A name outside the catalogue keeps the link's initial values, as the
    // send worker does.
    ModelSettings settings;
    ApplyModel(settings, model);
    rules.rows = settings.rows;
    rules.slotCount = settings.slotCount;
    rules.hasClock = settings.hasClock;
    rules.busModel = settings.busModel;
    rules.editMenu = ContentKindItems(settings.hasClock);
    rules.editMenuResource = ContentMenuResource(settings.hasClock);
    rules.effectMenu = EffectMenuItems(settings.effectMenu);
    rules.effectMenuResource = EffectMenuResource(settings.effectMenu);
    rules.fixedTime = TimeSelectorDisabled(model);
    rules.previewHeight = PreviewHeightOverride(model);
    const bool bitmapFont = UsesBitmapFontEditor(model);
    rules.textEditor = bitmapFont ? TextEditorKind::BitmapFont
                       : settings.rows == 7 ? TextEditorKind::GlyphText
                                            : TextEditorKind::RichText;
    // Row A's animations are drawn by the renderer; the glyph-code badges and
    // the bitmap fonts have only the symbol characters of rows B.
    rules.symbolRowA = !bitmapFont && !PackingOf(model).glyphCodes;
    rules.symbolRowB = settings.rows == 7;
    const std::string_view face = rules.row ? rules.row->editorFace : std::string_view("Arial");
    const int twips = rules.row ? rules.row->editorTwips : 0;
    // A catalogue twips value wins; otherwise the size is 20 twips per row. Example: a 16-row
    // model without one gets 320.
    rules.textFormat = CharFormat{std::string(face), twips ? twips : settings.rows * 20, rules.defaultColour};
    // The date format has its own fallback sizes: 7 rows give 140, 16 rows give 320, and any other
    // row count gives 240.
    const int dateTwips = settings.rows == 7 ? 140 : settings.rows == 16 ? 320 : 240;
    rules.dateFormat = CharFormat{std::string(face), twips ? twips : dateTwips, rules.defaultColour};
    return rules;
}

// Capped by kSlotCount, so a model that reports more slots than the program holds still shows only
// kSlotCount rows.
bool RowShown(const ModelRules& rules, int slot) { return slot >= 0 && slot < std::min(rules.slotCount, kSlotCount); }

// English menu names are matched first, ignoring case. Otherwise a number is taken as the menu
// position.
std::optional<int> FindEffect(const ModelRules& rules, std::string_view nameOrCode)
{
    for (std::size_t i = 0; i < rules.effectMenu.size(); ++i)
        if (EqualIgnoringAsciiCase(rules.effectMenu[i].english, nameOrCode)) return static_cast<int>(i);
    return ParseWholeNumber(nameOrCode, 0, static_cast<int>(rules.effectMenu.size()) - 1);
}

std::string_view EffectName(const ModelRules& rules, int effect)
{
    if (effect < 0 || effect >= static_cast<int>(rules.effectMenu.size())) return {};
    return rules.effectMenu[static_cast<std::size_t>(effect)].english;
}

std::string_view KindName(const ModelRules& rules, int kind)
{
    for (const auto& item : rules.editMenu)
        if (item.code == kind) return item.english;
    return {};
}

// Blink is offered on every model except 16-row ones, empty slots included. Any content kind adds
// send, marquee and speed. Text, image and date kinds also get arabic, effect and time, with time
// withheld on fixed-time models. Example: an empty slot on a 16-row model offers nothing.
RowControls RowControlsFor(const ModelRules& rules, int kind)
{
    RowControls controls;
    controls.blink = rules.rows != 16;
    if (kind == kKindNone) return controls;
    controls.send = controls.marquee = controls.speed = true;
    if (kind == kKindText || kind == kKindImage || kind == kKindDate) {
        controls.arabic = controls.effect = true;
        controls.time = !rules.fixedTime;
    }
    return controls;
}

int RowLayoutFlag(const ModelRules& rules, int time, int effect) { return LayoutFlagFor(rules.model, time, effect); }

bool IsGlyphTextCharacter(char32_t c) { return c >= 32 && c < 127; }

// True when one more symbol token still fits within kTextLimit counted characters.
bool SymbolFits(std::size_t counted) { return counted + kSymbolTokenLength <= kTextLimit; }

// A code is valid only when all three of its fields are in range: font, colour and character.
bool IsBitmapFontCode(std::uint32_t code)
{
    return GlyphFont(code) < std::size(kFonts) && GlyphColour(code) < kBitmapFontColours &&
           GlyphCharacter(code) < kBitmapFontCharacters;
}

std::string DateItemString(const ModelRules& rules, const DateFlags& flags, std::string_view plain,
                           const FormattedText& formatted)
{
    // 7-row models store the trimmed plain line as glyph content. All others store the formatted
    // text as RTF.
    const std::string textPart = rules.rows == 7 ? GlyphTextContent(TrimmedLine(plain)) : WriteRtf(formatted);
    return DateItemContent(flags, textPart);
}

std::string PictureCroppedText(int pictureHeight, int rows)
{
    return PackText("MSG_PICTURE_CROPPED", "This picture is %d pixels high; the sign shows only its top %d rows.",
                    {std::to_string(pictureHeight), std::to_string(rows)});
}

std::string NoGlyphText(std::string_view characters)
{
    return PackText("MSG_NO_GLYPH", "These characters have no glyph in the sign's fonts and were not pasted: %s",
                    {std::string(characters)});
}

// CR and LF are removed everywhere, which joins the lines, and blanks are then trimmed at both
// ends. Example: "  ab\r\ncd \n" gives "abcd". Text made only of blanks gives "".
std::string TrimmedLine(std::string_view text)
{
    std::string line;
    for (const char c : text)
        if (c != '\r' && c != '\n') line.push_back(c);
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::size_t CharacterCount(std::string_view utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). Example: "é" is two
    // bytes and counts 1.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void SlotEditor::ReadSlotFromFile(int slot)
{
    SignProgram& program = session_.EditableProgram();
    CIniFile& file = program.File();
    if (file.Path().empty() || !file.Load()) return;  // the write refuses an unread file
    // Only this slot's parameter line is parsed again. An edit then starts from what the file
    // holds now, and other slots stay as they are in memory.
    program.ParseParams(file.GetString(kProgramSection, ParamKey(slot)), slot);
}

Status SlotEditor::WriteSlotChange(int slot, const std::optional<std::string>& content)
{
    SignProgram& program = session_.EditableProgram();
    // Content and parameters leave in one atomic write, so a crash never
    // leaves a slot's new content with its old kind or send flag.
    const bool written = content ? program.SaveSlot(slot, *content) : program.SaveSlotParams(slot);
    if (written) return {};
    // The status names the program's project path and carries its write result.
    return WriteFailure(program.WriteResult(), program.ProjectPath());
}

SlotEditor::SlotEditor(Session& session) : session_(session) {}

ModelRules SlotEditor::Rules() { return RulesFor(session_.ModelName()); }

Status SlotEditor::CheckShown(int slot, const ModelRules& rules)
{
    // A slot outside the program is BadInput. A slot the program has but the model does not show
    // is NotOffered. Example: a 4-message model and slot index 4 give "slot 5 is not shown by
    // model X, which has 4 messages".
    if (slot < 0 || slot >= kSlotCount) return BadInput("there is no slot " + std::to_string(slot + 1));
    if (RowShown(rules, slot)) return {};
    return NotOffered(SlotName(slot) + " is not shown by model " + ModelText(rules) + ", which has " +
                      std::to_string(rules.slotCount) + " messages");
}

Status SlotEditor::StoreEditorResult(int slot, const std::string& content, bool empty, int kind, EditOrigin origin)
{
    // The slot is read again first. takeAlong_'s offset and arabic are then laid over the file's
    // values, and kind and send over those, so these edits win.
    ReadSlotFromFile(slot);
    auto& params = session_.EditableProgram().Params();
    if (takeAlong_.offset) params.at(SlotField::offset, slot) = *takeAlong_.offset;
    if (takeAlong_.arabic) params.at(SlotField::arabic, slot) = *takeAlong_.arabic ? 1 : 0;
    if (empty && origin == EditOrigin::Preview) {
        // A double-clicked row that ends up empty is no message at all.
        params.at(SlotField::kind, slot) = kKindNone;
        params.at(SlotField::send, slot) = 0;
    } else {
        // Outside the preview, an empty result is kept as a text slot with send on and empty
        // content.
        params.at(SlotField::kind, slot) = empty ? kKindText : kind;
        params.at(SlotField::send, slot) = 1;
    }
    return WriteSlotChange(slot, empty ? std::string() : content);
}

Result<std::string> SlotEditor::SetFormattedText(int slot, const FormattedText& text, EditOrigin origin)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown.error();
    if (rules.textEditor != TextEditorKind::RichText)
        return NotOffered("model " + ModelText(rules) + " takes no formatted text");
    // The limit counts characters without line ends. Emptiness is judged on the trimmed plain
    // text, so text made only of blanks stores no content.
    if (Status limit = CheckLimit(CountedCharacters(text)); !limit) return limit.error();
    const bool empty = TrimmedLine(text.PlainText()).empty();
    const std::string content = WriteRtf(text);
    if (Status stored = StoreEditorResult(slot, content, empty, kKindText, origin); !stored) return stored.error();
    // An empty result returns "", which matches the empty content written to the file.
    return empty ? std::string() : content;
}

Result<std::string> SlotEditor::SetGlyphText(int slot, std::string_view text, EditOrigin origin)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown.error();
    if (rules.textEditor != TextEditorKind::GlyphText)
        return NotOffered("model " + ModelText(rules) + " takes no plain glyph text");
    if (Status ascii = CheckPrintableAscii(text); !ascii) return ascii.error();
    const std::string body = TrimmedLine(text);
    // The text is printable ASCII at this point, so the byte size of the trimmed body equals its
    // character count.
    if (Status limit = CheckLimit(body.size()); !limit) return limit.error();
    const std::string content = GlyphTextContent(body);
    if (Status stored = StoreEditorResult(slot, content, body.empty(), kKindText, origin); !stored)
        return stored.error();
    return body.empty() ? std::string() : content;
}

Result<std::string> SlotEditor::SetGlyphCodes(int slot, std::span<const std::uint32_t> codes, EditOrigin origin)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown.error();
    if (rules.textEditor != TextEditorKind::BitmapFont)
        return NotOffered("model " + ModelText(rules) + " has no bitmap fonts");
    // The count cap is checked before any code is decoded, and the first invalid code is the one
    // reported.
    if (codes.size() > kMaxEditorGlyphCodes) return BadInput("over 8000 glyphs");
    for (const auto code : codes)
        if (!IsBitmapFontCode(code))
            return BadInput("glyph code " + std::to_string(code) + " names no bitmap-font character");
    const std::string content = GlyphCodesContent(codes);
    if (Status stored = StoreEditorResult(slot, content, codes.empty(), kKindText, origin); !stored)
        return stored.error();
    return codes.empty() ? std::string() : content;
}

Result<std::string> SlotEditor::SetDateItem(int slot, const DateFlags& flags, std::string_view plain,
                                            const FormattedText& formatted, EditOrigin origin)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown.error();
    if (!rules.hasClock) return NotOffered("model " + ModelText(rules) + " has no clock: date items are not offered");
    // 7-row models check the plain text as glyph text does; others count the formatted characters.
    // A date item is never treated as empty.
    if (rules.rows == 7) {
        if (Status ascii = CheckPrintableAscii(plain); !ascii) return ascii.error();
        if (Status limit = CheckLimit(TrimmedLine(plain).size()); !limit) return limit.error();
    } else {
        if (Status limit = CheckLimit(CountedCharacters(formatted)); !limit) return limit.error();
    }
    const std::string content = DateItemString(rules, flags, plain, formatted);
    if (Status stored = StoreEditorResult(slot, content, false, kKindDate, origin); !stored) return stored.error();
    return content;
}

Result<std::string> SlotEditor::SetPictures(int slot, std::span<const std::string> paths, EditOrigin origin)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown.error();
    for (const auto& path : paths)
        if (path.find(';') != std::string::npos) return BadInput(lumitag::PackText("MSG_PICTURE_PATH_SEMICOLON", {path}));
    const std::string content = ImageListContent(paths);
    if (Status stored = StoreEditorResult(slot, content, paths.empty(), kKindImage, origin); !stored)
        return stored.error();
    return content;
}

Status SlotEditor::SetParams(int slot, const SlotParams& change)
{
    const ModelRules rules = Rules();
    if (Status shown = CheckShown(slot, rules); !shown) return shown;
    ReadSlotFromFile(slot);
    auto& params = session_.EditableProgram().Params();
    // With `clear`, controls are judged as for an empty slot. A clear can therefore carry only a
    // blink change, and a send change alongside it is refused.
    const int kind = change.clear ? kKindNone : params.at(SlotField::kind, slot);
    const RowControls controls = RowControlsFor(rules, kind);
    // Values the main window's rows never write are refused, so the file
    // holds nothing the desktop program could not have made.
    const auto refuse = [&](bool enabled, bool given, std::string_view what) -> Status {
        if (!given || enabled) return {};
        std::string why = kind == kKindNone ? "is not offered for an empty slot (give it content first)"
                                            : "is not offered for this slot on model " + ModelText(rules);
        // The fixed-time reason is used only for a slot with content. An empty slot gets the
        // give-it-content message instead.
        if (what == "time" && rules.fixedTime && kind != kKindNone)
            why = "is not offered: model " + ModelText(rules) + " has a fixed dwell time";
        return NotOffered(SlotName(slot) + ": " + std::string(what) + " " + why);
    };
    // All six checks are evaluated before the loop. The first failure in this order is returned:
    // effect, speed, time, blink, marquee, send.
    for (const Status& check : {refuse(controls.effect, change.effect.has_value(), "effect"),
                                refuse(controls.speed, change.speed.has_value(), "speed"),
                                refuse(controls.time, change.time.has_value(), "time"),
                                refuse(controls.blink, change.blink.has_value(), "blink"),
                                refuse(controls.marquee, change.marquee.has_value(), "marquee"),
                                refuse(controls.send, change.send.has_value(), "send")})
        if (!check) return check;
    const auto inRange = [](const std::optional<int>& value, int low, int high) {
        return !value || (*value >= low && *value <= high);
    };
    // Range checks run only after every offered check has passed. Arabic and offset are never
    // refused by the row controls; offset is only range-checked.
    if (!inRange(change.effect, 0, static_cast<int>(rules.effectMenu.size()) - 1))
        return BadInput("effect " + std::to_string(*change.effect) + " is not in the menu of model " +
                        ModelText(rules));
    if (!inRange(change.speed, 0, kSpeedCount - 1)) return BadInput("speed must be 1..8");
    if (!inRange(change.time, 0, kTimeCount - 1)) return BadInput("time must be 0s..5s");
    if (!inRange(change.offset, kMinOffset, kMaxOffset)) return BadInput("offset must be -8..8");

    if (change.clear) {
        // The clear is applied first, so given fields are written over the emptied slot.
        params.at(SlotField::kind, slot) = kKindNone;
        params.at(SlotField::send, slot) = 0;
    }
    const auto set = [&](SlotField field, const auto& value) {
        if (value) params.at(field, slot) = static_cast<std::int32_t>(*value);
    };
    set(SlotField::effect, change.effect);
    set(SlotField::speed, change.speed);
    set(SlotField::time, change.time);
    set(SlotField::blink, change.blink);
    set(SlotField::marquee, change.marquee);
    set(SlotField::send, change.send);
    set(SlotField::arabic, change.arabic);
    set(SlotField::offset, change.offset);
    // A clear writes empty content together with the parameters. Any other change writes the
    // parameters alone.
    return WriteSlotChange(slot, change.clear ? std::optional<std::string>(std::string()) : std::nullopt);
}

Status SlotEditor::Clear(int slot)
{
    // Empties the content and sets kind to none and send to 0. Effect, speed and the other
    // parameters stay as the file had them.
    SlotParams change;
    change.clear = true;
    return SetParams(slot, change);
}

Result<std::string> SlotEditor::SymbolFor(int number)
{
    // The number is checked before the rules are built. Numbers below kFirstRowBSymbol belong to
    // row A, and the rest to row B.
    if (number < 0 || number >= kSymbolCount) return BadInput("symbols are numbered 0..97");
    const ModelRules rules = Rules();
    const bool offered = number < kFirstRowBSymbol ? rules.symbolRowA : rules.symbolRowB;
    if (!offered) return NotOffered("symbol " + std::to_string(number) + " is not offered for model " + ModelText(rules));
    return SymbolToken(number);
}

}  // namespace lumitag::service

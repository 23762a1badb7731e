/*
 * Turns the bytes of a station list into its rows, its badges and its problems. ReadStationList
 * loads the file and ParseStationList walks it line by line. Each line is split into cells by
 * SplitCsvLine or SplitTabs, as FormatOfList decides. The first non-blank line is tried as a
 * header of "Row N" cells, and every badge line becomes a StationEntry that CheckEntry tests
 * against the model's rules. Faults are gathered in the list instead of ending the parse, so one
 * pass reports every bad line. CsvCell is the writing side, which the result log uses.
 */
#include "service/StationList.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "model/FileAccess.h"
#include "render/content/Utf8.h"

namespace lumitag::service {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes unsigned char, so bytes of UTF-8 text never reach std::tolower as negative
    // values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Trimmed(std::string_view text)
{
    // Only spaces and tabs count as blank, so a stray '\r' or other whitespace stays in the text.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// "Row 3" (any letter case, blank optional) -> slot 2.
std::optional<int> RowName(std::string_view cell)
{
    const std::string lower = Lower(Trimmed(cell));
    if (!lower.starts_with("row")) return std::nullopt;
    // Blanks between the word and the number are allowed, so "ROW3" and " Row  12 " pass; "rows3"
    // fails because its rest, "s3", is not digits.
    const std::string number = Trimmed(std::string_view(lower).substr(3));
    // At most two digits, so std::stoi can neither overflow nor throw; "Row 0" and numbers above
    // kSlotCount are refused below.
    if (number.empty() || number.size() > 2 ||
        !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int row = std::stoi(number);
    if (row < 1 || row > kSlotCount) return std::nullopt;
    return row - 1;
}

std::vector<std::string> SplitTabs(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // A line without tabs gives one cell, and a trailing tab gives an empty last cell, so
        // "a\tb\t" splits into three cells.
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

struct CellFault {
    ProblemKind kind;
    std::string character;  // CannotShow: the character
};

// Why `text` cannot go on the model's rows, or nothing when it can.
std::optional<CellFault> FaultOf(std::string_view text, const ModelRules& rules)
{
    std::size_t pos = 0;
    std::size_t count = 0;
    const bool asciiOnly = rules.textEditor != TextEditorKind::RichText;
    while (pos < text.size()) {
        char32_t ch = 0;
        // DecodeAt moves pos past the character. A failed decode ends the scan, so a cell reports
        // only its first fault.
        if (!utf8::DecodeAt(text, pos, ch)) return CellFault{ProblemKind::NotUtf8, {}};
        ++count;
        // A tab counts as a control character too, which in a plain-text list cannot remain in a
        // cell because tabs were taken as separators.
        if (ch < 0x20 || ch == 0x7F) return CellFault{ProblemKind::ControlChar, {}};
        if (asciiOnly && ch > 0x7E) return CellFault{ProblemKind::CannotShow, utf8::Encode(std::u32string(1, ch))};
    }
    // Length is counted in characters rather than bytes, and only after the whole cell decoded, so
    // a long cell with a bad character reports the character.
    if (count > kTextLimit) return CellFault{ProblemKind::TooLong, {}};
    return std::nullopt;
}

std::string FaultText(const CellFault& fault, const ModelRules& rules)
{
    switch (fault.kind) {
    case ProblemKind::NotUtf8: return "is not UTF-8 text";
    case ProblemKind::ControlChar: return "holds a control character";
    case ProblemKind::CannotShow:
        return "holds \"" + fault.character + "\", which model " + rules.model + " cannot show (printable ASCII only)";
    default: return "is over the limit of 255 characters";
    }
}

void AddProblem(StationList& list, int line, const std::string& text, ProblemKind kind,
                std::vector<std::string> args = {})
{
    // The line number always goes first in args, in the order the ProblemKind comments give.
    args.insert(args.begin(), std::to_string(line));
    list.problems.push_back({line, "line " + std::to_string(line) + ": " + text, kind, std::move(args)});
}

// The header line's rows, or nullopt when the line is a badge.
std::optional<std::vector<int>> HeaderRows(const std::vector<std::string>& cells)
{
    std::vector<int> rows;
    for (const auto& cell : cells) {
        const auto row = RowName(cell);
        // One cell that is not a row name makes the whole line a badge, so a header cannot mix row
        // names and texts.
        if (!row) return std::nullopt;
        rows.push_back(*row);
    }
    return rows;
}

void CheckRows(StationList& list, int line, const ModelRules& rules)
{
    std::vector<int> seen;
    for (const int row : list.rows) {
        // Every repeat is reported at the header's line, and a repeated row is not checked again
        // for being shown.
        if (std::find(seen.begin(), seen.end(), row) != seen.end())
            AddProblem(list, line, "row " + std::to_string(row + 1) + " is named twice", ProblemKind::RowTwice,
                       {std::to_string(row + 1)});
        else if (!RowShown(rules, row))
            AddProblem(list, line, "model " + rules.model + " has no row " + std::to_string(row + 1),
                       ProblemKind::NoSuchRow, {std::to_string(row + 1)});
        seen.push_back(row);
    }
}

void CheckEntry(StationList& list, const StationEntry& entry, const ModelRules& rules)
{
    if (entry.texts.size() != list.rows.size()) {
        AddProblem(list, entry.line,
                   std::to_string(entry.texts.size()) + " columns where " + std::to_string(list.rows.size()) +
                       " are expected",
                   ProblemKind::ColumnCount, {std::to_string(entry.texts.size()), std::to_string(list.rows.size())});
        // A wrong column count ends the check of that line, since its texts cannot be paired with
        // rows.
        return;
    }
    for (std::size_t column = 0; column < entry.texts.size(); ++column) {
        const auto fault = FaultOf(entry.texts[column], rules);
        if (!fault) continue;
        std::vector<std::string> args{std::to_string(column + 1)};
        // Only CannotShow carries an extra argument, the character that cannot be shown.
        if (fault->kind == ProblemKind::CannotShow) args.push_back(fault->character);
        AddProblem(list, entry.line, "column " + std::to_string(column + 1) + " " + FaultText(*fault, rules),
                   fault->kind, std::move(args));
    }
}

}  // namespace

ListFormat FormatOfList(const std::filesystem::path& path)
{
    // Compared in lower case, so "LIST.CSV" is read as CSV too; any other extension, or none,
    // means tab-separated text.
    return Lower(path.extension().string()) == ".csv" ? ListFormat::Csv : ListFormat::PlainText;
}

bool SplitCsvLine(std::string_view line, std::vector<std::string>& cells)
{
    cells.clear();
    std::string cell;
    bool quoted = false;
    bool wasQuoted = false;
    // Traced examples: ` "a, b" , c` gives "a, b" and "c", with the blanks after the closing quote
    // dropped; `x"y,z` keeps the quote as text because the cell was not blank; `"ab"cd` gives
    // "abcd".
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') cell.push_back(c);
            else if (i + 1 < line.size() && line[i + 1] == '"') cell.push_back('"'), ++i;
            else quoted = false;
        } else if (c == '"' && Trimmed(cell).empty() && !wasQuoted) {
            cell.clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            cells.push_back(wasQuoted ? cell : Trimmed(cell));
            cell.clear();
            wasQuoted = false;
        } else if (!wasQuoted || (c != ' ' && c != '\t')) {
            cell.push_back(c);
        }
    }
    cells.push_back(wasQuoted ? cell : Trimmed(cell));
    // ParseStationList splits at each '\n' before this runs, so a quoted cell that holds a line
    // break arrives here unclosed and returns false.
    return !quoted;
}

std::string CsvCell(std::string_view cell)
{
    // Cells without a comma, quote or line end are written bare; the others are wrapped in quotes
    // with inner quotes doubled, so a"b becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
    std::string out = "\"";
    for (const char c : cell) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    return out + "\"";
}

StationList ParseStationList(std::string_view text, ListFormat format, const ModelRules& rules)
{
    StationList list;
    // The byte order mark is dropped so it never becomes part of the first header cell or of a
    // badge's text.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    bool first = true;
    int lineNumber = 0;
    std::vector<std::string> cells;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines are counted too, so each problem carries the line number an editor shows.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (Trimmed(line).empty()) continue;
        if (format == ListFormat::Csv) {
            if (!SplitCsvLine(line, cells)) {
                // A line with an unclosed quote is skipped before the header test, so the next
                // good line is the one tried as a header.
                AddProblem(list, lineNumber, "a quoted cell is not closed", ProblemKind::OpenQuote);
                continue;
            }
        } else {
            cells = SplitTabs(line);
            for (auto& cell : cells) cell = Trimmed(cell);
        }
        if (first) {
            first = false;
            // Example: a first line "Row 2,Row 5" maps column 1 to slot 1 and column 2 to slot 4
            // and is no badge; "Ann,Smith" maps the columns to slots 0 and 1 and then becomes the
            // first badge.
            if (const auto rows = HeaderRows(cells)) {
                list.rows = *rows;
                CheckRows(list, lineNumber, rules);
                continue;
            }
            for (std::size_t column = 0; column < cells.size(); ++column) list.rows.push_back(static_cast<int>(column));
            CheckRows(list, lineNumber, rules);
        }
        // The check comes before the line is added, so at most kMaxStationEntries badges are kept;
        // the first line past that is reported and the rest is not read.
        if (list.entries.size() == kMaxStationEntries) {
            AddProblem(list, lineNumber, "over " + std::to_string(kMaxStationEntries) + " badges in one list",
                       ProblemKind::TooManyLines);
            break;
        }
        StationEntry entry{lineNumber, cells};
        CheckEntry(list, entry, rules);
        list.entries.push_back(std::move(entry));
    }
    // Empty is added only when nothing else is wrong, so a list whose lines were all refused
    // reports those lines instead.
    if (list.entries.empty() && list.problems.empty()) list.problems.push_back({0, "the list holds no badge", ProblemKind::Empty, {}});
    return list;
}

Result<StationList> ReadStationList(const std::filesystem::path& path, const ModelRules& rules)
{
    std::vector<std::uint8_t> bytes;
    const FileResult read = ReadFileBytes(path, bytes);
    if (!read) return MakeError(ErrorCode::FileRead, "cannot read the list " + path.string() + ": " + Describe(read));
    // The view points into bytes, which outlives the parse; the list that is returned holds its
    // own string copies.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ParseStationList(text, FormatOfList(path), rules);
}

}  // namespace lumitag::service

#pragma once
// The list of a programming station: one badge per line, the columns giving
// the texts of the rows they map to. A file named "*.csv" is read as CSV
// (commas, double quotes around cells that hold commas or quotes); any other
// file as plain text, one badge per line with tabs between the columns. A
// first line whose every cell reads "Row N" names the rows the columns fill;
// without it column 1 fills row 1, column 2 row 2, and so on.
//
// Every line is checked against the model before anything is sent, so a
// list with a bad line is refused as a whole, each fault with its line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "service/Error.h"
#include "service/SlotEditing.h"

namespace lumitag::service {

struct StationEntry {
    int line = 0;                    // 1-based line in the file
    std::vector<std::string> texts;  // UTF-8, one per listed row
    // What the guidance calls the badge: its first column.
    const std::string& Name() const { return texts.front(); }
};

// What is wrong with a line, so a window can say it in the user's language.
enum class ProblemKind {
    ColumnCount,   // args: line, columns, expected
    TooLong,       // args: line, column
    CannotShow,    // args: line, column, character
    ControlChar,   // args: line, column
    NotUtf8,       // args: line, column
    OpenQuote,     // args: line
    RowTwice,      // args: line, row
    NoSuchRow,     // args: line, row
    TooManyLines,  // args: line
    Empty,         // no args
};

struct StationProblem {
    int line = 0;
    std::string text;  // "line 4: ...", in English
    ProblemKind kind = ProblemKind::Empty;
    std::vector<std::string> args;
};

enum class ListFormat { Csv, PlainText };

struct StationList {
    std::vector<int> rows;  // 0-based slots the columns fill, in column order
    std::vector<StationEntry> entries;
    std::vector<StationProblem> problems;
};

// Lines beyond this are refused: far more badges than any event programs,
// and a bound on what a hostile file can make us hold.
inline constexpr std::size_t kMaxStationEntries = 10000;

ListFormat FormatOfList(const std::filesystem::path& path);

// Parses and checks `text` for a model with `rules`.
StationList ParseStationList(std::string_view text, ListFormat format, const ModelRules& rules);

// Reads and parses the file: FileRead when it cannot be read.
Result<StationList> ReadStationList(const std::filesystem::path& path, const ModelRules& rules);

// Splits one CSV record; false when a quoted cell is not closed.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& cells);

// `cell` quoted for a CSV file when it holds a comma, a quote or a line end.
std::string CsvCell(std::string_view cell);

}  // namespace lumitag::service

/*
 * Builds the main-window messages from InlineTable entries. PickText chooses an entry by
 * LanguageIndex, and Format fills its placeholders from strings the callers have already made,
 * turning numbers into text with std::to_string.
 */
#include "l10n/InlineTexts.h"

#include <initializer_list>

#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"

namespace lumitag {
namespace {

// `format` with each "%s" or "%d", in order, replaced by the next of `values`.
// A value is never scanned again, so a word holding "%d" stays as it is.
std::string Format(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    auto value = values.begin();
    for (std::size_t pos = 0; pos < format.size(); ++pos) {
        // "%s" and "%d" both take any string. A placeholder found after the values have run out
        // stays literal, extra values are ignored, and a lone '%' at the end is copied as is.
        const bool placeholder = format[pos] == '%' && pos + 1 < format.size()
                                 && (format[pos + 1] == 's' || format[pos + 1] == 'd');
        if (placeholder && value != values.end()) {
            text += *value++;
            // Skips the placeholder's letter; the loop's own increment then moves past it.
            // Example: "%d words" with {"7"} gives "7 words".
            ++pos;
        } else {
            text += format[pos];
        }
    }
    return text;
}

}  // namespace

std::string_view PickText(const InlineTable& table, int languageIndex)
{
    // Example: -1 or 15 both select position 3, the English entry.
    if (languageIndex < 0 || languageIndex >= static_cast<int>(table.size()))
        languageIndex = kEnglishLanguage;
    return table[static_cast<std::size_t>(languageIndex)];
}

std::string_view PickText(const InlineTable& table)
{
    return PickText(table, CurrentLanguage());
}

std::string ModelStatusText(std::string_view modelName, int languageIndex)
{
    std::string text(PickText(kModelWord, languageIndex));
    text += ':';
    text += modelName;
    return text;
}

std::string MultiSendText(int languageIndex, int id, int total, int remaining)
{
    const std::string idText = std::to_string(id);
    const std::string totalText = std::to_string(total);
    const std::string remainingText = std::to_string(remaining);
    // The values follow the order of kMultiSendFormat: word, ID, word, count, word, remaining. In
    // English, id 5, total 10, remaining 6 gives "Setting ID：5，Total:10，Last:6".
    return Format(kMultiSendFormat, {PickText(kSettingWord, languageIndex), idText,
                                     PickText(kTotalWord, languageIndex), totalText,
                                     PickText(kRemainingWord, languageIndex), remainingText});
}

std::string ModelChangeQuestion(int languageIndex, std::string_view model, int id)
{
    return Format(PickText(kModelChangeQuestion, languageIndex), {model, std::to_string(id)});
}

std::string WordLimitText(const InlineTable& table, int languageIndex, int limit)
{
    return Format(PickText(table, languageIndex), {std::to_string(limit)});
}

}  // namespace lumitag

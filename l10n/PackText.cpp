/*
 * Turns pack keys into text, trying the current pack first and the built-in English pack second.
 * It then substitutes numbered placeholders into the result; the two-argument PackText chains both
 * steps.
 */
#include "l10n/PackText.h"

#include <vector>

#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "l10n/PackKeys.h"

namespace lumitag {

std::string PackText(std::string_view key)
{
    // Either pack may be null and is skipped. An entry that exists but is empty also falls
    // through, so a blank translation shows the English text.
    for (const auto& pack : {CurrentPack(), BuiltInPack(kEnglishLanguage)}) {
        if (!pack) continue;
        if (const auto text = pack->Find(kStringSection, key); text && !text->empty()) return std::string(*text);
    }
    return std::string(key);
}

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> args(arguments);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit after '%' is read. With one argument "a", "%12" becomes "a2", while "%2",
        // "%0" and a trailing '%' are copied unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string PackText(std::string_view key, std::initializer_list<std::string_view> arguments)
{
    return FillPlaceholders(PackText(key), arguments);
}

}  // namespace lumitag

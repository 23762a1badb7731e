#pragma once
// Which interface language suits the user when the settings name none.
//
// The locale comes from the environment the way gettext looks for the
// message language: the entries of LANGUAGE's colon list in order, else the
// first of LC_ALL, LC_MESSAGES, LANG that is set and not empty. A locale of
// "C" or "POSIX" switches LANGUAGE off, as it does for gettext. When none of
// those names a language of ours, the desktop's list of interface languages
// (QLocale::uiLanguages() in the front ends) is asked, and failing that the
// program starts in English.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumitag {

// Reads one environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
std::optional<std::string> ProcessEnvironment(std::string_view name);

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty
// ("zh_TW.UTF-8"), or "" when none is.
std::string MessageLocale(const EnvironmentLookup& environment);

// The locales the environment offers for messages, best first: LANGUAGE's
// entries, then MessageLocale's choice.
std::vector<std::string> MessageLocales(const EnvironmentLookup& environment);

// The Windows language identifier of a POSIX locale name (language, then
// optional _Script, _TERRITORY, .codeset and @modifier) or of a BCP 47 tag
// ("zh-Hant-TW"); 0 when the language is none of the fourteen.
int WindowsLanguageId(std::string_view locale);

// The LanguageIndex of a Windows language identifier; nothing for a
// language without a pack.
std::optional<int> KnownLanguageForWindowsId(int languageId);

// Like KnownLanguageForWindowsId, English for any other identifier.
int LanguageForWindowsId(int languageId);

// The language of the first locale of `locales` that has a pack.
std::optional<int> FirstKnownLanguage(const std::vector<std::string>& locales);

int DetectLanguage(const EnvironmentLookup& environment,
                   const std::vector<std::string>& systemLanguages = {});
int DetectLanguage();

// The language at start-up: the stored "Language" when the settings could
// be read and it is not 0, else the detected one (which is not stored).
int StartupLanguage(std::optional<int> storedLanguage, const EnvironmentLookup& environment,
                    const std::vector<std::string>& systemLanguages = {});

}  // namespace lumitag

/*
 * Tests the placeholder filler and the language-dependent pack lookup. FillPlaceholders replaces
 * numbered placeholders in a single pass, and PackText reads from the pack chosen by the last
 * ApplyLanguage call.
 */
#include "l10n/PackText.h"

#include <gtest/gtest.h>

#include "l10n/Language.h"

namespace lumitag {
namespace {

TEST(PackTextTest, NumberedPlaceholdersAreFilledInAnyOrder)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // A filling is never expanded again ("/a%2" stays as written). A number with no argument is
    // left as is, and so is a '%' with no digit after it.
    const Case cases[] = {
        {"%1 bytes written to %2", "12 bytes written to /a%2"},
        {"%2 に %1 バイト", "/a%2 に 12 バイト"},
        {"100% of %1", "100% of 12"},
        {"%3 stays", "%3 stays"},  // no third argument
        {"%", "%"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.pattern, {"12", "/a%2"}), c.expected) << c.pattern;
}

TEST(PackTextTest, TextsFollowTheCurrentLanguageAndFallBackToEnglish)
{
    RecordingReporter reporter;
    ASSERT_TRUE(ApplyLanguage(11, reporter));
    EXPECT_EQ(PackText("MSG_CANNOT_WRITE", {"/x"}), "/x kann nicht geschrieben werden");
    // Language 11 gives the German text and 3 the English one.
    ASSERT_TRUE(ApplyLanguage(3, reporter));
    EXPECT_EQ(PackText("MSG_CANNOT_WRITE", {"/x"}), "cannot write /x");
    // An empty pack (a failed language switch) still gives the English text.
    ApplyLanguage(6, nullptr, reporter);
    EXPECT_EQ(PackText("MSG_JOB_STOPPED"), "the job was stopped");
    EXPECT_EQ(PackText("MSG_NO_SUCH_KEY"), "MSG_NO_SUCH_KEY");
    // Leaves the English pack current, not the empty one, for whatever runs next.
    ASSERT_TRUE(ApplyLanguage(3, reporter));
}

}  // namespace
}  // namespace lumitag

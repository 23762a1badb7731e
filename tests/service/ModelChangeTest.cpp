// A model change that would replace the current ID's composed program asks
// first, in the user's language; no keeps model and program.

#include "service/ProgramCommands.h"

#include "l10n/InlineTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "service/SlotEditing.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

class ModelChangeTest : public ServiceTest {
protected:
    // Collects the texts of the questions asked, leaving out plain warnings.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> out;
        for (const auto& entry : reporter_.entries())
            if (entry.question) out.push_back(entry.text);
        return out;
    }
};

TEST_F(ModelChangeTest, AnotherGroupAsksBeforeReplacingAComposedProgram)
{
    Session& session = Open("Q14");
    const fs::path picture = Picture("kept.bmp", 8, 16);
    // A picture in slot 0 makes the program composed, so a model change would lose something.
    ASSERT_TRUE(SlotEditor(session).SetPictures(0, std::vector<std::string>{picture.string()}).ok());
    const std::string content = FileValue("DATA_00");
    ProgramCommands commands(session);

    // No: model, settings and program stay.
    reporter_.SetAnswer(false);
    // The question shows Q26 in capitals although q26 was asked for.
    const auto declined = commands.SetModel("q26");
    ASSERT_FALSE(declined.ok());
    EXPECT_EQ(declined.code(), ErrorCode::ModelChangeDeclined);
    ASSERT_EQ(Questions(), std::vector<std::string>{
                               "Change the model to Q26? The program of ID 0 will be replaced by an empty one."});
    // Declining leaves the model, the settings file and the program unchanged, both on disk and in
    // the session.
    EXPECT_EQ(session.ModelName(), "Q14");
    EXPECT_EQ(SettingsStore(folder_.WorkData() / "System.set").GetLedType(), "Q14");
    EXPECT_EQ(FileValue("DATA_00"), content);
    EXPECT_EQ(SignProgram(session.Program()).GetContent(0), content);

    // Same group: kept without a question.
    EXPECT_EQ(commands.SetModel("Q25").value(), ProgramFiles::ModelChange::Kept);
    EXPECT_EQ(Questions().size(), 1u);

    // Yes: replaced as before.
    reporter_.SetAnswer(true);
    EXPECT_EQ(commands.SetModel("Q30").value(), ProgramFiles::ModelChange::Reset);
    ASSERT_EQ(Questions().size(), 2u);
    EXPECT_EQ(Questions()[1], "Change the model to Q30? The program of ID 0 will be replaced by an empty one.");
    EXPECT_EQ(session.ModelName(), "Q30");
    EXPECT_EQ(FileValue("DATA_00"), "");

    // An empty program loses nothing: no question.
    EXPECT_EQ(commands.SetModel("Q06").value(), ProgramFiles::ModelChange::Reset);
    EXPECT_EQ(Questions().size(), 2u);
}

TEST_F(ModelChangeTest, TheQuestionNamesModelAndIdInTheUsersLanguage)
{
    EXPECT_EQ(ModelChangeQuestion(kEnglishLanguage, "Q16", 3),
              "Change the model to Q16? The program of ID 3 will be replaced by an empty one.");
    EXPECT_EQ(ModelChangeQuestion(1, "Q16", 3), "将型号改为Q16？ID 3 的节目将被替换为空节目。");
    // Every language's text must carry the model and the ID, with no '%' left in it.
    for (int language = 0; language < static_cast<int>(kModelChangeQuestion.size()); ++language) {
        const std::string text = ModelChangeQuestion(language, "Q16", 3);
        EXPECT_NE(text.find("Q16"), std::string::npos) << language;
        EXPECT_NE(text.find('3'), std::string::npos) << language;
        EXPECT_EQ(text.find('%'), std::string::npos) << language;
    }
}

}  // namespace
}  // namespace lumitag::service::test

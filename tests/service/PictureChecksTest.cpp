// The pictures of a send or a preview: a list past the memory budget of a
// drawing pass stops both with one error naming the slot's list, and a
// vector drawing is refused by name rather than drawn for a minute.

#include "service/PictureChecks.h"

#include <QBuffer>
#include <QFile>

#include "model/DeviceCatalogue.h"
#include "render/PicturePass.h"
#include "service/Sending.h"
#include "service/SlotEditing.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

class PictureChecksTest : public ServiceTest {
protected:
    fs::path Write(const std::string& name, const QByteArray& bytes)
    {
        const fs::path path = folder_.Folder() / name;
        QFile file(QString::fromStdString(path.string()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // 4000 x 4000 pixels, 64 000 000 bytes decoded, a few kilobytes on disk.
    QByteArray LargePng()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImage(4000, 4000, QImage::Format_Mono).save(&buffer, "PNG"));
        return bytes;
    }
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> out;
        for (const auto& entry : reporter_.entries())
            if (entry.question) out.push_back(entry.text);
        return out;
    }
    ModelSettings SettingsOf(const std::string& model)
    {
        ModelSettings settings;
        ApplyModel(settings, model);
        return settings;
    }
};

TEST_F(PictureChecksTest, AListPastTheBudgetStopsSendAndPreviewNamingIt)
{
    Session& session = Open("Q06");
    // Five distinct files of 64 MB decoded: the fifth passes 256 MB.
    const QByteArray png = LargePng();
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) paths.push_back(Write("large" + std::to_string(i) + ".png", png).string());
    ASSERT_TRUE(SlotEditor(session).SetPictures(2, paths).ok());

    Sending sending(session);
    const auto prepared = sending.Prepare();
    ASSERT_FALSE(prepared.ok());
    EXPECT_EQ(prepared.code(), ErrorCode::BadInput);
    const std::string& message = prepared.message();
    EXPECT_EQ(message.rfind("slot 3: the picture list \"" + paths[0] + ";", 0), 0u) << message;
    EXPECT_NE(message.find("needs more than 256 MB of memory to draw (reached at " + paths[4] + ")"),
              std::string::npos)
        << message;
    EXPECT_TRUE(Questions().empty());  // an error, not a question

    const auto warnings = PreviewPictureWarnings(session, "Q06", SettingsOf("Q06"));
    ASSERT_FALSE(warnings.ok());
    EXPECT_EQ(warnings.message(), message);

    // Four of them fit.
    paths.pop_back();
    ASSERT_TRUE(SlotEditor(session).SetPictures(2, paths).ok());
    EXPECT_TRUE(sending.Prepare().ok());
}

// A long list is shown abbreviated, and never cut inside a character: both
// spellings below put the cut at either byte of a two-byte letter.
TEST_F(PictureChecksTest, AnAbbreviatedListStaysValidText)
{
    Session& session = Open("Q06");
    // Two folders of 100 letters é (200 bytes each, the most one name may
    // have): whatever the length of the temporary folder, the cut at 240
    // bytes falls among them.
    std::string run;
    for (int i = 0; i < 100; ++i) run += "\xC3\xA9";
    const std::string accents = run + "/" + run;
    fs::create_directories(folder_.Folder() / accents);
    const QByteArray png = LargePng();
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(Write(accents + "/large" + std::to_string(i) + ".png", png).string());
    for (const std::string separator : {"/", "//"}) {
        std::vector<std::string> paths;
        for (const auto& name : names)
            paths.push_back(folder_.Folder().string() + separator + name.substr(folder_.Folder().string().size() + 1));
        ASSERT_TRUE(SlotEditor(session).SetPictures(0, paths).ok());
        const auto prepared = Sending(session).Prepare();
        ASSERT_FALSE(prepared.ok());
        const std::string& message = prepared.message();
        EXPECT_NE(message.find("\xE2\x80\xA6\" needs more than 256 MB"), std::string::npos) << message;
        EXPECT_TRUE(QString::fromUtf8(message).toStdString() == message) << "valid UTF-8, " << separator;
    }
}

TEST_F(PictureChecksTest, OnePictureUnderManyNamesIsOnePictureOfTheBudget)
{
    Session& session = Open("Q06");
    const fs::path large = Write("large.png", LargePng());
    fs::create_directories(folder_.Folder() / "sub");
    std::vector<std::string> spellings;
    for (int i = 0; i < 150; ++i) {
        std::string path = folder_.Folder().string();
        for (int step = 0; step < i % 5; ++step) path += "/.";
        for (int step = 0; step < i / 5 % 6; ++step) path += "/sub/..";
        spellings.push_back(path + std::string(1 + i / 30 % 5, '/') + "large.png");
    }
    ASSERT_TRUE(SlotEditor(session).SetPictures(0, spellings).ok());
    const auto prepared = Sending(session).Prepare();
    ASSERT_TRUE(prepared.ok()) << prepared.message();
    EXPECT_TRUE(Questions().empty());
    EXPECT_GT(prepared->tables.frame0[0].size, 0);
}

TEST_F(PictureChecksTest, AVectorDrawingIsNamedAndAskedAbout)
{
    Session& session = Open("Q06");
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">";
    for (int i = 0; i < 20000; ++i)
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill-opacity=\"0.5\"/>")
                   .arg(i * 37 % 4000)
                   .arg(i * 91 % 4000)
                   .arg(50 + i % 200)
                   .toUtf8();
    svg += "</svg>";
    const fs::path drawing = Write("drawing.png", svg);  // the content decides, not the name
    const fs::path kept = Picture("kept.bmp", 8, 12);
    ASSERT_TRUE(SlotEditor(session).SetPictures(1, std::vector<std::string>{drawing.string(), kept.string()}).ok());
    const std::string named = "slot 2: picture " + drawing.string() +
                              " is not a BMP, PNG, JPEG or GIF picture (image slots take no vector drawings)";

    Sending sending(session);
    reporter_.SetAnswer(false);
    const auto declined = sending.Prepare();
    EXPECT_EQ(declined.code(), ErrorCode::PictureDeclined);
    EXPECT_EQ(declined.message(), "not sent: " + named);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0], named + "; send anyway?");

    reporter_.SetAnswer(true);
    const auto sent = sending.Prepare();
    ASSERT_TRUE(sent.ok());
    ASSERT_TRUE(SlotEditor(session).SetPictures(1, std::vector<std::string>{kept.string()}).ok());
    // The drawing takes no width: the slot packs as the kept picture alone.
    const auto alone = sending.Prepare();
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(sent->tables.frame0[1].data, alone->tables.frame0[1].data);

    ASSERT_TRUE(SlotEditor(session).SetPictures(1, std::vector<std::string>{drawing.string()}).ok());
    const auto warnings = PreviewPictureWarnings(session, "Q06", SettingsOf("Q06"));
    ASSERT_TRUE(warnings.ok());
    EXPECT_EQ(*warnings, std::vector<std::string>{named + "; it is shown black"});
}

}  // namespace
}  // namespace lumitag::service::test

// What the desktop program keeps between runs in the settings: the projects
// opened or saved last, and where its window was.

#include <QRect>

#include "model/IniFile.h"
#include "service/RecentProjects.h"
#include "service/WindowPlacement.h"
#include "tests/service/ServiceTestSupport.h"

namespace lumitag::service::test {
namespace {

// Each test opens a session on folder "Q26" and reads the settings file it writes, System.set in
// the work data folder.
class WindowKeepingTest : public ServiceTest {
protected:
    fs::path Settings() const { return folder_.WorkData() / "System.set"; }
    // A fresh CIniFile is loaded on every call, so the value is the one on disk, not a copy the
    // session still holds.
    std::string SettingValue(const std::string& section, const std::string& key)
    {
        CIniFile file(Settings());
        file.Load();
        return file.GetString(section, key);
    }
};

TEST_F(WindowKeepingTest, RecentProjectsPutTheLatestFirstOnceAndKeepEight)
{
    Session& session = Open("Q26");
    RecentProjects recent(session);
    EXPECT_TRUE(recent.List().empty());
    // With ten adds and a cap of eight, p1 and p2 fall off. The sub/.. path names the same file as
    // p7, so p7 moves to the front instead of being listed twice. That gives 7, 10, 9, 8, 6, 5, 4,
    // 3.
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(recent.Add(folder_.Folder() / ("p" + std::to_string(i) + ".led")).ok());
    ASSERT_TRUE(recent.Add(folder_.Folder() / "sub" / ".." / "p7.led").ok());  // the same file again
    std::vector<fs::path> expected;
    for (int i : {7, 10, 9, 8, 6, 5, 4, 3}) expected.push_back(folder_.Folder() / ("p" + std::to_string(i) + ".led"));
    EXPECT_EQ(recent.List(), expected);
    // Another session (the next run) reads the same list from the file.
    EXPECT_EQ(RecentProjects(*OpenAnother()).List(), expected);
    // File1 holds the newest entry, written as the plain path p7.led, not the sub/.. spelling it
    // was added under.
    EXPECT_EQ(SettingValue("Recent", "File1"), (folder_.Folder() / "p7.led").string());
}

TEST_F(WindowKeepingTest, RemovingAProjectClosesTheGapAndBlanksTheLastKey)
{
    Session& session = Open("Q26");
    RecentProjects recent(session);
    const fs::path a = folder_.Folder() / "a.led", b = folder_.Folder() / "b.led", c = folder_.Folder() / "c.led";
    for (const auto& p : {a, b, c}) ASSERT_TRUE(recent.Add(p).ok());
    // After a, b, c the list is c, b, a, so removing b leaves c, a. File3 had been written before,
    // so it must be emptied or a would still be read back from it.
    ASSERT_TRUE(recent.Remove(b).ok());
    EXPECT_EQ(recent.List(), (std::vector<fs::path>{c, a}));
    EXPECT_EQ(SettingValue("Recent", "File3"), "");
}

TEST_F(WindowKeepingTest, APathWithALineBreakIsNotStored)
{
    Session& session = Open("Q26");
    RecentProjects recent(session);
    // Add still reports success; the path is simply left out of the list.
    ASSERT_TRUE(recent.Add(folder_.Folder() / "two\nlines.led").ok());
    EXPECT_TRUE(recent.List().empty());
}

TEST_F(WindowKeepingTest, AnUnwritableSettingsFileIsReportedAsAWriteFailure)
{
    Session& session = Open("Q26");
    fs::remove(Settings());
    // Because the file is a folder, every save fails, and both RecentProjects and WindowPlacement
    // must return FileWrite rather than succeed silently.
    fs::create_directory(Settings());  // a folder where the file should be
    EXPECT_EQ(RecentProjects(session).Add(folder_.Folder() / "a.led").code(), ErrorCode::FileWrite);
    EXPECT_EQ(WindowPlacement(session).Store({QRect(1, 2, 300, 200), false}).code(), ErrorCode::FileWrite);
}

TEST_F(WindowKeepingTest, PlacementRoundTripsThroughTheSettings)
{
    Session& session = Open("Q26");
    WindowPlacement placement(session);
    EXPECT_FALSE(placement.Stored().has_value());
    const Placement stored{QRect(-40, 30, 900, 640), true};
    ASSERT_TRUE(placement.Store(stored).ok());
    // The stored text is the rectangle's x, y, width and height, then the flag as 1 or 0. A
    // negative x is kept as written.
    EXPECT_EQ(SettingValue("Window", "Geometry"), "-40,30,900,640,1");
    EXPECT_EQ(WindowPlacement(*OpenAnother()).Stored(), stored);
}

TEST_F(WindowKeepingTest, AHandEditedPlacementThatMakesNoSenseIsIgnored)
{
    Session& session = Open("Q26");
    // The cases are too few fields, non-numbers, a 10 by 10 window, an absurd height and an empty
    // value. Each must read back as no placement at all.
    for (const char* text : {"1,2,3", "a,b,c,d,e", "0,0,10,10,0", "0,0,800,600000000,0", ""}) {
        ASSERT_TRUE(session.Settings().SetWindowGeometry(text));
        EXPECT_FALSE(WindowPlacement(session).Stored().has_value()) << text;
    }
}

TEST(KeptOnScreen, MovesAWindowBackOntoAScreen)
{
    // Two screens side by side: 1920x1080 at the origin, and 1280x1024 starting at x 1920.
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // For the off-screen case, centring gives (1920-800)/2 = 560 and (1080-600)/2 = 240. At x 1700
    // the window overlaps the first screen by 220x180 and the second by 580x124, so it goes to the
    // second, at y 1024-600 = 424.
    struct Case {
        QRect stored;
        QRect kept;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},       // inside: unchanged
        {QRect(2000, 50, 800, 600), QRect(2000, 50, 800, 600)},       // on the second screen
        {QRect(5000, 4000, 800, 600), QRect(560, 240, 800, 600)},     // off every screen: centred on the first
        {QRect(-300, -20, 800, 600), QRect(0, 0, 800, 600)},          // partly off: pulled in
        {QRect(1500, 900, 800, 600), QRect(1120, 480, 800, 600)},     // mostly on the first
        {QRect(1700, 900, 800, 600), QRect(1920, 424, 800, 600)},     // mostly on the second
        {QRect(2500, 100, 1600, 1200), QRect(1920, 0, 1280, 1024)},   // too large: shrunk to fit
    };
    for (const Case& c : cases) EXPECT_EQ(KeptOnScreen(c.stored, two), c.kept) << c.stored.x() << "," << c.stored.y();
    // With no screens to fit into, the rectangle comes back unchanged.
    EXPECT_EQ(KeptOnScreen(QRect(9, 9, 90, 90), {}), QRect(9, 9, 90, 90));
}

}  // namespace
}  // namespace lumitag::service::test

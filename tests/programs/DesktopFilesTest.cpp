// The desktop integration files agree with each other and with the program:
// the entry opens a file (%f) of the MIME type the shared-mime-info file
// defines, its StartupWMClass is the desktop file name the program gives
// Qt, and the MIME type, once installed in a data folder and indexed by
// update-mime-database, is what the desktop finds for project files, by
// name and by content.

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/LumitagConfig.h"
#include "tests/model/TempProgramFolder.h"

namespace lumitag {
namespace {

namespace fs = std::filesystem;

const fs::path kDesktopFolder = fs::path(LUMITAG_SOURCE_DIR) / "resources" / "desktop";
constexpr const char* kProjectType = "application/x-lumitag-project";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of `key` in the [Desktop Entry] group.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    const std::string prefix = "\n" + key + "=";
    const auto at = entry.find(prefix);
    if (at == std::string::npos) return {};
    const auto start = at + prefix.size();
    return entry.substr(start, entry.find('\n', start) - start);
}

TEST(DesktopEntry, OpensProjectFilesAndNamesTheProgramsWindowClass)
{
    EXPECT_EQ(std::string(config::kAppId), LUMITAG_APP_ID);
    const std::string entry = ReadText(kDesktopFolder / (std::string(config::kAppId) + ".desktop"));
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(EntryValue(entry, "Exec"), "lumitag %f");
    EXPECT_EQ(EntryValue(entry, "MimeType"), std::string(kProjectType) + ";");
    EXPECT_EQ(EntryValue(entry, "StartupWMClass"), std::string(config::kAppId));
    EXPECT_EQ(EntryValue(entry, "Icon"), std::string(config::kAppId));

    const std::string mime = ReadText(kDesktopFolder / (std::string(config::kAppId) + ".mime.xml"));
    EXPECT_NE(mime.find("type=\"" + std::string(kProjectType) + "\""), std::string::npos);
    const std::string metainfo = ReadText(kDesktopFolder / (std::string(config::kAppId) + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<mediatype>" + std::string(kProjectType) + "</mediatype>"), std::string::npos);
}

// A data folder with only our MIME package in it, indexed as the package's
// trigger indexes /usr/share/mime, and the only one Qt looks in.
class MimeDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path packages = Data() / "mime" / "packages";
        fs::create_directories(packages);
        fs::copy_file(kDesktopFolder / (std::string(config::kAppId) + ".mime.xml"),
                      packages / (std::string(config::kAppId) + ".xml"), fs::copy_options::overwrite_existing);
        const int indexed = QProcess::execute(QStringLiteral(LUMITAG_UPDATE_MIME_DATABASE),
                                              {QString::fromStdString((Data() / "mime").string())});
        ASSERT_EQ(indexed, 0);
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(Data().string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((Data() / "none").string()));
    }
    static void TearDownTestSuite() { fs::remove_all(Folder()); }

    static fs::path Folder()
    {
        static const fs::path folder =
            fs::temp_directory_path() / ("lumitag-mime-" + std::to_string(::getpid()));
        return folder;
    }
    static fs::path Data() { return Folder() / "share"; }

    static fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = Folder() / "files" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(MimeDatabaseTest, ProjectFilesAreKnownByNameAndByContent)
{
    using namespace std::string_literals;
    // FF FE, then "[INFO]" in UTF-16LE: how every project file starts.
    const std::string project = "\xFF\xFE[\0I\0N\0F\0O\0]\0\r\0\n\0"s;
    struct Case {
        const char* name;
        std::string bytes;
        bool ours;
    };
    const Case cases[] = {
        {"shop.led", project, true},
        {"SHOP.LED", "anything", true},        // a name alone is enough
        {"project.dat", project, true},        // the content alone is enough
        {"notes.dat", "\xFF\xFE" "A\0"s, false},  // other UTF-16 text
        {"plain.dat", "[INFO]\r\n", false},    // an INI file in ASCII
    };
    QMimeDatabase database;
    for (const Case& c : cases) {
        const fs::path path = Write(c.name, c.bytes);
        const QString type = database.mimeTypeForFile(QString::fromStdString(path.string())).name();
        EXPECT_EQ(type == QLatin1String(kProjectType), c.ours) << c.name << ": " << type.toStdString();
    }
}

}  // namespace
}  // namespace lumitag

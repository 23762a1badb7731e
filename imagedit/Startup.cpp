/*
 * Parses the picture editor's command line and gives its usage text. It finds the main program's
 * folder from the editor's own folder, and reads the model and the language from that program's
 * WorkData/System.set. Each settings read opens its own SettingsStore.
 */
#include "imagedit/Startup.h"

#include "model/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace lumitag::imagedit {
namespace {

std::filesystem::path SettingsPathIn(const std::filesystem::path& programFolder)
{
    return programFolder / "WorkData" / "System.set";
}

}  // namespace

// Parsing stops at the first error and returns what was read so far, with error set. For example,
// --home /p a.png gives home /p and file a.png.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--home") {
            if (i + 1 >= arguments.size()) {
                line.error = "--home needs a folder";
                return line;
            }
            line.home = arguments[++i];
        } else if (argument == "--model") {
            if (i + 1 >= arguments.size()) {
                line.error = "--model needs a model name";
                return line;
            }
            line.model = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-' && argument != "--") {
            line.error = "unknown option " + argument;
            return line;
        } else {
            // "--" takes the next argument as the picture, even when it starts with a dash.
            if (argument == "--" && i + 1 < arguments.size()) ++i;
            // A second picture is an error; it does not replace the first.
            if (line.file) {
                line.error = "only one picture can be opened";
                return line;
            }
            line.file = arguments[i];
        }
    }
    return line;
}

std::string UsageText()
{
    return "Usage: imagedit [--home DIR] [--model NAME] [PICTURE]\n"
           "\n"
           "Draws pictures for the image slots of a Lumitag sign, one pixel per LED, at\n"
           "the sign's rows and in its colours. PICTURE (BMP, PNG, JPEG, GIF and other\n"
           "formats) is opened; one the sign cannot show as it is goes through the import,\n"
           "which fits it to 7, 12 or 16 rows and reduces it to the sign's colours.\n"
           "Pictures are saved as 32-bit BMP files for the image editor's Add, or as PNG.\n"
           "\n"
           "Options:\n"
           "  --home DIR   the program folder whose WorkData/System.set names the current\n"
           "               model (default: the main program's: the folder above Tools/\n"
           "               in a build tree, ~/.local/share/lumitag when installed)\n"
           "  --model NAME the model to draw for instead of the stored one (Q26, ...)\n"
           "  -h, --help   show this help\n";
}

std::filesystem::path MainExecutableFolderOf(const std::filesystem::path& imageditFolder)
{
    // A path ending in a separator has an empty filename, so its parent is used: "a/Tools/" is
    // treated as "a/Tools".
    const std::filesystem::path folder = imageditFolder.has_filename() ? imageditFolder : imageditFolder.parent_path();
    std::string name = folder.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The match ignores case, so "Tools" and "TOOLS" both lead to the folder above.
    if (name == "tools") return folder.parent_path();
    // Installed: the tools folder of a prefix (as configured) beside its bin.
    if (const auto prefix = PrefixOf(folder, InstalledToolsFolder({}))) return InstalledBinFolder(*prefix);
    // When the folder is neither a tools folder nor inside an installed prefix, the editor's own
    // folder is taken as the program folder.
    return folder;
}

ProgramFolders FoldersOf(const std::filesystem::path& imageditFolder, const std::filesystem::path& home,
                         const UserEnvironment& environment)
{
    return LocateFolders(MainExecutableFolderOf(imageditFolder), home, environment);
}

SignPictureFormat FormatFromSettings(const std::filesystem::path& programFolder)
{
    SettingsStore settings(SettingsPathIn(programFolder));
    return PictureFormatOfModel(settings.GetLedType());
}

int LanguageFromSettings(const std::filesystem::path& programFolder)
{
    SettingsStore settings(SettingsPathIn(programFolder));
    return settings.GetLanguage();
}

}  // namespace lumitag::imagedit

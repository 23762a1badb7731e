/*
 * Keeps the settings in a CIniFile bound to one path and touches the disk on every call. Getters
 * call Read first and fall back to 0 or an empty string when it fails. Setters go through
 * WriteString into WriteEntries, which does one locked read-modify-write in WriteLocked and then
 * flushes the damaged-files list. The recent-projects list is written as all kRecentLimit keys in
 * one WriteEntries call. writeResult_ keeps the outcome of the last write for WriteResult.
 */
#include "model/SettingsStore.h"

#include "model/FileAccess.h"

namespace lumitag {
namespace {

// Section names in the file. "LEDData" holds the current ID and the older ID list; "Setting" holds
// the other single-value options.
constexpr std::string_view kSetting = "Setting";
constexpr std::string_view kLedData = "LEDData";
constexpr std::string_view kRecent = "Recent";
constexpr std::string_view kWindow = "Window";

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / "WorkData" / "System.set";
}

SettingsStore::SettingsStore(std::filesystem::path path) : file_(std::move(path)) {}

int SettingsStore::ReadInt(std::string_view section, std::string_view key)
{
    // A failed Read gives 0 without looking the key up, so an unreadable file and a missing key
    // look the same to callers.
    return file_.Read() ? file_.GetInt(section, key) : 0;
}

std::string SettingsStore::ReadString(std::string_view section, std::string_view key)
{
    return file_.Read() ? file_.GetString(section, key) : std::string();
}

bool SettingsStore::WriteInt(std::string_view section, std::string_view key, int value)
{
    // Integers are stored as decimal text, which GetInt parses back: -3 is written as "-3".
    return WriteString(section, key, std::to_string(value));
}

bool SettingsStore::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // A single key becomes a one-entry list, so every setter shares the same locked write.
    return WriteEntries(section, {{std::string(key), std::string(value)}});
}

bool SettingsStore::WriteEntries(std::string_view section, const std::vector<Entry>& entries)
{
    const bool written = WriteLocked(section, entries);
    // Runs whether or not the write worked, once the FolderLock inside WriteLocked has gone out of
    // scope.
    damaged_->Flush();
    return written;
}

bool SettingsStore::WriteLocked(std::string_view section, const std::vector<Entry>& entries)
{
    // Read-modify-write under the folder's lock: a setting another process
    // changed since the last read here is kept.
    FolderLock lock(file_.Path().parent_path());
    // On success writeResult_ holds this success result. On failure nothing is put or saved, and
    // the read's reason stays in writeResult_.
    writeResult_ = ReadBeforeRewrite(file_, *damaged_);
    if (!writeResult_) return false;
    for (const auto& [key, value] : entries) file_.PutString(section, key, value, true);
    if (file_.Save()) return true;
    // The save's reason replaces the successful read result, so WriteResult tells why the write
    // failed.
    writeResult_ = file_.SaveResult();
    return false;
}

int SettingsStore::GetLanguage() { return ReadInt(kSetting, "Language"); }
bool SettingsStore::SetLanguage(int language) { return WriteInt(kSetting, "Language", language); }

std::string SettingsStore::GetLedType() { return ReadString(kSetting, "LedType"); }
bool SettingsStore::SetLedType(std::string_view model) { return WriteString(kSetting, "LedType", model); }

int SettingsStore::GetMode485() { return ReadInt(kSetting, "Mode485"); }
bool SettingsStore::SetMode485(int mode) { return WriteInt(kSetting, "Mode485", mode); }

int SettingsStore::GetNowSelID() { return ReadInt(kLedData, "NowSelID"); }
bool SettingsStore::SetNowSelID(int id) { return WriteInt(kLedData, "NowSelID", id); }

// Only a stored 1 counts as on. A missing key, an unreadable file, or any other number such as 2
// gives false.
bool SettingsStore::GetPlayPreviews() { return ReadInt(kSetting, "PlayPreviews") == 1; }
bool SettingsStore::SetPlayPreviews(bool on) { return WriteInt(kSetting, "PlayPreviews", on ? 1 : 0); }

std::vector<std::string> SettingsStore::GetRecentProjects()
{
    std::vector<std::string> paths;
    if (!file_.Read()) return paths;
    // Reads File1 upward and stops at the first empty value, so a gap ends the list. With
    // File1="a", File2="" and File3="c" the result is just {"a"}.
    for (std::size_t i = 1; i <= kRecentLimit; ++i) {
        std::string path = file_.GetString(kRecent, "File" + std::to_string(i));
        if (path.empty()) break;
        paths.push_back(std::move(path));
    }
    return paths;
}

bool SettingsStore::SetRecentProjects(const std::vector<std::string>& paths)
{
    // Keys are never removed from the file: a shorter list blanks the rest.
    std::vector<Entry> entries;
    // Exactly kRecentLimit keys are always written. Three paths give File1..File3 holding them and
    // File4..File8 blank; paths past the eighth are never looked at.
    for (std::size_t i = 0; i < kRecentLimit; ++i)
        entries.emplace_back("File" + std::to_string(i + 1), i < paths.size() ? paths[i] : std::string());
    return WriteEntries(kRecent, entries);
}

std::string SettingsStore::GetWindowGeometry() { return ReadString(kWindow, "Geometry"); }
bool SettingsStore::SetWindowGeometry(std::string_view geometry) { return WriteString(kWindow, "Geometry", geometry); }

int SettingsStore::GetLegacyIdCount() { return ReadInt(kLedData, "LEDID_Num"); }
std::string SettingsStore::GetLegacyIdList() { return ReadString(kLedData, "LEDID_Str"); }
// The legacy getters only read; no setter in this file writes these keys.
std::string SettingsStore::GetLegacyIdName(int id)
{
    // The key uses the ID in plain decimal with no padding: id 7 reads "LEDID7".
    return ReadString(kLedData, "LEDID" + std::to_string(id));
}

}  // namespace lumitag

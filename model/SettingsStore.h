#pragma once
// The application settings in "WorkData/System.set": language, device model,
// RS-485 mode, current sign ID, and the older ID list the group dialog still
// reads. The file is never held open: every getter reads it again and every
// setter writes it at once, so each change reaches the disk immediately.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DamagedFiles.h"
#include "model/IniFile.h"

namespace lumitag {

class SettingsStore {
public:
    // Bound to the settings file at `path` (SettingsFilePath).
    explicit SettingsStore(std::filesystem::path path);

    // Where an unreadable settings file is moved before a setter writes a new
    // one; must outlive the store. DamagedFiles::Fallback() unless set.
    void SetDamagedFiles(DamagedFiles* damaged) { damaged_ = damaged; }
    const std::filesystem::path& Path() const { return file_.Path(); }

    // Getters read the file afresh and give the default (0 or "") when it
    // cannot be read, and 0 or "" for a missing key. Setters read it again,
    // change one key and write it: a file that cannot be read is moved aside
    // first rather than replaced by one holding only that key. They return
    // whether the file was written; WriteResult() says why not.
    int GetLanguage();  // LanguageIndex 1..14; 0: detect from the system
    bool SetLanguage(int language);
    std::string GetLedType();  // the model name; "" for none
    bool SetLedType(std::string_view model);
    int GetMode485();
    bool SetMode485(int mode);
    int GetNowSelID();  // the current sign ID; may lie outside 1..255
    bool SetNowSelID(int id);
    // Whether the rows' previews play their effects ("PlayPreviews"); off
    // unless set, so the window starts with still previews.
    bool GetPlayPreviews();
    bool SetPlayPreviews(bool on);
    // The projects last opened or saved, most recent first ("[Recent]"
    // "File1".."File8"; an empty value ends the list). One write for the
    // whole list; entries past kRecentLimit are dropped.
    static constexpr std::size_t kRecentLimit = 8;
    std::vector<std::string> GetRecentProjects();
    bool SetRecentProjects(const std::vector<std::string>& paths);
    // The main window's place ("[Window]" "Geometry"), as the window wrote
    // it; "" when none is stored.
    std::string GetWindowGeometry();
    bool SetWindowGeometry(std::string_view geometry);

    // The older ID list, never written by this program.
    int GetLegacyIdCount();           // "LEDID_Num"
    std::string GetLegacyIdList();    // "LEDID_Str": 4-digit IDs back to back
    std::string GetLegacyIdName(int id);  // "LEDID%d"

    const FileResult& WriteResult() const { return writeResult_; }

private:
    int ReadInt(std::string_view section, std::string_view key);
    std::string ReadString(std::string_view section, std::string_view key);
    bool WriteInt(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    using Entry = std::pair<std::string, std::string>;
    bool WriteEntries(std::string_view section, const std::vector<Entry>& entries);
    bool WriteLocked(std::string_view section, const std::vector<Entry>& entries);

    CIniFile file_;
    DamagedFiles* damaged_ = &DamagedFiles::Fallback();
    FileResult writeResult_;
};

// "WorkData/System.set" under `programFolder`.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);

}  // namespace lumitag

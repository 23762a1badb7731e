#include "service/FirstStart.h"

#include <system_error>

#include "model/DeviceCatalogue.h"
#include "model/IniFile.h"
#include "service/FileMessages.h"
#include "service/Session.h"

namespace lumitag::service {

Status StoreDefaultModel(Session& session)
{
    SettingsStore& settings = session.Settings();
    // A model given for this run (a project's or the command line's) is no
    // first start.
    if (!session.ModelName().empty() || !settings.GetLedType().empty()) return {};
    std::error_code ec;
    if (std::filesystem::exists(settings.Path(), ec)) {
        CIniFile file(settings.Path());
        if (!file.Load()) return {};
    }
    if (!settings.SetLedType(Catalogue().front().name)) return WriteFailure(settings.WriteResult(), settings.Path());
    return {};
}

}  // namespace lumitag::service

#pragma once
// Sign IDs: lists typed by the user, and the ID registry ("WorkData/IDLIST.id")
// as the ID editor, the ID list and the group dialog change it. Every change
// is saved at once; a failed save is reported, the records keep the change.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/IdRecords.h"
#include "service/Error.h"
#include "service/IdEditing.h"

namespace lumitag::service {

class Session;

// "1,4,9", "3-7" or both mixed: sign IDs 1..256, at most the group job's
// 512. BadInput for anything else or an empty list.
Result<std::vector<int>> ParseIdList(std::string_view text);

// IDs 1..255 selected for an RS-485 send, in increasing order.
std::vector<int> SelectedIds(const IdRegistry& registry);
// IDs 1..255 in the main list (the ID list's rows), in increasing order.
std::vector<int> MainListIds(const IdRegistry& registry);
// Whether the ID list shows `id` ticked: exactly when an RS-485 send would
// include it (SelectedIds), so what the list shows is what a send uses. A
// scan does not change it: no sign answers one, so its marks would untick
// every row while the send still went to the ticked IDs.
bool IdRowTicked(const IdRegistry& registry, int id);
// "%d.%s": an ID list row's text.
std::string IdRowText(const IdRegistry& registry, int id);

// The IDs Group Send offers, in order: the older ID list of the settings
// while it names any (nothing writes it any more, but a folder may carry
// one), else every ID of the registry, "%d.%s" followed by the names of the
// groups it belongs to.
std::vector<LegacyIdEntry> GroupSendEntries(std::vector<LegacyIdEntry> legacy, const IdRegistry& registry);

// The name a new ID gets from "Auto Add".
inline constexpr std::string_view kAutoAddName = "LED";

class SignIdRegistry {
public:
    explicit SignIdRegistry(Session& session);

    const IdRegistry& Records();

    // The ID editor's add mode: registers `id` (1..255) with `name` in the
    // main list, ticked, and writes its work file anew from the model's
    // default project. BadInput "Name is empty!" for an empty name or for an
    // ID outside 1..255; names are cut to 255 characters.
    Status Add(int id, std::string_view name);
    // "Auto Add": IDs first..last, each named "LED". BadInput "ID2 > ID1 !"
    // unless first < last, or for IDs outside 1..255.
    Status AddRange(int first, int last);
    // Modify mode: renames `id`; BadInput "Name is emtpy!" for an empty name.
    Status Rename(int id, std::string_view name);
    // "Del": removes `id` from every group.
    Status Remove(int id);
    // A tick in the ID list: bit `group` (0..12) of the ID's checks. The
    // records show it at once and this object keeps it as pending: the ID
    // list saves one second after the last click (SaveIdList), so a burst of
    // clicks is one write.
    Status SetChecked(int id, bool checked, int group = 0);
    // A tick on a group's node: the group's mark and bit `group` of every ID
    // 1..255. Pending until SaveIdList, as SetChecked.
    Status SetGroupChecked(int group, bool checked);
    bool HasPendingTicks() const { return !pending_.empty(); }

    // The work file of `id`, written from the current model's default
    // project when missing or when `overwrite` is set.
    std::filesystem::path EnsureWorkFile(int id, bool overwrite);
    // Writes the pending ticks on top of the file as it is now (another
    // process's change is kept); FileWrite when it cannot. The ticks stay
    // pending after a failed write.
    Status SaveIdList();
    // Reads the registry again after another process changed it; pending
    // ticks are put back on top. FileRead when it cannot be read (the
    // records are then left as they were).
    Status Reload();

private:
    // One change of the registry: read again, changed and written under the
    // folder lock, so another process's change is kept.
    Status Change(const std::function<void(IdRegistry&)>& change);
    // Writes `id`'s work file anew from the model's default project.
    Status ResetWorkFile(int id);

    Session& session_;
    std::vector<std::function<void(IdRegistry&)>> pending_;
};

}  // namespace lumitag::service

/*
 * Turns typed ID lists into sign IDs, reads the registry's selection and row texts, builds the
 * Group Send entries, and changes the registry through SignIdRegistry. Add, AddRange, Rename and
 * Remove each go straight through Change, which hands the edit to the session's GroupStore and
 * turns a failed write into a status built from its write result and path. Ticks take the other
 * path: they change the in-memory registry at once and are also queued in pending_. SaveIdList
 * later replays the queue in one Change, and Reload replays it on top of a fresh read. Add and
 * AddRange also rewrite the work files of the added IDs.
 */
#include "service/SignIds.h"

#include <algorithm>

#include "link/Frames.h"
#include "link/SendWorker.h"
#include "model/AsciiText.h"
#include "model/GroupStore.h"
#include "model/WorkFiles.h"
#include "service/FileMessages.h"
#include "service/Session.h"
#include "l10n/PackText.h"

namespace lumitag::service {
namespace {

Error BadInput(std::string message) { return MakeError(ErrorCode::BadInput, std::move(message)); }

// The registry's own range, kFirstId..kLastId. A number ParseIdList accepts can still be refused
// here.
bool RegistryId(int id) { return id >= kFirstId && id <= kLastId; }

Status CheckRegistryId(int id)
{
    if (RegistryId(id)) return {};
    return BadInput("sign IDs in the list are 1..255, not " + std::to_string(id));
}

// `bit` must stay below 32 for the shift to be defined. Callers pass a group number
// 0..kGroupCount, after checking it.
void SetBit(std::uint32_t& mask, int bit, bool on)
{
    if (on)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
}

}  // namespace

// Items are split at commas, and each item is a number or a "first-last" range. Example: "3-7,9"
// yields 3,4,5,6,7,9. Duplicates are kept, so "1,1" yields two entries. A trailing comma ends the
// loop with nothing more to add.
Result<std::vector<int>> ParseIdList(std::string_view text)
{
    std::vector<int> ids;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // The dash search starts at index 1, so a leading '-' stays part of the first number, and
        // that number then fails the 1..256 check.
        const auto dash = item.find('-', 1);
        const auto first = ParseWholeNumber(item.substr(0, dash), 1, 256);
        // The end of a range has `first` as its lower bound, so "7-3" is refused. value_or only
        // keeps this call well-formed when `first` already failed; the error below is returned
        // anyway.
        const auto last = dash == std::string_view::npos ? first : ParseWholeNumber(item.substr(dash + 1), first.value_or(1), 256);
        if (!first || !last)
            return BadInput("a sign ID must be a whole number from 1 to 256 (or a range like 3-7), not \"" +
                            std::string(item) + "\"");
        for (int id = *first; id <= *last; ++id) ids.push_back(id);
        // Checked after each item, so a long list stops early. Duplicate IDs count toward the
        // limit.
        if (ids.size() > static_cast<std::size_t>(kMaxGroupIds)) return BadInput("more than 512 sign IDs");
    }
    if (ids.empty()) return BadInput("no sign ID given");
    return ids;
}

// Built from IdRowTicked, so the rows the list shows ticked and the IDs a send uses come from the
// same test.
std::vector<int> SelectedIds(const IdRegistry& registry)
{
    std::vector<int> ids;
    for (int id = kFirstId; id <= kLastId; ++id)
        if (IdRowTicked(registry, id)) ids.push_back(id);
    return ids;
}

std::vector<int> MainListIds(const IdRegistry& registry)
{
    std::vector<int> ids;
    for (int id = kFirstId; id <= kLastId; ++id)
        if (registry.IdInMainList(id)) ids.push_back(id);
    return ids;
}

bool IdRowTicked(const IdRegistry& registry, int id) { return registry.IsSelectedForSend(id); }

std::string IdRowText(const IdRegistry& registry, int id)
{
    // An ID outside the registry gets no name and no record lookup. Example: 0 gives "0.".
    const std::string name = RegistryId(id) ? registry.records[static_cast<std::size_t>(id)].name : std::string();
    return std::to_string(id) + "." + name;
}

// Registry IDs whose groups mask is 0 are skipped, which includes IDs cleared by Remove. Only bits
// 1..kGroupCount are named, so an ID added with groups = 1 (bit 0 alone) gets just "id.name".
// Example: ID 5 "Door" with bits 1 and 2 set, group 1 named "Hall" and group 2 unnamed, gives
// "5.Door (Hall, 2)".
std::vector<LegacyIdEntry> GroupSendEntries(std::vector<LegacyIdEntry> legacy, const IdRegistry& registry)
{
    if (!legacy.empty()) return legacy;
    std::vector<LegacyIdEntry> entries;
    for (int id = kFirstId; id <= kLastId; ++id) {
        const std::uint32_t groups = registry.records[static_cast<std::size_t>(id)].groups;
        if (groups == 0) continue;
        std::string label = IdRowText(registry, id);
        // The groups after the name: the text before the first "." stays the
        // ID the dialog reads back.
        std::string memberOf;
        for (int group = 1; group <= kGroupCount; ++group) {
            if ((groups & (1u << group)) == 0) continue;
            const std::string& name = registry.groupNames[static_cast<std::size_t>(group)];
            if (!memberOf.empty()) memberOf += ", ";
            memberOf += name.empty() ? std::to_string(group) : name;
        }
        if (!memberOf.empty()) label += " (" + memberOf + ")";
        entries.push_back({id, std::move(label)});
    }
    return entries;
}

SignIdRegistry::SignIdRegistry(Session& session) : session_(session) {}

const IdRegistry& SignIdRegistry::Records() { return session_.Ids(); }

// GroupStore::Change returns false when the write failed. The status then carries the store's
// write result and its path.
Status SignIdRegistry::Change(const std::function<void(IdRegistry&)>& change)
{
    GroupStore& store = session_.EditableIds();
    if (store.Change(change)) return {};
    return WriteFailure(store.WriteResult(), store.Path());
}

Status SignIdRegistry::Add(int id, std::string_view name)
{
    // The name is checked before the ID, so an empty name with a bad ID reports the empty name.
    if (name.empty()) return BadInput("Name is empty!");
    if (Status valid = CheckRegistryId(id); !valid) return valid;
    const auto add = [&](IdRegistry& registry) {
        IdRecord& record = registry.records[static_cast<std::size_t>(id)];
        record.name = CutToNameLimit(name);
        // groups and checks are replaced, not merged: a re-added ID loses its other groups and
        // ticks and keeps only bit 0.
        record.groups = 1;
        record.checks = 1;
    };
    const Status saved = Change(add);
    // An added ID starts from the model's default program, also when it was
    // registered before, and also when the list could not be saved: the ID
    // stays in the list in memory, and its program must be the one it shows.
    const Status reset = ResetWorkFile(id);
    // A failed list write is reported in preference to a failed work-file write.
    return saved ? reset : saved;
}

Status SignIdRegistry::AddRange(int first, int last)
{
    // first == last is refused too, so a single ID goes through Add.
    if (first >= last) return BadInput("ID2 > ID1 !");
    if (Status valid = CheckRegistryId(first); !valid) return valid;
    if (Status valid = CheckRegistryId(last); !valid) return valid;
    const auto add = [&](IdRegistry& registry) {
        for (int id = first; id <= last; ++id) {
            IdRecord& record = registry.records[static_cast<std::size_t>(id)];
            record.name = std::string(kAutoAddName);
            record.groups = 1;
            record.checks = 1;
        }
    };
    // One write for the whole range; the work files are written whether it
    // succeeds or not, as for one ID.
    const Status saved = Change(add);
    for (int id = first; id <= last; ++id)
        if (Status reset = ResetWorkFile(id); !reset) return saved ? reset : saved;
    return saved;
}

Status SignIdRegistry::Rename(int id, std::string_view name)
{
    // The program's own spelling.
    if (name.empty()) return BadInput("Name is emtpy!");
    if (Status valid = CheckRegistryId(id); !valid) return valid;
    return Change([&](IdRegistry& registry) { registry.records[static_cast<std::size_t>(id)].name = CutToNameLimit(name); });
}

Status SignIdRegistry::Remove(int id)
{
    if (Status valid = CheckRegistryId(id); !valid) return valid;
    // Only the group bits are cleared. The name, the ticks and the work file stay as they were.
    return Change([&](IdRegistry& registry) { registry.records[static_cast<std::size_t>(id)].groups = 0; });
}

Status SignIdRegistry::SetChecked(int id, bool checked, int group)
{
    if (Status valid = CheckRegistryId(id); !valid) return valid;
    if (group < 0 || group > kGroupCount) return BadInput("groups are 0..12");
    // Captures by value, so the tick can be replayed later by SaveIdList or Reload after this call
    // has returned.
    const auto tick = [id, checked, group](IdRegistry& registry) {
        SetBit(registry.records[static_cast<std::size_t>(id)].checks, group, checked);
    };
    tick(session_.EditableIds());
    pending_.push_back(tick);
    return {};
}

// Sets the group's bit in every record 1..255, including IDs that are not members of that group.
Status SignIdRegistry::SetGroupChecked(int group, bool checked)
{
    if (group < 0 || group > kGroupCount) return BadInput("groups are 0..12");
    const auto tick = [group, checked](IdRegistry& registry) {
        SetBit(registry.groupChecks, group, checked);
        for (int id = kFirstId; id <= kLastId; ++id)
            SetBit(registry.records[static_cast<std::size_t>(id)].checks, group, checked);
    };
    tick(session_.EditableIds());
    pending_.push_back(tick);
    return {};
}

Status SignIdRegistry::ResetWorkFile(int id)
{
    // The resource depends on the session's current model, so the same ID gets different default
    // content under different models.
    const int resource = DefaultProjectResource(session_.ModelName());
    const auto path = WorkFilePath(session_.ProgramFolder(), id);
    if (session_.Files().ReplaceWorkFile(path, [&](const auto& file) { return ExtractResource(file, resource); }))
        return {};
    return MakeError(ErrorCode::FileWrite, PackText("MSG_CANNOT_WRITE_WORK_FILE", {path.string()}));
}

std::filesystem::path SignIdRegistry::EnsureWorkFile(int id, bool overwrite)
{
    // Qualified with lumitag:: because an unqualified name would find this member and call itself.
    return lumitag::EnsureWorkFile(session_.ProgramFolder(), id, overwrite, session_.ModelName());
}

Status SignIdRegistry::SaveIdList()
{
    if (pending_.empty()) return {};
    // The ticks are replayed in click order, so a later click on the same bit wins. pending_ is
    // cleared only after a successful write, so a failed save keeps every tick for the next try.
    const auto ticks = pending_;
    if (Status saved = Change([&](IdRegistry& registry) {
            for (const auto& tick : ticks) tick(registry);
        });
        !saved)
        return saved;
    pending_.clear();
    return {};
}

Status SignIdRegistry::Reload()
{
    GroupStore& store = session_.EditableIds();
    if (!store.LoadIdList()) return ReadFailure(store.LoadResult(), store.Path(), PackText("MSG_THE_ID_LIST"));
    // The file contents replace the records first. Replaying the queued ticks afterward keeps
    // unsaved clicks visible.
    for (const auto& tick : pending_) tick(store);
    return {};
}

}  // namespace lumitag::service

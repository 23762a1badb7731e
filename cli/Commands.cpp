#include "cli/Command.h"
#include "cli/CommandList.h"

namespace lumitag::cli {

// The table is built once, on the first call, as a function-local static, and C++ runs that
// initialisation only once even across threads. Later calls return the same vector, in the factory
// order below, which is the order the general help lists.
std::vector<std::unique_ptr<Command>>& Commands()
{
    static auto commands = [] {
        std::vector<std::unique_ptr<Command>> list;
        for (auto make : {MakeModelsCommand, MakeDevicesCommand, MakeSendCommand, MakePreviewCommand,
                          MakeShowCommand, MakeTextCommand, MakeImageCommand, MakeDateCommand, MakeSlotCommand,
                          MakeClockCommand, MakeScanCommand, MakePowerCommand, MakeIdReadCommand,
                          MakeIdChangeCommand, MakeGroupSendCommand, MakeNewCommand, MakeOpenCommand,
                          MakeSaveCommand, MakeSelectIdCommand, MakeSetModelCommand, MakeLanguageCommand,
                          MakeStationCommand})
            list.push_back(make());
        return list;
    }();
    return commands;
}

}  // namespace lumitag::cli

/*
 * Builds the DialogHooks the main window calls. It starts from the defaults for parent and
 * replaces the slot editor and ID dialogs with lambdas that capture session by reference and
 * parent by pointer, so both must outlive the hooks.
 */
#include "app/ProgramHooks.h"

#include "editors/EditSlot.h"
#include "ids/IdDialogs.h"
#include "service/Session.h"

namespace lumitag::app {

DialogHooks ProgramDialogHooks(service::Session& session, QWidget* parent)
{
    DialogHooks hooks = DefaultDialogHooks(parent);
    hooks.editSlot = [&session, parent](int slot, int kind, bool fromPreview) {
        // fromPreview tells the editor whether the edit came from a preview or from the Edit menu.
        return editors::EditSlot(session, slot, kind, parent,
                                 fromPreview ? service::EditOrigin::Preview : service::EditOrigin::EditMenu);
    };
    hooks.addIds = [&session, parent] { ids::AddIds(session, parent); };
    hooks.modifyId = [&session, parent](int id) { ids::ModifyId(session, id, parent); };
    hooks.openIdTool = [&session, parent] { ids::OpenIdTool(session, parent); };
    hooks.openGroupSend = [&session, parent](std::function<void()> jobStarted) {
        ids::OpenGroupSend(session, parent, std::move(jobStarted));
    };
    return hooks;
}

}  // namespace lumitag::app

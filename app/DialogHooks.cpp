/*
 * Builds the default hooks: the three file choosers wrap Qt's file dialogs parented to `parent`
 * and turn a cancelled, empty choice into nullopt, and startDetached wraps QProcess. The editor,
 * ID and group-send hooks stay empty.
 */
#include "app/DialogHooks.h"
#include "ui/PackTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

namespace lumitag::app {

DialogHooks DefaultDialogHooks(QWidget* parent)
{
    DialogHooks hooks;
    hooks.chooseOutputFile = [parent]() -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), QString(), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    hooks.chooseProjectToOpen = [parent]() -> std::optional<QString> {
        const QString path =
            QFileDialog::getOpenFileName(parent, QString(), QString(), ui::PackText("MSG_LED_FILES"));
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    hooks.chooseProjectToSave = [parent]() -> std::optional<QString> {
        QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), ui::PackText("MSG_LED_FILES"));
        if (path.isEmpty()) return std::nullopt;
        // A name without a suffix gets .led: show becomes show.led, while show.txt stays as typed.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".led");
        return path;
    };
    hooks.startDetached = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    return hooks;
}

}  // namespace lumitag::app

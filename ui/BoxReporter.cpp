/*
 * Shows the core's messages and questions as Qt message boxes captioned with ProductCaption().
 * Message builds one lambda that holds its own copies of the kind, the parent pointer and the
 * text. On the GUI thread it runs at once; from any other thread it is posted to the application
 * object and shown later. Ask puts a question only on the GUI thread.
 */
#include "ui/BoxReporter.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace lumitag::ui {

QString ProductCaption()
{
    return QStringLiteral("Lumitag");
}

BoxReporter::BoxReporter(QWidget* parentWindow) : parent_(parentWindow) {}

bool BoxReporter::OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // False when no application object exists yet, so a message sent before startup is dropped
    // instead of being shown.
    return app && QThread::currentThread() == app->thread();
}

void BoxReporter::Message(MessageKind kind, const std::string& text)
{
    // Captured by value because the posted call may run after `text` and this reporter are gone;
    // the QPointer copy turns null if the window is destroyed, leaving the box without a parent.
    auto show = [kind, parent = parent_, body = QString::fromStdString(text)] {
        switch (kind) {
        case MessageKind::Info: QMessageBox::information(parent, ProductCaption(), body); break;
        case MessageKind::Warning: QMessageBox::warning(parent, ProductCaption(), body); break;
        case MessageKind::Error: QMessageBox::critical(parent, ProductCaption(), body); break;
        }
    };
    if (OnGuiThread())
        show();
    else if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

bool BoxReporter::Ask(const std::string& text)
{
    // A question from another thread is answered no straight away rather than blocking on the GUI.
    if (!OnGuiThread()) return false;
    return QMessageBox::question(parent_, ProductCaption(), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace lumitag::ui

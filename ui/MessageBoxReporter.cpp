/*
 * Shows the core's messages and questions as Qt message boxes with the caller's icon and caption.
 * The plain Message and Ask are routed to Show and AskYesNo with the product caption. Show runs at
 * once on the GUI thread or is posted from any other thread, and is only logged when there is no
 * application. AskYesNo asks only on the GUI thread and answers no elsewhere. Each box's parent is
 * the chosen window, or the active window when none is set or it has been destroyed.
 */
#include "ui/MessageBoxReporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "model/Log.h"

namespace lumitag::ui {
namespace {

QMessageBox::Icon QtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

BoxIcon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info: return BoxIcon::Information;
    case MessageKind::Warning: return BoxIcon::Warning;
    case MessageKind::Error: return BoxIcon::Error;
    }
    return BoxIcon::None;
}

}  // namespace

// A single space is not empty, so the platform keeps its own name out of the title.
QString BoxTitle(const std::string& caption)
{
    return caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption);
}

void MessageBoxReporter::Message(MessageKind kind, const std::string& text)
{
    // Messages without a caption of their own carry the product caption.
    Show(IconOf(kind), kProductCaption, text);
}

bool MessageBoxReporter::Ask(const std::string& text)
{
    return AskYesNo(BoxIcon::Question, kProductCaption, text);
}

void MessageBoxReporter::Show(BoxIcon icon, const std::string& caption, const std::string& text)
{
    // Caption and text are copied because a posted box runs after this call returns. The guard
    // turns null if the window dies, and the active window is then looked up when the box is
    // shown, not when it was posted.
    auto show = [guard = QPointer<QWidget>(parent_), icon, caption, text] {
        QMessageBox box(QtIcon(icon), BoxTitle(caption), QString::fromStdString(text), QMessageBox::Ok,
                        guard ? guard.data() : QApplication::activeWindow());
        box.exec();
    };
    // exec() runs a local event loop here, so this returns only after the user closes the box.
    if (OnGuiThread()) {
        show();
        return;
    }
    // Posted, never waited for: the GUI thread may itself be waiting for
    // this thread, and a box waits for the user for as long as it likes.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    else
        Log(LogLevel::Error, text);
}

bool MessageBoxReporter::AskYesNo(BoxIcon icon, const std::string& caption, const std::string& text)
{
    if (!OnGuiThread()) {
        // Logged so that an unasked question still leaves a trace.
        Log(LogLevel::Error, "a question off the GUI thread was answered no: " + text);
        return false;
    }
    QMessageBox box(QtIcon(icon), BoxTitle(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, ParentWindow());
    return box.exec() == QMessageBox::Yes;
}

QWidget* MessageBoxReporter::ParentWindow() const
{
    // Chosen each time a box opens, so a destroyed or unset parent falls back to whichever window
    // is active then.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

bool MessageBoxReporter::OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace lumitag::ui

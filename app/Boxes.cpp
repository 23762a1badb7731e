/*
 * Routes every message box and yes/no question through a Reporter. ShowBox and AskBox use the
 * captioned interface when the reporter offers it, and otherwise fall back to the plain Message
 * and Ask calls, with the icon mapped to a message kind. MessageBoxReporter implements both
 * interfaces with real QMessageBox windows. Plain messages and questions get the product caption,
 * messages from another thread are queued to the GUI thread, and questions from another thread are
 * logged and answered no.
 */
#include "app/Boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <functional>

#include "model/Log.h"

namespace lumitag::app {
namespace {

// Messages have no question kind, so None, Information and Question all become Info.
MessageKind KindOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Warning: return MessageKind::Warning;
    case BoxIcon::Error: return MessageKind::Error;
    default: return MessageKind::Info;
    }
}

QMessageBox::Icon QtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum's named cases.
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

QString BoxTitle(const std::string& caption)
{
    return caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption);
}

void ShowBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text)
{
    // dynamic_cast chooses the path at run time; a reporter without captions keeps the text and
    // its kind but loses the caption and the exact icon.
    if (auto* captioned = dynamic_cast<CaptionedReporter*>(&reporter))
        captioned->Show(icon, caption, text);
    else
        reporter.Message(KindOf(icon), text);
}

bool AskBox(Reporter& reporter, BoxIcon icon, const std::string& caption, const std::string& text)
{
    if (auto* captioned = dynamic_cast<CaptionedReporter*>(&reporter))
        return captioned->AskYesNo(icon, caption, text);
    return reporter.Ask(text);
}

void MessageBoxReporter::Message(MessageKind kind, const std::string& text)
{
    Show(IconOf(kind), kProductCaption, text);
}

bool MessageBoxReporter::Ask(const std::string& text)
{
    return AskYesNo(BoxIcon::Question, kProductCaption, text);
}

void MessageBoxReporter::Show(BoxIcon icon, const std::string& caption, const std::string& text)
{
    // The lambda holds its own copies of the icon, caption and text, so a queued call still has
    // them after this function has returned.
    auto show = [icon, caption, text] {
        QMessageBox box(QtIcon(icon), BoxTitle(caption), QString::fromStdString(text),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    };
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
        Log(LogLevel::Error, "a question off the GUI thread was answered no: " + text);
        return false;
    }
    QMessageBox box(QtIcon(icon), BoxTitle(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxReporter::OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // False before the QApplication exists or once it is gone, so both Show and AskYesNo then take
    // their off-thread paths.
    return app && QThread::currentThread() == app->thread();
}

}  // namespace lumitag::app

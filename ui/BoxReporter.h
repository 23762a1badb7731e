#pragma once
// The core's messages and questions as message boxes, shown by the GUI
// thread. Another thread never waits for the GUI (which may be waiting for
// it): its messages are shown later and its questions answered no.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "model/Reporter.h"

namespace lumitag::ui {

// The caption of every box the program shows.
QString ProductCaption();

class BoxReporter : public QObject, public Reporter {
    Q_OBJECT
public:
    explicit BoxReporter(QWidget* parentWindow = nullptr);
    void SetParentWindow(QWidget* parentWindow) { parent_ = parentWindow; }

    void Message(MessageKind kind, const std::string& text) override;
    bool Ask(const std::string& text) override;

private:
    static bool OnGuiThread();
    QPointer<QWidget> parent_;
};

}  // namespace lumitag::ui

// The Model box: the mouse wheel passing over it changes nothing, and a
// model of another group asks before it replaces the ID's program.

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include "ui/DialogTexts.h"
#include "l10n/Language.h"
#include "l10n/LanguageCatalogue.h"
#include "model/DeviceCatalogue.h"
#include "model/SettingsStore.h"
#include "tests/app/AppTestSupport.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::app;
using lumitag::app::testing::WindowFixture;
using namespace lumitag::ui::control;

namespace {

QComboBox* ModelBox(CLumitagv11Dlg& window)
{
    auto* box = ui::FindControlAs<QComboBox>(&window, kMainModelSelector);
    if (!box) qFatal("no model selector");
    return box;
}

// One notch of the wheel towards the user, over the box; whether the box
// kept it (accepted) or left it to the widgets around it.
bool WheelNotchAccepted(QComboBox* box)
{
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    return wheel.isAccepted();
}

std::vector<std::string> Questions(RecordingReporter& reporter)
{
    std::vector<std::string> out;
    for (const auto& entry : reporter.entries())
        if (entry.question) out.push_back(entry.text);
    return out;
}

}  // namespace

class ModelChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { lumitag::ApplyLanguage(kEnglishLanguage, reporter_); }

    void wheelOverTheUnfocusedModelBoxChangesNothing()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 4);
        w.show();
        QComboBox* box = ModelBox(w);
        const auto before = lumitag::testing::ReadBytes(f.WorkFile(1));
        QVERIFY(!box->hasFocus());

        for (int notch = 0; notch < 2; ++notch) QVERIFY(!WheelNotchAccepted(box));
        QCOMPARE(box->currentIndex(), ModelIndex("Q26"));
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q26"));
        QCOMPARE(lumitag::testing::ReadBytes(f.WorkFile(1)), before);
        QVERIFY(Questions(f.Reporter()).empty());
        // The wheel does not take the focus either: a click or Tab does.
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);

        // Focused, the box takes the wheel: Q27 is in Q26's group.
        QApplication::setActiveWindow(&w);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        QVERIFY(WheelNotchAccepted(box));
        QCOMPARE(box->currentIndex(), ModelIndex("Q27"));
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q27"));
        QCOMPARE(lumitag::testing::ReadBytes(f.WorkFile(1)), before);
    }

    void anotherGroupAsksBeforeReplacingTheProgram()
    {
        WindowFixture f;
        CLumitagv11Dlg& w = f.OpenProgram("Q26", 4);
        w.show();
        QComboBox* box = ModelBox(w);
        const auto before = lumitag::testing::ReadBytes(f.WorkFile(1));
        const std::string question = "Change the model to Q06? The program of ID 1 will be replaced by an empty one.";

        // No: the box goes back to the stored model; model and program stay.
        f.Reporter().SetAnswer(false);
        box->setCurrentIndex(ModelIndex("Q06"));
        QCOMPARE(Questions(f.Reporter()), std::vector<std::string>{question});
        QCOMPARE(box->currentIndex(), ModelIndex("Q26"));
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q26"));
        QCOMPARE(w.StatusText(0), QStringLiteral("Model:Q26"));
        QCOMPARE(lumitag::testing::ReadBytes(f.WorkFile(1)), before);
        QCOMPARE(f.MessageTexts().size(), std::size_t{1});  // the question only, no error box

        // Yes: replaced by the new model's default program, as before.
        f.Reporter().SetAnswer(true);
        box->setCurrentIndex(ModelIndex("Q06"));
        QCOMPARE(Questions(f.Reporter()), (std::vector<std::string>{question, question}));
        QCOMPARE(box->currentIndex(), ModelIndex("Q06"));
        QCOMPARE(SettingsStore(SettingsFilePath(f.Folder())).GetLedType(), std::string("Q06"));
        QVERIFY(lumitag::testing::ReadBytes(f.WorkFile(1)) != before);
        QCOMPARE(w.StatusText(0), QStringLiteral("Model:Q06"));
    }

private:
    RecordingReporter reporter_;
};

QTEST_MAIN(ModelChoiceTest)
#include "ModelChoiceTest.moc"

// The ID dialogs as the program runs them: over a session (SessionIdServices)
// on a fake link, so the registry changes, the ID tool's frames and the group
// job go through the service layer.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "IdTestRig.h"
#include "ids/CDialogGroup.h"
#include "ids/CDialogID.h"
#include "ids/CDialogIDSet.h"
#include "ids/SessionIdServices.h"
#include "model/DefaultProjects.h"
#include "model/DeviceCatalogue.h"
#include "model/GroupStore.h"
#include "model/WorkFiles.h"
#include "service/Sending.h"
#include "service/Session.h"
#include "service/SignIds.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::ids;
using namespace lumitag::ids::test;
using lumitag::testing::ReadBytes;
using lumitag::testing::WriteBytes;
using lumitag::testing::WriteUtf16File;
using namespace lumitag::ui::control;
namespace fs = std::filesystem;

namespace {

// Builds a live session on a temporary program folder with a fake sign attached to its link, and
// wraps it in the services the ID dialogs use; `model` becomes the LedType the session reads.
struct SessionRig {
    explicit SessionRig(const std::string& model = "Q26")
    {
        // Written before the session exists so that the session starts from this model and this ID
        // list; the group tests rely on the two IDs listed here, 4 and 9, in that order.
        WriteUtf16File(folder.WorkData() / "System.set",
                       "[Setting]\r\nLedType=" + model +
                           "\r\n[LEDData]\r\nNowSelID=1\r\nLEDID_Num=2\r\nLEDID_Str=   4   9\r\n");
        service::SessionOptions options = lumitag::test::SessionOptionsOn(folder.Folder(), sign);
        options.frameLog = false;
        session = std::make_unique<service::Session>(reporter, options);
        // The fake sign can attach only once the session, and so its link, exists.
        sign.Connect(session->Link(), kSignPath);
        services = std::make_unique<SessionIdServices>(*session);
    }
    // `services` was built on `*session`, so it is released first, and both go before the fake
    // sign and the temporary folder they use.
    ~SessionRig()
    {
        services.reset();
        session.reset();
    }
    std::vector<Bytes> Payloads() const { return sign.Payloads(); }

    lumitag::testing::TempProgramFolder folder;
    lumitag::test::FakeSignRig sign;
    // Valid because `sign` is declared, and so constructed, before this reference is bound.
    FakeHidBackend& backend = sign.backend;
    RecordingReporter reporter;
    std::unique_ptr<service::Session> session;
    std::unique_ptr<SessionIdServices> services;
};

// Registers `record` as another process would; the session reads it again.
void SetRecord(SessionRig& rig, int id, const IdRecord& record)
{
    // A second store opened on the session's own ID list path; its records are indexed by ID, so
    // writing slot `id` replaces that ID's entry on disk.
    GroupStore disk(rig.session->Ids().Path());
    disk.LoadIdList();
    disk.records[static_cast<std::size_t>(id)] = record;
    disk.SaveIdList();
    // Without the reload the session would keep its earlier copy of the list and never see
    // `record`; a failing QVERIFY here leaves only this helper, not the calling test.
    QVERIFY(service::SignIdRegistry(*rig.session).Reload().ok());
}

// Selecting the text first makes the typed text replace the combo's current entry instead of being
// appended to it.
void Type(QComboBox* list, const QString& text)
{
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
}

}  // namespace

class SessionPathTest : public QObject {
    Q_OBJECT
private slots:
    void addAndRangeWriteTheSessionsRegistry();
    void renameThroughTheSession();
    void idToolWritesThroughTheSession();
    void powerJobThroughTheSessionReenablesTheButtons();
    void groupSendSendsThePreparedProgram();
    void groupJobOnAModelWithoutBusIsRefusedAloud();
};

// A single add of ID 3 goes through without a question; the ranged add of 5 to 7 meets the
// existing ID 6 and asks once for each press of OK.
void SessionPathTest::addAndRangeWriteTheSessionsRegistry()
{
    SessionRig rig;
    SetRecord(rig, 6, {"Door", 1, 1, 0});
    // ID 6's own program, readable, so replacing it needs no copy kept aside.
    const Bytes door = lumitag::testing::Utf16File("[INFO]\r\nDATA_00=door\r\n");
    WriteBytes(rig.folder.WorkFile(6), door);
    // Each ID the range adds is expected to get this model's default project as its work file.
    const auto project = DefaultProjectBytes(DefaultProjectResource("Q26"));
    {
        CDialogID dialog(*rig.services, CDialogID::Mode::Add, 0);
        dialog.show();
        Type(ui::FindControlAs<QComboBox>(&dialog, kIdEditorIdList), "3");
        ui::FindControlAs<QLineEdit>(&dialog, kIdEditorName)->setText("Hall");
        QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kIdEditorOk), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    {
        // A "no" answer to the replace question must leave the dialog open and ID 6's program
        // unchanged.
        rig.reporter.SetAnswer(false);
        CDialogID dialog(*rig.services, CDialogID::Mode::Add, 0);
        dialog.show();
        QTest::mouseClick(ui::FindControlAs<QCheckBox>(&dialog, kIdEditorAutoAdd), Qt::LeftButton);
        Type(ui::FindControlAs<QComboBox>(&dialog, kIdEditorIdList), "5");
        Type(ui::FindControlAs<QComboBox>(&dialog, kIdEditorLastIdList), "7");
        QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kIdEditorOk), Qt::LeftButton);
        // The refused replacement keeps the dialog on screen, so the same dialog can be confirmed
        // again with OK.
        QVERIFY(dialog.isVisible());
        QCOMPARE(ReadBytes(rig.folder.WorkFile(6)), door);
        rig.reporter.SetAnswer(true);
        QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kIdEditorOk), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The question is asked only about ID 6, the one ID in the range that was already registered,
    // and once for each OK.
    QCOMPARE(rig.reporter.texts(),
             (std::vector<std::string>{"ID 6 already exists. Replace its name and program?",
                                       "ID 6 already exists. Replace its name and program?"}));
    GroupStore reloaded(rig.folder.IdListFile());
    QVERIFY(reloaded.LoadIdList());
    QCOMPARE(reloaded.records[3], (IdRecord{"Hall", 1, 1, 0}));
    for (int id = 5; id <= 7; ++id) {
        QCOMPARE(reloaded.records[id], (IdRecord{"LED", 1, 1, 0}));
        QCOMPARE(ReadBytes(rig.folder.WorkFile(id)), Bytes(project.begin(), project.end()));
    }
}

void SessionPathTest::renameThroughTheSession()
{
    SessionRig rig;
    // Only the name is edited, so the second field must come back as the same value, 5, after the
    // rename.
    SetRecord(rig, 9, {"Old", 1 | 1 << 2, 1, 0});
    CDialogID dialog(*rig.services, CDialogID::Mode::Modify, 9);
    dialog.show();
    QCOMPARE(ui::FindControlAs<QLineEdit>(&dialog, kIdEditorName)->text(), QStringLiteral("Old"));
    ui::FindControlAs<QLineEdit>(&dialog, kIdEditorName)->setText("New");
    QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kIdEditorOk), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    GroupStore reloaded(rig.folder.IdListFile());
    QVERIFY(reloaded.LoadIdList());
    QCOMPARE(reloaded.records[9], (IdRecord{"New", 1 | 1 << 2, 1, 0}));
}

// Read runs first and is reported as failed; the Set from ID 3 to ID 7 then succeeds, leaving one
// read frame and one set frame on the link.
void SessionPathTest::idToolWritesThroughTheSession()
{
    SessionRig rig;
    CDialogIDSet tool(*rig.services);
    tool.show();
    QTest::mouseClick(ui::FindControlAs<QPushButton>(&tool, kIdToolRead), Qt::LeftButton);
    // The tool's timers are found by object name; restarting them with a zero interval makes each
    // step fire at once instead of after its real delay.
    auto* readTimer = tool.findChild<QTimer*>("readTimer");
    readTimer->start(0);
    QTRY_VERIFY(!readTimer->isActive());
    Type(ui::FindControlAs<QComboBox>(&tool, kIdToolOldId), "3");
    Type(ui::FindControlAs<QComboBox>(&tool, kIdToolNewId), "7");
    QTest::mouseClick(ui::FindControlAs<QPushButton>(&tool, kIdToolSet), Qt::LeftButton);
    auto* setTimer = tool.findChild<QTimer*>("setTimer");
    // Checked before the restart, because it shows that pressing Set itself started the timer.
    QVERIFY(setTimer->isActive());
    setTimer->start(0);
    QTRY_VERIFY(!setTimer->isActive());

    QCOMPARE(rig.Payloads(), ReportsOf({Hex("7E 01 F2 00 00 00 7E"), Hex("7E 03 1D 07 00 7E")}));
    QCOMPARE(rig.reporter.texts(), (std::vector<std::string>{"Read failed!", "Success!"}));
}

// Power off runs as a job on the session's worker; exactly two frames are expected on the link.
void SessionPathTest::powerJobThroughTheSessionReenablesTheButtons()
{
    SessionRig rig;
    CDialogGroup group(*rig.services);
    group.show();
    auto* powerOff = ui::FindControlAs<QPushButton>(&group, kGroupPowerOff);
    QTest::mouseClick(powerOff, Qt::LeftButton);
    // Waiting on the worker only finishes the job; re-enabling the button happens afterwards on
    // the GUI thread, which QTRY_VERIFY lets run.
    rig.session->Worker().Wait();
    QTRY_VERIFY(powerOff->isEnabled());
    QCOMPARE(rig.Payloads(), ReportsOf({Hex("7E 04 CF 01 D1 7E"), Hex("7E 09 CF 01 D1 7E")}));
}

// The expected frames are built on their own: the program prepared for a group, then one bus send
// for each of IDs 4 and 9, in that order.
void SessionPathTest::groupSendSendsThePreparedProgram()
{
    SessionRig rig;
    QVERIFY(rig.session->LoadCurrentProgram().ok());
    // Preparing needs the current program loaded, hence the call just above.
    auto expected = service::Sending(*rig.session).PrepareForGroup();
    QVERIFY(expected.ok());
    CDialogGroup group(*rig.services);
    group.show();
    auto* sendAll = ui::FindControlAs<QPushButton>(&group, kGroupSendAll);
    QTest::mouseClick(sendAll, Qt::LeftButton);
    rig.session->Worker().Wait();
    QTRY_VERIFY(sendAll->isEnabled());

    std::vector<Bytes> frames;
    // Steps that carry no bytes put nothing on the link, so they are left out of the expected
    // frames.
    for (int id : {4, 9}) {
        LinkTarget target;
        ApplyModel(target.model, "Q26");
        target.signId = id;
        for (const auto& step : BuildBusSend(target, expected->params, expected->tables).steps)
            if (!step.bytes.empty()) frames.push_back(step.bytes);
    }
    QCOMPARE(rig.Payloads(), ReportsOf(frames));
}

void SessionPathTest::groupJobOnAModelWithoutBusIsRefusedAloud()
{
    // A Q06 session: the group job must be turned down before anything reaches the device.
    SessionRig rig("Q06");
    CDialogGroup group(*rig.services);
    group.show();
    auto* powerOn = ui::FindControlAs<QPushButton>(&group, kGroupPowerOn);
    QTest::mouseClick(powerOn, Qt::LeftButton);
    QVERIFY(powerOn->isEnabled());
    // Zero writes to the backend shows that the refusal came before any frame was sent.
    QCOMPARE(rig.backend.WriteCount(), 0LL);
    const auto entries = rig.reporter.entries();
    // Exactly one report is expected, an error whose text names the missing bus model.
    QCOMPARE(entries.size(), std::size_t{1});
    QCOMPARE(entries[0].kind, MessageKind::Error);
    QVERIFY(QString::fromStdString(entries[0].text).contains("no bus model"));
}

QTEST_MAIN(SessionPathTest)
#include "SessionPathTest.moc"

// The group send dialog driven through its widgets: the tree from the older
// ID list of the settings, the tick buttons and clicks, and the frames each
// job button has the group job write on a fake link.

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "IdTestRig.h"
#include "service/Sending.h"
#include "ids/CDialogGroup.h"
#include "ids/CTreeOptionsCtrl.h"
#include "l10n/Language.h"
#include "ui/Layout.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::ids;
using namespace lumitag::ids::test;
using lumitag::testing::WriteUtf16File;
using namespace lumitag::ui::control;

namespace {

// The older list of the settings: IDs back to back in 4-character fields.
void WriteLegacyList(IdRig& rig, const std::string& fields, int count, const std::string& names = "")
{
    // The count goes into LEDID_Num, the fields into LEDID_Str, and names are appended as raw
    // lines, so callers pass entries such as "LEDID1=Hall\r\n". For example, "   1  12 200" with a
    // count of 3 holds IDs 1, 12 and 200, each right-aligned in four characters.
    WriteUtf16File(rig.folder.WorkData() / "System.set", "[LEDData]\r\nLEDID_Num=" + std::to_string(count) +
                                                             "\r\nLEDID_Str=" + fields + "\r\n" + names);
}

// The dialog is shown in the constructor so its widgets have geometry for visualItemRect and mouse
// clicks. Each accessor looks its control up again by control number instead of keeping a pointer.
struct Group {
    explicit Group(IdRig& rig) : dialog(rig.services) { dialog.show(); }
    CTreeOptionsCtrl* Tree() { return ui::FindControlAs<CTreeOptionsCtrl>(&dialog, kGroupTree); }
    // Assumes the tree holds exactly one top-level item, as the tests that check topLevelItemCount
    // confirm.
    QTreeWidgetItem* Root() { return Tree()->topLevelItem(0); }
    QTreeWidgetItem* Child(int i) { return Root()->child(i); }
    void Press(int id) { QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, id), Qt::LeftButton); }
    void ClickItem(QTreeWidgetItem* item)
    {
        // Clicks the centre of the item's rectangle in viewport coordinates, so the tree's own
        // mouse handling decides what happens. The item must be visible, which relies on the root
        // being expanded.
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(item).center());
    }
    // Returns one flag per child of the root, in tree order, as IsTicked reads it.
    std::vector<bool> Ticks()
    {
        std::vector<bool> out;
        for (int i = 0; i < Root()->childCount(); ++i) out.push_back(CTreeOptionsCtrl::IsTicked(Child(i)));
        return out;
    }
    // True only when all four job buttons match the given state. The tick buttons are not checked.
    bool JobButtonsEnabled(bool enabled)
    {
        for (int id : {kGroupPowerOn, kGroupPowerOff, kGroupSendAll,
                       kGroupSendSelected})
            if (ui::FindControlAs<QPushButton>(&dialog, id)->isEnabled() != enabled) return false;
        return true;
    }
    CDialogGroup dialog;
};

// Waits (on virtual time, so briefly) for the job to end and the dialog to
// hear of it.
void WaitForJobEnd(IdRig& rig, Group& group)
{
    // Waits for the worker's job to finish first. QTRY_VERIFY then keeps the event loop running
    // until the dialog has re-enabled its job buttons, because the dialog learns of the job's end
    // only after that.
    rig.worker.Wait();
    QTRY_VERIFY(group.JobButtonsEnabled(true));
}

// Expected payloads for a power job: one PowerFrame per ID in the given order, wrapped by
// ReportsOf the same way the test compares the fake link's payloads.
std::vector<Bytes> PowerReports(const std::vector<int>& ids, bool on)
{
    std::vector<Bytes> frames;
    for (int id : ids) frames.push_back(PowerFrame(id, on));
    return ReportsOf(frames);
}

}  // namespace

// Each slot builds its own IdRig, so no test sees files or link traffic from another.
class GroupDialogTest : public QObject {
    Q_OBJECT
private slots:
    void treeListsTheOlderIdsTicked();
    void unreadableSettingsGiveOnlyTheRoot();
    void tickButtonsActOnEveryChild();
    void clicksAndSpaceToggleChildrenNotTheRoot();
    void powerOnWritesEachTickedSign();
    void powerOffFramesForSignsFourAndNine();
    void bothSendButtonsSendTheProgramToTheTickedSigns_data();
    void bothSendButtonsSendTheProgramToTheTickedSigns();
    void nothingTickedStartsNoJob();
    void jobButtonsAreDisabledWhileTheJobRuns();
    void relabelledAndRightToLeftInArabic();
};

void GroupDialogTest::treeListsTheOlderIdsTicked()
{
    IdRig rig;
    // Only 1 and 12 have names, so the label for 200 ends with a bare dot.
    WriteLegacyList(rig, "   1  12 200", 3, "LEDID1=Hall\r\nLEDID12=Door\r\n");
    Group group(rig);
    QCOMPARE(group.dialog.windowTitle(), QStringLiteral("Group Send"));
    QCOMPARE(group.Tree()->topLevelItemCount(), 1);
    QCOMPARE(group.Root()->text(0), QStringLiteral("LED"));
    QCOMPARE(CTreeOptionsCtrl::GetItemImage(group.Root()), ItemImage::Group);
    QVERIFY(group.Root()->isExpanded());
    QCOMPARE(group.Root()->childCount(), 3);
    QCOMPARE(group.Child(0)->text(0), QStringLiteral("1.Hall"));
    QCOMPARE(group.Child(1)->text(0), QStringLiteral("12.Door"));
    QCOMPARE(group.Child(2)->text(0), QStringLiteral("200."));
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, true, true}));
    QCOMPARE(group.dialog.SelectedIds(), (std::vector<int>{1, 12, 200}));
}

void GroupDialogTest::unreadableSettingsGiveOnlyTheRoot()
{
    IdRig rig;  // no settings file
    Group group(rig);
    QCOMPARE(group.Tree()->topLevelItemCount(), 1);
    QCOMPARE(group.Root()->childCount(), 0);
    // With no children there is nothing to power on, and no write reaches the backend.
    group.Press(kGroupPowerOn);
    QCOMPARE(rig.backend.WriteCount(), 0LL);
}

void GroupDialogTest::tickButtonsActOnEveryChild()
{
    IdRig rig;
    WriteLegacyList(rig, "   1   2   3", 3);
    Group group(rig);
    // A disabled child is set up as well. Reverse still flips it: {true, false, true} becomes
    // {false, true, false}. All and NoAll then reach every child, and the root keeps its Group
    // image throughout.
    CTreeOptionsCtrl::SetItemImage(group.Child(1), ItemImage::Unchecked);
    CTreeOptionsCtrl::SetItemImage(group.Child(2), ItemImage::CheckedDisabled);
    group.Press(kGroupReverse);
    QCOMPARE(group.Ticks(), (std::vector<bool>{false, true, false}));
    group.Press(kGroupReverse);
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, false, true}));
    group.Press(kGroupNoAll);
    QCOMPARE(group.Ticks(), (std::vector<bool>{false, false, false}));
    group.Press(kGroupAll);
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, true, true}));
    QCOMPARE(CTreeOptionsCtrl::GetItemImage(group.Root()), ItemImage::Group);
}

void GroupDialogTest::clicksAndSpaceToggleChildrenNotTheRoot()
{
    IdRig rig;
    WriteLegacyList(rig, "   1   2   3", 3);
    Group group(rig);
    // The click unticks child 1 and also makes it the current item, so the Space key below toggles
    // it back.
    group.ClickItem(group.Child(1));
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, false, true}));
    QTest::keyClick(group.Tree(), Qt::Key_Space);  // the clicked child is current
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, true, true}));
    // Clicking the root neither ticks it nor collapses it.
    group.ClickItem(group.Root());
    QCOMPARE(CTreeOptionsCtrl::GetItemImage(group.Root()), ItemImage::Group);
    QVERIFY(group.Root()->isExpanded());
    QCOMPARE(group.Ticks(), (std::vector<bool>{true, true, true}));
    // A disabled check box keeps its state.
    CTreeOptionsCtrl::SetItemImage(group.Child(0), ItemImage::UncheckedDisabled);
    group.ClickItem(group.Child(0));
    QCOMPARE(CTreeOptionsCtrl::GetItemImage(group.Child(0)), ItemImage::UncheckedDisabled);
}

void GroupDialogTest::powerOnWritesEachTickedSign()
{
    IdRig rig;
    WriteLegacyList(rig, "   1  12 200", 3);
    Group group(rig);
    group.Press(kGroupPowerOn);
    WaitForJobEnd(rig, group);
    // The first comparison pins the literal bytes, and the second checks that PowerFrame builds
    // the same frames. There is one frame per ticked sign, in tree order.
    QCOMPARE(rig.Payloads(), ReportsOf({Hex("7E 01 CF 00 D0 7E"), Hex("7E 0C CF 00 D0 7E"), Hex("7E C8 CF 00 D0 7E")}));
    QCOMPARE(rig.Payloads(), PowerReports({1, 12, 200}, true));
}

void GroupDialogTest::powerOffFramesForSignsFourAndNine()
{
    IdRig rig;
    WriteLegacyList(rig, "   4   9", 2);
    Group group(rig);
    group.Press(kGroupPowerOff);
    WaitForJobEnd(rig, group);
    QCOMPARE(rig.Payloads(), ReportsOf({Hex("7E 04 CF 01 D1 7E"), Hex("7E 09 CF 01 D1 7E")}));
}

void GroupDialogTest::bothSendButtonsSendTheProgramToTheTickedSigns_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Send All") << int(kGroupSendAll);
    QTest::newRow("Send Selected") << int(kGroupSendSelected);
}

void GroupDialogTest::bothSendButtonsSendTheProgramToTheTickedSigns()
{
    QFETCH(int, button);
    // Loading the current program must succeed before PrepareForGroup can produce parameters and
    // tables.
    IdRig rig("Q26", true);
    QVERIFY(rig.session.LoadCurrentProgram().ok());
    // The program as the dialog's press prepares it.
    const auto prepared = service::Sending(rig.session).PrepareForGroup();
    QVERIFY(prepared.ok());
    WriteLegacyList(rig, "   1  12 200", 3);
    Group group(rig);
    group.ClickItem(group.Child(1));  // untick the middle one
    group.Press(button);
    WaitForJobEnd(rig, group);

    // The bus sequence once per ticked sign, in tree order.
    std::vector<Bytes> frames;
    // Only signs 1 and 200 remain ticked. Only steps that carry bytes contribute expected frames.
    for (int id : {1, 200}) {
        LinkTarget target;
        ApplyModel(target.model, "Q26");
        target.signId = id;
        for (const auto& step : BuildBusSend(target, prepared->params, prepared->tables).steps)
            if (!step.bytes.empty()) frames.push_back(step.bytes);
    }
    // Guards against two empty lists comparing equal.
    QVERIFY(!frames.empty());
    QCOMPARE(rig.Payloads(), ReportsOf(frames));
}

void GroupDialogTest::nothingTickedStartsNoJob()
{
    IdRig rig;
    WriteLegacyList(rig, "   1   2", 2);
    Group group(rig);
    group.Press(kGroupNoAll);
    // With every child unticked, none of the four job buttons starts a job. The worker stays idle,
    // the buttons stay enabled, and no write reaches the backend even after Wait.
    for (int id : {kGroupPowerOn, kGroupPowerOff, kGroupSendAll,
                   kGroupSendSelected})
        group.Press(id);
    QVERIFY(!rig.worker.IsBusy());
    QVERIFY(group.JobButtonsEnabled(true));
    rig.worker.Wait();
    QCOMPARE(rig.backend.WriteCount(), 0LL);
}

void GroupDialogTest::jobButtonsAreDisabledWhileTheJobRuns()
{
    IdRig rig;
    WriteLegacyList(rig, "   4   9", 2);
    Group group(rig);
    // Holding the virtual clock stops the job at its first pause. WaitUntilHeld returns once the
    // job is parked there, which gives a fixed moment at which the job is surely running.
    rig.clock.Hold();
    group.Press(kGroupPowerOn);
    rig.clock.WaitUntilHeld();  // the job is inside its first pause

    QVERIFY(group.JobButtonsEnabled(false));
    group.Press(kGroupPowerOff);
    group.Press(kGroupSendAll);
    // Starting a job straight through the services is refused too while one runs, so the guard is
    // more than the disabled buttons.
    QVERIFY(!rig.services.StartGroupJob({5}, GroupMode::PowerOff));
    QVERIFY(rig.worker.IsBusy());

    rig.clock.Release();
    WaitForJobEnd(rig, group);
    // One job, power on, for both signs; nothing of the later presses.
    QCOMPARE(rig.Payloads(), PowerReports({4, 9}, true));

    group.Press(kGroupPowerOff);
    WaitForJobEnd(rig, group);
    // The later power-off press runs its own job, adding two reports to the two from the power-on
    // job: 2 + 2 = 4.
    QCOMPARE(rig.Payloads().size(), std::size_t{4});
}

void GroupDialogTest::relabelledAndRightToLeftInArabic()
{
    RecordingReporter quiet;
    // The language and its direction are switched for this test only and set back to 3 at its end.
    QVERIFY(ApplyLanguage(13, quiet));
    ui::ApplyLanguageDirection(13);
    IdRig rig;
    WriteLegacyList(rig, "   4", 1);
    Group group(rig);
    const auto pack = CurrentPack();
    for (int id : {kGroupAll, kGroupPowerOn, kGroupSendSelected}) {
        // Each button's text and tooltip must equal the pack's entry for this dialog and control.
        // The non-empty check keeps a missing entry from passing by matching an empty label.
        const QString text = QString::fromStdString(DialogControlText(*pack, 310, id));
        QVERIFY(!text.isEmpty());
        QCOMPARE(ui::FindControlAs<QPushButton>(&group.dialog, id)->text(), text);
        QCOMPARE(ui::FindControlAs<QPushButton>(&group.dialog, id)->toolTip(), text);
    }
    QCOMPARE(ui::FindControlAs<QGroupBox>(&group.dialog, kGroupPowerBox)->title(),
             QString::fromStdString(DialogControlText(*pack, 310, kGroupPowerBox)));
    QCOMPARE(group.dialog.layoutDirection(), Qt::RightToLeft);
    // The buttons sit left of the tree, mirrored.
    QVERIFY(ui::FindControlAs<QGroupBox>(&group.dialog, kGroupPowerBox)->geometry().right() < group.Tree()->geometry().left());
    // A click still ticks the item it lands on.
    group.ClickItem(group.Child(0));
    // Clicking the only child unticks it, showing that hit testing still finds the right item in
    // the mirrored layout.
    QCOMPARE(group.Ticks(), std::vector<bool>{false});
    ui::ApplyLanguageDirection(3);
    QVERIFY(ApplyLanguage(3, quiet));
}

// Creates the application object that the widget tests need, then runs every slot in declaration
// order.
QTEST_MAIN(GroupDialogTest)
#include "GroupDialogTest.moc"

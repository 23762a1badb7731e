// The ID editor driven through its widgets: add, Auto Add ranges, modify,
// refused IDs and names, the replace question, relabelling.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "IdTestRig.h"
#include "ids/CDialogID.h"
#include "l10n/Language.h"
#include "model/DefaultProjects.h"
#include "model/DeviceCatalogue.h"
#include "model/WorkFiles.h"
#include "ui/ControlNumbers.h"

using namespace lumitag;
using namespace lumitag::ids;
using namespace lumitag::ids::test;
using lumitag::testing::ReadBytes;
using lumitag::testing::WriteBytes;
namespace fs = std::filesystem;

namespace {

using Mode = CDialogID::Mode;
using namespace lumitag::ui::control;

// The bytes every newly added ID's work file must hold: the bundled default project for Q26, which
// is the model IdRig uses unless told otherwise.
Bytes DefaultProject()
{
    const auto bytes = DefaultProjectBytes(DefaultProjectResource("Q26"));
    return Bytes(bytes.begin(), bytes.end());
}

// Types into an editable ID list as a user would.
void TypeInto(QComboBox* list, const QString& text)
{
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
    // Typing empty text sends no keys, so Delete is what clears the selected text and leaves the
    // field empty.
    if (text.isEmpty()) QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
}

void TypeName(QLineEdit* name, const QString& text)
{
    name->selectAll();
    // The text is deleted first, so typing an empty name really leaves the field empty instead of
    // keeping the old text.
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, text);
}

// Opens a CDialogID on the rig's ID services and finds its widgets by control number, so each test
// acts through the same controls a user would.
struct Editor {
    Editor(IdRig& rig, Mode mode, int currentId = 0) : dialog(rig.services, mode, currentId)
    {
        dialog.show();
    }
    QComboBox* IdList() { return ui::FindControlAs<QComboBox>(&dialog, kIdEditorIdList); }
    QComboBox* LastIdList() { return ui::FindControlAs<QComboBox>(&dialog, kIdEditorLastIdList); }
    QCheckBox* AutoAdd() { return ui::FindControlAs<QCheckBox>(&dialog, kIdEditorAutoAdd); }
    QLineEdit* Name() { return ui::FindControlAs<QLineEdit>(&dialog, kIdEditorName); }
    void Ok() { QTest::mouseClick(ui::FindControlAs<QPushButton>(&dialog, kIdEditorOk), Qt::LeftButton); }
    void AddRange(const QString& first, const QString& last)
    {
        // Auto Add is ticked before typing because that is what shows the last-ID list. A second
        // click would hide it again.
        QTest::mouseClick(AutoAdd(), Qt::LeftButton);
        TypeInto(IdList(), first);
        TypeInto(LastIdList(), last);
        Ok();
    }
    // Needs both the Accepted result and a closed dialog, so a dialog that stays open after a
    // refusal never passes as accepted.
    bool Accepted() const { return dialog.result() == QDialog::Accepted && !dialog.isVisible(); }
    CDialogID dialog;
};

}  // namespace

class IdEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opensInAddModeWithLedAndTheFullLists();
    void addsOneIdWithItsNameAndAFreshWorkFile();
    void autoAddSwapsTheNameForTheEndId();
    void autoAddRegistersEachIdOfTheRange();
    void autoAddRefusesAFirstIdNotBelowTheLast_data();
    void autoAddRefusesAFirstIdNotBelowTheLast();
    void refusesIdsWithoutRecord_data();
    void refusesIdsWithoutRecord();
    void refusesAnEmptyNameButKeepsBlanks();
    void cutsALongName();
    void replacingARegisteredIdAsksFirst();
    void rangeOverRegisteredIdsAsksOnceAnsweredNo();
    void rangeOverRegisteredIdsAsksOnceAnsweredYes();
    void modifyRenamesOnlyTheCurrentId();
    void modifyRefusesAnEmptyName();
    void modifyOnAnIdWithoutRecord_data();
    void modifyOnAnIdWithoutRecord();
    void cancelStoresNothing();
    void unwritableIdListIsOneErrorAndTheWorkFileIsStillWritten_data();
    void unwritableIdListIsOneErrorAndTheWorkFileIsStillWritten();
    void relabelsFromTheLanguagePack();
};

void IdEditorTest::opensInAddModeWithLedAndTheFullLists()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    QCOMPARE(editor.dialog.windowTitle(), QStringLiteral("ID Editor"));
    QCOMPARE(editor.Name()->text(), QStringLiteral("LED"));
    for (QComboBox* list : {editor.IdList(), editor.LastIdList()}) {
        // Both lists offer 1..256, though only 1..255 can be added. A 256 is refused on OK
        // instead.
        QCOMPARE(list->count(), 256);
        QCOMPARE(list->itemText(0), QStringLiteral("1"));
        QCOMPARE(list->itemText(255), QStringLiteral("256"));
        QCOMPARE(list->currentText(), QStringLiteral("1"));
        QVERIFY(list->isEditable());
    }
    QVERIFY(editor.IdList()->isEnabled());
    QVERIFY(editor.AutoAdd()->isVisible());
    // Add mode hides the last-ID list and its label until Auto Add is ticked.
    QVERIFY(!editor.LastIdList()->isVisible());
    QVERIFY(!ui::FindControlAs<QLabel>(&editor.dialog, kIdEditorLastIdLabel)->isVisible());
}

void IdEditorTest::addsOneIdWithItsNameAndAFreshWorkFile()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    TypeInto(editor.IdList(), "5");
    TypeName(editor.Name(), "Hall");
    editor.Ok();

    QVERIFY(editor.Accepted());
    QVERIFY(rig.reporter.entries().empty());
    // A one-ID add stores a record named Hall with group mask 1. It also writes the list file, so
    // a fresh GroupStore reloads the same name and groups, and it creates a work file holding the
    // default project.
    QCOMPARE(rig.store.records[5], (IdRecord{"Hall", 1, 1, 0}));
    QCOMPARE(ReadBytes(rig.folder.WorkFile(5)), DefaultProject());
    GroupStore reloaded(rig.folder.IdListFile());
    QVERIFY(reloaded.LoadIdList());
    QCOMPARE(reloaded.records[5].name, std::string("Hall"));
    QCOMPARE(reloaded.records[5].groups, 1u);
    // Neighbouring IDs get no work file, so only the added ID is touched.
    for (int id : {4, 6}) QVERIFY(!fs::exists(rig.folder.WorkFile(id)));
}

void IdEditorTest::autoAddSwapsTheNameForTheEndId()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    QLabel* nameLabel = ui::FindControlAs<QLabel>(&editor.dialog, kIdEditorNameLabel);
    QLabel* lastLabel = ui::FindControlAs<QLabel>(&editor.dialog, kIdEditorLastIdLabel);
    // Ticking Auto Add swaps the name field for the last-ID list, and unticking swaps them back,
    // labels included.
    QTest::mouseClick(editor.AutoAdd(), Qt::LeftButton);
    QVERIFY(editor.LastIdList()->isVisible() && lastLabel->isVisible());
    QVERIFY(!editor.Name()->isVisible() && !nameLabel->isVisible());
    QTest::mouseClick(editor.AutoAdd(), Qt::LeftButton);
    QVERIFY(!editor.LastIdList()->isVisible() && !lastLabel->isVisible());
    QVERIFY(editor.Name()->isVisible() && nameLabel->isVisible());
}

void IdEditorTest::autoAddRegistersEachIdOfTheRange()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    // A range ignores the typed name and names each of its IDs LED.
    TypeName(editor.Name(), "not used by a range");
    editor.AddRange("5", "7");

    QVERIFY(editor.Accepted());
    QVERIFY(rig.reporter.entries().empty());
    for (int id = 5; id <= 7; ++id) {
        QCOMPARE(rig.store.records[id], (IdRecord{"LED", 1, 1, 0}));
        QCOMPARE(ReadBytes(rig.folder.WorkFile(id)), DefaultProject());
    }
    // IDs just outside 5..7 stay unregistered and get no work file.
    QCOMPARE(rig.store.records[4].groups, 0u);
    QCOMPARE(rig.store.records[8].groups, 0u);
    QVERIFY(!fs::exists(rig.folder.WorkFile(8)));
}

void IdEditorTest::autoAddRefusesAFirstIdNotBelowTheLast_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Equal first and last IDs are refused as wrong order, just as backwards ones are.
    QTest::newRow("equal") << "5" << "5";
    QTest::newRow("backwards") << "9" << "3";
}

void IdEditorTest::autoAddRefusesAFirstIdNotBelowTheLast()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    IdRig rig;
    Editor editor(rig, Mode::Add);
    editor.AddRange(first, last);

    // The refusal keeps the dialog open and shows exactly one warning. It writes neither the list
    // file nor any work file.
    QVERIFY(editor.dialog.isVisible());
    const auto entries = rig.reporter.entries();
    QCOMPARE(entries.size(), std::size_t{1});
    QCOMPARE(entries[0].text, std::string("ID2 > ID1 !"));
    QCOMPARE(entries[0].kind, MessageKind::Warning);
    QVERIFY(!fs::exists(rig.store.Path()));
    for (int id = 1; id <= 9; ++id) QCOMPARE(rig.store.records[id].groups, 0u);
    QVERIFY(fs::is_empty(rig.folder.WorkData()));
}

void IdEditorTest::refusesIdsWithoutRecord_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");  // empty: no Auto Add
    // Rows with an empty last ID type only the first ID and press OK. The others go through Auto
    // Add.
    QTest::newRow("0") << "0" << "";
    QTest::newRow("256") << "256" << "";
    QTest::newRow("negative") << "-3" << "";
    QTest::newRow("not a number") << "abc" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("range from 0") << "0" << "4";
    QTest::newRow("range to 256") << "250" << "256";
    QTest::newRow("range to a non-number") << "3" << "x";
}

void IdEditorTest::refusesIdsWithoutRecord()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    IdRig rig;
    // Copy of the records before the attempt, compared afterwards to show nothing changed in
    // memory.
    const IdRegistry before = rig.store;
    Editor editor(rig, Mode::Add);
    if (last.isEmpty()) {
        TypeInto(editor.IdList(), first);
        editor.Ok();
    } else {
        editor.AddRange(first, last);
    }

    QVERIFY(editor.dialog.isVisible());
    // Every row gives the same range message, whether the single, first or last ID is bad, and
    // nothing is stored.
    QCOMPARE(rig.reporter.texts(), std::vector<std::string>{"ID >=1 and ID <= 255!"});
    QVERIFY(rig.store.records == before.records);
    QVERIFY(!fs::exists(rig.store.Path()));
    QVERIFY(fs::is_empty(rig.folder.WorkData()));
}

void IdEditorTest::refusesAnEmptyNameButKeepsBlanks()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    TypeInto(editor.IdList(), "9");
    // An empty name is refused and the dialog stays open. Then a name of two blanks is accepted
    // and stored as given, untrimmed.
    TypeName(editor.Name(), "");
    editor.Ok();
    QVERIFY(editor.dialog.isVisible());
    QCOMPARE(rig.reporter.texts(), std::vector<std::string>{"Name is empty!"});
    QCOMPARE(rig.store.records[9].groups, 0u);
    QVERIFY(!fs::exists(rig.folder.WorkFile(9)));

    TypeName(editor.Name(), "  ");
    editor.Ok();
    QVERIFY(editor.Accepted());
    QCOMPARE(rig.store.records[9].name, std::string("  "));
}

void IdEditorTest::cutsALongName()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    TypeInto(editor.IdList(), "3");
    // Set directly rather than typed, so the field holds all 300 characters when OK is pressed.
    // The stored name is still cut to 255.
    editor.Name()->setText(QString(300, QLatin1Char('n')));  // a paste
    editor.Ok();
    QVERIFY(editor.Accepted());
    QCOMPARE(rig.store.records[3].name, std::string(255, 'n'));
}

void IdEditorTest::replacingARegisteredIdAsksFirst()
{
    IdRig rig;
    // ID 6 starts in groups 0 and 3 (mask 1 | 8), with a work file of three marker bytes. A
    // refused replace can then be seen to leave both the record and the program as they were.
    rig.SetRecord(6, {"Door", 1 | 1 << 3, 1 << 3, 0});
    const Bytes listBefore = ReadBytes(rig.store.Path());  // nothing is written over it
    WriteBytes(rig.folder.WorkFile(6), {1, 2, 3});
    rig.reporter.SetAnswer(false);
    Editor editor(rig, Mode::Add);
    TypeInto(editor.IdList(), "6");
    TypeName(editor.Name(), "Hall");
    editor.Ok();

    const auto entries = rig.reporter.entries();
    QCOMPARE(entries.size(), std::size_t{1});
    QVERIFY(entries[0].question);
    QCOMPARE(entries[0].text, std::string("ID 6 already exists. Replace its name and program?"));
    QVERIFY(editor.dialog.isVisible());
    QCOMPARE(rig.store.records[6], (IdRecord{"Door", 1 | 1 << 3, 1 << 3, 0}));
    QCOMPARE(ReadBytes(rig.folder.WorkFile(6)), (Bytes{1, 2, 3}));
    QCOMPARE(ReadBytes(rig.store.Path()), listBefore);

    // Answering Yes on a second OK replaces the record with a fresh one in group mask 1 only,
    // dropping group 3. It also overwrites the program with the default project.
    rig.reporter.SetAnswer(true);
    editor.Ok();
    QVERIFY(editor.Accepted());
    QCOMPARE(rig.store.records[6], (IdRecord{"Hall", 1, 1, 0}));
    QCOMPARE(ReadBytes(rig.folder.WorkFile(6)), DefaultProject());
}

void IdEditorTest::rangeOverRegisteredIdsAsksOnceAnsweredNo()
{
    IdRig rig;
    rig.SetRecord(6, {"Door", 1, 1, 0});
    // ID 8 is registered through group 2 alone, and the question must still name it.
    rig.SetRecord(8, {"Gate", 1 << 2, 0, 0});
    const Bytes listBefore = ReadBytes(rig.store.Path());  // nothing is written over it
    WriteBytes(rig.folder.WorkFile(6), {6});
    WriteBytes(rig.folder.WorkFile(8), {8});
    const IdRegistry before = rig.store;
    rig.reporter.SetAnswer(false);
    Editor editor(rig, Mode::Add);
    // One question covers both registered IDs in 5..9. Answering No leaves every record, both work
    // files and the list file untouched, and creates no work file for the free IDs 5, 7 and 9.
    editor.AddRange("5", "9");

    const auto entries = rig.reporter.entries();
    QCOMPARE(entries.size(), std::size_t{1});
    QVERIFY(entries[0].question);
    QCOMPARE(entries[0].text, std::string("IDs 6, 8 already exist. Replace their names and programs?"));
    QVERIFY(editor.dialog.isVisible());
    QVERIFY(rig.store.records == before.records);
    QCOMPARE(ReadBytes(rig.folder.WorkFile(6)), Bytes{6});
    QCOMPARE(ReadBytes(rig.folder.WorkFile(8)), Bytes{8});
    for (int id : {5, 7, 9}) QVERIFY(!fs::exists(rig.folder.WorkFile(id)));
    QCOMPARE(ReadBytes(rig.store.Path()), listBefore);
}

void IdEditorTest::rangeOverRegisteredIdsAsksOnceAnsweredYes()
{
    IdRig rig;
    rig.SetRecord(6, {"Door", 1, 1, 0});
    rig.SetRecord(8, {"Gate", 1 << 2, 0, 0});
    // ID 6's own program, readable, so replacing it keeps no copy aside.
    WriteBytes(rig.folder.WorkFile(6), lumitag::testing::Utf16File("[INFO]\r\nDATA_00=door\r\n"));
    rig.reporter.SetAnswer(true);
    Editor editor(rig, Mode::Add);
    editor.AddRange("5", "9");

    // The only box is the question. Yes then registers all five IDs as LED with default programs,
    // 6 and 8 included.
    QCOMPARE(rig.reporter.entries().size(), std::size_t{1});
    QVERIFY(editor.Accepted());
    for (int id = 5; id <= 9; ++id) {
        QCOMPARE(rig.store.records[id], (IdRecord{"LED", 1, 1, 0}));
        QCOMPARE(ReadBytes(rig.folder.WorkFile(id)), DefaultProject());
    }
}

void IdEditorTest::modifyRenamesOnlyTheCurrentId()
{
    IdRig rig;
    rig.SetRecord(12, {"Old", 1 | 1 << 3, 1 << 3, 0});
    rig.SetRecord(13, {"Next", 1, 1, 0});
    WriteBytes(rig.folder.WorkFile(12), {4, 2});
    // Modify opens on ID 12 with its name preloaded from the record. The ID list is disabled and
    // Auto Add is hidden, so only the name can change.
    Editor editor(rig, Mode::Modify, 12);
    QCOMPARE(editor.IdList()->currentText(), QStringLiteral("12"));
    QVERIFY(!editor.IdList()->isEnabled());
    QVERIFY(!editor.AutoAdd()->isVisible());
    QCOMPARE(editor.Name()->text(), QStringLiteral("Old"));

    TypeName(editor.Name(), "New");
    editor.Ok();
    QVERIFY(editor.Accepted());
    // Only the name changes: ID 12 keeps its other fields, ID 13 is untouched, the work file keeps
    // its bytes, and the list on disk carries the new name.
    QCOMPARE(rig.store.records[12], (IdRecord{"New", 1 | 1 << 3, 1 << 3, 0}));
    QCOMPARE(rig.store.records[13], (IdRecord{"Next", 1, 1, 0}));
    QCOMPARE(ReadBytes(rig.folder.WorkFile(12)), (Bytes{4, 2}));
    GroupStore reloaded(rig.folder.IdListFile());
    QVERIFY(reloaded.LoadIdList());
    QCOMPARE(reloaded.records[12].name, std::string("New"));
}

void IdEditorTest::modifyRefusesAnEmptyName()
{
    IdRig rig;
    rig.SetRecord(12, {"Old", 1, 1, 0});
    const Bytes listBefore = ReadBytes(rig.store.Path());  // nothing is written over it
    Editor editor(rig, Mode::Modify, 12);
    TypeName(editor.Name(), "");
    editor.Ok();
    QVERIFY(editor.dialog.isVisible());
    // Modify has its own empty-name text, and the list file on disk keeps its bytes.
    QCOMPARE(rig.reporter.texts(), std::vector<std::string>{"Name is emtpy!"});
    QCOMPARE(rig.store.records[12].name, std::string("Old"));
    QCOMPARE(ReadBytes(rig.store.Path()), listBefore);
}

void IdEditorTest::modifyOnAnIdWithoutRecord_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("shown");
    // IDs 0 and 300 show nothing in the ID list, while 256 is in the list and shows. All three
    // open with no name and are refused on OK.
    QTest::newRow("no current ID") << 0 << "";
    QTest::newRow("256") << 256 << "256";
    QTest::newRow("hand-edited 300") << 300 << "";
}

void IdEditorTest::modifyOnAnIdWithoutRecord()
{
    QFETCH(int, id);
    QFETCH(QString, shown);
    IdRig rig;
    Editor editor(rig, Mode::Modify, id);
    QCOMPARE(editor.IdList()->currentText(), shown);
    QCOMPARE(editor.Name()->text(), QString());
    TypeName(editor.Name(), "Name");
    editor.Ok();
    QVERIFY(editor.dialog.isVisible());
    QCOMPARE(rig.reporter.texts(), std::vector<std::string>{"ID >=1 and ID <= 255!"});
    // The refusal writes no list file at all.
    QVERIFY(!fs::exists(rig.store.Path()));
}

void IdEditorTest::cancelStoresNothing()
{
    IdRig rig;
    Editor editor(rig, Mode::Add);
    TypeInto(editor.IdList(), "5");
    // Cancel rejects the dialog without storing ID 5 or writing any file.
    QTest::mouseClick(ui::FindControlAs<QPushButton>(&editor.dialog, kIdEditorCancel), Qt::LeftButton);
    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(rig.store.records[5].groups, 0u);
    QVERIFY(!fs::exists(rig.store.Path()));
    QVERIFY(fs::is_empty(rig.folder.WorkData()));
}

void IdEditorTest::unwritableIdListIsOneErrorAndTheWorkFileIsStillWritten_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("one ID") << "one";
    QTest::newRow("Auto Add") << "range";
    QTest::newRow("rename") << "rename";
}

void IdEditorTest::unwritableIdListIsOneErrorAndTheWorkFileIsStillWritten()
{
    QFETCH(QString, mode);
    IdRig rig;
    const bool range = mode == "range";
    // Only the rename row needs ID 5 registered beforehand, since Modify works on an existing
    // record.
    if (mode == "rename") rig.SetRecord(5, {"Door", 1, 1, 0});
    // The list is a link into a folder that is gone: it reads as empty, and
    // no write replaces it.
    fs::remove(rig.store.Path());
    fs::create_symlink(rig.folder.Folder() / "gone" / "IDLIST.id", rig.store.Path());
    Editor editor(rig, mode == "rename" ? Mode::Modify : Mode::Add, 5);
    if (range) {
        editor.AddRange("5", "7");
    } else {
        if (mode == "one") TypeInto(editor.IdList(), "5");
        TypeName(editor.Name(), "Hall");
        editor.Ok();
    }

    // Whatever the mode, the failed list write shows one Error box, captioned Error, whose text
    // starts with "Open failed" and a newline. The dialog still closes as accepted.
    const auto entries = rig.reporter.entries();
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries.front().kind, MessageKind::Error);
    QVERIFY2(entries.front().text.starts_with("Open failed\n"), entries.front().text.c_str());
    QCOMPARE(rig.reporter.captions(), (std::vector<std::optional<std::string>>{std::string("Error")}));
    if (mode == "rename") {
        QVERIFY(!fs::exists(rig.folder.WorkFile(5)));  // a rename touches no program
        // The record in memory takes the new name even though the list could not be written.
        QCOMPARE(rig.store.records[5].name, std::string("Hall"));
    }
    // Work files for the added IDs are written despite the list failure: 5..7 for a range, 5 for
    // one ID, and none for a rename.
    for (const int id : range ? std::vector<int>{5, 6, 7} : mode == "one" ? std::vector<int>{5} : std::vector<int>{})
        QCOMPARE(ReadBytes(rig.folder.WorkFile(id)), DefaultProject());
    QVERIFY(editor.Accepted());
}

void IdEditorTest::relabelsFromTheLanguagePack()
{
    RecordingReporter quiet;
    // Pack 1 is applied before the dialog opens, so the dialog is built with that pack's texts.
    QVERIFY(ApplyLanguage(1, quiet));
    const auto pack = CurrentPack();
    IdRig rig;
    Editor editor(rig, Mode::Add);
    // The expected texts are looked up in the pack by dialog and control number, so the test holds
    // no translated strings of its own.
    const QString title = QString::fromStdString(DialogTitle(*pack, 163));
    const QString autoAdd = QString::fromStdString(DialogControlText(*pack, 163, 20030));
    const QString name = QString::fromStdString(DialogControlText(*pack, 163, 1079));
    QVERIFY(!title.isEmpty() && title != QStringLiteral("ID Editor"));
    QCOMPARE(editor.dialog.windowTitle(), title);
    QCOMPARE(editor.AutoAdd()->text(), autoAdd);
    QCOMPARE(editor.AutoAdd()->toolTip(), autoAdd);
    QCOMPARE(ui::FindControlAs<QLabel>(&editor.dialog, kIdEditorNameLabel)->text(), name);
    // The packs have no text for the ID label: it keeps its own.
    QCOMPARE(ui::FindControlAs<QLabel>(&editor.dialog, kIdEditorIdLabel)->text(), QStringLiteral("ID"));
    // Applies pack 3 before returning, so pack 1 does not stay current after this test.
    QVERIFY(ApplyLanguage(3, quiet));
}

QTEST_MAIN(IdEditorTest)
#include "IdEditorTest.moc"

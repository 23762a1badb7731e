#pragma once
// The numbers of the desktop program's windows and of their controls. The
// language packs key their texts on them ("IDD<dialog>_title",
// "IDD<dialog>_<control>"), so they are part of the packs' format and never
// change. Plain enums, so a number is an int wherever one is expected; each
// enumerator names its window, as the enumerators share this namespace.

namespace lumitag::ui::control {

// The main window and its menu commands.
enum MainWindow : int {
    kMainWindow = 102,
    // The ten slot rows: the first row's number, plus the slot.
    kMainSpeed = 20000,
    kMainTime = 20010,
    kMainSend = 20030,
    kMainMarquee = 20040,
    kMainArabic = 20050,
    kMainPreview = 20060,
    kMainEditButton = 20070,
    kMainEffectButton = 20080,
    kMainBlink = 20170,
    // A row menu's command: this plus the value the program table stores.
    kMainMenuBase = 20090,
    // The column headings.
    kMainHeadPreview = 1050,
    kMainHeadEdit = 1079,
    kMainHeadEffect = 1080,
    kMainHeadSpeed = 1081,
    kMainHeadTime = 1082,
    kMainHeadMarquee = 1083,
    kMainHeadVertical = 1084,
    kMainHeadBlink = 1085,
    kMainHeadSend = 1093,
    // The sign ID panel.
    kMainAdd = 1054,
    kMainModify = 1094,
    kMainDel = 1095,
    kMainScan = 1100,
    kMainIdTree = 1017,
    // The bars above and below the rows.
    kMainSendButton = 1096,
    kMainCheckTime = 1098,
    kMainBmpEditor = 1065,
    kMainToFile = 1099,
    kMainModelLabel = 1112,
    kMainModelSelector = 20021,
    kMainDeviceSelector = 20020,
    kMainMode485 = 1110,
    kMainProgress = 1097,
    kMainConnection = 1111,
    // Menu commands.
    kMainFileNew = 57600,
    kMainFileOpen = 57601,
    kMainFileSave = 57603,
    kMainFileSaveAs = 32776,
    kMainFileExit = 32786,
    kMainModifyId = 32832,
    kMainToolCheckTime = 32836,
    kMainToolSend = 32837,
    kMainToolGroupSend = 32839,
    kMainHelpAbout = 32849,
    // Commands this program adds: the recent projects' submenu and the user guide.
    kMainFileRecent = 32900,
    kMainHelpGuide = 32901,
    kMainCopyProgram = 2024,
    kMainPasteProgram = 2025,
};

// Help > About.
enum AboutDialog : int {
    kAboutDialog = 100,
    kAboutOk = 1,
};

// The progress window of an RS-485 send to several IDs.
enum WaitDialog : int {
    kWaitDialog = 314,
    kWaitText = 1130,
    kWaitProgress = 1097,
    kWaitOk = 1,
    kWaitCancel = 2,
};

// The ID editor.
enum IdEditorDialog : int {
    kIdEditorDialog = 163,
    kIdEditorIdLabel = 1050,
    kIdEditorIdList = 20000,
    kIdEditorAutoAdd = 20030,
    kIdEditorLastIdLabel = 1080,
    kIdEditorLastIdList = 20001,
    kIdEditorNameLabel = 1079,
    kIdEditorName = 1066,
    kIdEditorOk = 1,
    kIdEditorCancel = 2,
};

// The ID read/set tool.
enum IdToolDialog : int {
    kIdToolDialog = 201,
    kIdToolOldIdLabel = 1050,
    kIdToolNewIdLabel = 1080,
    kIdToolOldId = 20000,
    kIdToolNewId = 20001,
    kIdToolRead = 1065,
    kIdToolSet = 1066,
};

// The group send dialog.
enum GroupDialog : int {
    kGroupDialog = 310,
    kGroupTree = 1017,
    kGroupAll = 1105,
    kGroupNoAll = 1106,
    kGroupReverse = 1107,
    kGroupPowerBox = 1108,
    kGroupPowerOn = 1065,
    kGroupPowerOff = 1068,
    kGroupSendBox = 1109,
    kGroupSendAll = 1069,
    kGroupSendSelected = 1070,
};

}  // namespace lumitag::ui::control

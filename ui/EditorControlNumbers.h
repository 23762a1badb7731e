#pragma once
// The numbers of the slot editors' dialogs and controls. The language packs
// key their texts on them ("IDD<dialog>_<control>"), so each value is fixed;
// the names only say what the number stands for. Plain enums, so a value
// passes wherever a control number is asked for.

namespace lumitag::ui::control {

// What every slot editor has: OK and Cancel, the preview group above, the
// edit group below, and on the text editors the formatting tools, the
// right-to-left box, the vertical offset and the character count.
enum EditorFrame : int {
    kEditorOk = 1,
    kEditorCancel = 2,
    kEditorPreviewGroup = 1050,
    kEditorEditGroup = 1051,
    kEditorSlotPreview = 20060,
    kEditorTextBox = 1063,
    kEditorArabicBox = 1098,
    kEditorCharacterCount = 1090,
};

// The vertical offset: its label, its list of -8..8 and the arrows beside it.
enum OffsetTools : int {
    kOffsetLabel = 1080,
    kOffsetList = 20003,
    kOffsetArrows = 1101,
};

// The formatting tools above a formatted text.
enum TextFormatTools : int {
    kColourList = 20000,
    kSizeList = 20001,
    kFontList = 20002,
    kBoldButton = 1060,
    kItalicButton = 1061,
    kUnderlineButton = 1062,
};

// The text editor: two rows of animation symbols below the text.
enum TextEditor : int {
    kTextEditorDialog = 140,
    kSymbolRowAFirst = 20110,
    kSymbolRowsBFirst = 1104,
};

// The bitmap-font text editor.
enum GlyphEditor : int {
    kGlyphEditorDialog = 240,
    kGlyphTextBox = 1102,
    kBitmapFontList = 20000,
    kBitmapColourList = 20001,
    kSymbolPickerButton = 1065,
    kGlyphPicturesFirst = 1104,
};

// The bitmap-font symbol picker the glyph editor opens.
enum SymbolPicker : int {
    kSymbolPickerDialog = 142,
    kSymbolFaces = 1103,
};

// The date editor: six switches (year, month, day, weekday, time, seconds)
// and a sample of the date they make.
enum DateEditor : int {
    kDateEditorDialog = 165,
    kDatePreview = 1094,
    kDateFormatLabel = 1093,
    kDateSample = 1066,
    kDateSwitchesFirst = 20030,
};

// The slot's picture-list editor.
enum PictureListEditor : int {
    kPictureListEditorDialog = 164,
    kPictureList = 1092,
    kPictureView = 1100,
    kPictureLabel = 1069,
    kAddPictureButton = 1054,
    kDeletePictureButton = 1066,
    kPictureUpButton = 1067,
    kPictureDownButton = 1068,
};

}  // namespace lumitag::ui::control

#pragma once
// Names for screen readers. A control whose label is elsewhere (a check box
// under a column heading, an edit field beside its label, a tool button
// with only an icon) would be read as its role alone ("check box"); this
// gives each such control the name a sighted user reads off the window.

class QWidget;

namespace lumitag::ui {

// Names every focusable control of `root` that has no text of its own and
// no name set by hand, in the current language:
// - a cell of a grid under a column heading: "Row 3: Blink";
// - a field with a label (its buddy, its form row, or the label just before
//   it in the same row): that label's text;
// - otherwise its tooltip, its placeholder text, or the title of the group
//   box around it.
// Called again after a language change, it renames what it named before.
void NameControls(QWidget* root);

}  // namespace lumitag::ui

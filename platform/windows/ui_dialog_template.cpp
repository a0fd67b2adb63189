// A DLGTEMPLATE is a header (styles, the count of controls, the size), the
// menu, class, caption and font as strings of UTF-16, and then one
// DLGITEMTEMPLATE for each control, each on a DWORD boundary, with its
// class given by the atom of a system class. The menu bar is not named
// here: it comes from the program's menu table once the window exists.
//
// Each kind of control becomes the system's own:
// - push buttons, the default one drawn as the default, and automatic
//   check boxes are buttons and tab stops;
// - static text never takes "&" for a mnemonic (a file name is shown as it
//   is), and a one-line text centred down is drawn so; the etched line,
//   the sunken frame and the icon are statics of those kinds;
// - an edit is a tab stop with a border (a sunken one for the sunken
//   style); a one-line edit scrolls sideways, a multi-line one wraps;
// - a group box is a button of that kind.
#include "platform/windows/ui_dialog_template.h"

#include <string>

#include "platform/windows/ui_text_win32.h"

namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

class TemplateWriter {
 public:
  void word(WORD value) { words_.push_back(value); }
  void dword(DWORD value) {
    word(LOWORD(value));
    word(HIWORD(value));
  }
  void text(const char* cp932) {
    for (wchar_t c : shownText(cp932)) word(static_cast<WORD>(c));
    word(0);
  }
  void alignToDword() {
    if (words_.size() % 2 != 0) word(0);
  }
  std::vector<WORD> take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

struct ControlClass {
  WORD atom;
  DWORD style;
  DWORD extendedStyle;
};

ControlClass classOf(const ControlTemplate& control) {
  bool sunken = (control.style & kControlSunken) != 0;
  switch (control.kind) {
    case ControlKind::PushButton:
      return {kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::DefaultPushButton:
      return {kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::CheckBox:
      return {kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::GroupBox:
      return {kButtonClass, BS_GROUPBOX, 0};
    case ControlKind::StaticText: {
      DWORD style = SS_NOPREFIX | ((control.style & kControlCentred) ? SS_CENTER : SS_LEFT);
      if (control.style & kControlVerticalCentre) style |= SS_CENTERIMAGE;
      if (sunken) style |= SS_SUNKEN;
      return {kStaticClass, style, 0};
    }
    case ControlKind::StaticIcon:
      return {kStaticClass, SS_ICON, 0};
    case ControlKind::EtchedLine:
      return {kStaticClass, SS_ETCHEDHORZ, 0};
    case ControlKind::StaticFrame:
      return {kStaticClass, static_cast<DWORD>(sunken ? SS_SUNKEN : SS_ETCHEDFRAME), 0};
    case ControlKind::Edit: {
      DWORD style = WS_TABSTOP;
      if (control.style & kControlMultiLine) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      if (control.style & kControlReadOnly) style |= ES_READONLY;
      if (sunken) return {kEditClass, style, WS_EX_CLIENTEDGE};
      return {kEditClass, style | WS_BORDER, 0};
    }
  }
  return {kStaticClass, 0, 0};
}

DWORD windowStyleOf(uint32_t style) {
  DWORD result = WS_POPUP | DS_SETFONT;
  if (style & kWindowCaption) result |= WS_CAPTION;
  if (style & kWindowSystemMenu) result |= WS_SYSMENU;
  if (style & kWindowMinimizeBox) result |= WS_MINIMIZEBOX;
  if (style & kWindowModalFrame) result |= DS_MODALFRAME;
  return result;
}

}  // namespace

std::vector<WORD> dialogTemplateOf(const DialogTemplate& dialog) {
  TemplateWriter out;
  out.dword(windowStyleOf(dialog.style));
  out.dword((dialog.style & kWindowAcceptFiles) ? WS_EX_ACCEPTFILES : 0);
  out.word(static_cast<WORD>(dialog.controlCount));
  out.word(0);  // x and y: the program places its windows itself
  out.word(0);
  out.word(static_cast<WORD>(dialog.width));
  out.word(static_cast<WORD>(dialog.height));
  out.word(0);  // no menu
  out.word(0);  // the system's dialog class
  out.text(dialog.caption);
  out.word(static_cast<WORD>(dialog.fontPoints));
  out.text(dialog.fontName);

  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    const ControlTemplate& control = dialog.controls[i];
    ControlClass kind = classOf(control);
    DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
    if (control.style & kControlDisabled) style |= WS_DISABLED;
    DWORD extended = kind.extendedStyle;
    if (control.style & kControlTransparent) extended |= WS_EX_TRANSPARENT;
    out.alignToDword();
    out.dword(style);
    out.dword(extended);
    out.word(static_cast<WORD>(control.x));
    out.word(static_cast<WORD>(control.y));
    out.word(static_cast<WORD>(control.width));
    out.word(static_cast<WORD>(control.height));
    // kNoControlId is -1, which Windows knows as the id of a static nobody
    // addresses.
    out.word(static_cast<WORD>(control.id));
    out.word(0xFFFF);
    out.word(kind.atom);
    out.text(control.caption);
    out.word(0);  // no creation data
  }
  return out.take();
}

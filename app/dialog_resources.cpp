// Dialog 112, the completion notice, and dialog 108, the About box.
//
// The About box's three lines about the program's makers stand centred
// across the box: the name, the notice of rights and a line that says what
// the program does. The notice of rights is long for a box of 151 units, so
// the box is 171 units wide, and each line takes its width less the
// margins; the OK button and the rule stay centred.
#include "app/resources.h"
#include "platform/ui_window.h"

namespace {

const ControlTemplate kNoticeControls[] = {
    {kCommandOk, ControlKind::DefaultPushButton, "OK", 45, 30, 35, 15, 0, 0},
    {kNoControlId, ControlKind::StaticText, "\272\335\312\336\260\304\212\256\227\271\201I",  // ｺﾝﾊﾞｰﾄ完了！
     45, 10, 50, 8, 0, 0},
    {kIdNoticeIcon, ControlKind::StaticIcon, "", 10, 5, 20, 20, 0, 0},
};

const ControlTemplate kAboutControls[] = {
    {kCommandOk, ControlKind::DefaultPushButton, "OK", 70, 90, 30, 15, 0, 0},
    {kNoControlId, ControlKind::StaticIcon, "", 10, 10, 18, 20, 0, kIconProgram},
    {kNoControlId, ControlKind::StaticText, "Wordloom  Ver 1.10", 40, 20, 80, 8, 0, 0},
    {kNoControlId, ControlKind::StaticFrame, "", 10, 85, 151, 1, kControlSunken, 0},
    {kNoControlId, ControlKind::StaticText, "Copyright (C) 2026 The Wordloom developers", 10, 55,
     151, 8, kControlCentred, 0},
    {kNoControlId, ControlKind::StaticText, "Scripts into images of 16-bit words", 10, 70, 151, 8,
     kControlCentred, 0},
    {kNoControlId, ControlKind::StaticText, "The Wordloom developers", 10, 40, 151, 8,
     kControlCentred, 0},
};

}  // namespace

const DialogTemplate doneNoticeTemplate = {
    kDialogDoneNotice,
    "Wordloom [\222\312\222m]",  // Wordloom [通知]
    119,
    55,
    "\202l\202r \202o\203S\203V\203b\203N",  // ＭＳ Ｐゴシック
    9,
    kWindowCaption | kWindowModalFrame,
    0,
    kNoticeControls,
    sizeof kNoticeControls / sizeof kNoticeControls[0],
};

const DialogTemplate aboutTemplate = {
    kDialogAbout,
    "",
    171,
    112,
    "\202l\202r \202o\203S\203V\203b\203N",  // ＭＳ Ｐゴシック
    9,
    kWindowModalFrame,
    0,
    kAboutControls,
    sizeof kAboutControls / sizeof kAboutControls[0],
};

// Dialog 112, the completion notice, dialog 108, the About box, and dialog
// 113, the settings dialog.
//
// The About box's three lines about the program's makers stand centred
// across the box: the name, the notice of rights and a line that says what
// the program does, each short enough for its line of the box.
//
// The settings dialog frames its two groups of controls: the output
// extensions at the top, with the cancel and confirm buttons beside them,
// and the editor association below. The editor group's caption is blanks:
// the check box that turns the association on lies over the gap they leave
// in the frame's top edge, standing in for the caption.
#include "app/resources.h"
#include "platform/ui_window.h"
#include "wordloom_version.h"

namespace {

const ControlTemplate kNoticeControls[] = {
    {kCommandOk, ControlKind::DefaultPushButton, "OK", 45, 30, 35, 15, 0, 0},
    {kNoControlId, ControlKind::StaticText, "\272\335\312\336\260\304\212\256\227\271\201I",  // ｺﾝﾊﾞｰﾄ完了！
     45, 10, 50, 8, 0, 0},
    {kIdNoticeIcon, ControlKind::StaticIcon, "", 10, 5, 20, 20, 0, 0},
};

const ControlTemplate kAboutControls[] = {
    {kCommandOk, ControlKind::DefaultPushButton, "OK", 60, 90, 30, 15, 0, 0},
    {kNoControlId, ControlKind::StaticIcon, "", 10, 10, 18, 20, 0, kIconProgram},
    {kNoControlId, ControlKind::StaticText, "Wordloom  Ver " WORDLOOM_VERSION, 40, 20, 80, 8, 0,
     0},
    {kNoControlId, ControlKind::StaticFrame, "", 10, 85, 130, 1, kControlSunken, 0},
    {kNoControlId, ControlKind::StaticText, "Copyright (C) 2026", 20, 55, 110, 8, kControlCentred,
     0},
    {kNoControlId, ControlKind::StaticText, "Scripts into 16-bit words", 10, 70, 130, 8,
     kControlCentred, 0},
    {kNoControlId, ControlKind::StaticText, "The Wordloom developers", 20, 40, 110, 8,
     kControlCentred, 0},
};

// Captions of the settings dialog.
const char kBlankCaption[] = "                                          ";  // 42 blanks
static_assert(sizeof kBlankCaption == 43, "the editor group's caption is 42 blanks");

const ControlTemplate kSettingsControls[] = {
    // ｴﾃﾞｨﾀｰ関連付けを使用する
    {kIdUseEditor, ControlKind::CheckBox,
     "\264\303\336\250\300\260\212\326\230A\225t\202\257\202\360\216g\227p\202\267\202\351",
     17, 90, 94, 10, kControlTransparent, 0},
    {kIdEditorLabel, ControlKind::StaticText, "\264\303\336\250\300\260",  // ｴﾃﾞｨﾀｰ
     20, 105, 24, 16, kControlVerticalCentre, 0},
    {kIdBrowseEditor, ControlKind::PushButton, "\216Q\217\306", 125, 105, 30, 16, 0, 0},  // 参照
    {kIdUseStartOption, ControlKind::CheckBox,
     "\213N\223\256\216\236\265\314\337\274\256\335",  // 起動時ｵﾌﾟｼｮﾝ
     21, 154, 64, 12, 0, 0},
    {kIdFileOption, ControlKind::Edit, "", 90, 134, 65, 12, 0, 0},
    {kIdStartOption, ControlKind::Edit, "", 90, 154, 65, 12, 0, 0},
    {kIdUseLineOption, ControlKind::CheckBox,
     "\215s\216w\222\350\265\314\337\274\256\335",  // 行指定ｵﾌﾟｼｮﾝ
     21, 174, 64, 12, 0, 0},
    {kIdLineOption, ControlKind::Edit, "", 90, 174, 65, 12, 0, 0},
    {kIdFileOptionLabel, ControlKind::StaticText,
     "\314\247\262\331\216w\222\350\265\314\337\274\256\335",  // ﾌｧｲﾙ指定ｵﾌﾟｼｮﾝ
     21, 134, 56, 12, kControlVerticalCentre, 0},
    {kIdEditorName, ControlKind::Edit, "", 50, 106, 70, 14, kControlReadOnly, 0},
    {kCommandCancel, ControlKind::PushButton, "\267\254\335\276\331", 130, 45, 35, 15, 0, 0},  // ｷｬﾝｾﾙ
    {kCommandOk, ControlKind::PushButton, "\214\210\222\350", 130, 65, 35, 15, 0, 0},  // 決定
    {kIdEditorGroup, ControlKind::GroupBox, kBlankCaption, 10, 90, 155, 105, 0, 0},
    // " 書き出しﾌｧｲﾙの拡張子 ", a blank either side
    {kNoControlId, ControlKind::GroupBox,
     " \217\221\202\253\217o\202\265\314\247\262\331\202\314\212g\222\243\216q ", 10, 5,
     110, 75, 0, 0},
    {kNoControlId, ControlKind::StaticText, "Big Endian", 20, 20, 60, 8, 0, 0},
    {kNoControlId, ControlKind::StaticText, "Little Endian", 20, 51, 60, 8, 0, 0},
    {kIdExtensionBig, ControlKind::Edit, "", 40, 30, 65, 12, 0, 0},
    {kIdExtensionLittle, ControlKind::Edit, "", 40, 61, 65, 12, 0, 0},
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
    151,
    112,
    "\202l\202r \202o\203S\203V\203b\203N",  // ＭＳ Ｐゴシック
    9,
    kWindowModalFrame,
    0,
    kAboutControls,
    sizeof kAboutControls / sizeof kAboutControls[0],
};

const DialogTemplate settingsTemplate = {
    kDialogSettings,
    "\220\335\222\350 [Wordloom]",  // 設定 [Wordloom]
    174,
    205,
    "\202l\202r \202o\203S\203V\203b\203N",  // ＭＳ Ｐゴシック
    9,
    kWindowCaption | kWindowModalFrame,
    0,
    kSettingsControls,
    sizeof kSettingsControls / sizeof kSettingsControls[0],
};

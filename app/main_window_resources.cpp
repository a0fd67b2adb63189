// Dialog 105, the main window, and its menu 101: a label naming the current
// script, the browse, convert and Edit buttons and the read-only message
// box, under a menu bar of the file, type and help menus. The exit item
// sends the command of the close box.
#include "app/resources.h"
#include "platform/ui_window.h"

namespace {

const ControlTemplate kMainControls[] = {
    {kIdConvert, ControlKind::PushButton, "\216\300\215s", 135, 55, 30, 15,  // 実行
     kControlDisabled, 0},
    {kIdScriptLabel, ControlKind::StaticText, "", 10, 10, 115, 10,
     kControlSunken | kControlVerticalCentre, 0},
    {kIdBrowse, ControlKind::DefaultPushButton, "\216Q\217\306", 135, 10, 30, 15, 0, 0},  // 参照
    {kIdMessageBox, ControlKind::Edit, "", 10, 25, 115, 45,
     kControlMultiLine | kControlReadOnly | kControlSunken, 0},
    {kIdEdit, ControlKind::PushButton, "Edit", 135, 35, 30, 15, kControlDisabled, 0},
    {kNoControlId, ControlKind::EtchedLine, "", 5, 0, 165, 1, 0, 0},
};

const MenuItemTemplate kMainMenuItems[] = {
    {MenuEntry::Popup, 0, "\314\247\262\331(&F)"},                            // ﾌｧｲﾙ(&F)
    {MenuEntry::Item, kIdBrowse, "\216Q\217\306(&B)..."},                     // 参照(&B)...
    {MenuEntry::Item, kIdSettings, "\220\335\222\350(&S)..."},                // 設定(&S)...
    {MenuEntry::Separator, 0, ""},
    {MenuEntry::Item, kCommandCancel,  // ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)
     "\261\314\337\330\271\260\274\256\335\202\314\217I\227\271(&X)"},
    {MenuEntry::Popup, 0, "\300\262\314\337(&T)"},                            // ﾀｲﾌﾟ(&T)
    {MenuEntry::Item, kIdBigEndian, "Big Endian (&B)"},
    {MenuEntry::Item, kIdLittleEndian, "Little Endian (&L)"},
    {MenuEntry::Popup, 0, "\315\331\314\337(&H)"},                            // ﾍﾙﾌﾟ(&H)
    {MenuEntry::Item, kIdAbout, "\312\336\260\274\336\256\335\217\356\225\361(&V)..."},  // ﾊﾞｰｼﾞｮﾝ情報(&V)...
};

}  // namespace

const DialogTemplate mainWindowTemplate = {
    kDialogMainWindow,
    "Wordloom",
    172,
    79,
    "\202l\202r \203S\203V\203b\203N",  // ＭＳ ゴシック
    9,
    kWindowCaption | kWindowSystemMenu | kWindowMinimizeBox | kWindowModalFrame |
        kWindowAcceptFiles,
    kMenuMain,
    kMainControls,
    sizeof kMainControls / sizeof kMainControls[0],
};

const MenuTemplate mainMenu = {
    kMenuMain,
    kMainMenuItems,
    sizeof kMainMenuItems / sizeof kMainMenuItems[0],
};

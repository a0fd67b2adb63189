// The program's resources: the dialog templates of the main window (105),
// the About box (108), the completion notice (112) and the settings dialog
// (113), the main menu (101),
// the system-menu string (1200) and the program's icon (101), with the ids
// of the controls and commands that the dialog procedures act on.
#pragma once
#include <cstdint>

#include "platform/ui_resources.h"

constexpr int32_t kDialogMainWindow = 105;
constexpr int32_t kDialogAbout = 108;
constexpr int32_t kDialogDoneNotice = 112;
constexpr int32_t kDialogSettings = 113;
constexpr int32_t kMenuMain = 101;
constexpr int32_t kIconProgram = 101;
constexpr int32_t kStringVersionItem = 1200;

// Controls and commands of the main window.
constexpr int32_t kIdScriptLabel = 1002;
constexpr int32_t kIdConvert = 1003;
constexpr int32_t kIdBrowse = 1004;
constexpr int32_t kIdMessageBox = 1005;
constexpr int32_t kIdSettings = 1006;
constexpr int32_t kIdEdit = 1007;
constexpr int32_t kIdAbout = 1200;
constexpr int32_t kIdBigEndian = 40003;
constexpr int32_t kIdLittleEndian = 40004;

// Controls of the completion notice.
constexpr int32_t kIdNoticeIcon = 1007;

// Controls of the settings dialog.
constexpr int32_t kIdExtensionBig = 1000;      // EXTB
constexpr int32_t kIdExtensionLittle = 1001;   // EXTL
constexpr int32_t kIdUseEditor = 1003;         // check box: CFLAG
constexpr int32_t kIdBrowseEditor = 1005;
constexpr int32_t kIdFileOption = 1007;        // FOPT
constexpr int32_t kIdUseStartOption = 1008;    // check box: SFLAG
constexpr int32_t kIdStartOption = 1010;       // SOPT
constexpr int32_t kIdUseLineOption = 1011;     // check box: LFLAG
constexpr int32_t kIdLineOption = 1012;        // LOPT
constexpr int32_t kIdEditorLabel = 1014;
constexpr int32_t kIdEditorGroup = 1016;
constexpr int32_t kIdFileOptionLabel = 1019;
constexpr int32_t kIdEditorName = 1027;        // read-only: the editor's file name

extern const DialogTemplate mainWindowTemplate;
extern const MenuTemplate mainMenu;
extern const DialogTemplate doneNoticeTemplate;
extern const DialogTemplate aboutTemplate;
extern const DialogTemplate settingsTemplate;

extern const ResourceTable programResources;

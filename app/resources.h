// The program's resources: the dialog templates of the main window (105),
// the About box (108) and the completion notice (112), the main menu (101),
// the system-menu string (1200) and the program's icon (101), with the ids
// of the controls and commands that the dialog procedures act on.
#pragma once
#include <cstdint>

#include "platform/ui_resources.h"

constexpr int32_t kDialogMainWindow = 105;
constexpr int32_t kDialogAbout = 108;
constexpr int32_t kDialogDoneNotice = 112;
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

extern const DialogTemplate mainWindowTemplate;
extern const MenuTemplate mainMenu;
extern const DialogTemplate doneNoticeTemplate;
extern const DialogTemplate aboutTemplate;

extern const ResourceTable programResources;

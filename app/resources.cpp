// The table of every resource, which the window functions look ids up in.
// The icon's picture is app/icons/wordloom.png, embedded by the build.
#include "app/resources.h"

#include <cstddef>

extern const unsigned char kProgramIconPng[];
extern const size_t kProgramIconPngSize;

namespace {

const DialogTemplate* const kDialogs[] = {&mainWindowTemplate, &doneNoticeTemplate,
                                          &aboutTemplate, &settingsTemplate};
const MenuTemplate* const kMenus[] = {&mainMenu};

const StringResource kStrings[] = {
    {kStringVersionItem, "\312\336\260\274\336\256\335\217\356\225\361(&V)"},  // ﾊﾞｰｼﾞｮﾝ情報(&V)
};

const IconResource kIcons[] = {
    {kIconProgram, kProgramIconPng, kProgramIconPngSize},
};

}  // namespace

const ResourceTable programResources = {
    kDialogs, sizeof kDialogs / sizeof kDialogs[0], kMenus, sizeof kMenus / sizeof kMenus[0],
    kStrings, sizeof kStrings / sizeof kStrings[0], kIcons, sizeof kIcons / sizeof kIcons[0],
};

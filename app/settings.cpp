/*
 * Resets settings to their defaults and starts the global copy with them.
 */
#include "app/settings.h"

#include "core/text.h"

void setDefaultSettings(Settings& values) {
  values = Settings{};
  values.WIN_X = kNoWindowPosition;
  values.WIN_Y = kNoWindowPosition;
  copyText(values.EXTB, "bin");
  copyText(values.EXTL, "bin");
}

namespace {

Settings defaultSettings() {
  Settings values;
  setDefaultSettings(values);
  return values;
}

}  // namespace

// Filled during static initialisation; other files' initialisers may still see zeros.
Settings settings = defaultSettings();

// Controls by id, on the widgets that the template built.
#include "platform/ui_controls.h"

#include <cstring>
#include <string>

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/qt/ui_controls_build.h"
#include "platform/qt/ui_icon_qt.h"
#include "platform/qt/ui_text.h"
#include "platform/qt/ui_text_limit.h"
#include "platform/qt/ui_window_widget.h"

void setControlText(WindowHandle window, int32_t id, const char* cp932Text) {
  QWidget* control = window->control(id);
  if (control != nullptr) setTextOf(control, toQt(cp932Text));
}

// Returns the length in bytes without the terminator. An unknown id gives an empty string and 0;
// with a size of 0 or less the buffer isn't touched at all.
int32_t controlText(WindowHandle window, int32_t id, char* buffer, int32_t size) {
  if (size <= 0) return 0;
  buffer[0] = '\0';
  QWidget* control = window->control(id);
  if (control == nullptr) return 0;
  // One byte is held back for the terminator, which the copy below takes along: a size of 8 asks
  // fromQt for at most 7 bytes.
  std::string text = fromQt(textOf(control), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int32_t>(text.size());
}

void enableControl(WindowHandle window, int32_t id, bool enabled) {
  QWidget* control = window->control(id);
  if (control != nullptr) control->setEnabled(enabled);
}

void checkControl(WindowHandle window, int32_t id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(window->control(id));
  // Push buttons are QAbstractButtons too, so isCheckable keeps them out.
  if (button != nullptr && button->isCheckable()) button->setChecked(checked);
}

void limitControlText(WindowHandle window, int32_t id, int32_t limit) {
  auto* edit = qobject_cast<QLineEdit*>(window->control(id));
  if (edit == nullptr) return;
  // A second call changes the limit already on the edit instead of stacking another on it.
  // Multi-line edits fail the cast above and stay unlimited.
  if (TextLimit* limiter = TextLimit::of(edit)) {
    limiter->setLimit(limit);
  } else {
    new TextLimit(edit, limit);
  }
}

void setControlIcon(WindowHandle window, int32_t id, IconHandle icon) {
  QWidget* control = window->control(id);
  if (control != nullptr && icon != nullptr) showIconIn(control, icon->icon);
}

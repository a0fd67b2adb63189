// The toolkit's own message box, which draws the platform's icons and
// buttons. Its text is plain text: a path in it is never taken for markup.
#include "platform/ui_message_box.h"

#include <QMessageBox>

#include "platform/qt/ui_text.h"
#include "platform/qt/ui_window_widget.h"
#include "platform/ui_wait_cursor.h"

void showInformationBox(WindowHandle owner, const char* cp932Caption, const char* cp932Text) {
  QMessageBox box(QMessageBox::Information, toQt(cp932Caption), toQt(cp932Text), QMessageBox::Ok,
                  owner);
  box.setTextFormat(Qt::PlainText);
  {
    WaitCursorLift lift;
    box.exec();
  }
  if (owner != nullptr) owner->activateWindow();
}

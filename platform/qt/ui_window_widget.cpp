// How a window built from a template behaves. The constructor lays the
// controls out in dialog units under the menu bar and fixes the size, since
// dialogs have a fixed frame. Event handlers translate: a close request
// becomes command 2, a drop of local files a DropFiles message, a left
// press on the background a LeftButtonDown, a change to or from minimised a
// Size message. The system menu is built here too, with the usual commands
// carried out on the widget itself and the program's items sent on as
// commands.
#include "platform/qt/ui_window_widget.h"

#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QWindow>
#include <qdrawutil.h>

#include "platform/qt/ui_controls_build.h"
#include "platform/qt/ui_dialog_units.h"
#include "platform/qt/ui_fonts.h"
#include "platform/ui_menus.h"
#include "platform/qt/ui_text.h"
#include "platform/qt/ui_window_frame.h"
#include "platform/ui_dropped_files.h"

namespace {

// Captions are bytes in code page 932, so they must go through toQt before a menu can show them.
struct SystemCommand {
  int32_t id;
  const char* caption;  // code page 932
};

// The order here is the order in the menu. The bytes are octal escapes because these end after
// three digits; a hexadecimal one would swallow the C in \203C.
const SystemCommand kSystemCommands[] = {
    {kSystemRestore, "\214\263\202\314\203T\203C\203Y\202\311\226\337\202\267(&R)"},  // 元のサイズに戻す(&R)
    {kSystemMove, "\210\332\223\256(&M)"},                          // 移動(&M)
    {kSystemSize, "\203T\203C\203Y\225\317\215X(&S)"},              // サイズ変更(&S)
    {kSystemMinimize, "\215\305\217\254\211\273(&N)"},              // 最小化(&N)
    {kSystemMaximize, "\215\305\221\345\211\273(&X)"},              // 最大化(&X)
    {kSystemClose, "\225\302\202\266\202\351(&C)\tAlt+F4"},        // 閉じる(&C), a tab, Alt+F4
};

// CustomizeWindowHint switches off the toolkit's default title-bar buttons, so only those added
// here appear, and none of them maximises. Without a caption the function returns early and the
// system-menu and minimise bits add no hints.
Qt::WindowFlags flagsFor(uint32_t style, bool modal) {
  Qt::WindowFlags flags = modal ? Qt::Dialog : Qt::Window;
  if (!(style & kWindowCaption)) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & kWindowSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kWindowMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// One local file among the URLs is enough: a drop of a web link and a file is accepted, and
// dropEvent then leaves out the link.
bool hasLocalFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return true;
  }
  return false;
}

}  // namespace

// The order of the steps matters: the font comes before the dialog units measured from it, and the
// menu bar before the controls, which are placed below menuBarHeight_. With no menu that height
// stays 0.
UiWindow::UiWindow(const ResourceTable& resources, const DialogTemplate& dialog, UiWindow* owner,
                   DialogProc proc, bool modal)
    : QWidget(owner, flagsFor(dialog.style, modal)),
      proc_(proc),
      modal_(modal),
      style_(dialog.style),
      mover_(*this) {
  setWindowTitle(toQt(dialog.caption));
  setFont(dialogFont(dialog.fontName, dialog.fontPoints));
  DialogUnits units = dialogUnitsOf(font());

  const MenuTemplate* menu = dialog.menuId != 0 ? findMenu(resources, dialog.menuId) : nullptr;
  if (menu != nullptr) buildMenuBar(*menu);
  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    const ControlTemplate& c = dialog.controls[i];
    QWidget* widget = buildControl(this, resources, c, units, menuBarHeight_, modal);
    // Each control gets an entry, in template order, so controls_[i] belongs to
    // dialog.controls[i]; the raising loop below relies on this.
    controls_.push_back(IdEntry{c.id, widget});
    // With several default buttons the last one wins; with none, defaultButtonId_ stays
    // kCommandOk.
    if (c.kind == ControlKind::DefaultPushButton) defaultButtonId_ = c.id;
    // Push buttons and check boxes send their command when clicked; a
    // check box has flipped its mark by then.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      int32_t id = c.id;
      connect(button, &QAbstractButton::clicked, this, [this, id] { deliverCommand(id); });
    }
  }
  // A transparent control lies over its neighbours, also those that come
  // after it in the template.
  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    // raise() lifts a widget only over the siblings that exist at that moment, hence a second pass
    // once all are built. Of two transparent controls the later one ends on top.
    if (dialog.controls[i].style & kControlTransparent) {
      static_cast<QWidget*>(controls_[i].object)->raise();
    }
  }
  if (style_ & kWindowSystemMenu) buildSystemMenu();
  setAcceptDrops((style_ & kWindowAcceptFiles) != 0);
  drawnFrame_ = !(style_ & kWindowCaption) && (style_ & kWindowModalFrame);

  int width = unitsToPixelsX(units, dialog.width);
  if (QWidget* bar = findChild<QMenuBar*>()) bar->setGeometry(0, 0, width, menuBarHeight_);
  // The template's height covers only the area below the menu bar: 200 pixels of it with a bar of
  // 22 make a window 222 high.
  setFixedSize(width, unitsToPixelsY(units, dialog.height) + menuBarHeight_);
  if (modal_) setWindowModality(Qt::ApplicationModal);
  // The platform window exists from here on, with the hints that choose its
  // frame, so the frame is part of the outer rectangle before the window is
  // first shown.
  winId();
  setFrameHints(*this, style_);
}

// The template is a flat list: a Popup entry opens a menu, and the entries after it go into that
// menu until the next Popup. Popup A, item 1, item 2, Popup B, item 3 gives A two items and B one.
// Entries before the first Popup are dropped.
void UiWindow::buildMenuBar(const MenuTemplate& menu) {
  auto* bar = new QMenuBar(this);
  // The bar has to stay inside the window, since the layout reserves menuBarHeight_ for it.
  bar->setNativeMenuBar(false);
  bar->setFont(interfaceFont());
  QMenu* current = nullptr;
  for (int32_t i = 0; i < menu.itemCount; ++i) {
    const MenuItemTemplate& item = menu.items[i];
    if (item.entry == MenuEntry::Popup) {
      current = bar->addMenu(toQt(item.caption));
      continue;
    }
    if (current == nullptr) continue;
    if (item.entry == MenuEntry::Separator) {
      current->addSeparator();
      continue;
    }
    QAction* action = current->addAction(toQt(item.caption));
    action->setObjectName(QStringLiteral("menu-%1").arg(item.id));
    int32_t id = item.id;
    // Choosing an item never changes its check mark by itself: the program
    // sets the marks.
    connect(action, &QAction::triggered, this, [this, action, id](bool checked) {
      // The toolkit has already flipped the mark when triggered arrives: an unchecked item comes
      // with checked true and is set back to false. setChecked doesn't emit triggered, so this
      // doesn't call itself.
      if (action->isCheckable()) action->setChecked(!checked);
      deliverCommand(id);
    });
    menuItems_.push_back(IdEntry{item.id, action});
  }
  // Measured last, because the height depends on the font and the menus added above.
  menuBarHeight_ = bar->sizeHint().height();
}

void UiWindow::buildSystemMenu() {
  systemMenu_ = new QMenu(this);
  systemMenu_->setObjectName(QStringLiteral("system-menu"));
  for (const SystemCommand& command : kSystemCommands) {
    if (command.id == kSystemClose) systemMenu_->addSeparator();
    QAction* action = systemMenu_->addAction(toQt(command.caption));
    int32_t id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { runSystemCommand(id); });
    systemItems_.push_back(SystemItem{id, action, true});
  }
  connect(systemMenu_, &QMenu::aboutToShow, this, [this] { updateSystemMenu(); });
  // These shortcuts work whichever control of the window has the focus, and open the menu at the
  // top left corner of the client area.
  for (QKeySequence keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this] { openSystemMenu(mapToGlobal(QPoint(0, 0))); });
  }
  updateSystemMenu();
}

void UiWindow::appendSystemMenuSeparator() {
  if (systemMenu_ != nullptr) systemMenu_->addSeparator();
}

// Unlike the usual commands, an added item goes to the dialog procedure as a command. It is listed
// in systemItems_ too, so that enableSystemMenuItem and systemMenuAction find it.
void UiWindow::appendSystemMenuItem(int32_t id, const QString& caption) {
  if (systemMenu_ == nullptr) return;
  QAction* action = systemMenu_->addAction(caption);
  action->setObjectName(QStringLiteral("menu-%1").arg(id));
  connect(action, &QAction::triggered, this, [this, id] { deliverCommand(id); });
  systemItems_.push_back(SystemItem{id, action, true});
}

void UiWindow::enableSystemMenuItem(int32_t id, bool enabled) {
  for (SystemItem& item : systemItems_) {
    if (item.id == id) item.enabledByProgram = enabled;
  }
  updateSystemMenu();
}

bool UiWindow::minimized() const { return (windowState() & Qt::WindowMinimized) != 0; }

// An item is enabled only if both the program and the window's state allow it. With a minimise
// box, a normal window has Restore grey and Minimise enabled; once minimised, the two swap. Close
// and the program's own items depend on enabledByProgram alone.
void UiWindow::updateSystemMenu() {
  bool maximized = (windowState() & Qt::WindowMaximized) != 0;
  for (SystemItem& item : systemItems_) {
    bool allowed = true;
    switch (item.id) {
      case kSystemRestore: allowed = minimized() || maximized; break;
      case kSystemMove: allowed = !maximized; break;
      case kSystemSize: allowed = !minimized() && !maximized; break;
      case kSystemMinimize: allowed = !minimized() && (style_ & kWindowMinimizeBox); break;
      case kSystemMaximize: allowed = !maximized; break;
      default: break;
    }
    item.action->setEnabled(item.enabledByProgram && allowed);
  }
}

void UiWindow::openSystemMenu(const QPoint& globalPos) {
  if (systemMenu_ == nullptr) return;
  updateSystemMenu();
  // popup returns at once; the choice arrives later through the triggered connections.
  systemMenu_->popup(globalPos);
}

void UiWindow::runSystemCommand(int32_t id) {
  switch (id) {
    case kSystemRestore: showNormal(); break;
    // This only starts the move; the key and mouse handlers offer their events to mover_ first, so
    // that it can carry on.
    case kSystemMove: mover_.startFollow(); break;
    case kSystemSize:
      if (windowHandle() != nullptr) {
        windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
      }
      break;
    case kSystemMinimize: showMinimized(); break;
    case kSystemMaximize: showMaximized(); break;
    // Takes the same path as closeEvent, so the program decides here too.
    case kSystemClose: deliverCommand(kCommandCancel); break;
    default: break;
  }
}

// The first entry with the id wins. The cast is valid because the constructor puts only widgets
// into controls_.
QWidget* UiWindow::control(int32_t id) const {
  for (const IdEntry& entry : controls_) {
    if (entry.id == id) return static_cast<QWidget*>(entry.object);
  }
  return nullptr;
}

QAction* UiWindow::menuAction(int32_t id) const {
  for (const IdEntry& entry : menuItems_) {
    if (entry.id == id) return static_cast<QAction*>(entry.object);
  }
  return nullptr;
}

QAction* UiWindow::systemMenuAction(int32_t id) const {
  for (const SystemItem& item : systemItems_) {
    if (item.id == id) return item.action;
  }
  return nullptr;
}

// The procedure runs before this returns, so pointers in the message have to last only for the
// call.
void UiWindow::deliver(const UiMessage& message) { proc_(this, message); }

void UiWindow::deliverCommand(int32_t id) {
  UiMessage message{};
  message.kind = UiMessageKind::Command;
  message.command = id;
  deliver(message);
}

// The code and ended_ are recorded even when no loop runs yet: after an early endModal(5),
// runModal returns 5 without showing the window. quit() only asks the loop to stop; the handler
// that called this finishes first.
void UiWindow::endModal(int32_t code) {
  result_ = code;
  ended_ = true;
  if (loop_ != nullptr) loop_->quit();
  hide();
}

// ended_ is not cleared again, so a dialog runs once and a further call returns the same code. If
// the loop stops without endModal, as when the application quits, the result is the initial 0.
int32_t UiWindow::runModal() {
  if (ended_) return result_;
  show();
  QEventLoop loop;
  loop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  // The loop lives on this stack frame, so the pointer must be gone before a later endModal could
  // use it.
  loop_ = nullptr;
  return result_;
}

void UiWindow::closeEvent(QCloseEvent* event) {
  // The window stays; the program decides what closing means.
  event->ignore();
  deliverCommand(kCommandCancel);
}

void UiWindow::keyPressEvent(QKeyEvent* event) {
  // The mover comes first, so a key it takes, Escape included, doesn't also cancel the dialog.
  if (mover_.keyPress(*event)) return;
  // Enter of the keypad carries the keypad modifier; it is Enter all the same.
  if (modal_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Escape:
        deliverCommand(kCommandCancel);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        pressEnter();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

// Enter presses the button that has the focus, else the default button.
void UiWindow::pressEnter() {
  // Only push buttons count here: with the focus on a check box, Enter goes to the default button.
  // A focused but disabled button swallows the key.
  for (const IdEntry& entry : controls_) {
    auto* button = qobject_cast<QPushButton*>(entry.object);
    if (button != nullptr && button->hasFocus()) {
      if (button->isEnabled()) deliverCommand(entry.id);
      return;
    }
  }
  // When no control has the default id, the command is sent all the same.
  QWidget* button = control(defaultButtonId_);
  if (button != nullptr && !button->isEnabled()) return;
  deliverCommand(defaultButtonId_);
}

void UiWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (systemMenu_ == nullptr) {
    event->ignore();
    return;
  }
  bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
  openSystemMenu(byKeyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos());
  event->accept();
}

void UiWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  bool nowMinimized = minimized();
  // Maximising a normal window also changes the state but sends nothing; going from minimised to
  // maximised sends Restored.
  if (nowMinimized == wasMinimized_) return;
  // Updated before the message goes out, so a state change made by the procedure itself is
  // compared with the new state.
  wasMinimized_ = nowMinimized;
  UiMessage message{};
  message.kind = UiMessageKind::Size;
  message.size = nowMinimized ? SizeKind::Minimized : SizeKind::Restored;
  deliver(message);
}

void UiWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here the toolkit doesn't deliver the drop.
  if (hasLocalFile(event->mimeData())) event->acceptProposedAction();
}

void UiWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  if (paths.empty()) return;
  event->acceptProposedAction();
  // The message points into paths, which outlives the call.
  deliverDroppedFiles(paths, [this](const UiMessage& message) { deliver(message); });
}

void UiWindow::mousePressEvent(QMouseEvent* event) {
  if (mover_.mousePress(*event)) return;
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  lastPress_ = event->globalPosition().toPoint();
  UiMessage message{};
  message.kind = UiMessageKind::LeftButtonDown;
  message.x = static_cast<int32_t>(event->position().x());
  // The procedure counts y from below the menu bar: a press at 50 under a bar of 22 arrives as 28.
  // lastPress_ keeps screen coordinates instead.
  message.y = static_cast<int32_t>(event->position().y()) - menuBarHeight_;
  deliver(message);
}

void UiWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!mover_.mouseMove(*event)) QWidget::mouseMoveEvent(event);
}

void UiWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!mover_.mouseRelease(*event)) QWidget::mouseReleaseEvent(event);
}

void UiWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!drawnFrame_) return;
  QPainter painter(this);
  // The last argument, false, draws the panel raised rather than sunken, along the widget's own
  // edge.
  qDrawWinPanel(&painter, rect(), palette(), false);
}

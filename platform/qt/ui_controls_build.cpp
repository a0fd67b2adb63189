// Each kind of control maps to the nearest toolkit widget:
// - push buttons to QPushButton, the default button drawn as the toolkit's
//   default; a modeless window's default button lets Enter pass, because
//   such a window leaves Enter alone;
// - static text to a plain-text QLabel (a file name is never markup), with
//   a sunken panel for the sunken style; labels take no mouse presses, so a
//   press on one reaches the window, as on a dialog's background;
// - a static icon to a QLabel showing a pixmap at the icon's own size;
// - the etched line and the sunken frame to QFrame shapes;
// - a multi-line edit to QPlainTextEdit, wrapping anywhere so a long path
//   stays visible; a one-line edit to QLineEdit, which scrolls sideways and
//   shows a text that the program sets from its start; a read-only edit
//   has the window's background, as the system draws one that can't be
//   typed in;
// - an automatic check box to QCheckBox, which flips its own mark;
// - a group box to QGroupBox, laid under every other control and blind to
//   the mouse, since it only frames them: a press inside it reaches the
//   control there or the window's background, wherever the box comes in
//   the template.
// No control accepts drops, so files dropped on one reach the window.
#include "platform/qt/ui_controls_build.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/ui_icon_qt.h"
#include "platform/qt/ui_text.h"

namespace {

// The default button of a modeless window: it looks the part, but Enter
// goes past it to the window, which does nothing with it.
class ModelessDefaultButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->ignore();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

QWidget* buildButton(QWidget* parent, const ControlTemplate& control, bool modalKeys) {
  bool isDefault = control.kind == ControlKind::DefaultPushButton;
  QPushButton* button = isDefault && !modalKeys
                            ? new ModelessDefaultButton(toQt(control.caption), parent)
                            : new QPushButton(toQt(control.caption), parent);
  button->setAutoDefault(false);
  button->setDefault(isDefault);
  return button;
}

QWidget* buildText(QWidget* parent, const ControlTemplate& control) {
  auto* label = new QLabel(toQt(control.caption), parent);
  label->setTextFormat(Qt::PlainText);
  Qt::Alignment across = (control.style & kControlCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
  if (control.style & kControlVerticalCentre) {
    label->setAlignment(across | Qt::AlignVCenter);
  } else {
    label->setAlignment(across | Qt::AlignTop);
    label->setWordWrap(true);
  }
  if (control.style & kControlSunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

QWidget* buildIcon(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QWidget* buildFrame(QWidget* parent, const ControlTemplate& control) {
  auto* frame = new QFrame(parent);
  if (control.kind == ControlKind::EtchedLine) {
    frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  } else {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }
  return frame;
}

// A read-only edit is filled with the window's own background colour.
void lookReadOnly(QWidget* edit) {
  QPalette colours = edit->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setBrush(group, QPalette::Base, colours.brush(group, QPalette::Window));
  }
  edit->setPalette(colours);
}

QWidget* buildEdit(QWidget* parent, const ControlTemplate& control) {
  bool readOnly = (control.style & kControlReadOnly) != 0;
  QWidget* widget;
  if (control.style & kControlMultiLine) {
    auto* edit = new QPlainTextEdit(toQt(control.caption), parent);
    edit->setReadOnly(readOnly);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setTabChangesFocus(true);
    edit->viewport()->setAcceptDrops(false);
    widget = edit;
  } else {
    auto* edit = new QLineEdit(toQt(control.caption), parent);
    edit->setReadOnly(readOnly);
    edit->setCursorPosition(0);
    widget = edit;
  }
  if (readOnly) lookReadOnly(widget);
  return widget;
}

QWidget* buildCheckBox(QWidget* parent, const ControlTemplate& control) {
  return new QCheckBox(toQt(control.caption), parent);
}

QWidget* buildGroupBox(QWidget* parent, const ControlTemplate& control) {
  auto* box = new QGroupBox(toQt(control.caption), parent);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  box->lower();
  return box;
}

}  // namespace

QWidget* buildControl(QWidget* parent, const ResourceTable& resources,
                      const ControlTemplate& control, const DialogUnits& units, int top,
                      bool modalKeys) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      widget = buildButton(parent, control, modalKeys);
      break;
    case ControlKind::StaticText:
      widget = buildText(parent, control);
      break;
    case ControlKind::StaticIcon:
      widget = buildIcon(parent);
      break;
    case ControlKind::EtchedLine:
    case ControlKind::StaticFrame:
      widget = buildFrame(parent, control);
      break;
    case ControlKind::Edit:
      widget = buildEdit(parent, control);
      break;
    case ControlKind::CheckBox:
      widget = buildCheckBox(parent, control);
      break;
    case ControlKind::GroupBox:
      widget = buildGroupBox(parent, control);
      break;
  }
  widget->setObjectName(QString::number(control.id));
  widget->setAcceptDrops(false);
  QRect place = unitsToPixels(units, control.x, control.y, control.width, control.height);
  place.translate(0, top);
  widget->setGeometry(place);
  if (control.kind == ControlKind::StaticIcon && control.iconId != 0) {
    IconHandle icon = loadIcon(resources, control.iconId);
    if (icon != nullptr) showIconIn(widget, icon->icon);
  }
  if (control.style & kControlDisabled) widget->setEnabled(false);
  return widget;
}

void showIconIn(QWidget* control, const QIcon& icon) {
  auto* label = qobject_cast<QLabel*>(control);
  if (label == nullptr) return;
  label->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
  label->resize(kIconPixels, kIconPixels);
}

void setTextOf(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    edit->setPlainText(text);
    edit->viewport()->repaint();
  } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(text);
    line->setCursorPosition(0);
    line->repaint();
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
    button->repaint();
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
    label->repaint();
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(text);
    box->repaint();
  }
}

QString textOf(const QWidget* control) {
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(control)) return edit->toPlainText();
  if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
  return QString();
}

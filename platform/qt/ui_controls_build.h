// Builds one control of a dialog template as a toolkit widget.
#pragma once
#include <QWidget>

#include "platform/qt/ui_dialog_units.h"
#include "platform/ui_resources.h"

// The control as a child of parent, its rectangle converted with units and
// moved down by top pixels (the menu bar above the client area). With
// modalKeys a default push button is the one that Enter presses.
QWidget* buildControl(QWidget* parent, const ResourceTable& resources,
                      const ControlTemplate& control, const DialogUnits& units, int top,
                      bool modalKeys);

// Shows icon in a static icon control, which takes the icon's size.
void showIconIn(QWidget* control, const QIcon& icon);
// Sets a control's text and paints it at once.
void setTextOf(QWidget* control, const QString& text);
// A control's text: a label's, a button's, a group box's caption, an edit's.
QString textOf(const QWidget* control);

// A window handle is its widget; tests see it as a plain QWidget.
#include "platform/qt/ui_test_seam.h"

#include "platform/qt/ui_window_widget.h"

QWidget* widgetOf(WindowHandle window) { return window; }

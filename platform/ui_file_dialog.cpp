// The open-file dialog on the toolkit's own QFileDialog.
//
// The request's filter list (description, pattern pairs) becomes the
// dialog's name filters. The description already names its patterns, so
// the dialog is told to hide the pattern part it would otherwise repeat.
// An initial name that is itself a pattern ("*.txt") selects no file: the
// matching filter already shows just those files.
#include "platform/ui_file_dialog.h"

#include <cstring>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include "platform/codepage.h"
#include "platform/ui_test_seam.h"
#include "platform/ui_text.h"
#include "platform/ui_window_widget.h"

namespace {

// While this is set, chooseOpenFile asks it for the answer instead of running the dialog; null
// means that the user is asked.
FileDialogAnswerer answerer = nullptr;
void* answererContext = nullptr;

// Turns the request's pairs into the toolkit's filter form, where spaces separate patterns: the
// description "Text" with the pattern "*.txt;*.log" becomes "Text (*.txt *.log)". A null or empty
// list gives no filters.
QStringList nameFiltersOf(const char* filter) {
  QStringList filters;
  const char* p = filter;
  while (p != nullptr && *p != '\0') {
    const char* description = p;
    const char* pattern = description + std::strlen(description) + 1;
    QString patterns = toQt(pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << toQt(description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    // An empty pattern may be the NUL that ends the whole list, so stepping past it could read
    // beyond the list. The description before it has still been added, with nothing in its
    // brackets.
    if (*pattern == '\0') break;
    p = pattern + std::strlen(pattern) + 1;
  }
  return filters;
}

bool isPattern(const char* name) { return std::strpbrk(name, "*?") != nullptr; }

// Reads the dialog as the user would see it. The name and the filters come from the toolkit's own
// child widgets, found by their object names; if one isn't found, its fields stay as they were
// initialised.
ShownFileDialog shownOf(const QFileDialog& dialog) {
  ShownFileDialog shown;
  shown.title = dialog.windowTitle().toStdString();
  shown.directory = QFile::encodeName(dialog.directory().absolutePath()).toStdString();
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    shown.fileName = name->text().toStdString();
  }
  if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < types->count(); ++i) {
      shown.nameFilters.push_back(types->itemText(i).toStdString());
    }
    shown.selectedNameFilter = types->currentText().toStdString();
  }
  shown.nativeDialog = !dialog.testOption(QFileDialog::DontUseNativeDialog);
  return shown;
}

}  // namespace

// Stays in force for every later chooseOpenFile; a null newAnswerer brings the real dialog back.
void setFileDialogAnswerer(FileDialogAnswerer newAnswerer, void* context) {
  answerer = newAnswerer;
  answererContext = context;
}

bool chooseOpenFile(const OpenFileRequest& request, std::string& chosenPath) {
  QFileDialog dialog(request.owner, toQt(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList filters = nameFiltersOf(request.filter);
  dialog.setNameFilters(filters);
  // The request counts pairs from 1: filterIndex 2 selects filters[1]. An index of 0 or past the
  // last pair selects nothing, and the dialog keeps its own default.
  int index = request.filterIndex - 1;
  if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);

  char directory[4096];
  // An empty folder, or one that toSystemPath can't convert into the buffer, falls back to the
  // current folder rather than failing the request.
  if (request.initialDirectory[0] != '\0' &&
      toSystemPath(request.initialDirectory, directory, sizeof directory)) {
    dialog.setDirectory(QFile::decodeName(directory));
  } else {
    dialog.setDirectory(QDir::currentPath());
  }
  if (request.initialName[0] != '\0' && !isPattern(request.initialName)) {
    dialog.selectFile(toQt(request.initialName));
  }

  // This has to follow all the settings above, because shownOf reports the dialog as they left it.
  // The answerer's result is returned as the user's would be.
  if (answerer != nullptr) return answerer(answererContext, shownOf(dialog), chosenPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosenPath = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  return true;
}

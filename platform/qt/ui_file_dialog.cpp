// The open-file dialog on the toolkit's own QFileDialog.
//
// The request's filter list (description, pattern pairs) becomes the
// dialog's file types. The description already names its patterns, so the
// dialog is told to hide the pattern part it would otherwise repeat. An
// initial name that is itself a pattern ("*.txt") selects no file: the
// matching type already shows just those files. An empty title leaves the
// dialog its own, the toolkit's word for opening a file.
//
// Two patterns mean something else here than on the system that the
// program's filter lists were written for:
// - "*.*" names every file there, also one without a dot; here it would
//   miss every such name, so it becomes "*";
// - "*.exe" names the programs there; here a program has no extension of
//   its own, only the permission to run it. A file type with that pattern
//   lists the files that match its patterns and every file the user may
//   run: the dialog lists every name for it, and a proxy model over the
//   dialog's file system model keeps the folders, the matching names and
//   the runnable files.
#include "platform/ui_file_dialog.h"

#include <cstring>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

#include "platform/codepage.h"
#include "platform/qt/ui_test_seam.h"
#include "platform/qt/ui_text.h"
#include "platform/qt/ui_window_widget.h"

namespace {

FileDialogAnswerer answerer = nullptr;
void* answererContext = nullptr;

struct FileType {
  QString nameFilter;   // as the dialog takes it: the description, then the patterns
  QString shown;        // as the dialog lists it: the description alone
  QStringList patterns;
  bool programs;        // "*.exe" among the patterns
};

std::vector<FileType> fileTypesOf(const char* filter) {
  std::vector<FileType> types;
  const char* p = filter;
  while (p != nullptr && *p != '\0') {
    const char* description = p;
    const char* pattern = description + std::strlen(description) + 1;
    FileType type;
    type.programs = false;
    for (QString one : toQt(pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      one = one.trimmed();
      if (one == QLatin1String("*.*")) one = QStringLiteral("*");
      if (one.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0) type.programs = true;
      type.patterns << one;
    }
    QString listed = type.programs ? QStringLiteral("*") : type.patterns.join(QLatin1Char(' '));
    type.nameFilter = toQt(description) + QStringLiteral(" (") + listed + QLatin1Char(')');
    type.shown = toQt(description).simplified();
    types.push_back(type);
    if (*pattern == '\0') break;
    p = pattern + std::strlen(pattern) + 1;
  }
  return types;
}

// Keeps, while a type of programs is chosen, the folders, the names that
// match its patterns and the files the user may run.
class ProgramFilter : public QSortFilterProxyModel {
 public:
  ProgramFilter(const QFileDialog& dialog, const std::vector<FileType>& types)
      : dialog_(dialog), types_(types) {}

  void refresh() { invalidateFilter(); }
  // The file system model sorts, folders first; this model keeps its order.
  void sort(int column, Qt::SortOrder order) override {
    if (sourceModel() != nullptr) sourceModel()->sort(column, order);
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    const FileType* type = chosenType();
    if (files == nullptr || type == nullptr || !type->programs) return true;
    QFileInfo info = files->fileInfo(files->index(row, 0, parent));
    return info.isDir() || info.isExecutable() || QDir::match(type->patterns, info.fileName());
  }

 private:
  // The dialog names the chosen type by its filter or, with the pattern
  // part hidden, by the description alone, depending on the toolkit's
  // version.
  const FileType* chosenType() const {
    QString chosen = dialog_.selectedNameFilter();
    for (const FileType& type : types_) {
      if (type.nameFilter == chosen || type.shown == chosen) return &type;
    }
    return nullptr;
  }

  const QFileDialog& dialog_;
  const std::vector<FileType>& types_;
};

bool isPattern(const char* name) { return std::strpbrk(name, "*?") != nullptr; }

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

void setFileDialogAnswerer(FileDialogAnswerer newAnswerer, void* context) {
  answerer = newAnswerer;
  answererContext = context;
}

bool chooseOpenFile(const OpenFileRequest& request, std::string& chosenPath) {
  std::vector<FileType> types = fileTypesOf(request.filter);
  bool listsPrograms = false;
  QStringList filters;
  for (const FileType& type : types) {
    filters << type.nameFilter;
    listsPrograms = listsPrograms || type.programs;
  }

  // The proxy model goes before the dialog does, so the dialog lets go of
  // it first (below).
  QFileDialog dialog(request.owner, toQt(request.title));
  ProgramFilter programFilter(dialog, types);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  int index = request.filterIndex - 1;
  if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  if (listsPrograms) {
    dialog.setProxyModel(&programFilter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &programFilter,
                     [&programFilter] { programFilter.refresh(); });
  }

  char directory[4096];
  if (request.initialDirectory[0] != '\0' &&
      toSystemPath(request.initialDirectory, directory, sizeof directory)) {
    dialog.setDirectory(QFile::decodeName(directory));
  } else {
    dialog.setDirectory(QDir::currentPath());
  }
  if (request.initialName[0] != '\0' && !isPattern(request.initialName)) {
    dialog.selectFile(toQt(request.initialName));
  }

  bool chosen = false;
  if (answerer != nullptr) {
    chosen = answerer(answererContext, shownOf(dialog), chosenPath);
  } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    chosenPath = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    chosen = true;
  }
  if (listsPrograms) dialog.setProxyModel(nullptr);
  return chosen;
}

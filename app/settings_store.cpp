// The settings file is read once at start-up and written once at exit, all
// thirteen keys in one go: loadSettings reads the file once and takes every
// key from it, and saveSettings sets every key in the file's text and
// replaces the file in one atomic step, so an exit never leaves a file
// holding some keys of this run and some of the last.
//
// The file is "WLoom.ini" beside the program, or in the user's
// configuration folder when the program's folder can't be written
// (platform/program_path.h decides). A missing file gives the defaults. A
// file that can't be read faithfully (platform/profile_file.h), or whose
// texts of ours have no code page 932 form, gives the defaults for what it
// could not give, and is never written in that run: the window says so at
// start, through unsavedSettingsFile. A failed write is not reported and
// loses this run's values.
#include "app/settings_store.h"

#include <cstdio>
#include <string>

#include "app/settings.h"
#include "core/split_path.h"
#include "core/text.h"
#include "platform/profile_file.h"
#include "platform/program_path.h"

char programDirectory[kProgramDirectorySize];

namespace {

// The file that the last loadSettings refused, or empty.
std::string refusedFile;

const char kSettingsFileName[] = "WLoom.ini";
const char kConfigFolderName[] = "wordloom";
const char kSection[] = "\220\335\222\350";  // 設定

std::string settingsFile(bool forWriting) {
  std::string path;
  settingsFilePath(programDirectory, kSettingsFileName, kConfigFolderName, forWriting, path);
  return path;
}

template <size_t N>
bool readText(const ProfileFile& file, const char* key, const char* defaultValue,
              char (&field)[N]) {
  return file.readString(kSection, key, defaultValue, field, N);
}

void writeInt(ProfileFile& file, const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  file.writeString(kSection, key, text);
}

}  // namespace

// A program path that does not fit the field is treated as unknown: a cut
// directory would name some other folder.
void setupProgramDirectory() {
  programDirectory[0] = '\0';
  std::string path;
  if (!programFilePath(path) || path.size() >= kProgramDirectorySize) return;
  PathParts parts;
  splitPath(path.c_str(), parts);
  copyText(programDirectory, (std::string(parts.drive) + parts.directory).c_str());
}

const std::string& unsavedSettingsFile() { return refusedFile; }

void loadSettings() {
  ProfileFile file;
  std::string path = settingsFile(false);
  bool faithful = path.empty() || file.load(path.c_str()) || !file.refused();
  EditorSettings& editor = settings.editor;
  settings.WIN_X = file.readInt(kSection, "WIN_X", kNoWindowPosition);
  settings.WIN_Y = file.readInt(kSection, "WIN_Y", kNoWindowPosition);
  settings.TYPE = file.readInt(kSection, "TYPE", 0);
  faithful = readText(file, "SCR", "", settings.SCR) && faithful;
  editor.CFLAG = file.readInt(kSection, "CFLAG", 0);
  editor.SFLAG = file.readInt(kSection, "SFLAG", 0);
  editor.LFLAG = file.readInt(kSection, "LFLAG", 0);
  faithful = readText(file, "ENAME", "", editor.ENAME) && faithful;
  faithful = readText(file, "SOPT", "", editor.SOPT) && faithful;
  faithful = readText(file, "LOPT", "", editor.LOPT) && faithful;
  faithful = readText(file, "FOPT", "", editor.FOPT) && faithful;
  faithful = readText(file, "EXTB", "bin", settings.EXTB) && faithful;
  faithful = readText(file, "EXTL", "bin", settings.EXTL) && faithful;
  refusedFile = faithful ? "" : path;
}

// A refused file is left as it was found: what this run would write comes
// from defaults in its place, and would stand over the user's own values.
void saveSettings(int32_t left, int32_t top) {
  if (!refusedFile.empty()) return;
  std::string path = settingsFile(true);
  if (path.empty()) return;
  ProfileFile file;
  file.load(path.c_str());
  const EditorSettings& editor = settings.editor;
  writeInt(file, "WIN_X", left);
  writeInt(file, "WIN_Y", top);
  writeInt(file, "TYPE", settings.TYPE);
  file.writeString(kSection, "SCR", settings.SCR);
  writeInt(file, "CFLAG", editor.CFLAG);
  writeInt(file, "SFLAG", editor.SFLAG);
  writeInt(file, "LFLAG", editor.LFLAG);
  file.writeString(kSection, "ENAME", editor.ENAME);
  file.writeString(kSection, "SOPT", editor.SOPT);
  file.writeString(kSection, "LOPT", editor.LOPT);
  file.writeString(kSection, "FOPT", editor.FOPT);
  file.writeString(kSection, "EXTB", settings.EXTB);
  file.writeString(kSection, "EXTL", settings.EXTL);
  file.save(path.c_str());
}

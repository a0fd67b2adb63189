// The editor's command line is built in code page 932 from the editor
// settings and the last error's location, then handed to the system, which
// cuts it into words and starts the first without a shell. ENAME is the
// program: when it names an existing file as a whole, blanks and all (an
// editor under "C:\Program Files"), it stays one word; only one that names
// no file is cut at its first blank, for a name written with options. The
// file's name is kept whole, run into the file option: a name holding
// blanks (a folder such as "My Scripts", or a file a script named) can
// neither split into several files nor smuggle options into the editor. A
// launch that starts nothing says why, for the window to tell the user: an
// Edit button that silently does nothing looks broken.
#include "app/editor_launch.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/session.h"
#include "app/settings.h"
#include "core/split_path.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/process_start.h"

namespace {

const char kTextNoEditor[] =
    "\264\303\336\250\300\260\202\252\220\335\222\350\202\263\202\352\202\304\202\242"
    "\202\334\202\271\202\361\201B";  // ｴﾃﾞｨﾀｰが設定されていません。
const char kTextCannotStart[] =
    "\264\303\336\250\300\260\202\360\213N\223\256\202\305\202\253\202\334\202\271\202\361"
    "\201B";  // ｴﾃﾞｨﾀｰを起動できません。
const char kTextNotFound[] =
    "\314\247\262\331\202\252\214\251\202\302\202\251\202\350\202\334\202\271\202\361";  // ﾌｧｲﾙが見つかりません
const char kTextNotExecutable[] =
    "\216\300\215s\202\305\202\253\202\310\202\242\314\247\262\331\202\305\202\267";  // 実行できないﾌｧｲﾙです
const char kTextStartFailed[] =
    "\213N\223\256\202\311\216\270\224s\202\265\202\334\202\265\202\275";  // 起動に失敗しました

// A line cut at its last byte may end in half a double-byte character,
// which no system name can hold; that half goes.
void dropCutCharacter(char* text) {
  char* p = text;
  while (int n = cp932CharacterLength(p)) p += n;
  *p = '\0';
}

// Appends texts to a fixed line; what does not fit is cut.
class LineWriter {
 public:
  LineWriter(char* line, size_t size) : line_(line), size_(size) { line_[0] = '\0'; }
  size_t length() const { return length_; }
  LineWriter& operator<<(const char* text) {
    while (*text != '\0' && length_ + 1 < size_) line_[length_++] = *text++;
    line_[length_] = '\0';
    return *this;
  }

 private:
  char* line_;
  size_t size_;
  size_t length_ = 0;
};

}  // namespace

int32_t buildEditorCommandLine(char (&line)[kEditorCommandLineSize]) {
  const EditorSettings& editor = settings.editor;
  const char* startOption = editor.SFLAG == 1 ? editor.SOPT : "";
  char file[kSessionTextSize];
  copyText(file, lastErrorFile);
  useSystemSeparators(file);
  LineWriter out(line, sizeof line);
  if (lastErrorLine != 0) {
    // "%s %s %s %s%s": editor, start-up option, line option, file option and file.
    // The line option is LOPT with the line number run into it ("%s%d").
    const char* lineOption = "";
    char lineNumber[12] = "";
    if (editor.LFLAG == 1) {
      lineOption = editor.LOPT;
      std::snprintf(lineNumber, sizeof lineNumber, "%d", static_cast<int>(lastErrorLine));
    }
    out << editor.ENAME << " " << startOption << " " << lineOption << lineNumber << " "
        << editor.FOPT;
  } else {
    // "%s %s %s%s": editor, start-up option, file option and file.
    out << editor.ENAME << " " << startOption << " " << editor.FOPT;
  }
  int32_t fileAt = static_cast<int32_t>(out.length());
  // A name that begins with "-" or "+" would reach the editor as an option
  // (vim runs the command after a "+"); "./" in front names the same file.
  if (file[0] == '-' || file[0] == '+') out << "./";
  out << file;
  dropCutCharacter(line);
  return fileAt < kEditorCommandLineSize - 1 ? fileAt : -1;
}

EditorLaunchResult launchEditor() {
  char line[kEditorCommandLineSize];
  int32_t fileAt = buildEditorCommandLine(line);
  // ENAME is the program: a path with blanks that names a file is one word.
  auto programEnd = static_cast<int32_t>(std::strlen(settings.editor.ENAME));
  EditorLaunchResult launch{};
  launch.result = startDetached(line, fileAt, programEnd);
  // The program is the first word of the line, as the start took it.
  std::vector<std::string> words;
  commandWords(line, fileAt, programEnd, words);
  if (launch.result != StartResult::NoProgram && !words.empty()) {
    copyText(launch.program, words[0].c_str());
  }
  return launch;
}

bool editorLaunchNotice(const EditorLaunchResult& launch, char* text, size_t size) {
  if (size == 0) return false;
  text[0] = '\0';
  const char* why = kTextStartFailed;
  switch (launch.result) {
    case StartResult::Started:
      return false;
    case StartResult::NoProgram:
      copyText(text, size, kTextNoEditor);
      return true;
    case StartResult::NotFound: why = kTextNotFound; break;
    case StartResult::NotExecutable: why = kTextNotExecutable; break;
    case StartResult::Failed: break;
  }
  std::snprintf(text, size, "%s\n%s\n(%s)", kTextCannotStart, launch.program, why);
  return true;
}

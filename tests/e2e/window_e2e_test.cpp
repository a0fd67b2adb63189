// The real wordloom on a real X server (Xvfb, started by xvfb-run around
// this test): its window appears with its title, the File menu's exit item
// closes it from the keyboard, and the settings file it wrote on the way
// out holds the script it was given and where its window was. Then the
// editor association from end to end: the settings dialog, driven by the
// keyboard, picks a program that records its arguments, in a folder with
// a blank in its name, as the editor in the toolkit's own open-file
// dialog; a faulty script is converted and the Edit button pressed with
// the mouse; the editor started by its whole path, and the recorded
// arguments name the script and its error's line.
//
// The program runs from a copy in a scratch folder, so its settings file
// is written there and no earlier run's file is read. xdotool finds the
// window and types the keys. Every wait has a bound; the program is killed
// if it outlives the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/platform/recorder.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

const std::string kSection = "[\220\335\222\350]";  // [設定]
constexpr int kStartSeconds = 20;
constexpr int kToolSeconds = 10;

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void pause(int milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000); }

// Waits up to seconds for pid; true with its status when it ended.
bool waitFor(pid_t pid, double seconds, int& status) {
  double deadline = now() + seconds;
  while (now() < deadline) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    pause(20);
  }
  return false;
}

// Runs a tool to its end and returns what it printed; "" when it failed or
// ran too long (it is killed then).
std::string runTool(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return "";
  }
  std::string printed;
  double deadline = now() + kToolSeconds;
  pollfd ready{out[0], POLLIN, 0};
  while (now() < deadline && poll(&ready, 1, 100) >= 0) {
    if (!(ready.revents & (POLLIN | POLLHUP))) continue;
    char buffer[256];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    printed.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  if (!waitFor(pid, deadline - now() + 1, status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return "";
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? printed : "";
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

bool onPath(const char* tool) {
  return !runTool({"sh", "-c", std::string("command -v ") + tool}).empty();
}


// The environment of this test, less the platform choice that headless
// test runs make, so the program talks to the X server.
std::vector<std::string> programEnvironment(const std::string& configHome) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0) {
      continue;
    }
    environment.push_back(entry);
  }
  environment.push_back("XDG_CONFIG_HOME=" + configHome);
  return environment;
}

// xdotool's --shell output as names and values.
std::map<std::string, std::string> shellValues(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return values;
}

std::string keyOf(const std::string& file, const std::string& key) {
  size_t at = file.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 2;
  return file.substr(at, file.find_first_of("\r\n", at) - at);
}

// How many windows of pid are mapped; one more while a menu is open.
int visibleWindows(pid_t pid) {
  std::string ids =
      runTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid), "--name", ""});
  int count = 0;
  for (char c : ids) count += c == '\n';
  return count;
}

// Every test drives the real program on the X server of xvfb-run.
class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
      GTEST_SKIP() << "no X server (run under xvfb-run)";
    }
    if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  }
};

TEST_F(WindowEndToEnd, OpensWithItsTitleAndClosesFromTheMenuByKeyboard) {
  ScratchFolder folder;
  std::string program = folder.makeFolder("prog") + "wordloom";
  std::filesystem::copy_file(WL_WORDLOOM, program);
  std::string script = folder.write("scripts/first script.txt", "1, 2\r\n");

  ChildProcess run;
  ASSERT_TRUE(run.start({program, script}, programEnvironment(folder.pathOf("xdg"))));

  const std::string title = "Wordloom - Big Endian [bin]";
  std::string window;
  for (double deadline = now() + kStartSeconds; window.empty() && now() < deadline;) {
    ASSERT_TRUE(run.running()) << "wordloom ended before its window appeared";
    window = firstLine(runTool({"xdotool", "search", "--all", "--pid", std::to_string(run.pid()),
                                "--name", "^Wordloom - Big Endian \\[bin\\]$"}));
    if (window.empty()) pause(100);
  }
  ASSERT_FALSE(window.empty()) << "no window titled " << title;
  EXPECT_EQ(firstLine(runTool({"xdotool", "getwindowname", window})), title);
  std::map<std::string, std::string> geometry =
      shellValues(runTool({"xdotool", "getwindowgeometry", "--shell", window}));
  ASSERT_EQ(geometry.count("X"), 1u);

  // Alt+F opens the File menu, X its exit item. The menu opens a window of
  // its own; the X waits for it, and the pair is tried again if it was lost.
  int status = -1;
  bool ended = false;
  for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
    runTool({"xdotool", "windowfocus", window});
    pause(200);
    int closed = visibleWindows(run.pid());
    runTool({"xdotool", "key", "alt+f"});
    for (double deadline = now() + 5; visibleWindows(run.pid()) <= closed && now() < deadline;) {
      pause(50);
    }
    runTool({"xdotool", "key", "x"});
    ended = run.ended(5, status);
    if (!ended) runTool({"xdotool", "key", "Escape"});
  }
  ASSERT_TRUE(ended) << "wordloom did not end from its File menu";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The window had no position yet: it was centred on the 1024 x 768 screen,
  // and that is where the settings file says it was.
  std::string saved = ScratchFolder::contentsOf(folder.pathOf("prog/WLoom.ini"));
  ASSERT_FALSE(saved.empty()) << "no settings file beside the program";
  EXPECT_EQ(saved.rfind(kSection, 0), 0u);
  int width = std::stoi(geometry["WIDTH"]);
  int height = std::stoi(geometry["HEIGHT"]);
  EXPECT_EQ(geometry["X"], std::to_string((1024 - width) / 2));
  EXPECT_EQ(geometry["Y"], std::to_string((768 - height) / 2));
  EXPECT_EQ(keyOf(saved, "WIN_X"), geometry["X"]);
  EXPECT_EQ(keyOf(saved, "WIN_Y"), geometry["Y"]);
  EXPECT_EQ(keyOf(saved, "SCR"), script);
  EXPECT_EQ(keyOf(saved, "TYPE"), "0");
  EXPECT_EQ(keyOf(saved, "EXTB"), "bin");
}

// The first visible window of pid whose title matches pattern, waiting up
// to seconds for it; "" when none came.
std::string findWindow(pid_t pid, const std::string& pattern, double seconds) {
  for (double deadline = now() + seconds; now() < deadline; pause(100)) {
    std::string id = firstLine(runTool({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                        std::to_string(pid), "--name", pattern}));
    if (!id.empty()) return id;
  }
  return "";
}

// Waits up to seconds until window is no longer shown.
bool windowGone(pid_t pid, const std::string& window, double seconds) {
  for (double deadline = now() + seconds; now() < deadline; pause(100)) {
    std::string ids = runTool({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                               std::to_string(pid), "--name", ""});
    if (("\n" + ids).find("\n" + window + "\n") == std::string::npos) return true;
  }
  return false;
}

void keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    runTool({"xdotool", "key", name});
    pause(150);
  }
}

// Opens the File menu of window with Alt+F and presses key in it; tried
// again when the menu did not open.
bool chooseFromFileMenu(pid_t pid, const std::string& window, const std::string& key) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    runTool({"xdotool", "windowfocus", window});
    pause(200);
    int closed = visibleWindows(pid);
    runTool({"xdotool", "key", "alt+f"});
    for (double deadline = now() + 5; visibleWindows(pid) <= closed && now() < deadline;) {
      pause(50);
    }
    if (visibleWindows(pid) > closed) {
      runTool({"xdotool", "key", key});
      return true;
    }
    runTool({"xdotool", "key", "Escape"});
  }
  return false;
}

// Clicks the main window at a point given in dialog units from its right
// and bottom edges (the client area has a menu bar above it). The dialog
// font's units are a quarter of 6 pixels across at 96 dots per inch and an
// eighth of 13 down, so the window's width, 172 units, gives the scale.
void clickFromBottomRight(const std::string& window, double right, double bottom) {
  std::map<std::string, std::string> geometry =
      shellValues(runTool({"xdotool", "getwindowgeometry", "--shell", window}));
  double width = std::stod(geometry["WIDTH"]);
  double height = std::stod(geometry["HEIGHT"]);
  double across = width / 172;
  double down = across * (13.0 / 8) / (6.0 / 4);
  int x = static_cast<int>(width - right * across);
  int y = static_cast<int>(height - bottom * down);
  runTool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
           "click", "1"});
}

// Starts program on script with WL_RECORD_FILE naming record, for the
// editor that the program may start; the main window, or "" when it did
// not appear.
std::string startRecording(ChildProcess& run, const ScratchFolder& folder,
                           const std::string& program, const std::string& script,
                           const std::string& record) {
  std::vector<std::string> environment = programEnvironment(folder.pathOf("xdg"));
  environment.push_back("WL_RECORD_FILE=" + record);
  if (!run.start({program, script}, environment)) return "";
  return findWindow(run.pid(), "^Wordloom - Big Endian \\[bin\\]$", kStartSeconds);
}

TEST_F(WindowEndToEnd, EditorSetInTheSettingsDialogOpensTheError) {
  ScratchFolder folder;
  std::string program = folder.makeFolder("prog") + "wordloom";
  std::filesystem::copy_file(WL_WORDLOOM, program);
  std::string script = folder.write("scripts/bad.txt", "1, 2\r\n(3 +\r\n");  // line 2 is cut short
  std::string record = folder.pathOf("editor-record");
  // The editor lies in a folder with a blank in its name.
  std::string editorPath = folder.makeFolder("opt/My Editor") + "rec";
  std::filesystem::copy_file(WL_RECORD_ARGS, editorPath);

  ChildProcess run;
  std::string window = startRecording(run, folder, program, script, record);
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  // The settings dialog opens with the focus on the association's check
  // box: Space turns it on, Tab moves to the browse button, Enter presses it.
  ASSERT_TRUE(chooseFromFileMenu(run.pid(), window, "s"));
  std::string dialog = findWindow(run.pid(), "^設定 \\[Wordloom\\]$", kToolSeconds);
  ASSERT_FALSE(dialog.empty()) << "the settings dialog did not appear";
  runTool({"xdotool", "windowfocus", dialog});
  pause(200);
  keys({"space", "Tab", "Return"});

  // The open-file dialog takes the recorder's path in its file name box.
  std::string files = findWindow(run.pid(), "^(開く|Open)$", kToolSeconds);
  ASSERT_FALSE(files.empty()) << "the open-file dialog did not appear";
  pause(300);
  runTool({"xdotool", "type", "--delay", "20", editorPath});
  pause(300);
  for (int attempt = 0; attempt < 3 && !windowGone(run.pid(), files, 1); ++attempt) {
    keys({"Return"});
  }
  ASSERT_TRUE(windowGone(run.pid(), files, 1)) << "the open-file dialog did not close";

  // Back on the browse button: past the start-up option's check box and the
  // file option to the line option's check box, on, into its edit, "+", and
  // Enter confirms.
  pause(300);
  keys({"Tab", "Tab", "Tab", "space", "Tab", "plus", "Return"});
  ASSERT_TRUE(windowGone(run.pid(), dialog, kToolSeconds)) << "the settings dialog stayed open";

  // Convert (its button 22 units from the right, 16.5 from the bottom),
  // then Edit (36.5 from the bottom): the editor starts on line 2.
  clickFromBottomRight(window, 22, 16.5);
  pause(500);
  clickFromBottomRight(window, 22, 36.5);
  Record editor = waitForRecord(record);
  ASSERT_TRUE(editor.found) << "the editor did not start";
  EXPECT_EQ(editor.argv, (std::vector<std::string>{editorPath, "+2", script}));
  EXPECT_EQ(editor.session, "session-leader");

  ASSERT_TRUE(chooseFromFileMenu(run.pid(), window, "x"));
  int status = -1;
  ASSERT_TRUE(run.ended(5, status)) << "wordloom did not end from its File menu";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string saved = ScratchFolder::contentsOf(folder.pathOf("prog/WLoom.ini"));
  EXPECT_EQ(keyOf(saved, "CFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "LFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "SFLAG"), "0");
  EXPECT_EQ(keyOf(saved, "LOPT"), "+");
  EXPECT_EQ(keyOf(saved, "ENAME"), editorPath);
}

// The main window from the keyboard alone, as a user without a mouse has
// it: the focus starts on 実行; three Tabs take it past 参照 and the
// message box to Edit, where Space starts the editor; two Shift+Tabs take
// it back to 参照, where Space opens the open-file dialog; Enter and Esc
// open nothing and end nothing.
TEST_F(WindowEndToEnd, TabGoesRoundTheButtonsAndSpacePressesThem) {
  ScratchFolder folder;
  std::string program = folder.makeFolder("prog") + "wordloom";
  std::filesystem::copy_file(WL_WORDLOOM, program);
  folder.write("prog/WLoom.ini",
               kSection + "\r\nCFLAG=1\r\nENAME=" + std::string(WL_RECORD_ARGS) + "\r\n");
  std::string script = folder.write("scripts/a.txt", "1\r\n");
  std::string record = folder.pathOf("editor-record");

  ChildProcess run;
  std::string window = startRecording(run, folder, program, script, record);
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  runTool({"xdotool", "windowfocus", window});
  pause(200);
  int shown = visibleWindows(run.pid());

  keys({"Tab", "Tab", "Tab", "space"});
  Record editor = waitForRecord(record);
  ASSERT_TRUE(editor.found) << "Space on Edit started no editor";
  EXPECT_EQ(editor.argv, (std::vector<std::string>{WL_RECORD_ARGS, script}));

  keys({"shift+Tab", "shift+Tab", "space"});
  std::string files = findWindow(run.pid(), "^ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定$", kToolSeconds);
  ASSERT_FALSE(files.empty()) << "Space on 参照 opened no open-file dialog";
  keys({"Escape"});
  ASSERT_TRUE(windowGone(run.pid(), files, kToolSeconds)) << "Esc left the open-file dialog open";

  runTool({"xdotool", "windowfocus", window});
  pause(200);
  keys({"Return", "KP_Enter", "Escape"});
  pause(500);
  EXPECT_EQ(visibleWindows(run.pid()), shown) << "Enter or Esc opened a window";
  ASSERT_TRUE(run.running()) << "Enter or Esc ended the program";
  ASSERT_TRUE(chooseFromFileMenu(run.pid(), window, "x"));
  int status = -1;
  EXPECT_TRUE(run.ended(5, status)) << "wordloom did not end from its File menu";
}

}  // namespace

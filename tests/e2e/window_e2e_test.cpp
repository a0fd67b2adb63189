// The real wordloom on a real X server (Xvfb, started by xvfb-run around
// this test): its window appears with its title, the File menu's exit item
// closes it from the keyboard, and the settings file it wrote on the way
// out holds the script it was given and where its window was.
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

#include "tests/platform/scratch_folder.h"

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

// The program under test, killed when the test ends before it does.
class Program {
 public:
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    return posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), env.data()) == 0;
  }
  bool running() {
    int status;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }
  // True with the exit status when the program ends within seconds.
  bool ended(double seconds, int& status) {
    if (!waitFor(pid_, seconds, status)) return false;
    pid_ = -1;
    return true;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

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

TEST(WindowEndToEnd, OpensWithItsTitleAndClosesFromTheMenuByKeyboard) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    GTEST_SKIP() << "no X server (run under xvfb-run)";
  }
  if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";

  ScratchFolder folder;
  std::string program = folder.makeFolder("prog") + "wordloom";
  std::filesystem::copy_file(WL_WORDLOOM, program);
  std::string script = folder.write("scripts/first script.txt", "1, 2\r\n");

  Program run;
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
  std::string saved = ScratchFolder::read(folder.pathOf("prog/WLoom.ini"));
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

}  // namespace

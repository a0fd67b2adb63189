// The real wordloom under a real window manager: openbox on an X server of
// its own (xvfb-run, 1024 x 768). The manager frames every window with a
// title bar and a border, and the program keeps and computes every
// position as the frame's corner, so:
// - five starts and exits in a row leave the window where the first start
//   put it (centred, by its frame), and the settings file says so;
// - the settings dialog, the completion notice and the About box land
//   with their frames where their placement rules put them, and each
//   window asks the manager for the frame and functions of its template;
// - a saved position far off the screen still puts the window on it;
// - the keyboard goes round the main window's controls and presses them.
//
// The windows are found and measured with the X protocol itself: a
// window's frame is its client area grown by the manager's
// _NET_FRAME_EXTENTS. Keys and clicks go through xdotool; closing the main
// window is what the manager's close button does (WM_DELETE_WINDOW). The
// program runs from a copy in a scratch folder, so its settings file is
// written there. Every wait has a bound, and the program and the manager
// are killed if they outlive the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/platform/recorder.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

const std::string kSection = "[\220\335\222\350]\r\n";  // [設定]
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr double kStartSeconds = 20;
constexpr double kStepSeconds = 10;

// The Motif hints the windows must carry: flags (functions and
// decorations given), functions, decorations.
constexpr uint32_t kHintsGiven = 0x3;
constexpr uint32_t kMove = 0x4, kMinimize = 0x8, kClose = 0x20;
constexpr uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10, kMinimizeButton = 0x20;

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void pause(int milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000); }

// Polls done every 50 ms for up to seconds.
bool waitUntil(double seconds, const std::function<bool()>& done) {
  for (double deadline = now() + seconds; now() < deadline; pause(50)) {
    if (done()) return true;
  }
  return done();
}


// The environment of this test, with the settings of a run of ours.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = entry.rfind("QT_QPA_PLATFORM=", 0) == 0;
    for (const std::string& s : settings)
      replaced |= entry.rfind(s.substr(0, s.find('=') + 1), 0) == 0;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

// Runs xdotool with args to its end, killing it after a while.
bool xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess tool;
  int status = 0;
  if (!tool.start(argv, environmentWith({}))) return false;
  return tool.ended(kStepSeconds, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool onPath(const char* tool) {
  ChildProcess shell;
  int status = 0;
  return shell.start({"sh", "-c", std::string("command -v ") + tool + " >/dev/null"},
                     environmentWith({})) &&
         shell.ended(kStepSeconds, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string keyOf(const std::string& file, const std::string& key) {
  size_t at = file.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 2;
  return file.substr(at, file.find_first_of("\r\n", at) - at);
}

struct Rect {
  int x, y, width, height;
};

// The display, seen through the X protocol.
class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~Display() { xcb_disconnect(connection_); }
  bool open() const { return root_ != XCB_WINDOW_NONE; }

  xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  // A property's bytes; empty when the window has none.
  std::string property(xcb_window_t window, const char* name) {
    auto* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    std::string bytes;
    if (reply != nullptr) {
      bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return bytes;
  }
  std::vector<uint32_t> words(xcb_window_t window, const char* name) {
    std::string bytes = property(window, name);
    std::vector<uint32_t> words(bytes.size() / 4);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }

  // True when a window manager runs: it names a window of its own on the
  // root, which names itself back.
  bool managerRuns() {
    std::vector<uint32_t> check = words(root_, "_NET_SUPPORTING_WM_CHECK");
    return check.size() == 1 && words(check[0], "_NET_SUPPORTING_WM_CHECK") == check;
  }

  // The shown windows of process pid titled title, anywhere in the tree
  // (a managed window lies inside its frame).
  std::vector<xcb_window_t> shown(pid_t pid, const std::string& title) {
    return shownWhere(pid, [&](xcb_window_t w) { return property(w, "_NET_WM_NAME") == title; });
  }
  // The shown windows of pid that belong to owner: its dialogs.
  std::vector<xcb_window_t> shownOver(pid_t pid, xcb_window_t owner) {
    return shownWhere(pid, [&](xcb_window_t w) {
      return words(w, "WM_TRANSIENT_FOR") == std::vector<uint32_t>{owner};
    });
  }

  // The first shown window of pid titled title that the manager has framed,
  // waiting up to seconds for it; XCB_WINDOW_NONE when none came.
  xcb_window_t framed(pid_t pid, const std::string& title, double seconds) {
    xcb_window_t window = XCB_WINDOW_NONE;
    waitUntil(seconds, [&] {
      for (xcb_window_t w : shown(pid, title)) {
        if (words(w, "_NET_FRAME_EXTENTS").size() == 4 && parentOf(w) != root_) window = w;
      }
      return window != XCB_WINDOW_NONE;
    });
    return window;
  }

  // The frame's rectangle: the client area grown by the manager's extents
  // (left, right, top, bottom).
  Rect outer(xcb_window_t window) {
    Rect inner = client(window);
    std::vector<uint32_t> frame = words(window, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4) frame = {0, 0, 0, 0};
    int l = static_cast<int>(frame[0]), r = static_cast<int>(frame[1]);
    int t = static_cast<int>(frame[2]), b = static_cast<int>(frame[3]);
    return Rect{inner.x - l, inner.y - t, inner.width + l + r, inner.height + t + b};
  }
  Rect client(xcb_window_t window) {
    Rect rect{0, 0, 0, 0};
    auto* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
    auto* size =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (at != nullptr && size != nullptr)
      rect = Rect{at->dst_x, at->dst_y, size->width, size->height};
    std::free(at);
    std::free(size);
    return rect;
  }

  // Asks the window to close, as the manager's close button does.
  void close(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
  }

 private:
  xcb_window_t parentOf(xcb_window_t window) {
    auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
    xcb_window_t parent = tree != nullptr ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    return parent;
  }

  std::vector<xcb_window_t> shownWhere(pid_t pid, const std::function<bool(xcb_window_t)>& wanted) {
    std::vector<xcb_window_t> found;
    collect(root_, pid, wanted, found);
    return found;
  }

  // The windows of the program's own (with the protocols of a top-level
  // window, so not the toolkit's helpers) below window.
  void collect(xcb_window_t window, pid_t pid, const std::function<bool(xcb_window_t)>& wanted,
               std::vector<xcb_window_t>& found) {
    auto* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
    if (tree == nullptr) return;
    std::vector<xcb_window_t> children(
        xcb_query_tree_children(tree),
        xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
    std::free(tree);
    for (xcb_window_t child : children) {
      auto* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, child), nullptr);
      bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(attributes);
      if (!viewable) continue;
      std::vector<uint32_t> owner = words(child, "_NET_WM_PID");
      if (owner.size() == 1 && owner[0] == static_cast<uint32_t>(pid) &&
          !property(child, "WM_PROTOCOLS").empty() && wanted(child)) {
        found.push_back(child);
      }
      collect(child, pid, wanted, found);
    }
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

class WindowUnderManager : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
      GTEST_SKIP() << "no X server (run under xvfb-run)";
    for (const char* tool : {"openbox", "xdotool"}) {
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    ASSERT_TRUE(x.open()) << "cannot connect to the X server";
    ASSERT_FALSE(x.managerRuns()) << "another window manager runs on this display";
    // The manager's own settings are its defaults: no user's file is read.
    ASSERT_TRUE(manager.start({"openbox", "--sm-disable"},
                              environmentWith({"XDG_CONFIG_HOME=" + folder.pathOf("wm")})));
    ASSERT_TRUE(waitUntil(kStartSeconds, [&] { return x.managerRuns(); }))
        << "openbox did not start";
    program = folder.makeFolder("prog") + "wordloom";
    std::filesystem::copy_file(WL_WORDLOOM, program);
  }
  void TearDown() override { manager.stop(SIGTERM); }

  void writeSettings(const std::string& keys) { folder.write("prog/WLoom.ini", kSection + keys); }
  std::string savedSettings() { return ScratchFolder::contentsOf(folder.pathOf("prog/WLoom.ini")); }

  bool startProgram(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    return run.start(argv,
                     environmentWith({"XDG_CONFIG_HOME=" + folder.pathOf("xdg"), "LANG=C.UTF-8"}));
  }
  xcb_window_t mainWindow() {
    return x.framed(run.pid(), "Wordloom - Big Endian [bin]", kStartSeconds);
  }
  // Closes the main window as the manager's close button does; true when
  // the program then ended well.
  bool closeProgram(xcb_window_t window) {
    x.close(window);
    int status = -1;
    return run.ended(kStepSeconds, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Types keys into window, a short while apart, until a window of the
  // program titled title is framed; tried again after an Esc.
  xcb_window_t keysOpen(xcb_window_t window, const std::vector<std::string>& keys,
                        const std::string& title) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      xdotool({"windowactivate", "--sync", std::to_string(window)});
      pause(200);
      for (const std::string& key : keys) {
        xdotool({"key", key});
        pause(400);
      }
      xcb_window_t opened = x.framed(run.pid(), title, 3);
      if (opened != XCB_WINDOW_NONE) return opened;
      xdotool({"key", "Escape"});
    }
    return XCB_WINDOW_NONE;
  }
  bool gone(const std::string& title) {
    return waitUntil(kStepSeconds, [&] { return x.shown(run.pid(), title).empty(); });
  }

  ScratchFolder folder;
  Display x;
  ChildProcess manager;
  ChildProcess run;
  std::string program;
};

TEST_F(WindowUnderManager, FiveStartsAndExitsKeepTheFrameWhereItWas) {
  Rect first{};
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_TRUE(startProgram());
    xcb_window_t window = mainWindow();
    ASSERT_NE(window, XCB_WINDOW_NONE) << "the main window did not appear";
    Rect frame = x.outer(window);
    if (start == 1) {
      // No position yet: the frame is centred on the screen.
      EXPECT_GT(frame.height, x.client(window).height) << "the window has no title bar";
      EXPECT_EQ(frame.x, (kScreenWidth - frame.width) / 2);
      EXPECT_EQ(frame.y, (kScreenHeight - frame.height) / 2);
      first = frame;
    }
    EXPECT_EQ(frame.x, first.x);
    EXPECT_EQ(frame.y, first.y);
    ASSERT_TRUE(closeProgram(window));
    std::string saved = savedSettings();
    EXPECT_EQ(keyOf(saved, "WIN_X"), std::to_string(frame.x));
    EXPECT_EQ(keyOf(saved, "WIN_Y"), std::to_string(frame.y));
  }
}

TEST_F(WindowUnderManager, DialogsLandWhereTheirRulesPutThemWithTheirTemplatesFrames) {
  writeSettings("WIN_X=100\r\nWIN_Y=100\r\n");
  std::string script = folder.write("scripts/ok.txt", "1, 2\r\n");
  ASSERT_TRUE(startProgram({script}));
  xcb_window_t window = mainWindow();
  ASSERT_NE(window, XCB_WINDOW_NONE) << "the main window did not appear";
  Rect main = x.outer(window);
  EXPECT_EQ(main.x, 100);
  EXPECT_EQ(main.y, 100);
  EXPECT_EQ(x.words(window, "_MOTIF_WM_HINTS"),
            (std::vector<uint32_t>{kHintsGiven, kMove | kMinimize | kClose,
                                   kBorder | kTitle | kMenu | kMinimizeButton, 0, 0}));

  // The settings dialog: centred across, its middle a quarter of its height
  // above the screen's.
  xcb_window_t settings = keysOpen(window, {"alt+f", "s"}, "設定 [Wordloom]");
  ASSERT_NE(settings, XCB_WINDOW_NONE) << "the settings dialog did not appear";
  Rect dialog = x.outer(settings);
  EXPECT_EQ(dialog.x, kScreenWidth / 2 - dialog.width / 2);
  EXPECT_EQ(dialog.y, kScreenHeight / 2 - (dialog.height / 4) * 3);
  const std::vector<uint32_t> titleOnly = {kHintsGiven, kMove, kBorder | kTitle, 0, 0};
  EXPECT_EQ(x.words(settings, "_MOTIF_WM_HINTS"), titleOnly);
  xdotool({"windowactivate", "--sync", std::to_string(settings)});
  xdotool({"key", "Escape"});
  ASSERT_TRUE(gone("設定 [Wordloom]"));

  // The completion notice, 64 and 24 pixels from the main window's corner.
  // The convert button's middle lies 150 of the window's 172 dialog units
  // across and 16.5 units above its bottom; a unit down is 13/12 of one
  // across in the window's font.
  Rect inner = x.client(window);
  int across = inner.width * 150 / 172;
  int down = inner.height - inner.width * 33 * 13 / (172 * 2 * 12);
  xcb_window_t notice = XCB_WINDOW_NONE;
  for (int attempt = 0; attempt < 3 && notice == XCB_WINDOW_NONE; ++attempt) {
    xdotool({"mousemove", "--window", std::to_string(window), std::to_string(across),
             std::to_string(down), "click", "1"});
    notice = x.framed(run.pid(), "Wordloom [通知]", 3);
  }
  ASSERT_NE(notice, XCB_WINDOW_NONE) << "the completion notice did not appear";
  Rect shown = x.outer(notice);
  EXPECT_EQ(shown.x, main.x + 64);
  EXPECT_EQ(shown.y, main.y + 24);
  EXPECT_EQ(x.words(notice, "_MOTIF_WM_HINTS"), titleOnly);
  xdotool({"windowactivate", "--sync", std::to_string(notice)});
  xdotool({"key", "Return"});
  ASSERT_TRUE(gone("Wordloom [通知]"));

  // The About box has no frame of the manager's: it is its own frame, 64
  // and 4 pixels from the main window's corner. It has no title either, so
  // it is the one window shown over the main window now.
  xcb_window_t about = XCB_WINDOW_NONE;
  for (int attempt = 0; attempt < 3 && about == XCB_WINDOW_NONE; ++attempt) {
    xdotool({"windowactivate", "--sync", std::to_string(window)});
    xdotool({"key", "alt+h"});
    pause(400);
    xdotool({"key", "v"});
    waitUntil(3, [&] {
      std::vector<xcb_window_t> over = x.shownOver(run.pid(), window);
      about = over.size() == 1 ? over[0] : xcb_window_t{XCB_WINDOW_NONE};
      return about != XCB_WINDOW_NONE;
    });
  }
  ASSERT_NE(about, XCB_WINDOW_NONE) << "the About box did not appear";
  EXPECT_EQ(x.words(about, "_MOTIF_WM_HINTS"),
            (std::vector<uint32_t>{kHintsGiven, kMove, 0, 0, 0}));
  Rect box = x.outer(about);
  EXPECT_EQ(box.x, main.x + 64);
  EXPECT_EQ(box.y, main.y + 4);
  xdotool({"key", "Return"});
  ASSERT_TRUE(waitUntil(kStepSeconds, [&] { return x.shownOver(run.pid(), window).empty(); }));

  ASSERT_TRUE(closeProgram(window));
  EXPECT_EQ(keyOf(savedSettings(), "WIN_X"), "100");
}

// However far right the saved position lies, the frame's right edge meets
// the screen's: just off the screen, and where the position plus the
// window's width overflows 32 bits.
TEST_F(WindowUnderManager, AFarOffPositionStillPutsTheWindowOnTheScreen) {
  for (const char* far : {"5000", "2147483647"}) {
    SCOPED_TRACE(far);
    writeSettings(std::string("WIN_X=") + far + "\r\nWIN_Y=40\r\n");
    ASSERT_TRUE(startProgram());
    xcb_window_t window = mainWindow();
    ASSERT_NE(window, XCB_WINDOW_NONE) << "the main window did not appear";
    Rect frame = x.outer(window);
    EXPECT_EQ(frame.x + frame.width, kScreenWidth);
    EXPECT_EQ(frame.y, 40);
    ASSERT_TRUE(closeProgram(window));
  }
}

// Under the manager too the keyboard goes round the main window: three
// Tabs from 実行 reach Edit, where Space starts the editor; two Shift+Tabs
// go back to 参照, where Space opens the open-file dialog; Enter and Esc
// open nothing and end nothing.
TEST_F(WindowUnderManager, TabGoesRoundTheButtonsAndSpacePressesThem) {
  writeSettings("CFLAG=1\r\nENAME=" + std::string(WL_RECORD_ARGS) + "\r\n");
  std::string script = folder.write("scripts/a.txt", "1\r\n");
  std::string record = folder.pathOf("editor-record");
  setenv("WL_RECORD_FILE", record.c_str(), 1);
  bool started = startProgram({script});
  unsetenv("WL_RECORD_FILE");
  ASSERT_TRUE(started);
  xcb_window_t window = mainWindow();
  ASSERT_NE(window, XCB_WINDOW_NONE) << "the main window did not appear";
  auto press = [&](const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      xdotool({"key", key});
      pause(150);
    }
  };
  xdotool({"windowactivate", "--sync", std::to_string(window)});
  pause(200);

  press({"Tab", "Tab", "Tab", "space"});
  Record editor = waitForRecord(record);
  ASSERT_TRUE(editor.found) << "Space on Edit started no editor";
  EXPECT_EQ(editor.argv, (std::vector<std::string>{WL_RECORD_ARGS, script}));

  press({"shift+Tab", "shift+Tab", "space"});
  const std::string browse = "ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定";
  ASSERT_NE(x.framed(run.pid(), browse, kStepSeconds), XCB_WINDOW_NONE)
      << "Space on 参照 opened no open-file dialog";
  press({"Escape"});
  ASSERT_TRUE(gone(browse)) << "Esc left the open-file dialog open";

  xdotool({"windowactivate", "--sync", std::to_string(window)});
  pause(200);
  press({"Return", "KP_Enter", "Escape"});
  pause(500);
  EXPECT_TRUE(x.shownOver(run.pid(), window).empty()) << "Enter or Esc opened a window";
  ASSERT_TRUE(run.running()) << "Enter or Esc ended the program";
  ASSERT_TRUE(closeProgram(window));
}

}  // namespace

// Windows: a console event (Ctrl+C) that ends the process while a temporary
// is being written: the temporary goes with the process, and the earlier
// file stays as it was. An event the process ignores (Ctrl+C disabled, as
// in a process started so) stays ignored, and the write goes through.
//
// Every write flushes its temporary before moving it into place, the step
// a slow disk draws out most. This program puts a function of its own in
// the place of FlushFileBuffers (its import's pointer, which it defines
// itself), which in a child process sends Ctrl+C to the child's console at
// that moment and waits for it. The child has a console of its own, and
// the event reaches only it; the handlers run on a thread of their own, so
// the flush waits for them to end the process. A child that is not ended
// says so by its exit status.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/profile_file.h"
#include "tests/support/conversion_harness.h"

namespace {

using FlushFunction = BOOL(WINAPI*)(HANDLE);

constexpr int kWriteWentThrough = 3;
const char kEarlier[] = "the earlier file\n";

bool eventInFlush = false;
bool eventIgnored = false;

BOOL WINAPI flushWithEvent(HANDLE file) {
  static const auto real = reinterpret_cast<FlushFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "FlushFileBuffers")));
  if (eventInFlush) {
    eventInFlush = false;
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    // An event that is not ignored ends the process long before this.
    Sleep(eventIgnored ? 500 : 60000);
  }
  return real(file);
}

}  // namespace

extern "C" {
FlushFunction __imp_FlushFileBuffers = flushWithEvent;
}

namespace {

// The child's part: the write that the event comes into.
int writeInChild(const std::string& what, bool ignored, const std::string& folder) {
  if (ignored) SetConsoleCtrlHandler(nullptr, TRUE);
  eventIgnored = ignored;
  eventInFlush = true;
  if (what == "image") {
    runConversion(folder + "s.txt");
  } else {
    std::string path = folder + "WLoom.ini";
    ProfileFile file;
    file.load(path.c_str());
    file.writeString("s", "KEY", "new");
    file.save(path.c_str());
  }
  return kWriteWentThrough;
}

// Runs this program as the child that writes what in folder, with a console
// of its own; its exit status, or -1 when it did not end.
int childStatus(const std::string& what, bool ignored, const std::string& folder) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string line = std::string("\"") + self + "\" --write-child " + what + " " +
                     (ignored ? "ignored" : "caught") + " \"" + folder + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      nullptr, &startup, &process)) {
    return -1;
  }
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status)) {
    TerminateProcess(process.hProcess, 1);
    status = static_cast<DWORD>(-1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

TEST(ConsoleEventDuringTheWrite, TheImagesTemporaryGoes) {
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "ignored" : "caught");
    ScratchFolder dir;
    dir.write("s.txt", "1\n");
    dir.write("s.bin", kEarlier);
    int status = childStatus("image", ignored, dir.path());
    if (ignored) {
      EXPECT_EQ(status, kWriteWentThrough);
    } else {
      EXPECT_NE(status, kWriteWentThrough);
      EXPECT_NE(status, -1);
    }
    EXPECT_EQ(dir.read("s.bin"), ignored ? std::string("\0\1", 2) : kEarlier);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.bin", "s.txt"}));
  }
}

TEST(ConsoleEventDuringTheWrite, TheSettingsTemporaryGoes) {
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "ignored" : "caught");
    ScratchFolder dir;
    dir.write("WLoom.ini", kEarlier);
    int status = childStatus("settings", ignored, dir.path());
    if (ignored) {
      EXPECT_EQ(status, kWriteWentThrough);
    } else {
      EXPECT_NE(status, kWriteWentThrough);
      EXPECT_NE(status, -1);
    }
    EXPECT_EQ(dir.read("WLoom.ini"),
              ignored ? std::string(kEarlier) + "[s]\r\nKEY=new\r\n" : kEarlier);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"WLoom.ini"});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write-child") == 0) {
    return writeInChild(argv[2], std::strcmp(argv[3], "ignored") == 0, argv[4]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

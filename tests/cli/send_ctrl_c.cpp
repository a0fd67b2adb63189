// Sends Ctrl+C to the console of the process whose id it is given, as a
// user's Ctrl+C in that console's window does: it joins that console,
// keeps the event from itself, and sends it to every process there. Its
// exit status says which step failed.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DWORD process = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10));
  FreeConsole();
  if (!AttachConsole(process)) return 3;
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return 4;
  return 0;
}

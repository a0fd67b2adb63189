// A stand-in for an editor: writes whether it leads its own session and
// every argument it was given (argv[0] included) to the file named by
// WL_RECORD_FILE, each item ended by a NUL byte. It writes a temporary and
// renames it, so a test that sees the file sees all of it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("WL_RECORD_FILE");
  if (target == nullptr) return 2;
  std::string record = getsid(0) == getpid() ? "session-leader" : "in-caller-session";
  record += '\0';
  for (int i = 0; i < argc; ++i) {
    record += argv[i];
    record += '\0';
  }
  std::string temp = std::string(target) + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) return 2;
  bool ok = std::fwrite(record.data(), 1, record.size(), out) == record.size();
  ok = std::fclose(out) == 0 && ok;
  return ok && std::rename(temp.c_str(), target) == 0 ? 0 : 2;
}

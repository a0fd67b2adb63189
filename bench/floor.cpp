// The floor of the benchmark: the least any compiler of these scripts must
// do. It starts, reads every script file of a workload whole, as the
// compiler does (one open, one size, one allocation and one read per file),
// and writes an image of the given size to the output file in one write.
// What it writes is zero bytes; only the amount of work matters.
//
// Usage: wl_floor OUTPUT SIZE FILE...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr long kImageCapacity = 0x20400;
unsigned char image[kImageCapacity];

bool readWhole(const char* name) {
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return false;
  }
  char* data = static_cast<char*>(std::malloc(static_cast<size_t>(st.st_size) + 1));
  bool ok = data != nullptr && read(fd, data, static_cast<size_t>(st.st_size)) == st.st_size;
  close(fd);
  std::free(data);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: wl_floor OUTPUT SIZE FILE...\n");
    return 2;
  }
  long size = std::strtol(argv[2], nullptr, 10);
  if (size < 0 || size > kImageCapacity) return 2;
  for (int i = 3; i < argc; ++i) {
    if (!readWhole(argv[i])) return 1;
  }
  int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) return 1;
  bool ok = write(out, image, static_cast<size_t>(size)) == size;
  return close(out) == 0 && ok ? 0 : 1;
}

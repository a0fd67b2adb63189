// The floor of the benchmark: the least any compiler of these scripts must
// do. It starts, reads every script file of a workload whole, as the
// compiler does (one open, one size, one allocation and one read per file),
// and writes an image of the given size to the output file in one write.
// What it writes is zero bytes; only the amount of work matters.
//
// With --safe it writes the image the way wordloomc must: into a temporary
// file beside the output, flushed to the disk (fsync), then renamed over
// the output, so that an earlier output survives any failure. That is the
// floor of a compiler that never leaves a half-written image behind.
//
// Usage: wl_floor [--safe] OUTPUT SIZE FILE...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

bool writeImage(const char* name, long size) {
  int out = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) return false;
  bool ok = write(out, image, static_cast<size_t>(size)) == size;
  return close(out) == 0 && ok;
}

// No C++ library here: linking it would add its start-up to the floor.
bool writeImageSafely(const char* name, long size) {
  char temp[4096];
  if (std::snprintf(temp, sizeof temp, "%s.floor-XXXXXX", name) >= static_cast<int>(sizeof temp)) {
    return false;
  }
  int out = mkstemp(temp);
  if (out < 0) return false;
  bool ok = write(out, image, static_cast<size_t>(size)) == size && fsync(out) == 0;
  ok = close(out) == 0 && ok;
  if (ok) ok = rename(temp, name) == 0;
  if (!ok) unlink(temp);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool safe = argc > 1 && std::strcmp(argv[1], "--safe") == 0;
  if (safe) {
    --argc;
    ++argv;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: wl_floor [--safe] OUTPUT SIZE FILE...\n");
    return 2;
  }
  long size = std::strtol(argv[2], nullptr, 10);
  if (size < 0 || size > kImageCapacity) return 2;
  for (int i = 3; i < argc; ++i) {
    if (!readWhole(argv[i])) return 1;
  }
  bool ok = safe ? writeImageSafely(argv[1], size) : writeImage(argv[1], size);
  return ok ? 0 : 1;
}

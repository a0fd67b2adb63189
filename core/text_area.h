// A text area: the names and texts of a table's rows, one after another in
// one fixed buffer, each NUL-terminated, in place of a fixed-width field in
// every row. A row keeps where its texts begin.
//
// An area holds its table's worst case (every row with the longest texts
// its fields allow), so it never fills before its table does and no limit
// changes; a conversion touches only the pages its texts reach. Its end
// starts again at 0 with its table's count.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

template <size_t N>
struct TextArea {
  // Appends text as a field of fieldSize bytes holds it, cut to fieldSize - 1
  // characters; returns where it begins, or -1 when it doesn't fit, which
  // the limits of the area's table rule out.
  int32_t append(const char* text, size_t fieldSize) {
    return append(text, std::strlen(text), fieldSize);
  }
  // The same for a text of n bytes that need not end in a NUL.
  int32_t append(const char* text, size_t n, size_t fieldSize) {
    if (n > fieldSize - 1) n = fieldSize - 1;
    if (n + 1 > N - static_cast<size_t>(end)) return -1;
    int32_t at = end;
    std::memcpy(bytes + at, text, n);
    bytes[static_cast<size_t>(at) + n] = '\0';
    end = at + static_cast<int32_t>(n) + 1;
    return at;
  }
  const char* at(int32_t offset) const { return bytes + offset; }

  int32_t end;  // where the next text goes
  char bytes[N];
};

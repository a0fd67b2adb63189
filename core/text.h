// Bounded copies into fixed text fields: nothing is ever written past a field.
#pragma once
#include <cstddef>
#include <cstring>

// Copies at most size - 1 bytes of source and a terminator; returns false
// when source had to be cut.
inline bool copyText(char* dest, size_t size, const char* source) {
  size_t n = std::strlen(source);
  bool whole = n < size;
  if (!whole) n = size - 1;
  std::memcpy(dest, source, n);
  dest[n] = '\0';
  return whole;
}

template <size_t N>
inline bool copyText(char (&dest)[N], const char* source) {
  return copyText(dest, N, source);
}

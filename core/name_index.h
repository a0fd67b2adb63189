// An index beside a table of named rows (the defines, the labels): a hash
// table of row numbers, so that a lookup costs one hash and about one name
// comparison instead of a walk over up to 2048 rows.
//
// The table stays what it is: rows appended at the end, a count, and the
// first row with a name wins. The index only says where that row is. It
// holds each name once, for its first row, and follows the table by its
// count: rows the count has gained since the last call are added, and a
// count that went back (the reset of a new conversion) starts the index
// afresh. Nothing is cleared for that: every slot carries the number of the
// generation that filled it, and a slot of an older generation is empty.
// The index is fixed in size (twice the rows, so probe runs stay short),
// allocates nothing, and keeps each slot in one word.
#pragma once
#include <cstdint>
#include <cstring>

// The table is given to each call as its Rows: anything with a count and
// nameOf(row), the name of a row. Each slot keeps its name's length beside
// its row, so that a lookup compares only names of the same length.
class NameIndex {
 public:
  // The first row whose name equals name, or -1.
  template <class Rows>
  int32_t find(const char* name, const Rows& rows) {
    size_t length = std::strlen(name);
    return find(name, length, hashOf(name, length), rows);
  }

  // The same for a name of length bytes that need not end in a NUL, such
  // as one that lies in a line buffer; hash is hashOf(name, length).
  template <class Rows>
  int32_t find(const char* name, size_t length, uint32_t hash, const Rows& rows) {
    follow(rows);
    if (length > kMaxLength) return -1;  // no row holds a name that long
    uint32_t key = keyOf(generation, length);
    for (uint32_t at = hash & kMask;; at = (at + 1) & kMask) {
      uint32_t slot = slots[at];
      if (slot >> kGenerationShift != generation) return -1;
      int32_t row = static_cast<int32_t>(slot & kRowMask);
      if (slot >> kKeyShift == key && sameBytes(rows.nameOf(row), name, length)) return row;
    }
  }

  // The rows a table may have: a row number fits a slot.
  static constexpr int32_t kMaxRows = 2048;

  // Brings the index up to rows [0, rows.count). Called before a row is
  // appended as well, so that a reset count is seen before the new rows.
  template <class Rows>
  void follow(const Rows& rows) {
    if (generation == 0 || rows.count < indexed) restart();
    for (; indexed < rows.count; ++indexed) add(indexed, rows);
  }

  // Eight bytes at a time, each mixed by a multiply; a tail of a name of
  // eight or more as the last eight bytes less those already mixed, so
  // that no byte past the name is read; a shorter name byte by byte.
  static uint32_t hashOf(const char* name) { return hashOf(name, std::strlen(name)); }
  static uint32_t hashOf(const char* name, size_t length) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    size_t i = 0;
    uint64_t chunk;
    for (; i + 8 <= length; i += 8) {
      std::memcpy(&chunk, name + i, 8);
      h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    if (i < length && length >= 8) {
      std::memcpy(&chunk, name + length - 8, 8);
      h = (h ^ (chunk >> (8 * (8 - (length - i))))) * 0xFF51AFD7ED558CCDull;
    } else {
      for (; i < length; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 0x100000001B3ull;
    }
    h ^= h >> 29;
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h >> 32);
  }

 private:
  // Whether the n bytes at a and b are the same: eight at a time, the last
  // eight overlapping the ones before, so that no byte past n is read.
  static bool sameBytes(const char* a, const char* b, size_t n) {
    if (n < 8) {
      for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
      }
      return true;
    }
    uint64_t x, y;
    for (size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
  }

  static constexpr uint32_t kSlots = 4096;  // a power of two, twice the rows of a table
  static constexpr uint32_t kMask = kSlots - 1;
  // A slot: the generation that filled it (0: never), its row and its
  // name's length, which every name of a define or a label fits (a name
  // holds at most 127 characters).
  // From the top: the generation, the length, the row; the key is the
  // generation and the length, which a lookup compares at once.
  static constexpr size_t kMaxLength = 127;
  static constexpr uint32_t kRowMask = kMaxRows - 1;
  static constexpr uint32_t kKeyShift = 11;
  static constexpr uint32_t kGenerationShift = 18;
  static constexpr uint32_t kGenerations = 1u << (32 - kGenerationShift);

  static uint32_t keyOf(uint32_t generation, size_t length) {
    return generation << (kGenerationShift - kKeyShift) | static_cast<uint32_t>(length);
  }

  void restart() {
    if (++generation == kGenerations) {  // after 16383 conversions: clear once, for real
      std::memset(slots, 0, sizeof slots);
      generation = 1;
    }
    indexed = 0;
  }

  // A later row with a name already indexed is never found: the first wins.
  template <class Rows>
  void add(int32_t row, const Rows& rows) {
    const char* name = rows.nameOf(row);
    size_t length = std::strlen(name);  // at most kMaxLength: the tables cut their names so
    uint32_t key = keyOf(generation, length);
    for (uint32_t at = hashOf(name, length) & kMask;; at = (at + 1) & kMask) {
      uint32_t& slot = slots[at];
      if (slot >> kGenerationShift != generation) {
        slot = key << kKeyShift | static_cast<uint32_t>(row);
        return;
      }
      int32_t known = static_cast<int32_t>(slot & kRowMask);
      if (slot >> kKeyShift == key && sameBytes(rows.nameOf(known), name, length)) return;
    }
  }

  uint32_t slots[kSlots];
  uint32_t generation;
  int32_t indexed;  // rows [0, indexed) are in the index
};

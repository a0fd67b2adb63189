// Settings files in the INI style: sections in square brackets, one
// "name=value" line for each key. A ProfileFile holds one file's bytes in
// memory; the settings store loads it once, reads or writes its keys, and
// saves it once.
//
// The conventions are those of the profile files that the program's
// settings have always lived in:
// - section and key names match without regard to the case of ASCII
//   letters; a double-byte code page 932 character is matched as its two
//   bytes, so a trail byte that looks like a letter is never folded;
// - blanks and tabs around names and values are dropped, and one pair of
//   enclosing quotes (" or ') is removed from a value when it is read;
// - a line whose first non-blank character is ";" is a comment;
// - lines end in CR LF or a lone LF; every line written ends in CR LF;
// - lines, keys and sections that are not written keep their bytes exactly.
//
// Names, values and the file's bytes are code page 932; nothing is
// converted. The file's own name is the system's (UTF-8).
//
// A file that is not a regular file or is larger than kMaxProfileFileSize
// reads as empty and is never replaced. Saving writes a temporary beside
// the file and renames it over the file, so a crash or a full disk leaves
// either the old file or the new one, never a mixture, and a signal that
// ends the program removes the temporary; a read-only file is left alone.
// A folder that takes no new files (a program's folder, often) may still
// hold a file that can be written: that file is rewritten in place, its
// room taken before a byte of it changes, then written whole and flushed,
// so only a crash in the midst of the write can leave it mixed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMaxProfileFileSize = 1 << 20;

class ProfileFile {
 public:
  // Reads the file. A missing file is an empty file that save() may create;
  // an unreadable one reads as empty and can't be saved. False for both.
  bool load(const char* systemPath);

  // The key's value as a signed decimal number (leading sign and digits;
  // what follows is ignored, a value without digits is 0, a value out of
  // range is held at the nearest limit). defaultValue when the section or
  // the key is missing or the value is empty.
  int32_t readInt(const char* section, const char* key, int32_t defaultValue) const;
  // Copies the key's value, or defaultValue when the section or the key is
  // missing, into out, cut to size - 1 bytes.
  void readString(const char* section, const char* key, const char* defaultValue, char* out,
                  size_t size) const;
  // Replaces the key's value, or adds the key at the end of its section, or
  // adds the section at the end of the file. A value that reading would not
  // give back as it is (blanks at an end, enclosing quotes) is written in
  // quotes; a value is cut at a line break, which no line can hold.
  void writeString(const char* section, const char* key, const char* value);

  // Replaces the file atomically with the text in memory, or rewrites it in
  // place where its folder takes no temporary. False, and the file
  // untouched, when it was unreadable, is read-only or is not a regular
  // file, or when the temporary can't be written or renamed, or the room
  // for an in-place rewrite can't be had.
  bool save(const char* systemPath) const;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool replaceable_ = false;
};

// Settings files in the INI style: sections in square brackets, one
// "name=value" line for each key. A ProfileFile holds one file's text in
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
// - lines end in CR LF, a lone LF or a lone CR; every line written ends in
//   CR LF, but in a file whose first line ends in a lone CR, where it ends
//   in CR as the others do;
// - lines, keys and sections that are not written keep their bytes exactly.
//
// Names and values are code page 932 at this interface. A file is code
// page 932 too, byte for byte and nothing converted, unless it begins with
// a byte-order mark: UTF-16LE (FF FE), UTF-16BE (FE FF) or UTF-8 (EF BB BF).
// Such a file is read as the characters it holds, so its [設定] is found
// whatever bytes spell it, and is written back whole in its own encoding
// with its mark; names and values cross between it and code page 932. A
// value with no code page 932 form reads as the default and says so; a
// value byte that is no code page 932 character is written as "?".
// The file's own name is the system's (UTF-8).
//
// A file that can't be read faithfully is refused: it reads as empty and
// is never replaced. That is a file that is not a regular file, can't be
// read, is larger than kMaxProfileFileSize, or whose mark promises an
// encoding its bytes break (an odd number of UTF-16 bytes, a surrogate
// without its pair, a byte sequence that is not UTF-8).
//
// Saving writes a temporary beside the file and renames it over the file,
// so a crash or a full disk leaves either the old file or the new one,
// never a mixture, and a signal that ends the program removes the
// temporary; a read-only file is left alone. A folder that takes no new
// files (a program's folder, often) may still hold a file that can be
// written: that file is rewritten in place, its room taken before a byte
// of it changes, then written whole and flushed, so only a crash in the
// midst of the write can leave it mixed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMaxProfileFileSize = 1 << 20;

// How a file's text is stored: code page 932 without a mark, or the
// Unicode encoding its byte-order mark names.
enum class ProfileEncoding { kCp932, kUtf8, kUtf16Le, kUtf16Be };

class ProfileFile {
 public:
  // Reads the file. A missing file is an empty file that save() may create;
  // a file that can't be read faithfully reads as empty, is refused and
  // can't be saved. False for both.
  bool load(const char* systemPath);
  // True when the last load found a file (or something else at the path)
  // that it could not read faithfully: save() leaves it as it is.
  bool refused() const { return !replaceable_; }

  // The key's value as a signed decimal number (leading sign and digits;
  // what follows is ignored, a value without digits is 0, a value out of
  // range is held at the nearest limit). defaultValue when the section or
  // the key is missing or the value is empty.
  int32_t readInt(const char* section, const char* key, int32_t defaultValue) const;
  // Copies the key's value, or defaultValue when the section or the key is
  // missing, into out, cut to size - 1 bytes. False, and defaultValue
  // copied, when the value in a Unicode file has no code page 932 form.
  bool readString(const char* section, const char* key, const char* defaultValue, char* out,
                  size_t size) const;
  // Replaces the key's value, or adds the key at the end of its section, or
  // adds the section at the end of the file. A value that reading would not
  // give back as it is (blanks at an end, enclosing quotes) is written in
  // quotes; a value is cut at a line break, which no line can hold. In a
  // Unicode file a section or key name that is not code page 932 is not
  // written.
  void writeString(const char* section, const char* key, const char* value);

  // Replaces the file atomically with the text in memory, in the file's
  // encoding, or rewrites it in place where its folder takes no temporary.
  // False, and the file untouched, when it was refused, is read-only or is
  // not a regular file, or when the temporary can't be written or renamed,
  // or the room for an in-place rewrite can't be had.
  bool save(const char* systemPath) const;

  // The text in memory: the file's bytes for code page 932, UTF-8 without
  // the mark for a Unicode file.
  const std::string& text() const { return text_; }

 private:
  // Takes the bytes read from a file as its text; false, and the file
  // refused, when they can't be read faithfully.
  bool takeFileBytes(const std::string& bytes);
  // The bytes save() writes: the text in the file's encoding, with its mark.
  std::string fileBytes() const;

  std::string text_;
  ProfileEncoding encoding_ = ProfileEncoding::kCp932;
  bool crLines_ = false;  // the first line ends in a lone CR
  bool replaceable_ = false;
};

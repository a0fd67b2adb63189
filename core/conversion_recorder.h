// What a conversion tells a recorder as it runs: the files it opens (and
// those it looked for in vain), where each statement came from and what it
// stored, the labels it defines and the words it fills in at the end. A
// listing, a symbol map, a dependency file and wordloomc's watch are made
// from this, so they show what the conversion itself did
// rather than what a second reading of the script would guess.
//
// A conversion asked for no recorder calls none of this; the statement loop
// then runs as it always does. Every text is code page 932.
#pragma once
#include <cstdint>

struct FileIdentity;

// One statement step of the script.
struct StatementRecord {
  const char* file;  // the file the statement began in, as the conversion names it
  int32_t depth;     // that file's include depth
  int32_t line;      // the line it began on
  const char* text;  // that line as written in the file, before any define was replaced
  int32_t textLength;  // without its line end; 0 for a line end
  int32_t from;      // the image's bytes it stored: from up to to (none: equal)
  int32_t to;
  bool fill;         // the zero words of "#offset"
};

class ConversionRecorder {
 public:
  // Whether statementDone is wanted: it costs a call for every statement.
  virtual bool recordsStatements() const { return false; }
  // A file was opened for reading: the script at depth 0, then each
  // "#include" one deeper than the file holding it; identity tells which
  // file it is, whatever name reached it.
  virtual void fileOpened(const char* /*name*/, int32_t /*depth*/,
                          const FileIdentity& /*identity*/) {}
  // A file was looked for and not opened: it is missing, or there but not
  // readable as a script. Its creation or mending would change what the
  // conversion does, as a change to a file it read would.
  virtual void fileNotOpened(const char* /*name*/) {}
  // The included file at depth ended; reading goes on in the one below.
  virtual void includeEnded(int32_t /*depth*/) {}
  // A statement ran, whether it stored bytes or not (a line end is one too).
  // It comes after whatever the statement did to the include stack: a
  // statement reads one token past itself, which may end an included file.
  virtual void statementDone(const StatementRecord& /*statement*/) {}
  // "@name" defined a label at a byte position, on line of file.
  virtual void labelDefined(const char* /*name*/, int32_t /*bytePosition*/,
                            const char* /*file*/, int32_t /*line*/) {}
  // The word at this byte position was reserved for a label and filled in
  // once the script had ended.
  virtual void wordPatched(int32_t /*bytePosition*/) {}

 protected:
  ~ConversionRecorder() = default;
};

// What a conversion tells a recorder as it runs: the files it opens (and
// those it looked for in vain), where each statement came from and what it
// stored, the labels it defines and the words it fills in at the end. A
// listing, a symbol map, a dependency file and wordloomc's watch are made
// from this, so they show what the conversion itself did
// rather than what a second reading of the script would guess.
//
// An editor is told where each name stands: where labels and defines are
// defined and used, and which file each "#include" opened, so that it can
// go from a name to its definition and rename it in every place, exactly.
//
// A conversion asked for no recorder calls none of this; the statement loop
// then runs as it always does. Every text is code page 932.
#pragma once
#include <cstdint>

struct FileIdentity;

// Where a name (or the first token of a statement) stands in a file as
// written: its line and the 1-based byte column of its first byte there.
// One that came out of a define's replacement text has no place of its own
// in the file: it stands where the outermost name that was replaced does,
// and is marked replaced.
struct NamePlace {
  const char* file;  // as the conversion names it
  int32_t line;
  int32_t column;
  bool replaced;
};

// One statement step of the script.
struct StatementRecord {
  const char* file;  // the file the statement began in, as the conversion names it
  int32_t depth;     // that file's include depth
  int32_t line;      // the line it began on
  int32_t column;    // of its first token, as NamePlace has it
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
  // "@name" defined a label at a byte position, on line of file (where the
  // "@" stands); at is where the name stands, which a block comment may put
  // on a later line.
  virtual void labelDefined(const char* /*name*/, int32_t /*bytePosition*/,
                            const char* /*file*/, int32_t /*line*/, const NamePlace& /*at*/) {}
  // A name stood for a label: a reference in a statement or a param list,
  // whether the label was defined before it or is looked for at the end.
  virtual void labelUsed(const char* /*name*/, const NamePlace& /*at*/) {}
  // "#define name text" added a define; at is where its name stands, and
  // its text ends on lastLine (a line that ends in a backslash goes on).
  virtual void defineAdded(const char* /*name*/, const char* /*text*/, const NamePlace& /*at*/,
                           int32_t /*lastLine*/) {}
  // A define's name, at, was replaced by its text.
  virtual void defineUsed(const char* /*name*/, const NamePlace& /*at*/) {}
  // "#include" opened path (fileOpened came just before); at is where its
  // quoted name stands.
  virtual void includeOpened(const char* /*path*/, const NamePlace& /*at*/) {}
  // The word at this byte position was reserved for a label and filled in
  // once the script had ended.
  virtual void wordPatched(int32_t /*bytePosition*/) {}

 protected:
  ~ConversionRecorder() = default;
};

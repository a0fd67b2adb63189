// What wordloomc keeps of a conversion as it runs, for the dependency file,
// the listing and the symbol map: a ConversionRecorder that stores the
// files, the statements, the labels and the filled-in words it is told of.
// Texts are kept as the conversion has them (code page 932).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion_recorder.h"
#include "platform/file_handle.h"

// One row of a listing: the words one source line stored, a label it
// defined, or where an included file begins or ends.
struct ListingEntry {
  enum Kind { WORDS, LABEL, INCLUDE_BEGINS, INCLUDE_ENDS };
  Kind kind = WORDS;
  // in files(): WORDS and LABEL: the line's file; else the included file
  int32_t file = 0;
  int32_t line = 0;
  std::string text;  // the line as written
  int32_t from = 0;  // byte positions in the image; LABEL: the label's
  int32_t to = 0;
  bool fill = false;  // the zero words of "#offset"
  std::string label;  // LABEL: its name
};

struct LabelRecord {
  std::string name;
  int32_t wordAddress = 0;
  std::string file;
  int32_t line = 0;
};

class ConversionLog : public ConversionRecorder {
 public:
  // With statements false the listing is not kept, and the statement loop
  // runs without its recorder. Files inside the folder shownFrom (code page
  // 932, ending in its separator; empty for none) are kept by their names
  // relative to it; "\" and "/" separate alike there, and a drive letter
  // is the same drive in either case.
  explicit ConversionLog(bool statements, std::string shownFrom = "")
      : statements_(statements), shownFrom_(std::move(shownFrom)) {}

  // name relative to shownFrom where it lies inside it, else as it is.
  std::string shown(const std::string& name) const;

  bool recordsStatements() const override { return statements_; }
  void fileOpened(const char* name, int32_t depth, const FileIdentity& identity) override;
  void fileNotOpened(const char* name) override { unopened_.push_back(shown(name)); }
  void includeEnded(int32_t depth) override;
  void statementDone(const StatementRecord& statement) override;
  void labelDefined(const char* name, int32_t bytePosition, const char* file, int32_t line,
                    const NamePlace& at) override;
  void wordPatched(int32_t bytePosition) override;

  // Every file opened, the script first, each once, in the order of opening.
  // Listing rows name their files by their place here.
  const std::vector<std::string>& files() const { return files_; }
  // The files as one file each, whatever names reached them ("sub/../t.txt"
  // and "t.txt", a link and its file; on Windows "sub\t.txt" and
  // "SUB/T.TXT"): each by the first name it was opened by, in files' order.
  std::vector<std::string> distinctFiles() const;
  // The files looked for and not opened (missing, or not readable), in order.
  const std::vector<std::string>& unopenedFiles() const { return unopened_; }
  const std::vector<ListingEntry>& listing() const { return listing_; }
  const std::vector<LabelRecord>& labels() const { return labels_; }
  // The byte positions of the words filled in at the end.
  const std::vector<int32_t>& patched() const { return patched_; }

 private:
  bool statements_;
  std::string shownFrom_;
  std::vector<std::string> files_;
  std::vector<FileIdentity> identities_;  // of files_, each the first opened by its name
  std::vector<std::string> unopened_;
  std::vector<ListingEntry> listing_;
  std::vector<LabelRecord> labels_;
  std::vector<int32_t> patched_;
  // The file (in files_) last opened at each depth. A depth's entry stays
  // after its file ended, until the next file opened there replaces it.
  std::vector<int32_t> open_;
  // Include rows met during the statement in progress: they follow its words.
  std::vector<ListingEntry> pending_;
  // The label row of the statement in progress, which takes its line's text
  // once the statement is done; -1: none.
  int32_t labelRow_ = -1;
};

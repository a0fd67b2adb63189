#include "cli/conversion_log.h"

#include <algorithm>

#include "platform/codepage.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when name lies inside folder (both code page 932, folder ending in
// its separator). Inside the program "\\" and "/" are one separator, so
// either matches either, and a drive letter ("C:") names its drive in
// either case; everything else matches byte for byte, the second byte of a
// double-byte character (which may be 0x5C) never taken for a separator.
bool isInside(const std::string& name, const std::string& folder) {
  size_t n = folder.size();
  if (n == 0 || name.size() <= n) return false;
  bool drives = n >= 2 && folder[1] == ':' && name[1] == ':' && isAsciiLetter(folder[0]) &&
                isAsciiLetter(name[0]);
  for (size_t i = 0; i < n; ++i) {
    char a = name[i];
    char b = folder[i];
    if (isLeadByte(static_cast<unsigned char>(b))) {
      if (a != b || i + 1 >= n || name[i + 1] != folder[i + 1]) return false;
      ++i;
    } else if (i == 0 && drives) {
      if ((a | 0x20) != (b | 0x20)) return false;
    } else if (!(a == b || (isSeparator(a) && isSeparator(b)))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ConversionLog::shown(const std::string& name) const {
  return isInside(name, shownFrom_) ? name.substr(shownFrom_.size()) : name;
}

void ConversionLog::fileOpened(const char* name, int32_t depth, const FileIdentity& identity) {
  std::string fileName = shown(name);
  auto known = std::find(files_.begin(), files_.end(), fileName);
  int32_t file = static_cast<int32_t>(known - files_.begin());
  if (known == files_.end()) {
    files_.push_back(std::move(fileName));
    identities_.push_back(identity);
  }
  if (open_.size() <= static_cast<size_t>(depth)) open_.resize(static_cast<size_t>(depth) + 1);
  open_[static_cast<size_t>(depth)] = file;
  if (depth > 0 && statements_) {
    ListingEntry begins;
    begins.kind = ListingEntry::INCLUDE_BEGINS;
    begins.file = file;
    pending_.push_back(begins);
  }
}

std::vector<std::string> ConversionLog::distinctFiles() const {
  std::vector<std::string> distinct;
  for (size_t i = 0; i < files_.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) {
      seen = identities_[j] == identities_[i];
    }
    if (!seen) distinct.push_back(files_[i]);
  }
  return distinct;
}

void ConversionLog::includeEnded(int32_t depth) {
  if (!statements_ || depth <= 0 || static_cast<size_t>(depth) >= open_.size()) return;
  ListingEntry ends;
  ends.kind = ListingEntry::INCLUDE_ENDS;
  ends.file = open_[static_cast<size_t>(depth)];
  pending_.push_back(ends);
}

// Statements of one line that follow one another make one row; an include
// row met on the way stands after the words of the statement it came in.
// The statement's file is the one last opened at its depth: no file can
// open at that depth while it runs.
void ConversionLog::statementDone(const StatementRecord& statement) {
  if (labelRow_ >= 0) {
    listing_[static_cast<size_t>(labelRow_)].text.assign(statement.text,
                                                         static_cast<size_t>(statement.textLength));
    labelRow_ = -1;
  }
  if (statement.to != statement.from && static_cast<size_t>(statement.depth) < open_.size()) {
    int32_t file = open_[static_cast<size_t>(statement.depth)];
    ListingEntry* last = listing_.empty() ? nullptr : &listing_.back();
    bool joins = last != nullptr && last->kind == ListingEntry::WORDS && last->file == file &&
                 last->line == statement.line && last->to == statement.from && !last->fill &&
                 !statement.fill;
    if (joins) {
      last->to = statement.to;
    } else {
      ListingEntry words;
      words.file = file;
      words.line = statement.line;
      words.text.assign(statement.text, static_cast<size_t>(statement.textLength));
      words.from = statement.from;
      words.to = statement.to;
      words.fill = statement.fill;
      listing_.push_back(std::move(words));
    }
  }
  if (!pending_.empty()) {
    for (ListingEntry& entry : pending_) listing_.push_back(std::move(entry));
    pending_.clear();
  }
}

void ConversionLog::labelDefined(const char* name, int32_t bytePosition, const char* file,
                                 int32_t line, const NamePlace& /*at*/) {
  labels_.push_back(LabelRecord{name, bytePosition / 2, shown(file), line});
  if (!statements_) return;
  // The label's own statement, done next, gives the row its line's text.
  auto known = std::find(files_.begin(), files_.end(), labels_.back().file);
  if (known == files_.end()) return;
  ListingEntry row;
  row.kind = ListingEntry::LABEL;
  row.file = static_cast<int32_t>(known - files_.begin());
  row.line = line;
  row.from = bytePosition;
  row.to = bytePosition;
  row.label = name;
  labelRow_ = static_cast<int32_t>(listing_.size());
  listing_.push_back(std::move(row));
}

void ConversionLog::wordPatched(int32_t bytePosition) {
  if (statements_) patched_.push_back(bytePosition);
}

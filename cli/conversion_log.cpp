#include "cli/conversion_log.h"

#include <algorithm>

std::string ConversionLog::shown(const std::string& name) const {
  bool inside = !shownFrom_.empty() && name.size() > shownFrom_.size() &&
                name.compare(0, shownFrom_.size(), shownFrom_) == 0;
  return inside ? name.substr(shownFrom_.size()) : name;
}

void ConversionLog::fileOpened(const char* name, int32_t depth) {
  std::string fileName = shown(name);
  auto known = std::find(files_.begin(), files_.end(), fileName);
  int32_t file = static_cast<int32_t>(known - files_.begin());
  if (known == files_.end()) files_.push_back(std::move(fileName));
  if (open_.size() <= static_cast<size_t>(depth)) open_.resize(static_cast<size_t>(depth) + 1);
  open_[static_cast<size_t>(depth)] = file;
  if (depth > 0 && statements_) {
    ListingEntry begins;
    begins.kind = ListingEntry::INCLUDE_BEGINS;
    begins.file = file;
    pending_.push_back(begins);
  }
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
                                 int32_t line) {
  labels_.push_back(LabelRecord{name, bytePosition / 2, shown(file), line});
}

void ConversionLog::wordPatched(int32_t bytePosition) {
  if (statements_) patched_.push_back(bytePosition);
}

/*
 * Lays the recorded labels out as text, either as a plain table or as #define lines. The table
 * sorts the labels for itself, while the header takes labels already sorted and their C names,
 * matched by index, so the names must be made from that same sorted list.
 */
#include "cli/symbol_map.h"

#include <algorithm>

#include "cli/c_identifier.h"
#include "cli/word_image.h"

std::vector<LabelRecord> sortedLabels(const std::vector<LabelRecord>& labels) {
  std::vector<LabelRecord> sorted = labels;
  std::sort(sorted.begin(), sorted.end(), [](const LabelRecord& a, const LabelRecord& b) {
    if (a.wordAddress != b.wordAddress) return a.wordAddress < b.wordAddress;
    return a.name < b.name;
  });
  return sorted;
}

std::string renderMap(const std::vector<LabelRecord>& labels) {
  size_t nameWidth = 0;
  for (const LabelRecord& label : labels) nameWidth = std::max(nameWidth, label.name.size());
  std::string out;
  for (const LabelRecord& label : sortedLabels(labels)) {
    appendHexAtLeast(out, static_cast<uint32_t>(label.wordAddress), 4);
    out += "  ";
    out += label.name;
    // The widest name gets two spaces after it and shorter ones more, so the next column lines up:
    // beside "loop", "a" gets 4 - 1 + 2 = 5.
    out.append(nameWidth - label.name.size() + 2, ' ');
    out += label.file + ":" + std::to_string(label.line) + "\n";
  }
  return out;
}

std::vector<std::string> cNamesOf(const std::vector<LabelRecord>& sorted,
                                  const std::string& prefix) {
  std::vector<std::string> names;
  for (const LabelRecord& label : sorted) names.push_back(cNameOf(prefix + label.name));
  return names;
}

std::string renderMapHeader(const std::vector<LabelRecord>& sorted,
                            const std::vector<std::string>& names) {
  size_t nameWidth = 0;
  // The width comes from the C names, prefix included, since those are what is printed.
  for (const std::string& name : names) nameWidth = std::max(nameWidth, name.size());
  std::string out = "/* Word addresses of the labels, from wordloomc. */\n";
  for (size_t i = 0; i < sorted.size(); ++i) {
    out += "#define " + names[i];
    out.append(nameWidth - names[i].size() + 1, ' ');
    out += "0x";
    appendHexAtLeast(out, static_cast<uint32_t>(sorted[i].wordAddress), 4);
    out += '\n';
  }
  return out;
}

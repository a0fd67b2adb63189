#include "cli/line_ends.h"

#include <algorithm>

// The text grows in place, filled in from its end, so that a large image's
// text is never held twice.
void endLines(std::string& text, LineEnds ends) {
  if (ends == LineEnds::Lf) return;
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  if (lines == 0) return;
  size_t from = text.size();
  size_t to = from + lines;
  text.resize(to);
  while (from > 0) {
    char c = text[--from];
    text[--to] = c;
    if (c == '\n') text[--to] = '\r';
  }
}

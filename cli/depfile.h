// A dependency file for make and Ninja: the output depends on the script and
// on every file it included, each named once, in the order they were opened.
// Names are written as make reads them: a blank or a tab after a backslash
// escape (with the backslashes before it doubled), "$" as "$$", "#" as "\#".
// Ninja's reader of such files ("deps = gcc") takes the same escapes.
#pragma once
#include <string>
#include <vector>

// A file name escaped for a make rule; false when make can't name it at
// all (a line feed or a carriage return in it).
bool makeEscaped(const std::string& name, std::string& out);

// target: deps[0] deps[1] ..., with each dep after the first on a line of
// its own; with phony, an empty rule for each of deps[1] ... as well, so
// that make does not stop when an included file goes away. target is
// written as it is; the deps must be escaped already.
std::string renderDepfile(const std::string& target, const std::vector<std::string>& deps,
                          bool phony);

/*
 * Turns file names into text that make and Ninja both read as the same names, and lays them out as
 * a dependency rule. makeEscaped first judges the name as a whole in shapeFault, then goes through
 * it byte by byte: meaningOf refuses characters that have no common escape, and the switch writes
 * or refuses the rest. The first fault ends the work, and depfileRefusal turns it into a line for
 * the user. renderDepfile escapes nothing itself, so names have to be escaped before they reach
 * it.
 */
#include "cli/depfile.h"

#include <utility>

#include "diag/message_text.h"

namespace {

MakeNameFault fault(CliText reason, std::string character = "") {
  return MakeNameFault{reason, std::move(character)};
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isVariableNameChar(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

std::string quoted(char c) { return "'" + escapeControls(std::string(1, c), false) + "'"; }

// What make or Ninja reads c as wherever it stands in a name, or no fault
// for a character that is the name's own, escaped or not.
MakeNameFault meaningOf(char c) {
  // UTF-8 bytes from 0x80 up are negative where char is signed, and would pass for control
  // characters in the test against 0x20.
  unsigned char u = static_cast<unsigned char>(c);
  if (c == '\n' || c == '\r') return fault(CliText::kMakeLineEnd, quoted(c));
  switch (c) {
    case ';':
      return fault(CliText::kMakeRecipe);
    case '|':
      return fault(CliText::kMakeOrderOnly);
    case '*':
    case '?':
      return fault(CliText::kMakeWildcard, quoted(c));
    case '=':
      return fault(CliText::kMakeAssignment);
    case '\'':
    case '"':
    case '&':
    case '<':
    case '>':
    case '^':
    case '`':
      return fault(CliText::kNinjaNameEnd, quoted(c));
    default:
      if (u < 0x20 || u == 0x7F) return fault(CliText::kNinjaNameEnd, quoted(c));
      return {};
  }
}

// "$(NAME)" or "${NAME}" at name[i]: its length, or 0 when there is none.
size_t variableAt(const std::string& name, size_t i) {
  // For "$(OUT)/a" at 0, j stops on the ")" at 5 and the length is 6; "$()" gives 0, since at
  // least one name character is needed.
  if (i + 1 >= name.size() || name[i] != '$' || (name[i + 1] != '(' && name[i + 1] != '{')) {
    return 0;
  }
  char close = name[i + 1] == '(' ? ')' : '}';
  size_t j = i + 2;
  while (j < name.size() && isVariableNameChar(name[j])) ++j;
  return j > i + 2 && j < name.size() && name[j] == close ? j + 1 - i : 0;
}

bool holdsSeparator(const std::string& name, bool windows) {
  return name.find('/') != std::string::npos ||
         (windows && name.find('\\') != std::string::npos);
}

// What the whole name would be read as, from its ends, or no fault.
MakeNameFault shapeFault(const std::string& name, const MakeNameUse& use) {
  // Has to come first: back() and name[0] below need a character.
  if (name.empty()) return fault(CliText::kMakeEmptyName);
  char last = name.back();
  if (name[0] == '~') return fault(CliText::kMakeHomeFolder);
  if (last == ':') return fault(CliText::kNinjaTargetColon);
  if (last == ' ') return fault(CliText::kMakeTrailingBlank);
  if (last == '\\') return fault(CliText::kMakeTrailingBackslash);
  // A ")" that closes a variable is no archive member: in "out/$(NAME)" the last "$" is at 4 and
  // its variable is 7 long, which reaches the end at 11.
  size_t lastDollar = name.rfind('$');
  bool endsInVariable = use.variables && lastDollar != std::string::npos &&
                        variableAt(name, lastDollar) == name.size() - lastDollar;
  if (last == ')' && name.find('(') != std::string::npos && !endsInVariable) {
    return fault(CliText::kMakeArchiveMember);
  }
  if (use.target && name[0] == '.' && !holdsSeparator(name, use.windows)) {
    return fault(CliText::kMakeSpecialTarget);
  }
  return {};
}

}  // namespace

MakeNameFault makeEscaped(const std::string& name, const MakeNameUse& use, std::string& out) {
  // After a fault, out may hold the part escaped so far, so it is of use only when no fault is
  // returned.
  out.clear();
  if (MakeNameFault shape = shapeFault(name, use)) return shape;
  // "C:\a" and "C:/a" count as having a drive; "C:a" does not, so its colon is refused below.
  bool drive = use.windows && name.size() >= 3 && isAsciiLetter(name[0]) && name[1] == ':' &&
               (name[2] == '\\' || name[2] == '/');
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (MakeNameFault meaning = meaningOf(c)) return meaning;
    switch (c) {
      case '%':
        if (use.target) return fault(CliText::kMakePattern);
        out += c;
        break;
      case '[':
        if (name.find(']', i) != std::string::npos) {
          return fault(CliText::kMakeBrackets);
        }
        out += c;
        break;
      case ':':
        if (use.windows && !(drive && i == 1)) {
          return fault(CliText::kMakeWindowsColon);
        }
        out += use.windows ? ":" : "\\:";
        break;
      case '#':
        out += "\\#";
        break;
      case ' ':
        out += "\\ ";
        break;
      case '$':
        if (!use.variables) {
          out += "$$";
        } else if (size_t length = variableAt(name, i)) {
          out.append(name, i, length);
          i += length - 1;
        } else if (i + 1 < name.size() && name[i + 1] == '$') {
          out += "$$";
          ++i;
        } else {
          return fault(CliText::kMakeTargetDollar);
        }
        break;
      case '\\': {
        // The whole run of backslashes, by what follows it (never the end).
        size_t end = name.find_first_not_of('\\', i);
        // end is a real position here, because shapeFault has already refused a name that ends in
        // a backslash.
        size_t run = end - i;
        char next = name[end];
        if (next == '#' || next == '$' || next == ':') {
          if (!use.windows || next == ':') {
            return fault(CliText::kMakeBackslashBefore, quoted(next));
          }
          out.append(run, '/');
        } else {
          // Before a blank, make and Ninja alike halve a run and take an odd
          // one's last backslash for the blank's escape.
          out.append(next == ' ' ? 2 * run : run, '\\');
        }
        // Stops on the run's last backslash, so that the character after it gets its own turn in
        // the switch. One backslash before a blank is doubled here and the blank then adds its
        // escape, three backslashes in all.
        i = end - 1;
        break;
      }
      default:
        out += c;
    }
  }
  return {};
}

MakeNameFault makeEscapedFile(const std::string& cp932, const MakeNameUse& use,
                              std::string& out) {
  std::string toolName;
  if (!toBuildToolPath(cp932.c_str(), toolName)) return fault(CliText::kMakeNameNotCp932);
  return makeEscaped(toolName, use, out);
}

std::string depfileRefusal(const std::string& name, const MakeNameFault& fault,
                           Language language, bool cp932) {
  // Picks the encoding of the texts alone; name is not converted, so it must already be in the
  // encoding that cp932 selects.
  auto text = cp932 ? cliTextCp932 : cliText;
  return "wordloomc: " +
         text(CliText::kDepfileRefusal, language,
              {escapeControls(name, false), text(fault.reason, language, {fault.character})});
}

std::string renderDepfile(const std::string& target, const std::vector<std::string>& deps,
                          bool phony) {
  std::string out = target + ":";
  for (size_t i = 0; i < deps.size(); ++i) {
    out += i == 0 ? " " : " \\\n  ";
    out += deps[i];
  }
  out += '\n';
  if (phony) {
    // Starts at 1 because an empty rule for deps[0], the script, would keep make from stopping
    // when the script is missing.
    for (size_t i = 1; i < deps.size(); ++i) out += "\n" + deps[i] + ":\n";
  }
  return out;
}

#include "cli/depfile.h"

#include "diag/message_text.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isVariableNameChar(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

std::string quoted(char c) { return "'" + escapeControls(std::string(1, c), false) + "'"; }

// What make or Ninja reads c as wherever it stands in a name, or "" for a
// character that is the name's own, escaped or not.
std::string meaningOf(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (c == '\n' || c == '\r') return "make and Ninja read " + quoted(c) + " as the end of a line";
  switch (c) {
    case ';':
      return "make reads ';' as the start of a recipe";
    case '|':
      return "make reads '|' as the start of order-only prerequisites";
    case '*':
    case '?':
      return "make reads " + quoted(c) + " as a wildcard";
    case '=':
      return "make reads '=' as a variable assignment";
    case '\'':
    case '"':
    case '&':
    case '<':
    case '>':
    case '^':
    case '`':
      return "Ninja reads " + quoted(c) + " as the end of a name";
    default:
      if (u < 0x20 || u == 0x7F) return "Ninja reads " + quoted(c) + " as the end of a name";
      return "";
  }
}

// "$(NAME)" or "${NAME}" at name[i]: its length, or 0 when there is none.
size_t variableAt(const std::string& name, size_t i) {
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

// What the whole name would be read as, from its ends, or "".
std::string shapeFault(const std::string& name, const MakeNameUse& use) {
  if (name.empty()) return "an empty name names no file";
  char last = name.back();
  if (name[0] == '~') return "make reads '~' at the start of a name as a home folder";
  if (last == ':') return "Ninja reads a name that ends in ':' as a target";
  if (last == ' ') return "make drops a ' ' at the end of a name";
  if (last == '\\') return "make reads a '\\' at the end of a name as an escape";
  size_t lastDollar = name.rfind('$');
  bool endsInVariable = use.variables && lastDollar != std::string::npos &&
                        variableAt(name, lastDollar) == name.size() - lastDollar;
  if (last == ')' && name.find('(') != std::string::npos && !endsInVariable) {
    return "make reads a name that ends in ')' after a '(' as a member of an archive";
  }
  if (use.target && name[0] == '.' && !holdsSeparator(name, use.windows)) {
    return "make may read a target that begins with '.' and holds no folder as a special "
           "target or a suffix rule";
  }
  return "";
}

}  // namespace

std::string makeEscaped(const std::string& name, const MakeNameUse& use, std::string& out) {
  out.clear();
  std::string fault = shapeFault(name, use);
  if (!fault.empty()) return fault;
  bool drive = use.windows && name.size() >= 3 && isAsciiLetter(name[0]) && name[1] == ':' &&
               (name[2] == '\\' || name[2] == '/');
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    std::string meaning = meaningOf(c);
    if (!meaning.empty()) return meaning;
    switch (c) {
      case '%':
        if (use.target) return "make reads '%' in a target as a pattern rule";
        out += c;
        break;
      case '[':
        if (name.find(']', i) != std::string::npos) {
          return "make reads '[' ... ']' as a wildcard";
        }
        out += c;
        break;
      case ':':
        if (use.windows && !(drive && i == 1)) {
          return "make and Ninja on Windows read ':' in a name only after a drive letter";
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
          return "in -MT a '$' begins a variable, $(NAME) or ${NAME}; a '$' itself is $$";
        }
        break;
      case '\\': {
        // The whole run of backslashes, by what follows it (never the end).
        size_t end = name.find_first_not_of('\\', i);
        size_t run = end - i;
        char next = name[end];
        if (next == '#' || next == '$' || next == ':') {
          if (!use.windows || next == ':') {
            return std::string("make and Ninja read a '\\' before ") + quoted(next) +
                   " differently";
          }
          out.append(run, '/');
        } else {
          // Before a blank, make and Ninja alike halve a run and take an odd
          // one's last backslash for the blank's escape.
          out.append(next == ' ' ? 2 * run : run, '\\');
        }
        i = end - 1;
        break;
      }
      default:
        out += c;
    }
  }
  return "";
}

std::string makeEscapedFile(const std::string& cp932, const MakeNameUse& use, std::string& out) {
  std::string toolName;
  if (!toBuildToolPath(cp932.c_str(), toolName)) return "the name is no text of code page 932";
  return makeEscaped(toolName, use, out);
}

std::string depfileRefusal(const std::string& name, const std::string& why) {
  return "wordloomc: '" + name + "' can't be named in a dependency file: " + why;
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
    for (size_t i = 1; i < deps.size(); ++i) out += "\n" + deps[i] + ":\n";
  }
  return out;
}

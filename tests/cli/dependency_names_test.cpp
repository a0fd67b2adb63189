// Names in dependency files as a real make and a real Ninja read them: each
// file named in a tricky way, as an included file, as an included file
// that -MP makes a rule of, as the output (-o) and as -MT's target, is
// either read by both as exactly that file or refused with the character at
// fault, leaving every file as it was; an included file's name, which ends
// a line, with LF and with CR LF. The Windows forms (backslashes, drives)
// go through the same escaping, read by the Linux tools, whose reading of
// a dependency file differs from their Windows builds only in a drive's
// ":".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/depfile.h"
#include "diag/message_text.h"
#include "platform/codepage.h"
#include "tests/cli/output_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

using Names = std::vector<std::string>;

// The prerequisites of goal as make reads them from deps.d, from its own
// account of its work ("Prerequisite 'NAME' is older than target 'GOAL'."),
// which quotes each name whole; what it said on standard error follows a
// last "".
Names makeReads(const ScratchFolder& dir, const std::string& goal) {
  dir.write("Makefile", "-include deps.d\n");
  ProgramResult r = runProgram(findProgram("make"), {"-r", "-R", "-d", "-q", "--", goal},
                               dir.path());
  Names prerequisites;
  const std::string begins = "Prerequisite '";
  const char* ends[] = {"' is older than target '", "' is newer than target '", "' of target '"};
  size_t from = 0;
  while (from < r.out.size()) {
    size_t to = r.out.find('\n', from);
    if (to == std::string::npos) to = r.out.size();
    std::string line = r.out.substr(from, to - from);
    from = to + 1;
    size_t start = line.find(begins);
    if (start == std::string::npos || line.find("target '" + goal + "'") == std::string::npos) {
      continue;
    }
    for (const char* end : ends) {
      size_t stop = line.rfind(end);
      if (stop != std::string::npos && stop > start) {
        prerequisites.push_back(line.substr(start + begins.size(), stop - start - begins.size()));
        break;
      }
    }
  }
  if (r.exitCode != 0 && r.exitCode != 1) prerequisites.push_back("make failed");
  if (!r.err.empty()) prerequisites.push_back("stderr: " + r.err);
  return prerequisites;
}

std::string ninjaEscaped(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '$' || c == ' ' || c == ':') out += '$';
    out += c;
  }
  return out;
}

// The files Ninja, with deps = gcc, recorded from deps.d for a rule that
// builds goal; then, reading deps.d on every run instead, whether it took
// the file for goal's own ("no work to do" rather than "expected depfile to
// mention").
Names ninjaReads(const ScratchFolder& dir, const std::string& goal) {
  std::string rule = "rule copy\n  command = cp deps.d ninja.d && touch ./$out\n"
                     "  depfile = ninja.d\n";
  std::string build = "build " + ninjaEscaped(goal) + ": copy\n";
  dir.write("build.ninja", rule + "  deps = gcc\n" + build);
  runTool("ninja", {}, dir.path());
  std::string deps = runTool("ninja", {"-t", "deps", goal}, dir.path()).out;
  Names read;
  for (size_t at = deps.find("\n    "); at != std::string::npos; at = deps.find("\n    ", at)) {
    at += 5;
    read.push_back(deps.substr(at, deps.find('\n', at) - at));
  }
  std::remove(dir.pathOf(".ninja_log").c_str());
  std::remove(dir.pathOf(".ninja_deps").c_str());
  dir.write("build.ninja", rule + build);
  runTool("ninja", {}, dir.path());
  ProgramResult again = runTool("ninja", {"-n", "-d", "explain"}, dir.path());
  if (again.out.find("no work to do") == std::string::npos) read.push_back(again.out + again.err);
  std::remove(dir.pathOf(".ninja_log").c_str());
  return read;
}

void expectBothRead(const ScratchFolder& dir, const std::string& goal, const Names& files,
                    bool withMake = true) {
  if (withMake) {
    EXPECT_EQ(makeReads(dir, goal), files) << "make, for " << goal;
  }
  EXPECT_EQ(ninjaReads(dir, goal), files) << "Ninja, for " << goal;
}

// An #include of name, in the script's own escapes, in code page 932.
std::string includeOf(const std::string& utf8Name) {
  std::string name;
  EXPECT_TRUE(utf8ToCp932(utf8Name.c_str(), name)) << utf8Name;
  std::string quoted;
  for (char c : name) {
    if (c == '\\' || c == '"') quoted += '\\';
    if (c == '\n' || c == '\r' || c == '\t') {
      quoted += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
    } else {
      quoted += c;
    }
  }
  return "#include \"" + quoted + "\"\n";
}

// A name and what becomes of it: "" when make and Ninja read it as written,
// else the character that refuses it as the message quotes it.
struct NameCase {
  const char* name;
  const char* asPrerequisite;
  const char* asTarget;  // the output, -MT, an -MP rule
};

const NameCase kNames[] = {
    {"a b.txt", "", ""},
    {" lead.txt", "", ""},
    {"tail ", "' '", "' '"},
    {"a#b.txt", "", ""},
    {"a$b.txt", "", ""},
    {"a$(b)c.txt", "", ""},
    {"a:b.txt", "", ""},
    {"a::b.txt", "", ""},
    {"C:/x.txt", "", ""},  // on Linux a folder "C:"
    {"tail:", "':'", "':'"},
    {"a;b.txt", "';'", "';'"},
    {"a|b.txt", "'|'", "'|'"},
    {"a=b.txt", "'='", "'='"},
    {"a%b.txt", "", "'%'"},
    {"a*b.txt", "'*'", "'*'"},
    {"a?b.txt", "'?'", "'?'"},
    {"[ab].txt", "'['", "'['"},
    {"a[b.txt", "", ""},
    {"a]b.txt", "", ""},
    {"~x.txt", "'~'", "'~'"},
    {"x~.txt", "", ""},
    {"lib(m.o)", "')'", "')'"},
    {"(x).txt", "", ""},
    {"x(y", "", ""},
    {"a'b.txt", "'''", "'''"},
    {"a\"b.txt", "'\"'", "'\"'"},
    {"a&b.txt", "'&'", "'&'"},
    {"a<b.txt", "'<'", "'<'"},
    {"a>b.txt", "'>'", "'>'"},
    {"a^b.txt", "'^'", "'^'"},
    {"a`b.txt", "'`'", "'`'"},
    {"a\tb.txt", "'\\t'", "'\\t'"},
    {"a\nb.txt", "'\\n'", "'\\n'"},
    {"a\rb.txt", "'\\r'", "'\\r'"},
    {"a\x01" "b.txt", "'\\x01'", "'\\x01'"},
    {"a\x7f" "b.txt", "'\\x7f'", "'\\x7f'"},
    {"-x.txt", "", ""},
    {"+x.txt", "", ""},
    {"@x.txt", "", ""},
    {"!x,y.txt", "", ""},
    {"{a,b}.txt", "", ""},
    {".IGNORE", "", "'.'"},
    {".x.txt", "", "'.'"},
    {"sub/.IGNORE", "", ""},
    {"ifeq x", "", ""},
    {"define x", "", ""},
    {"export x", "", ""},
    {"include x", "", ""},
    {"日本.txt", "", ""},
};

// What a refused run must show: its exit, the name and the character, and
// every file as it was.
void expectRefused(const ScratchFolder& dir, const ProgramResult& r, const std::string& name,
                   const std::string& character, const std::string& earlier) {
  EXPECT_EQ(r.exitCode, 1) << r.err;
  std::string shown = "wordloomc: '" + escapeControls(name, false) +
                      "' can't be named in a dependency file: ";
  EXPECT_EQ(r.err.rfind(shown, 0), 0u) << r.err;
  EXPECT_NE(r.err.find(character, shown.size()), std::string::npos) << r.err;
  EXPECT_EQ(dir.read(earlier), "earlier") << earlier;
  EXPECT_EQ(dir.read("deps.d"), std::nullopt);
}

TEST(DependencyFileNames, ReadAsWrittenByMakeAndNinjaOrRefused) {
  SKIP_WITHOUT_LINUX_TOOLS("make and ninja");
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(escapeControls(c.name, false));
    // The included file, without -MP and with it, its name at the end of
    // a line: with LF, and with CR LF, which Windows writes.
    for (bool phony : {false, true}) {
      for (const char* ends : {"--line-ends=lf", "--line-ends=crlf"}) {
        SCOPED_TRACE(ends);
        ScratchFolder dir;
        dir.write("main.txt", "1\n" + includeOf(c.name));
        dir.write(c.name, "2\n");
        dir.write("out.bin", "earlier");
        std::vector<std::string> arguments = {ends, "-MD", "-MF", "deps.d", "-o", "out.bin",
                                              "main.txt"};
        if (phony) arguments.insert(arguments.begin(), "-MP");
        ProgramResult r = runWordloomcInEnglish(arguments, dir.path());
        const char* refused = phony ? c.asTarget : c.asPrerequisite;
        if (*refused != '\0') {
          expectRefused(dir, r, c.name, refused, "out.bin");
          continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        expectBothRead(dir, "out.bin", {"main.txt", c.name});
        if (phony) {
          // Its rule lets make go on once the file has gone.
          ASSERT_EQ(std::remove(dir.pathOf(c.name).c_str()), 0);
          EXPECT_EQ(makeReads(dir, "out.bin"), (Names{"main.txt", c.name}));
        }
      }
    }
    // The rule's target: the output's name, and -MT's text (where "$"
    // begins a variable).
    for (bool givenTarget : {false, true}) {
      if (givenTarget && std::string(c.name).find('$') != std::string::npos) continue;
      ScratchFolder dir;
      dir.write("main.txt", "1\n#include \"inc.txt\"\n");
      dir.write("inc.txt", "2\n");
      std::string output = givenTarget ? "out.bin" : c.name;
      dir.write(output, "earlier");
      std::vector<std::string> arguments = {"-MD", "-MF", "deps.d", "-o", output, "main.txt"};
      if (givenTarget) arguments.insert(arguments.begin() + 3, {"-MT", c.name});
      ProgramResult r = runWordloomcInEnglish(arguments, dir.path());
      if (*c.asTarget != '\0') {
        expectRefused(dir, r, c.name, c.asTarget, output);
        continue;
      }
      ASSERT_EQ(r.exitCode, 0) << r.err;
      if (givenTarget) dir.write(c.name, "");  // make compares only a target that exists
      expectBothRead(dir, c.name, {"main.txt", "inc.txt"});
    }
  }
}

// -MT's text keeps make's variables for make to expand; "$$" is a "$" to
// both tools, and any other "$" would be make's and is refused.
TEST(DependencyFileNames, TargetsOfMtKeepMakesVariables) {
  ScratchFolder dir;
  dir.write("main.txt", "1\n");
  for (const char* refused : {"a$b.bin", "$(a b).bin", "$(OUT", "lib($(OUT))"}) {
    ProgramResult r = runWordloomcInEnglish({"-MD", "-MF", "x.d", "-MT", refused, "main.txt"}, dir.path());
    EXPECT_EQ(r.exitCode, 1) << refused;
    EXPECT_EQ(r.err.rfind("wordloomc: '" + std::string(refused) + "' can't be named", 0), 0u)
        << r.err;
  }
  EXPECT_EQ(dir.read("x.d"), std::nullopt);
  EXPECT_EQ(dir.read("main.bin"), std::nullopt);

  auto depfileFor = [&dir](const std::string& target) {
    ProgramResult r = runWordloomc({"-MD", "-MF", "deps.d", "-MT", target, "main.txt"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return dir.read("deps.d").value_or("");
  };
  EXPECT_EQ(depfileFor("$(OUT)/rom.bin"), asWritten("$(OUT)/rom.bin: main.txt\n"));
  EXPECT_EQ(depfileFor("${OUT}/a b.bin"), asWritten("${OUT}/a\\ b.bin: main.txt\n"));
  EXPECT_EQ(depfileFor("lib/$(OUT)"), asWritten("lib/$(OUT): main.txt\n"));

  SKIP_WITHOUT_LINUX_TOOLS("make and ninja");
  dir.write("a$b.bin", "");
  depfileFor("a$$b.bin");
  expectBothRead(dir, "a$b.bin", {"main.txt"});
}

// A name in Windows form, or a Linux name with backslashes (as -MT may
// give one): what the Linux tools must read, "" when it is refused, and
// whether the Linux make can read it at all (a drive's ":" is one only to
// make for Windows; Ninja reads it alike everywhere).
struct FormCase {
  const char* name;
  bool windows;
  const char* readAs;
  bool linuxMakeReads;
};

const FormCase kForms[] = {
    {"sub\\t.txt", true, "sub\\t.txt", true},
    {"sub\\ x.txt", true, "sub\\ x.txt", true},
    {"sub\\\\ x.txt", true, "sub\\\\ x.txt", true},
    {"sub\\#x.txt", true, "sub/#x.txt", true},
    {"sub\\$x.txt", true, "sub/$x.txt", true},
    {"\\\\server\\share\\x.txt", true, "\\\\server\\share\\x.txt", true},
    {"C:\\work\\a b#$.txt", true, "C:\\work\\a b#$.txt", false},
    {"c:/work/x.txt", true, "c:/work/x.txt", false},
    {"sub\\.x.txt", true, "sub\\.x.txt", true},
    {"sub\\%x.txt", true, "", true},  // "%" as a target
    {"a:b.txt", true, "", true},       // a stream, not a drive
    {"C:x.txt", true, "", true},
    {"\\\\?\\C:\\x.txt", true, "", true},
    {"sub\\", true, "", true},
    {"a\\b", false, "a\\b", true},
    {"a\\ b", false, "a\\ b", true},
    {"a\\#b", false, "", true},
    {"a\\$b", false, "", true},
    {"a\\:b", false, "", true},
    {"a\\", false, "", true},
};

// As an included file with its -MP rule, and as the target.
TEST(DependencyFileNames, WindowsFormsAndBackslashes) {
  std::vector<std::string> escapes;
  for (const FormCase& c : kForms) {
    MakeNameUse use;
    use.windows = c.windows;
    use.target = true;
    std::string escaped;
    MakeNameFault why = makeEscaped(c.name, use, escaped);
    EXPECT_EQ(!why, *c.readAs != '\0')
        << c.name << ": " << depfileRefusal(c.name, why, Language::English, false);
    escapes.push_back(escaped);
  }
  SKIP_WITHOUT_LINUX_TOOLS("make and ninja");
  for (size_t i = 0; i < escapes.size(); ++i) {
    const FormCase& c = kForms[i];
    if (*c.readAs == '\0') continue;
    SCOPED_TRACE(c.name);
    const std::string& escaped = escapes[i];
    ScratchFolder dir;
    dir.write("main.txt", "");
    dir.write(c.readAs, "");
    dir.write("out.bin", "");
    // With LF, and with CR LF as wordloomc.exe writes them.
    for (bool crLf : {false, true}) {
      auto lineEnded = [crLf](const std::string& text) { return crLf ? withCrLf(text) : text; };
      dir.write("deps.d", lineEnded(renderDepfile("out.bin", {"main.txt", escaped}, true)));
      expectBothRead(dir, "out.bin", {"main.txt", c.readAs}, c.linuxMakeReads);
      dir.write("deps.d", lineEnded(renderDepfile(escaped, {"main.txt"}, false)));
      expectBothRead(dir, c.readAs, {"main.txt"}, c.linuxMakeReads);
    }
  }
}

}  // namespace

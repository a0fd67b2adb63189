// Every limit of a conversion at its boundary: the last thing that fits
// and the first that doesn't. Large scripts are generated here rather than
// kept as files.
#include <gtest/gtest.h>

#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

std::vector<ScriptFile> mainOnly(std::string bytes) { return {{"main.txt", std::move(bytes)}}; }

std::string numbered(const std::string& format, int count) {
  std::string out;
  char line[256];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, format.c_str(), i, i);
    out += line;
  }
  return out;
}

// ---- names and strings -------------------------------------------------

TEST(NameLimits, NameOf127IsALabelAnd128IsTooLong) {
  std::string name127(127, 'n');
  expectImage(mainOnly(name127 + "\n@" + name127 + "\n" + name127 + "\n"), "\x00\x01\x00\x01"s);
  std::string name128(128, 'n');
  expectError(mainOnly("1\n@" + name128 + "\n"), ERR_STRING_TOO_LONG, 2);
}

TEST(NameLimits, LongLabelNamesCompareWhole) {
  // The two names differ only in their last, 127th character.
  std::string a = std::string(126, 'q') + "A";
  std::string b = std::string(126, 'q') + "B";
  std::string script = a + ", " + b + "\n1\n@" + b + "\n2\n@" + a + "\n" + a + ", " + b + "\n";
  expectImage(mainOnly(script), "\x00\x04\x00\x03\x00\x01\x00\x02\x00\x04\x00\x03"s);
}

TEST(NameLimits, StringsOf127AreKeptAnd128AreTooLong) {
  std::string text(127, 's');
  expectImage(mainOnly("'" + text + "'\n"), text + "\0"s);
  expectImage(mainOnly("\"" + text + "\"\n"), text + "\0"s);
  expectError(mainOnly("'" + text + "s'\n"), ERR_STRING_TOO_LONG, 1);
  expectError(mainOnly("1\n\"" + text + "s\"\n"), ERR_STRING_TOO_LONG, 2);
}

TEST(NameLimits, DefineNameOf63And64) {
  std::string name63(63, 'd');
  expectImage(mainOnly("#define " + name63 + " 3\n" + name63 + "\n"), "\x00\x03"s);
  expectError(mainOnly("#define " + name63 + "d 3\n"), ERR_DEFINE_TOO_LONG, 1);
}

TEST(NameLimits, DefineBodyOf1023And1024) {
  // Bodies this long only fit over a continuation line.
  std::string first = "#define B " + std::string(600, '0') + "\\\n";
  expectImage(mainOnly(first + std::string(423, '0') + "\n7\n"), "\x00\x07"s);
  expectError(mainOnly(first + std::string(424, '0') + "\n7\n"), ERR_DEFINE_TOO_LONG, 1);
}

TEST(SpliceLimits, ReplacementMustFitTheLine) {
  // The body is the number 1 written with 600 characters; the line after
  // the name holds m more characters and its line feed.
  std::string define = "#define L " + std::string(599, '0') + "1\n";
  auto useLine = [](size_t m) { return "L, 2" + std::string(m - 3, ' ') + "\n"; };
  expectImage(mainOnly(define + useLine(422)), "\x00\x01\x00\x02"s);
  expectError(mainOnly(define + useLine(423)), ERR_DEFINE_TOO_LONG, 2);
}

TEST(SpliceLimits, RecursionIsFoundBeforeLength) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += " +1";
  expectError(mainOnly("#define X X" + body + "\nX\n"), ERR_REPLACE_RECURSIVE, 2);
}

// Defines that double at every level, the last one empty, never fill the
// line or nest deeper than the defines, yet would need 2^41 replacements:
// the conversion's budget of replacements ends them with 25.
TEST(SpliceLimits, ReplacementsThatDoubleAtEveryLevelEnd) {
  std::string script;
  for (int i = 0; i < 40; ++i) {
    script += "#define D" + std::to_string(i) + " D" + std::to_string(i + 1) + " D" +
              std::to_string(i + 1) + "\n";
  }
  script += "#define D40\nD0\n1\n";
  expectError(mainOnly(script), ERR_REPLACE_RECURSIVE, 42);
}

// ---- include stack and opened files ------------------------------------

std::vector<ScriptFile> includeChain(int levels, bool oneMore) {
  std::vector<ScriptFile> files{{"main.txt", "#include \"f1.txt\"\n"}};
  for (int k = 1; k <= levels; ++k) {
    std::string text = std::to_string(k) + "\n";
    if (k < levels || oneMore) text += "#include \"f" + std::to_string(k + 1) + ".txt\"\n";
    files.push_back({"f" + std::to_string(k) + ".txt", text});
  }
  if (oneMore) files.push_back({"f" + std::to_string(levels + 1) + ".txt", "99\n"});
  return files;
}

TEST(IncludeLimits, FifteenLevelsAndTheSixteenth) {
  std::string image;
  for (uint16_t k = 1; k <= 15; ++k) image += words(1, k);
  expectImage(includeChain(15, false), image);
  expectError(includeChain(15, true), ERR_INCLUDE_TOO_DEEP, 2, "f15.txt");
}

TEST(IncludeLimits, TwoHundredFiftySixOpeningsAndTheNext) {
  std::string includes;
  for (int i = 0; i < 255; ++i) includes += "#include \"e.txt\"\n";
  expectImage({{"main.txt", includes + "7\n"}, {"e.txt", ""}}, "\x00\x07"s);
  expectError({{"main.txt", includes + "#include \"e.txt\"\n7\n"}, {"e.txt", ""}},
              ERR_INCLUDE_TOO_DEEP, 256);
}

// ---- tables --------------------------------------------------------------

TEST(TableLimits, LabelsUpTo2048) {
  std::string labels = numbered("@L%d L%d\n", 2048);
  std::string image;
  for (int i = 0; i < 2048; ++i) image += words(1, static_cast<uint16_t>(i));
  expectImage(mainOnly(labels), image);
  expectError(mainOnly(labels + "@L2048\n"), ERR_TOO_MANY_LABELS, 2049);
}

TEST(TableLimits, DefinesUpTo2048) {
  std::string defines = numbered("#define D%d %d\n", 2048);
  expectImage(mainOnly(defines + "D0, D2047\n"), "\x00\x00\x07\xff"s);
  expectError(mainOnly(defines + "#define D2048 1\n"), ERR_TOO_MANY_DEFINES, 2049);
  // A full table is reported before the name is found to be taken.
  expectError(mainOnly(defines + "#define D0 1\n"), ERR_TOO_MANY_DEFINES, 2049);
}

TEST(TableLimits, BackpatchesUpTo32768) {
  std::string references;
  for (int i = 0; i < 32768; ++i) references += "L\n";
  // The label lies after 32768 words: word address 0x8000.
  expectImage(mainOnly(references + "@L\n"), words(32768, 0x8000));
  expectError(mainOnly(references + "L\n@L\n"), ERR_TOO_MANY_PATCHES, 32769);
  expectError(mainOnly(references + "param(1, L)\n@L\n"), ERR_TOO_MANY_PATCHES, 32769);
}

// The names and texts of the rows live in areas beside the tables, which
// must hold every row at its longest.
TEST(TableLimits, TextAreasHoldEveryRowAtItsLongest) {
  auto name = [](char first, size_t length, int i) {
    std::string digits = std::to_string(i);
    return first + std::string(length - 1 - digits.size(), 'n') + digits;
  };
  // 2047 defines with names of 63 and texts of 1023 characters (a digit and
  // blanks, over a continuation line), and one more that is used.
  std::string defines;
  for (int i = 0; i < 2047; ++i) {
    defines += "#define " + name('D', 63, i) + " 1" + std::string(500, ' ') + "\\\n" +
               std::string(522, ' ') + "\n";
  }
  defines += "#define " + name('D', 63, 2047) + " 7\n" + name('D', 63, 2047) + "\n";
  expectImage(mainOnly(defines), "\x00\x07"s);

  // Label i at word address i.
  std::string labels;
  std::string image;
  for (int i = 0; i < 2048; ++i) {
    labels += "@" + name('L', 127, i) + " " + std::to_string(i) + "\n";
    image += words(1, static_cast<uint16_t>(i));
  }
  expectImage(mainOnly(labels + name('L', 127, 2047) + ", " + name('L', 127, 5) + "\n"),
              image + words(1, 2047) + words(1, 5));

  std::string references;
  for (int i = 0; i < 32768; ++i) references += name('P', 127, 1) + "\n";
  expectImage(mainOnly(references + "@" + name('P', 127, 1) + "\n"), words(32768, 0x8000));
}

// ---- code image ----------------------------------------------------------

TEST(CodeImageLimits, LastWordFitsAndTheNextOverflows) {
  std::string full = "#offset 0xFFFE\n1\n2\n";
  expectImage(mainOnly(full), std::string(0x1FFFC, '\0') + "\x00\x01\x00\x02"s);
  // The overflow comes from the last statement: it is reported at the step
  // that meets the end of the script.
  expectError(mainOnly(full + "3\n"), ERR_CODE_OVERFLOW, 4);
  expectError(mainOnly(full + "3"), ERR_CODE_OVERFLOW, 4);
  expectError(mainOnly(full + "3\n\n4\n"), ERR_CODE_OVERFLOW, 5);
}

TEST(CodeImageLimits, OverflowInsideALineOfWords) {
  // The word after the last one that fits overflows; the next step, on the
  // same line or the next, reports it.
  expectError(mainOnly("#offset 0xFFFF\n1, 2, 3\n4\n"), ERR_CODE_OVERFLOW, 2);
  expectError(mainOnly("#offset 0xFFFF\n1, 2\n3\n4\n"), ERR_CODE_OVERFLOW, 3);
  expectImage(mainOnly("#offset 0xFFFF\n1 ; the last word\n"),
              std::string(0x1FFFE, '\0') + "\x00\x01"s);
}

TEST(CodeImageLimits, EveryKindOfAppendOverflows) {
  // A data statement consumes its separator, so the next step begins on
  // line 3; a param list needs none and the next step is its line end.
  struct Case {
    const char* statement;
    int32_t line;
  };
  for (const Case& c : {Case{"1", 3}, Case{"'ab'", 3}, Case{"\"a\"", 3}, Case{"NAME", 3},
                        Case{"param(1)", 2}}) {
    SCOPED_TRACE(c.statement);
    expectError(mainOnly("#offset 0x10000\n" + std::string(c.statement) + "\n@NAME\n"),
                ERR_CODE_OVERFLOW, c.line);
  }
}

TEST(CodeImageLimits, ParamListRunsPastTheCapacity) {
  expectError(mainOnly("#offset 0xFFFF\nparam(1, 2, 3, \"abc\", 4)\n"), ERR_CODE_OVERFLOW, 2);
}

TEST(CodeImageLimits, StringBegunBelowTheCapacityIsStoredWhole) {
  std::string text(127, 't');
  expectImage(mainOnly("#offset 0xFFFF\n'" + text + "'\n"),
              std::string(0x1FFFE, '\0') + text + "\0"s);
}

TEST(CodeImageLimits, OffsetToTheCapacity) {
  expectImage(mainOnly("#offset 0x10000\n"), std::string(0x20000, '\0'));
  expectError(mainOnly("#offset 0x10001\n"), ERR_OFFSET_TOO_HIGH, 1);
}

TEST(CodeImageLimits, LabelAtTheCapacityIsWordZero) {
  // Leave other bytes in the buffer first: the reserved word must be
  // written, not inherited.
  expectImage(mainOnly("0xFFFF\n"), "\xff\xff"s);
  expectImage(mainOnly("L\n#offset 0x10000\n@L\n"), std::string(0x20000, '\0'));
}

// ---- expression stacks ---------------------------------------------------

TEST(ExpressionLimits, NinetyNineParenthesesAndAHundred) {
  auto nested = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')') + "\n"; };
  expectImage(mainOnly(nested(99)), "\x00\x01"s);
  expectError(mainOnly(nested(100)), ERR_BAD_EXPRESSION, 1);
}

TEST(ExpressionLimits, ItemStackHoldsTwoHundredFiftySixWithTheEndMark) {
  // Each "!" in binary position leaves one more number on the item stack.
  auto chain = [](int numbers) {
    std::string text = "5";
    for (int i = 1; i < numbers; ++i) text += "!5";
    return text + "\n";
  };
  expectError(mainOnly(chain(255)), ERR_BAD_ARGUMENT, 1);
  expectError(mainOnly(chain(256)), ERR_BAD_EXPRESSION, 1);
}

// ---- paths ---------------------------------------------------------------

// A relative directory below dir whose full path is length characters long
// (trailing "/" included), built from folders of at most 200 characters.
std::string deepFolder(const ScratchFolder& dir, size_t length) {
  std::string relative;
  size_t left = length - dir.path().size();
  while (left > 0) {
    size_t n = std::min<size_t>(left - 1, 200);
    relative += std::string(n, 'd') + "/";
    left -= n + 1;
  }
  return relative;
}

TEST(PathLimits, ScriptPathOf511AndOf512) {
  for (size_t length : {511u, 512u}) {
    SCOPED_TRACE(length);
    ScratchFolder dir;
    std::string folder = deepFolder(dir, 400);
    std::string name = folder + std::string(length - 400 - 4, 'm') + ".txt";
    std::string path = dir.write(name, "1\n");
    ASSERT_EQ(path.size(), length);
    ConversionRecord run = runConversion(path);
    if (length == 511) {
      EXPECT_EQ(run.result, 1);
      EXPECT_EQ(run.output, "\x00\x01"s);
    } else {
      EXPECT_EQ(run.result, 0);
      EXPECT_EQ(run.lastMessage(), "'" + path + "'" + cp932("が読み込めませんでした。"));
      EXPECT_FALSE(run.output.has_value());
    }
  }
}

TEST(PathLimits, DeepFolderFindsItsIncludesAndGetsItsImage) {
  ScratchFolder dir;
  std::string folder = deepFolder(dir, 400);
  dir.write(folder + "inc.txt", "2\n");
  ConversionRecord run = runConversion(dir.write(folder + "main.txt", "1\n#include \"inc.txt\"\n"));
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(dir.read(folder + "main.bin"), "\x00\x01\x00\x02"s);
}

TEST(PathLimits, IncludePathOf511AndOf512) {
  for (size_t length : {511u, 512u}) {
    SCOPED_TRACE(length);
    ScratchFolder dir;
    std::string folder = deepFolder(dir, 400);
    std::string name = std::string(length - 400 - 4, 'i') + ".txt";
    ASSERT_EQ((dir.path() + folder + name).size(), length);
    dir.write(folder + name, "2\n");
    ConversionRecord run =
        runConversion(dir.write(folder + "main.txt", "1\n#include \"" + name + "\"\n"));
    if (length == 511) {
      EXPECT_EQ(run.result, 1);
      EXPECT_EQ(run.output, "\x00\x01\x00\x02"s);
    } else {
      EXPECT_EQ(run.errorCode, ERR_FILE_NOT_FOUND);
      EXPECT_EQ(run.errorLine, 2);
      EXPECT_EQ(run.errorFile, dir.path() + folder + "main.txt");
    }
  }
}

}  // namespace

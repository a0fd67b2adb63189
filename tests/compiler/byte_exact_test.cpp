// Scripts whose exact bytes matter and that a text fixture can't carry:
// line ends (CR LF, LF, a lone CR), NUL and Ctrl-Z bytes, a missing final
// line end, and lines at the reader's limit of 1023 characters.
#include <gtest/gtest.h>

#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

struct ByteCase {
  std::string name;
  std::vector<ScriptFile> files;  // main.txt first
  std::string image;              // the image, when code is 0
  ErrorCode code = ERR_NONE;
  int32_t line = 0;
  std::string file = "main.txt";
};

ByteCase image(std::string name, std::vector<ScriptFile> files, std::string bytes) {
  return {std::move(name), std::move(files), std::move(bytes)};
}

ByteCase error(std::string name, std::vector<ScriptFile> files, ErrorCode code, int32_t line,
               std::string file = "main.txt") {
  return {std::move(name), std::move(files), "", code, line, std::move(file)};
}

std::vector<ScriptFile> main(std::string bytes) { return {{"main.txt", std::move(bytes)}}; }

std::vector<ScriptFile> withInclude(std::string mainBytes, std::string includedBytes) {
  return {{"main.txt", std::move(mainBytes)}, {"a.txt", std::move(includedBytes)}};
}

std::string repeat(const std::string& text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}

// A comment line of exactly length characters, without its line end.
std::string commentLine(size_t length) { return ";" + std::string(length - 1, 'x'); }

const std::string kWord1 = "\x00\x01"s;
const std::string kWord2 = "\x00\x02"s;
const std::string kWord5 = "\x00\x05"s;

std::vector<ByteCase> lineEndCases() {
  return {
      image("CrLfAndLfMixed", main("1\n2\r\n3"), kWord1 + kWord2 + "\x00\x03"s),
      error("LineNumbersCountBothEnds", main("1\r\n2\n\r\n3 4\r\n"), ERR_SYNTAX, 4),
      error("LoneCrIsACharacter", main("1\r2\n"), ERR_SYNTAX, 1),
      error("LoneCrsEndNoLine", main("1\r2\r3\r4 5"), ERR_SYNTAX, 1),
      error("LoneCrAtEndOfFile", main("1\n2\r"), ERR_SYNTAX, 2),
      image("LoneCrInString", main("'a\rb'\n"), "a\rb\0"s),
      image("CrBeforeCrLfStays", main("'x\r'\r\n1\r\n"), "x\r"s + kWord1),
      image("EmptyFile", main(""), ""),
      image("OnlyLineEnds", main("\r\n\n\r\n"), ""),
  };
}

std::vector<ByteCase> nulAndCtrlZCases() {
  return {
      image("NulEndsTheData", main("1\n2\0 3 4\n5\n"s), kWord1 + kWord2),
      image("NulAtStartOfLine", main("1\n\0 1 2 3\n"s), kWord1),
      error("NulEndsAString", main("'ab\0cd'\n"s), ERR_BAD_SQUOTE, 1),
      image("NulEndsOnlyItsIncludedFile",
            withInclude("#include \"a.txt\"\n8\n", "7,\0 1 2 3\n"s), "\x00\x07\x00\x08"s),
      image("CtrlZEndsTheScript", main("1\n\x1A 2 3\n"), kWord1),
      image("CtrlZEndsAStatement", main("1, 2\x1A" "3 4"), kWord1 + kWord2),
      image("CtrlZEndsOnlyItsIncludedFile",
            withInclude("#include \"a.txt\"\n7\n", "5\n\x1A\n6 6\n"), kWord5 + "\x00\x07"s),
      image("CtrlZInString", main("'a\x1A" "b'\n"), "a\x1A" "b\0"s),
      image("CtrlZInLineComment", main("; \x1A\n1\n"), kWord1),
      image("CtrlZInBlockComment", main("/* \x1A */ 1\n"), kWord1),
      image("CtrlZEndsDefineBody", main("#define X 5\x1A\nX\n"), ""),
  };
}

std::vector<ByteCase> finalLineEndCases() {
  return {
      image("DataWithoutFinalLineEnd", main("1, 2"), kWord1 + kWord2),
      image("LineCommentWithoutFinalLineEnd", main("1, 2 ; c"), kWord1 + kWord2),
      error("BlockCommentOpenAtEndOfInput", main("1, 2 /* c"), ERR_BAD_COMMENT, 1),
      image("StringWithoutFinalLineEnd", main("'ab'"), "ab"),
      image("LabelWithoutFinalLineEnd", main("L\n@L"), kWord1),
      error("OffsetNeedsALineEnd", main("1\n#offset 4"), ERR_SYNTAX, 2),
      error("IncludeNeedsALineEnd", withInclude("1\n#include \"a.txt\"", "2\n"), ERR_SYNTAX, 2),
      error("EscapeAtEndOfInput", main("1\n'ab\\"), ERR_BAD_ESCAPE, 2),
      image("DefineBodyRunsToEndOfFile",
            withInclude("#include \"a.txt\"\nX\n", "#define X 5"), kWord5),
      // The tokens of the two files meet with no line end between them.
      error("IncludedFileJoinsNextLine", withInclude("#include \"a.txt\"\n2\n", "1"), ERR_SYNTAX,
            2),
      image("IncludedFileEndsAfterComma", withInclude("#include \"a.txt\"\n2\n", "1,"),
            kWord1 + kWord2),
      // A define used as the last name of a file without a final line end
      // keeps the character after it.
      image("SpliceKeepsLastCharacter", main("#define X 5\nparam(X)"), kWord5),
      image("SpliceBeforeFinalComma", main("#define X 5\nX,"), kWord5),
      image("SpliceAtEndOfInput", main("#define X 5\nX"), kWord5),
      // "#define" ends its file; the name comes from the including file and
      // is still read without expansion, so the second definition is refused.
      error("DefineNameAfterIncludedFileEnds",
            withInclude("#define X 1\n#include \"a.txt\"\nX 2\n", "#define"),
            ERR_DEFINE_EXISTS, 3),
  };
}

// A byte from 0x80 up, or below "0", right after the digits of a number
// ends it, however many digits come before; the statement then fails. Each
// number follows a word, where the line is read straight from its buffer.
std::vector<ByteCase> highByteCases() {
  return {
      error("HighByteAfterSevenDigits", main("1, 1234567\xBB, 2\n"), ERR_SYNTAX, 1),
      error("LeadByteAfterSevenDigits", main("1, 1234567\x82, 2\n"), ERR_SYNTAX, 1),
      error("DollarAfterSixDigits", main("1, 123456$, 2\n"), ERR_SYNTAX, 1),
      error("LeadByteAfterEightDigits", main("1, 12345678\x82, 2, 3, 4\n"), ERR_SYNTAX, 1),
      error("LeadByteAfterBits", main("1, 0b1010101\x81, 2\n"), ERR_SYNTAX, 1),
      error("DigitTwoAfterBits", main("1, 0b10101012, 3, 4\n"), ERR_SYNTAX, 1),
      error("HighByteAfterEightBits", main("1, 0b11111111\xB1, 2, 3, 4\n"), ERR_SYNTAX, 1),
  };
}

std::vector<ByteCase> longLineCases() {
  // "1," 511 times is 1022 characters: every one of them must arrive.
  std::string pairs = repeat("1,", 511);
  return {
      image("CommentLineOf1022WithLf", main(commentLine(1022) + "\n5\n"), kWord5),
      image("CommentLineOf1022WithCrLf", main(commentLine(1022) + "\r\n5\r\n"), kWord5),
      image("DataLineOf1022", main(pairs + "\n2\n"), words(511, 1) + kWord2),
      image("DataLineOf1022WithCrLf", main(pairs + "\r\n2\r\n"), words(511, 1) + kWord2),
      image("LastLineOf1023WithoutLineEnd", main("1\n" + pairs + "1"), words(513, 1)),
      error("LineOf1023WithLf", main("1\n" + commentLine(1023) + "\n2\n"), ERR_STRING_TOO_LONG,
            2),
      error("LineOf1023WithCrLf", main("1\r\n" + commentLine(1023) + "\r\n2\r\n"),
            ERR_STRING_TOO_LONG, 2),
      error("LastLineOf1024WithoutLineEnd", main("1\n" + pairs + "12"), ERR_STRING_TOO_LONG, 2),
      error("LongLineFarDown", main("1\n2\n3\n" + commentLine(1500) + "\n4\n"),
            ERR_STRING_TOO_LONG, 4),
      error("LongLineInsideBlockComment", main("/*\n" + std::string(1500, 'x') + "\n*/ 1\n"),
            ERR_STRING_TOO_LONG, 2),
      error("LongLineInIncludedFile",
            withInclude("1\n#include \"a.txt\"\n", "2\n3\n" + commentLine(1023) + "\n"),
            ERR_STRING_TOO_LONG, 3, "a.txt"),
      // A scan that runs into a cut line fails on that line, whatever it
      // would have made of the text that is left.
      error("CommentRunsIntoLongLineAndEnds", main("1\n/*\n" + std::string(1500, 'x')),
            ERR_STRING_TOO_LONG, 3),
      error("DefineBodyRunsIntoLongLine",
            main("#define X 1 \\\n" + std::string(1100, ' ') + "\n#\n"), ERR_STRING_TOO_LONG, 2),
      error("LongLineAfterDefineContinuation",
            main("#define X 1 \\\n;" + std::string(1100, 'x') + "\nX\n"),
            ERR_STRING_TOO_LONG, 2),
  };
}

void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

class ByteExactTest : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteExactTest, Converts) {
  const ByteCase& c = GetParam();
  if (c.code == 0) {
    expectImage(c.files, c.image);
  } else {
    expectError(c.files, c.code, c.line, c.file);
  }
}

std::string caseName(const testing::TestParamInfo<ByteCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(LineEnds, ByteExactTest, testing::ValuesIn(lineEndCases()), caseName);
INSTANTIATE_TEST_SUITE_P(NulAndCtrlZ, ByteExactTest, testing::ValuesIn(nulAndCtrlZCases()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(FinalLineEnd, ByteExactTest, testing::ValuesIn(finalLineEndCases()),
                         caseName);
INSTANTIATE_TEST_SUITE_P(LongLines, ByteExactTest, testing::ValuesIn(longLineCases()), caseName);
INSTANTIATE_TEST_SUITE_P(HighBytes, ByteExactTest, testing::ValuesIn(highByteCases()), caseName);

}  // namespace

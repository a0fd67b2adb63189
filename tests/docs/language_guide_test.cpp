// The language guide, docs/language.md, checked against the program, so
// that the two can't drift apart:
//   - every example compiles as the guide says: a fenced block "script"
//     (the main script; "script NAME" is a file beside it, "utf8" keeps the
//     text as UTF-8, "utf8-bom" adds a byte-order mark, "noeol" leaves the
//     last line without its end), up to a line "gives `BYTES` big-endian and
//     `BYTES` little-endian.", "gives `BYTES` in both byte orders.", "gives
//     no bytes." or "fails on line N[ of FILE]: `JAPANESE` (`ENGLISH`).";
//     a script that gives bytes warns of nothing, unless the line ends in
//     ", and warns on line N: `ENGLISH`." (its one warning); a folder in a
//     message is /home/me/;
//   - the list of characters whose second byte is 0x5C is the one code page
//     932 gives (WORDLOOM_UPDATE_GUIDE=1 writes it into the guide);
//   - the table of messages holds exactly the messages a conversion can
//     give, each Japanese text beside its English ones, and the list below
//     it every cause of a file that could not be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/create_failure_text.h"
#include "core/messages.h"
#include "diag/diagnose.h"
#include "diag/english_messages.h"
#include "diag/message_text.h"
#include "lexer/token_codes.h"
#include "platform/codepage.h"
#include "tests/support/conversion_harness.h"

namespace {

std::string readGuide() {
  std::ifstream in(WL_GUIDE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string utf8Of(const char* cp932Text) {
  std::string out;
  EXPECT_TRUE(cp932ToUtf8(cp932Text, out)) << cp932Text;
  return out;
}

// ---- examples ---------------------------------------------------------------

struct Block {
  std::string name = "main.txt";
  std::string bytes;
};

struct Example {
  int line = 0;  // of its expectation in the guide
  std::vector<Block> blocks;
  std::string expectation;
};

Block makeBlock(const std::string& info, const std::vector<std::string>& body) {
  Block block;
  bool utf8 = false;
  bool bom = false;
  bool noeol = false;
  std::istringstream words(info);
  std::string word;
  words >> word;  // "script"
  while (words >> word) {
    if (word == "utf8") {
      utf8 = true;
    } else if (word == "utf8-bom") {
      utf8 = bom = true;
    } else if (word == "noeol") {
      noeol = true;
    } else {
      block.name = word;
    }
  }
  std::string text;
  for (size_t i = 0; i < body.size(); ++i) {
    text += body[i];
    if (i + 1 < body.size() || !noeol) text += "\n";
  }
  block.bytes = (bom ? "\xEF\xBB\xBF" : "") + (utf8 ? text : cp932(text));
  return block;
}

std::vector<Example> examplesOf(const std::vector<std::string>& lines) {
  std::vector<Example> examples;
  Example pending;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("```script", 0) == 0) {
      std::vector<std::string> body;
      while (++i < lines.size() && lines[i] != "```") body.push_back(lines[i]);
      pending.blocks.push_back(makeBlock(line.substr(3), body));
    } else if (!pending.blocks.empty() &&
               (line.rfind("gives ", 0) == 0 || line.rfind("fails ", 0) == 0)) {
      pending.line = static_cast<int>(i + 1);
      pending.expectation = line;
      examples.push_back(pending);
      pending = Example();
    }
  }
  EXPECT_TRUE(pending.blocks.empty()) << "a script block without an expectation at the end";
  return examples;
}

std::string spacedHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A message as the guide shows it: in English, with a path in the scratch
// folder of the conversion (which a message names as the system does, in
// quotes) as one in /home/me/.
std::string guideMessage(const Diagnostic& diagnostic, const std::string& folder) {
  std::string text = utf8Of(messageText(diagnostic, Language::English).summary.c_str());
  std::string shown = utf8Of(systemSpelling(folder).c_str());
  for (size_t at; (at = text.find(shown)) != std::string::npos;) {
    text.replace(at, shown.size(), "/home/me/");
    for (size_t i = at; i < text.size() && text[i] != '\''; ++i) {
      if (text[i] == '\\') text[i] = '/';
    }
  }
  return text;
}

std::string errorMessage(const ConversionRecord& run, const std::string& folder) {
  Diagnostic error;
  error.error = run.errorCode;
  error.cause = run.errorCause;
  error.found = run.errorFound;
  if (!run.errorMainFolder.empty()) error.values.push_back(run.errorMainFolder + run.errorIncludeFile);
  for (const std::string& searched : run.errorSearchedFolders) {
    error.values.push_back(searched + run.errorIncludeFile);
  }
  return guideMessage(error, folder);
}

std::string warningMessage(const WarningRecord& record, const std::string& folder) {
  CompileWarning warning;
  warning.code = record.code;
  warning.cause = record.cause;
  warning.line = record.line;
  warning.column = record.column;
  warning.lineText = record.lineText.c_str();
  warning.lineLength = static_cast<int32_t>(record.lineText.size());
  warning.includeName = record.includeName.c_str();
  warning.readPath = record.readPath.c_str();
  warning.shadowedPath = record.shadowedPath.c_str();
  warning.mainFolder = record.mainFolder.c_str();
  warning.droppedBytes = record.droppedBytes;
  warning.joinedLine = record.joinedLine;
  return guideMessage(diagnoseWarning(warning), folder);
}

// The image the example gives, and its warnings as the guide words them.
struct Given {
  ConversionRecord run;
  std::vector<std::pair<int32_t, std::string>> warnings;
  std::string error;  // the error's English message
};

Given convertExample(const Example& example, int32_t type) {
  ScratchFolder dir;
  std::vector<ScriptFile> files;
  for (const Block& block : example.blocks) files.push_back({block.name, block.bytes});
  ConversionSetup setup;
  setup.type = type;
  Given given{convertFiles(dir, files, setup), {}, ""};
  for (const WarningRecord& warning : given.run.warnings) {
    given.warnings.emplace_back(warning.line, warningMessage(warning, dir.path()));
  }
  if (given.run.compileError) given.error = errorMessage(given.run, dir.path());
  return given;
}

void checkExample(const Example& example) {
  static const std::regex twoOrders("gives `([0-9a-f ]+)` big-endian and `([0-9a-f ]+)` little-endian\\.");
  static const std::regex bothOrders("gives `([0-9a-f ]+)` in both byte orders\\.");
  static const std::regex failure("fails on line ([0-9]+)(?: of (\\S+))?: `([^`]+)` \\(`([^`]+)`\\)\\.");
  static const std::regex warned("(.*), and warns on line ([0-9]+): `(.+)`\\.");
  std::smatch m;
  std::string expectation = example.expectation;
  std::vector<std::pair<int32_t, std::string>> warnings;
  if (std::regex_match(example.expectation, m, warned)) {
    expectation = std::string(m[1]) + ".";
    warnings.emplace_back(std::stoi(m[2]), m[3]);
  }
  if (expectation == "gives no bytes.") {
    for (int32_t type : {0, 1}) {
      Given given = convertExample(example, type);
      ASSERT_EQ(given.run.result, 1) << given.run.lastMessage();
      EXPECT_EQ(given.run.output, std::string());
      EXPECT_EQ(given.warnings, warnings);
    }
  } else if (std::regex_match(expectation, m, twoOrders) ||
             std::regex_match(expectation, m, bothOrders)) {
    std::string big = m[1];
    std::string little = m.size() > 2 && m[2].matched ? std::string(m[2]) : big;
    for (int32_t type : {0, 1}) {
      Given given = convertExample(example, type);
      ASSERT_EQ(given.run.result, 1) << utf8Of(given.run.lastMessage().c_str());
      ASSERT_TRUE(given.run.output.has_value());
      EXPECT_EQ(spacedHex(*given.run.output), type == 0 ? big : little) << "byte order " << type;
      EXPECT_EQ(given.warnings, warnings);
    }
  } else if (std::regex_match(expectation, m, failure)) {
    Given given = convertExample(example, 0);
    const ConversionRecord& run = given.run;
    ASSERT_TRUE(run.compileError) << "it compiled";
    EXPECT_EQ(run.errorLine, std::stoi(m[1]));
    std::string file = m[2].matched ? std::string(m[2]) : "main.txt";
    EXPECT_EQ(run.errorFile.substr(run.errorFile.rfind('/') + 1), file);
    EXPECT_EQ(utf8Of(messageOf(run.errorCode)), std::string(m[3]));
    EXPECT_EQ(given.error, std::string(m[4]));
  } else {
    ADD_FAILURE() << "an expectation the test does not know";
  }
}

TEST(LanguageGuide, EveryExampleGivesWhatTheGuideSays) {
  std::vector<Example> examples = examplesOf(linesOf(readGuide()));
  ASSERT_FALSE(examples.empty()) << "no examples found in " << WL_GUIDE;
  for (const Example& example : examples) {
    SCOPED_TRACE("docs/language.md:" + std::to_string(example.line) + ": " + example.expectation);
    checkExample(example);
  }
}

// ---- the characters whose second byte is 0x5C -------------------------------

const char kListStart[] = "<!-- 0x5C list: written by the tests, do not edit -->\n";
const char kListEnd[] = "<!-- end of the 0x5C list -->\n";

// What stands between the markers, from code page 932 itself: eight
// characters to a line, and the user-defined ones (the private use area)
// as a range.
std::string backslashByteList() {
  std::vector<std::string> entries;
  std::string firstUserDefined, lastUserDefined;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
    const char bytes[] = {static_cast<char>(lead), '\\', '\0'};
    std::string character;
    if (!cp932ToUtf8(bytes, character)) continue;
    char code[5];
    std::snprintf(code, sizeof code, "%02X5C", lead);
    // U+E000 to U+F8FF are E0 80 80 to EF A3 BF in UTF-8.
    bool userDefined = character.size() == 3 && character >= "\xEE\x80\x80" && character <= "\xEF\xA3\xBF";
    if (userDefined) {
      if (firstUserDefined.empty()) firstUserDefined = code;
      lastUserDefined = code;
    } else {
      entries.push_back(std::string(code) + " " + character);
    }
  }
  std::string list = "```text\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    list += entries[i];
    list += (i + 1) % 8 == 0 || i + 1 == entries.size() ? "\n" : "  ";
  }
  list += "```\n";
  if (!firstUserDefined.empty()) {
    list += "and the user-defined characters " + firstUserDefined + " to " + lastUserDefined + ".\n";
  }
  return list;
}

TEST(LanguageGuide, TheListOfSecondBytes0x5CIsCodePage932s) {
  std::string guide = readGuide();
  size_t start = guide.find(kListStart);
  size_t end = guide.find(kListEnd);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  start += sizeof kListStart - 1;
  std::string expected = backslashByteList();
  EXPECT_NE(expected.find("955C \xE8\xA1\xA8"), std::string::npos);  // 表
  if (std::getenv("WORDLOOM_UPDATE_GUIDE") != nullptr) {
    guide.replace(start, end - start, expected);
    std::ofstream(WL_GUIDE, std::ios::binary) << guide;
    return;
  }
  EXPECT_EQ(guide.substr(start, end - start), expected)
      << "run the test with WORDLOOM_UPDATE_GUIDE=1 to write the list into the guide";
}

// ---- the table of messages --------------------------------------------------

using MessagePair = std::pair<std::string, std::string>;  // Japanese, English (UTF-8)

// Every message a conversion can give, as the pair the table must show.
std::set<MessagePair> messagesOfConversions() {
  const ErrorCode returned[] = {
      ERR_SYNTAX, ERR_STRING_TOO_LONG, ERR_BAD_ESCAPE, ERR_BAD_DQUOTE, ERR_BAD_COMMENT,
      ERR_UNKNOWN, ERR_TOO_MANY_DEFINES, ERR_TOO_MANY_LABELS, ERR_DEFINE_TOO_LONG,
      ERR_INCLUDE_RECURSIVE, ERR_BAD_INCLUDE, ERR_INCLUDE_TOO_DEEP, ERR_FILE_NOT_FOUND,
      ERR_BAD_ARGUMENT, ERR_BAD_EXPRESSION, ERR_BAD_NUMBER, ERR_REPLACE_RECURSIVE,
      ERR_CONSTANT_CONTINUES, ERR_HASH_IN_DEFINE, ERR_DEFINE_EXISTS, ERR_BAD_LABEL,
      ERR_OFFSET_TOO_HIGH, ERR_OFFSET_BEFORE_DATA, ERR_UNDEFINED_LABEL, ERR_TOO_MANY_PATCHES,
      ERR_BAD_SQUOTE, ERR_LABEL_EXISTS, ERR_CODE_OVERFLOW, ERR_ARGUMENT_COUNT, ERR_READ_FAILED};
  // Every place that returns these names a finer cause, so their own text
  // is never shown.
  const std::set<ErrorCode> alwaysCaused = {ERR_SYNTAX, ERR_DEFINE_TOO_LONG, ERR_BAD_EXPRESSION,
                                            ERR_READ_FAILED};
  const int32_t tokens[] = {TOK_NAME, TOK_LABEL, TOK_SSTRING, TOK_DSTRING, TOK_EOL,
                            TOK_EOF,  CLS_OTHER, TOK_COMMA,   TOK_NUMBER,  TOK_RPAREN};
  std::set<MessagePair> pairs;
  for (ErrorCode code : returned) {
    // A file that could not be read is named in the read message.
    std::string japanese = utf8Of(code == ERR_READ_FAILED ? kTextCannotRead : messageOf(code));
    if (alwaysCaused.count(code) == 0) pairs.insert({japanese, englishMessageOf(code)});
    for (int32_t cause = CAUSE_NONE; cause <= CAUSE_DATA_STREAM; ++cause) {
      for (int32_t found : tokens) {
        const char* english = englishCauseOf(code, static_cast<ErrorCause>(cause), found);
        if (english != nullptr) pairs.insert({japanese, english});
      }
    }
  }
  for (ErrorCause cause : {CAUSE_NONE, CAUSE_PATH_TOO_LONG, CAUSE_FILE_TOO_LARGE, CAUSE_UNREADABLE}) {
    pairs.insert({utf8Of(kTextCannotRead), englishCannotRead(cause)});
  }
  pairs.insert({utf8Of(kTextCannotCreate), kEnglishCannotCreate});
  pairs.insert({utf8Of(kTextCannotCreate), kEnglishCannotWriteStandardOutput});
  pairs.insert({utf8Of(kTextReplacedBefore), kEnglishReplacedBefore});
  return pairs;
}

TEST(LanguageGuide, TheTableHoldsEveryMessageInBothLanguages) {
  std::vector<std::string> lines = linesOf(readGuide());
  static const std::regex row("\\| `([^`]+)` \\| `([^`]+)` \\| .+ \\| .+ \\|");
  std::set<MessagePair> table;
  bool inMessages = false;
  for (const std::string& line : lines) {
    if (line.rfind("## ", 0) == 0) inMessages = line == "## Messages";
    std::smatch m;
    if (inMessages && std::regex_match(line, m, row)) {
      EXPECT_TRUE(table.insert({m[1], m[2]}).second) << "twice: " << line;
    }
  }
  std::set<MessagePair> given = messagesOfConversions();
  for (const MessagePair& pair : given) {
    EXPECT_EQ(table.count(pair), 1u) << "not in the table: " << pair.first << " / " << pair.second;
  }
  for (const MessagePair& pair : table) {
    EXPECT_EQ(given.count(pair), 1u) << "no conversion gives: " << pair.first << " / " << pair.second;
  }
}

TEST(LanguageGuide, ListsEveryCauseOfAFileNotWritten) {
  std::string guide = readGuide();
  for (int fault = static_cast<int>(WriteFault::kReadByConversion);
       fault <= static_cast<int>(WriteFault::kOther); ++fault) {
    std::string cause = englishWriteFault(static_cast<WriteFault>(fault));
    EXPECT_NE(guide.find("\n- `" + cause + "`"), std::string::npos) << cause;
  }
}

}  // namespace

// wordloomc's listing (--listing) and symbol map (--map, --map-format=c):
// a script with includes, defines and forward labels against expected
// files, the listing read back against the image in both byte orders, and
// the rules every extra output keeps: written only with the image, never
// over the script, all or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/cli/output_test_support.h"
#include "tests/support/conversion_harness.h"

namespace {

using namespace std::string_literals;

// WL_GOLDEN_DIR has to be a string literal, since it is joined to the next one by the compiler.
// The scripts lie directly in this folder, the results under expected/.
const std::string kFixture = WL_GOLDEN_DIR "/listing/";

// Read in binary so that line ends reach the comparison unchanged. A file that can't be opened
// gives an empty string, which shows up as a mismatch in the caller.
std::string fixtureFile(const std::string& name) {
  std::ifstream in(kFixture + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// With crLf, every line feed of the scripts as CR LF.
void copyFixture(const ScratchFolder& dir, bool crLf = false) {
  for (const char* name : {"main.txt", "parts/table.txt", "parts/leaf.txt"}) {
    std::string bytes = fixtureFile(name);
    dir.write(name, crLf ? withCrLf(bytes) : bytes);
  }
}

TEST(ListingAndMap, OfAScriptWithIncludesDefinesAndForwardLabels) {
  ScratchFolder dir;
  copyFixture(dir);
  ASSERT_EQ(runWordloomc({"--listing", "main.lst", "--map", "main.map", "main.txt"}, dir.path())
                .exitCode, 0);
  ASSERT_EQ(runWordloomc({"--map=main-map.h", "--map-format=c", "--map-prefix=ROM_", "main.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.lst"), asWritten(fixtureFile("expected/main.lst")));
  EXPECT_EQ(dir.read("main.map"), asWritten(fixtureFile("expected/main.map")));
  EXPECT_EQ(dir.read("main-map.h"), asWritten(fixtureFile("expected/main-map.h")));

  dir.write("use.c", "#include \"main-map.h\"\n"
                     "int main(void) { return ROM_stop == 0x20 && ROM_table_end == 0x13 ? 0 : 1; }\n");
  SKIP_WITHOUT_LINUX_TOOLS("cc");
  runTool("cc", {"-std=c99", "-Wall", "-Werror", "-o", "use", "use.c"}, dir.path());
  EXPECT_EQ(runProgram(dir.pathOf("use"), {}, dir.path()).exitCode, 0);
}

TEST(ListingAndMap, CrLfLineEndsListTheSame) {
  ScratchFolder dir;
  copyFixture(dir, true);
  ASSERT_EQ(runWordloomc({"--listing", "main.lst", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.lst"), asWritten(fixtureFile("expected/main.lst")));
}

// Words on consecutive lines, read without a token for each where no
// listing is asked for, are still listed on their own lines.
TEST(ListingAndMap, WordsOfEachLineListedOnIt) {
  ScratchFolder dir;
  dir.write("main.txt", "1, 2\n3\n-4, (5)\n");
  ASSERT_EQ(runWordloomc({"--listing", "main.lst", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.lst"),
            asWritten("Listing of main.txt, big-endian, 5 words\n"
            "WORD  BYTE   WORDS (' filled in once its label was known)\n"
            "\n"
            "0000  00000  0001  0002                                      main.txt:1  1, 2\n"
            "0002  00004  0003                                            main.txt:2  3\n"
            "0003  00006  FFFC  0005                                      main.txt:3  -4, (5)\n"));
}

// A label has a row of its own at its address, before the words of its
// line; a name longer than the words' column still leaves a gap.
TEST(ListingAndMap, EachLabelHasARowAtItsAddress) {
  ScratchFolder dir;
  std::string longName(48, 'n');
  dir.write("main.txt", "1\n@a @b 2\n@" + longName + "\n");
  ASSERT_EQ(runWordloomc({"--listing", "main.lst", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.lst"),
            asWritten("Listing of main.txt, big-endian, 2 words\n"
            "WORD  BYTE   WORDS (' filled in once its label was known)\n"
            "\n"
            "0000  00000  0001                                            main.txt:1  1\n"
            "0001  00002  @a                                              main.txt:2  @a @b 2\n"
            "0001  00002  @b                                              main.txt:2  @a @b 2\n"
            "0001  00002  0002                                            main.txt:2  @a @b 2\n"
            "0002  00004  @" + longName + "  main.txt:3  @" + longName + "\n"));
}

// Reads every row of words back: the word and byte addresses and its
// words, or the addresses and a count of zero words, against the image's
// words in its byte order; together the rows cover every word once, in
// order. A label's row stands at the word that follows it.
void expectListingMatchesImage(const std::string& listing, const std::string& image,
                               bool bigEndian) {
  std::istringstream rows(listing);
  std::string row;
  size_t next = 0;  // the word the next row must begin at
  const size_t words = 13;  // where the words begin
  while (std::getline(rows, row)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();  // CR LF, as on Windows
    auto hexAt = [&row](size_t at) {
      return at < row.size() && std::isxdigit(static_cast<unsigned char>(row[at]));
    };
    if (!(hexAt(0) && hexAt(1) && hexAt(2) && hexAt(3)) || row.compare(4, 2, "  ") != 0) continue;
    size_t address = std::stoul(row.substr(0, 4), nullptr, 16);
    ASSERT_EQ(address, next) << row;
    ASSERT_EQ(std::stoul(row.substr(6, 5), nullptr, 16), 2 * address) << row;
    if (row.compare(words, 1, "@") == 0) continue;
    if (row.compare(words, 1, "(") == 0) {
      size_t n = std::stoul(row.substr(words + 1));
      for (size_t i = 0; i < n; ++i, ++next) {
        ASSERT_EQ(image.substr(2 * next, 2), "\0\0"s) << row;
      }
      continue;
    }
    for (size_t at = words; at + 4 <= row.size() && hexAt(at); at += 6, ++next) {
      if (at + 4 < row.size() && row[at + 4] != ' ' && row[at + 4] != '\'') break;  // the location
      uint16_t shown = static_cast<uint16_t>(std::stoul(row.substr(at, 4), nullptr, 16));
      ASSERT_LT(2 * next + 1, image.size()) << row;
      uint8_t first = static_cast<uint8_t>(image[2 * next]);
      uint8_t second = static_cast<uint8_t>(image[2 * next + 1]);
      uint16_t stored = bigEndian ? static_cast<uint16_t>(first << 8 | second)
                                  : static_cast<uint16_t>(second << 8 | first);
      ASSERT_EQ(shown, stored) << row;
    }
  }
  EXPECT_EQ(2 * next, image.size());
}

TEST(ListingAndMap, TheListingAgreesWithTheImageInBothByteOrders) {
  for (const char* order : {"-b", "-l"}) {
    SCOPED_TRACE(order);
    ScratchFolder dir;
    copyFixture(dir);
    ASSERT_EQ(runWordloomc({order, "--listing", "main.lst", "main.txt"}, dir.path()).exitCode, 0);
    // A failed ASSERT inside the helper leaves only the helper, so the other byte order is still
    // tried. The flag must follow the option, or each word would be compared with its bytes
    // swapped.
    expectListingMatchesImage(dir.read("main.lst").value_or(""), dir.read("main.bin").value_or(""),
                              order == std::string("-b"));
  }
}

TEST(ListingAndMap, LabelsThatBecomeOneCNameAreRefused) {
  ScratchFolder dir;
  dir.write("s.txt", "@a#b\n@a_b\n1\n");
  ProgramResult r = runWordloomc({"--map", "s.h", "--map-format=c", "s.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "wordloomc: ﾗﾍﾞﾙ a#b と a_b がどちらも C の名前 a_b になります\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  EXPECT_EQ(runWordloomc({"--map", "s.map", "s.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("s.map"), asWritten("0000  a#b  s.txt:1\n0000  a_b  s.txt:2\n"));
}

// ---- what every extra output keeps -------------------------------------------

const std::vector<std::string> kAllExtras = {"-MD", "--listing", "s.lst", "--map", "s.map"};

// The options go in front, so the script stays last. The list is taken by value, and the caller's
// own is left alone.
std::vector<std::string> withExtras(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kAllExtras.begin(), kAllExtras.end());
  return arguments;
}

TEST(ExtraOutputs, WrittenOnlyWhenTheConversionSucceeded) {
  ScratchFolder dir;
  dir.write("s.txt", "@a\n1, a\n");
  ASSERT_EQ(runWordloomc(withExtras({"s.txt"}), dir.path()).exitCode, 0);
  std::vector<std::string> all = {"s.bin", "s.bin.d", "s.lst", "s.map", "s.txt"};
  EXPECT_EQ(dir.list(), all);
  std::string listing = dir.read("s.lst").value_or("");

  dir.write("s.txt", "@a\n1, b\n");  // b is never defined
  ProgramResult r = runWordloomc(withExtras({"s.txt"}), dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, absoluteSpelling(dir.path()) +
                       "s.txt (2):未定義のﾗﾍﾞﾙです\nこの名前を定義する @ がありません\n");
  EXPECT_EQ(dir.list(), all);
  EXPECT_EQ(dir.read("s.lst"), listing);
}

TEST(ExtraOutputs, NeverOverTheScriptAndThenNothingIsWritten) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  // Each output option in turn is pointed at the script itself. This ends with exit code 1, unlike
  // two outputs of one name, which are a usage error with 2.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--listing", "s.txt", "s.txt"}, {"--map", "s.txt", "s.txt"},
        {"-MD", "-MF", "s.txt", "s.txt"}}) {
    SCOPED_TRACE(arguments[1]);
    ProgramResult r = runWordloomc(arguments, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "書き込みﾌｧｲﾙ[s.txt]が作成できませんでした。\n");
    EXPECT_EQ(dir.read("s.txt"), "1\n");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  }
}

// One file that can't be written keeps every other one from being written:
// an earlier image stays, and no temporary is left behind.
TEST(ExtraOutputs, AllOrNone) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  ASSERT_EQ(runWordloomc({"s.txt"}, dir.path()).exitCode, 0);
  // The changed script makes a rewritten image visible: it would hold 00 02, while the first run's
  // holds 00 01.
  dir.write("s.txt", "2\n");
  // The listing can't be created because its folder doesn't exist. The map could be, and must
  // still be missing afterwards.
  ProgramResult r = runWordloomc({"--listing", "no/such/folder.lst", "--map", "s.map", "s.txt"},
                                 dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "書き込みﾌｧｲﾙ[no/such/folder.lst]が作成できませんでした。\n");
  EXPECT_EQ(dir.read("s.bin"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.bin", "s.txt"}));
}

// Two outputs that are one file, however they are spelt, are a usage
// error, and nothing is written: the same name, one name through a folder
// or a symbolic link, and on Windows another case, "/" for "\\", "\\?\"
// and trailing dots and blanks. Each case runs once with its files not
// there yet and once with them there from an earlier run.
TEST(ExtraOutputs, TwoOutputsThatAreOneFileAreAUsageError) {
  struct Case {
    std::vector<std::string> arguments;  // before the script, s.txt
    std::vector<std::string> earlier;    // the files there for the second run
  };
  ScratchFolder dir;
  std::string absolute = absoluteSpelling(dir.path());
  std::vector<Case> cases = {
      {{"--listing", "s.bin"}, {"s.bin"}},
      {{"--listing", "x", "--map", "x"}, {"x"}},
      {{"-MD", "-MF", "x.hex", "-f", "ihex", "-o", "x.hex"}, {"x.hex"}},
      {{"--listing", "./x", "--map", "sub/../x"}, {"x"}},
      {{"--map", absolute + "x", "--listing", "x"}, {"x"}},
#ifdef _WIN32
      {{"-o", "x.bin", "-MD", "-MF", "X.BIN"}, {"x.bin"}},
      {{"--listing", "L.lst", "--map", "l.LST"}, {"L.lst"}},
      {{"-o", "y.bin", "--map", "\\\\?\\" + absolute + "Y.BIN"}, {"y.bin"}},
      {{"--listing", "sub\\a.lst", "--map", "sub/A.lst"}, {"sub/a.lst"}},
      {{"--listing", "a.lst", "--map", "a.lst."}, {"a.lst"}},
      {{"--listing", "a.lst", "--map", "a.lst . "}, {"a.lst"}},
#else
      {{"--map", "M"}, {"s.bin"}},                      // M -> s.bin
      {{"--listing", "L", "--map", "M2"}, {"L"}},       // M2 -> L
      {{"--listing", "x", "--map", "here/x"}, {"x"}},   // here -> .
      {{"--listing", "x", "--map", "far"}, {"x"}},      // far -> ../FOLDER/x
#endif
  };
  dir.makeFolder("sub");
#ifndef _WIN32
  std::filesystem::create_symlink("s.bin", dir.pathOf("M"));
  std::filesystem::create_symlink("L", dir.pathOf("M2"));
  std::filesystem::create_directory_symlink(".", dir.pathOf("here"));
  std::string folder = dir.path().substr(0, dir.path().size() - 1);
  std::filesystem::create_symlink("../" + folder.substr(folder.rfind('/') + 1) + "/x",
                                  dir.pathOf("far"));
#endif
  dir.write("s.txt", "1\n");
  const std::vector<std::string> before = dir.list();
  for (const Case& c : cases) {
    for (bool there : {false, true}) {
      std::string trace;
      for (const std::string& word : c.arguments) trace += word + " ";
      SCOPED_TRACE(trace + (there ? "(there)" : "(not there)"));
      for (const std::string& name : c.earlier) {
        if (there) dir.write(name, "earlier");
      }
      std::vector<std::string> arguments = c.arguments;
      arguments.push_back("s.txt");
      ProgramResult r = runWordloomc(arguments, dir.path());
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_NE(r.err.find("が同じﾌｧｲﾙになります"), std::string::npos) << r.err;
      for (const std::string& name : c.earlier) {
        EXPECT_EQ(dir.read(name), there ? std::optional<std::string>("earlier") : std::nullopt);
        std::filesystem::remove(std::filesystem::u8path(dir.pathOf(name)));
      }
      EXPECT_EQ(dir.list(), before);
    }
  }
}

// Names that look alike but are two files are not refused.
TEST(ExtraOutputs, TwoFilesOfLikeNamesAreBothWritten) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  dir.makeFolder("sub");
  ProgramResult r = runWordloomc({"--listing", "sub/s.lst", "--map", "s.lst", "s.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.bin", "s.lst", "s.txt", "sub"}));
  EXPECT_EQ(dir.list("sub"), std::vector<std::string>{"s.lst"});
}

// ---- options ------------------------------------------------------------------

TEST(OutputOptions, UsageErrors) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-f", "elf"}, {"--format=IHEX"}, {"--depth", "0"}, {"--depth", "0x1000001"},
           {"--depth", "12x"}, {"--depth", "-1"}, {"--fill", "1"}, {"--depth", "4", "--fill",
           "0x10000"}, {"--depth", "4", "--fill", "-32769"}, {"--depth", "4", "--fill", "-"},
           {"--depth", "4", "--fill", "--1"}, {"--base", "0"}, {"-f", "vmem", "--base", "0"},
           {"-f", "ihex", "--base", "0x100000000"}, {"-f", "srec", "--base", "-1"},
           {"--symbol", "x"}, {"-f", "c", "--symbol", "2x"}, {"-MF", "x.d"},
           {"-MT", "t"}, {"-MP"}, {"-MD", "-MF"}, {"--listing", ""}, {"--map-format=c"},
           {"--map", "m", "--map-format=xml"}, {"--map", "m", "--map-prefix", "P_"},
           {"--map", "m", "--map-format=c", "--map-prefix", "9"},
           {"--map", "m", "--map-format=c", "--map-prefix", "__"},
           {"--map", "m", "--map-format=c", "--map-prefix", "_B"}, {"-f", "c", "--symbol", "int"},
           {"-f", "c", "--symbol", "uint16_t"}, {"-f", "c", "--symbol", "INT8_MAX"},
           {"-f", "c", "--symbol", "main"}, {"-f", "c", "--symbol", "_Bool"},
           {"-f", "c", "--symbol", "__x"}, {"-f", "c", "--symbol", "true"},
           {"-f", "c", "--symbol", "class"}, {"-f", "c", "--symbol", "linux"}}) {
    std::string trace;
    for (const std::string& argument : arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    std::vector<std::string> withScript = arguments;
    withScript.push_back("s.txt");
    ProgramResult r = runWordloomc(withScript, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("wordloomc: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(OutputOptions, HelpDescribesEveryOption) {
  ProgramResult help = runWordloomc({"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* text : {"--format", "bin", "ihex", "ihex-word", "srec", "vmem", "mif", "coe",
                           "--symbol", "--base", "--depth", "--fill", "-MD", "-MF", "-MT", "-MP",
                           "--listing", "--map", "--map-format=c", "--map-prefix"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
}

}  // namespace

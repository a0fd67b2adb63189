// wordloomc's image formats: golden files of one small script in every
// format and both byte orders, and images read back by Debian's own tools
// (srec_cat for Intel HEX, S-records, MIF and $readmemh data, objcopy's
// Verilog output, a C compiler for the header). No Debian tool reads the
// word-addressed Intel HEX of FPGA tools (srecord's INHX16 counts words in
// the length field and stores words low byte first); srec_cat checks its
// records' syntax and checksums, and the test reads its words itself. Nor
// does one read Vivado's COE: its golden files are its test.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/cli/output_test_support.h"
#include "tests/support/conversion_harness.h"

namespace {

using namespace std::string_literals;

const std::string kGolden = WL_GOLDEN_DIR "/formats/";

// Binary, since the bin goldens hold raw bytes and the text ones must match to the line end. A
// missing golden reads as empty.
std::string goldenFile(const std::string& name) {
  std::ifstream in(kGolden + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// name is what -f takes. golden is not always the default extension: ihex-word has word.hex, so
// that its file doesn't collide with ihex's.
struct Format {
  const char* name;
  const char* golden;  // the golden file's extension
};

// A format added here needs two golden files, one for each byte order.
const Format kFormats[] = {{"bin", "bin"},   {"ihex", "hex"}, {"ihex-word", "word.hex"},
                           {"srec", "srec"}, {"vmem", "vmem"}, {"mif", "mif"},
                           {"coe", "coe"},   {"c", "h"}};

// Past 64 KiB in bytes and past 64 K words: Intel HEX needs its type 04
// records and S-records their 24-bit addresses.
const char kWideScript[] =
    "1, 2, 0xABCD\n"
    "#offset 0x7FF8\n"
    "\"past 64 KiB\"\n"
    "#offset 0xFFFE\n"
    "0x1234\n"
    "\"0123456789abcdefghijklmnopqrstuvwxyz0123456789\"\n";

// Both fields say the same thing, once for the command line and once for highByteFirst, so they
// have to agree.
struct Order {
  const char* option;
  bool bigEndian;
};
const Order kOrders[] = {{"-b", true}, {"-l", false}};

// Converts script in dir to out in format, and returns out's bytes.
std::string convertTo(const ScratchFolder& dir, const std::string& format, const Order& order,
                      const std::string& out, const std::string& script = "s.txt") {
  ProgramResult r = runWordloomc({order.option, "-f", format, "-o", out, script}, dir.path());
  // An EXPECT because ASSERT can't be used in a function that returns a value. After a failure the
  // caller goes on with whatever out holds, or with an empty string if it doesn't exist.
  EXPECT_EQ(r.exitCode, 0) << format << ": " << r.err;
  return dir.read(out).value_or("");
}

TEST(ImageFormats, GoldenFilesInBothByteOrders) {
  ScratchFolder dir;
  dir.write("small.txt", goldenFile("small.txt"));
  for (const Order& order : kOrders) {
    for (const Format& format : kFormats) {
      std::string golden = std::string("small-") + (order.bigEndian ? "be." : "le.") + format.golden;
      SCOPED_TRACE(golden);
      std::string expected = goldenFile(golden);
      if (format.name != std::string("bin")) expected = asWritten(expected);
      EXPECT_EQ(convertTo(dir, format.name, order, "out", "small.txt"), expected);
    }
  }
}

TEST(ImageFormats, TheDefaultNameTakesTheFormatsExtension) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  for (const char* format : {"ihex", "srec", "vmem", "mif", "coe", "c"}) {
    EXPECT_EQ(runWordloomc({"-f", format, "s.txt"}, dir.path()).exitCode, 0) << format;
  }
  // The two Intel HEX forms don't take each other's name.
  EXPECT_EQ(runWordloomc({"--format=ihex-word", "s.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"--format=ihex-word", "-e", "whex", "s.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"-f", "bin", "-e", "rom", "s.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.list(),
            (std::vector<std::string>{"s.coe", "s.h", "s.hex", "s.mif", "s.rom", "s.srec", "s.txt",
                                      "s.vmem", "s.whex", "s.word.hex"}));
}

// Each sample of --help is what the format writes for the words 0001 0010
// at word 8, and names the format's own extension.
TEST(ImageFormats, TheHelpsSamplesAreWhatEachFormatWrites) {
  ScratchFolder dir;
  dir.write("boot.txt", "#offset 8\n1, 0x10\n");
  std::string help = runWordloomcInEnglish({"--help"}, dir.path()).out;
  std::string japanese = runWordloomc({"--help"}, dir.path()).out;
  const size_t kSampleColumn = 52;
  auto lineOf = [](const std::string& text, const char* name) {
    size_t at = text.find("\n  " + std::string(name) + " ");
    if (at == std::string::npos) return std::string();
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  };
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    std::string line = lineOf(help, format.name);
    ASSERT_GT(line.size(), kSampleColumn) << line;
    std::string sample = line.substr(kSampleColumn);
    // The Japanese help shows the same sample at the end of its line.
    std::string japaneseLine = lineOf(japanese, format.name);
    EXPECT_EQ(japaneseLine.substr(japaneseLine.size() - std::min(sample.size(), japaneseLine.size())),
              sample);
    std::string written = convertTo(dir, format.name, kOrders[0], "out", "boot.txt");
    if (format.name == std::string("bin")) {
      EXPECT_EQ(hexBytes(written.substr(16)), "00 01 00 10");
      EXPECT_EQ(sample, "00 01 00 10");
      continue;
    }
    EXPECT_NE(line.find("(." + std::string(format.golden) + ")"), std::string::npos) << line;
    EXPECT_NE(written.find(sample), std::string::npos) << sample << " is not in\n" << written;
  }
}

// Each check runs on the small script and on the wide one, in both orders.
class ReadBack : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so the checks needn't look for the tools
  // themselves.
  void SetUp() override { SKIP_WITHOUT_LINUX_TOOLS("srec_cat, objcopy, cc"); }

  // Calls check four times, with the folder, the byte order and the plain binary image that the
  // other formats are measured against.
  template <typename Check>
  void forEachImage(Check check) {
    for (const char* script : {"small", "wide"}) {
      for (const Order& order : kOrders) {
        SCOPED_TRACE(std::string(script) + " " + order.option);
        // A new folder for each image, so that a tool which wrote nothing can't be covered by an
        // earlier back.bin.
        ScratchFolder dir;
        dir.write("s.txt", script == std::string("small") ? goldenFile("small.txt") : kWideScript);
        std::string image = convertTo(dir, "bin", order, "s.bin");
        // The same words with the high byte first in either order, as input for tools that are to
        // make their own version of the image.
        dir.write("words.bin", highByteFirst(image, order.bigEndian));
        check(dir, order, image);
      }
    }
  }
};

TEST_F(ReadBack, IntelHexBySrecCat) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    std::string hex = convertTo(dir, "ihex", order, "s.hex");
    // A type 04 record supplies the upper half of an address. It must be there if the image passes
    // 0x10000 bytes, where the 16-bit address of a data record runs out, and be absent otherwise.
    EXPECT_EQ(hex.find(":02000004") != std::string::npos, image.size() > 0x10000);
    runTool("srec_cat", {"s.hex", "-Intel", "-o", "back.bin", "-Binary"}, dir.path());
    EXPECT_EQ(dir.read("back.bin"), image);
  });
}

TEST_F(ReadBack, SRecordsBySrecCat) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    std::string srec = convertTo(dir, "srec", order, "s.srec");
    EXPECT_EQ(srec.rfind("S0", 0), 0u);
    bool wide = image.size() > 0x10000;
    // S1 records carry 16-bit addresses and end with S9, S2 records carry 24-bit ones and end with
    // S8. The line feed in front ties each match to the start of a record.
    EXPECT_NE(srec.find(wide ? "\nS2" : "\nS1"), std::string::npos);
    EXPECT_NE(srec.find(wide ? "\nS8" : "\nS9"), std::string::npos);
    EXPECT_NE(srec.find("\nS5"), std::string::npos);
    runTool("srec_cat", {"s.srec", "-Motorola", "-o", "back.bin", "-Binary"}, dir.path());
    EXPECT_EQ(dir.read("back.bin"), image);
  });
}

TEST_F(ReadBack, MifBySrecCat) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    // srec_cat lays a MIF's 16-bit words down low byte first, whatever its
    // manual says; its own MIF of the same words shows which way it reads.
    std::string words = highByteFirst(image, order.bigEndian);
    runTool("srec_cat", {"words.bin", "-Binary", "-o", "own.mif", "-Memory_Initialization_File",
                         "16"}, dir.path());
    runTool("srec_cat", {"own.mif", "-Memory_Initialization_File", "-o", "own.bin", "-Binary"},
            dir.path());
    std::string own = dir.read("own.bin").value_or("");
    // Only the same bytes or each pair swapped can be explained; with any other result there is
    // nothing to compare the real MIF with, so this image's check ends here.
    ASSERT_TRUE(own == words || own == highByteFirst(words, false)) << "srec_cat reads MIF oddly";
    std::string laidDown = own == words ? words : highByteFirst(words, false);

    convertTo(dir, "mif", order, "s.mif");
    runTool("srec_cat", {"s.mif", "-Memory_Initialization_File", "-o", "back.bin", "-Binary"},
            dir.path());
    // A MIF holds words, not bytes, so what is expected is derived from the words alone and our
    // file must read back the same for -b and -l.
    EXPECT_EQ(dir.read("back.bin"), laidDown);
  });
}

// $readmemh's view of a file: words at addresses, "@" moving the address.
std::map<uint32_t, std::string> readmemh(const std::string& text) {
  std::map<uint32_t, std::string> memory;
  std::istringstream in(text);
  std::string word;
  uint32_t address = 0;
  while (in >> word) {
    if (word[0] == '@') {
      // The address is in hex and counts words: after "@0010 ab12 cd34", word 0x10 is AB12 and
      // word 0x11 is CD34.
      address = static_cast<uint32_t>(std::stoul(word.substr(1), nullptr, 16));
    } else {
      // Hex digits are brought to one case, so that files from two writers can be compared as
      // text.
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      memory[address++] = word;
    }
  }
  return memory;
}

TEST_F(ReadBack, VmemBySrecCatAndObjcopy) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    std::string vmem = convertTo(dir, "vmem", order, "s.vmem");
    runTool("srec_cat", {"s.vmem", "-VMem", "-o", "back.bin", "-Binary"}, dir.path());
    // The file spells each word with its high digits first, so the bytes come back high byte first
    // even for a -l image.
    EXPECT_EQ(dir.read("back.bin"), highByteFirst(image, order.bigEndian));

    // objcopy writes 16-bit Verilog words in the byte order of its input.
    runTool("objcopy", {"-I", "binary", "-O", order.bigEndian ? "elf32-big" : "elf32-little",
                        "s.bin", "s.o"}, dir.path());
    runTool("objcopy", {"-O", "verilog", "--verilog-data-width", "2", "s.o", "s.v"}, dir.path());
    std::map<uint32_t, std::string> theirs = readmemh(dir.read("s.v").value_or(""));
    // One entry for each word of the image. Without this, two empty maps would count as equal
    // below.
    EXPECT_EQ(theirs.size(), image.size() / 2);
    EXPECT_EQ(readmemh(vmem), theirs);
  });
}

TEST_F(ReadBack, CHeaderByACCompiler) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    convertTo(dir, "c", order, "image.h");
    // The array is called s after the script, not after image.h. Writing the high byte and then
    // the low byte by arithmetic makes the output independent of the byte order of the machine it
    // runs on.
    dir.write("dump.c",
              "#include <stdio.h>\n"
              "#include \"image.h\"\n"
              "int main(void) {\n"
              "  for (size_t i = 0; i < sizeof s / sizeof s[0]; ++i) {\n"
              "    putchar(s[i] >> 8);\n"
              "    putchar(s[i] & 0xFF);\n"
              "  }\n"
              "  return 0;\n"
              "}\n");
    runTool("cc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "dump", "dump.c"},
            dir.path());
    ProgramResult dump = runProgram(dir.pathOf("dump"), {}, dir.path());
    EXPECT_EQ(dump.out, highByteFirst(image, order.bigEndian));
  });
}

// The words of a word-addressed Intel HEX file, each record's address
// checked to follow on from first.
std::string wordsOfWordHex(const std::string& hex, uint32_t first) {
  std::string words;
  uint32_t upper = 0;
  std::istringstream lines(hex);
  std::string line;
  while (std::getline(lines, line)) {
    auto field = [&line](size_t at, size_t n) {
      return static_cast<uint32_t>(std::stoul(line.substr(at, n), nullptr, 16));
    };
    uint32_t count = field(1, 2);
    uint32_t type = field(7, 2);
    if (type == 4) upper = field(9, 4);
    if (type != 0) continue;
    EXPECT_EQ(count % 2, 0u) << line;
    uint32_t wordAddress = upper << 16 | field(3, 4);
    EXPECT_EQ(wordAddress, first + words.size() / 2) << line;
    for (uint32_t i = 0; i < count; ++i) words += static_cast<char>(field(9 + 2 * i, 2));
  }
  return words;
}

TEST_F(ReadBack, WordIntelHexRecordsAndWords) {
  forEachImage([](const ScratchFolder& dir, const Order& order, const std::string& image) {
    std::string hex = convertTo(dir, "ihex-word", order, "s.hex");
    // srec_cat reads the records as byte-addressed ones, which overlap, but
    // it checks every record's syntax and checksum on the way.
    runTool("srec_cat", {"-MULTiple", "s.hex", "-Intel", "-o", "/dev/null", "-Binary"}, dir.path());
    EXPECT_EQ(wordsOfWordHex(hex, 0), highByteFirst(image, order.bigEndian));
    EXPECT_EQ(hex.find(":020000040001") != std::string::npos, image.size() > 0x20000);

    // From a word before a 64 K boundary, no record crosses it.
    ASSERT_EQ(runWordloomc({order.option, "-f", "ihex-word", "--base", "0x1FFFD", "-o", "b.hex",
                            "s.txt"}, dir.path()).exitCode, 0);
    std::string based = dir.read("b.hex").value_or("");
    EXPECT_EQ(based.rfind(":020000040001F9\n:06FFFD00", 0), 0u) << based.substr(0, 100);
    EXPECT_EQ(wordsOfWordHex(based, 0x1FFFD), highByteFirst(image, order.bigEndian));
  });
}

// --base puts the image's first byte at the address, in the records that
// needs: a type 04 record, S2 or S3 records. srec_cat reads the image back
// from there, objcopy reads its bytes and objdump where they begin.
TEST_F(ReadBack, FromABaseAddress) {
  struct Case {
    const char* format;
    const char* base;
    const char* record;      // what that address takes, for the small image
    const char* wideRecord;  // and for the wide one
  };
  const Case cases[] = {{"ihex", "0xFFF8", "\n:020000040001F9\n", "\n:020000040001F9\n"},
                        {"ihex", "0x12345679", ":020000041234B4\n", ":020000041234B4\n"},
                        {"srec", "16", "\nS1", "\nS2"},
                        {"srec", "0xFFF8", "\nS2", "\nS2"},
                        {"srec", "0xFFFFF9", "\nS3", "\nS3"}};
  for (const char* script : {"small", "wide"}) {
    ScratchFolder dir;
    dir.write("s.txt", script == std::string("small") ? goldenFile("small.txt") : kWideScript);
    std::string image = convertTo(dir, "bin", kOrders[0], "s.bin");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(script) + " " + c.format + " --base " + c.base);
      ProgramResult r = runWordloomc({"-f", c.format, "--base", c.base, "-o", "s.out", "s.txt"},
                                     dir.path());
      ASSERT_EQ(r.exitCode, 0) << r.err;
      std::string written = dir.read("s.out").value_or("");
      bool small = script == std::string("small");
      EXPECT_NE(written.find(small ? c.record : c.wideRecord), std::string::npos)
          << written.substr(0, 200);
      std::string type = c.format == std::string("ihex") ? "-Intel" : "-Motorola";
      std::string offset = "-" + std::to_string(std::stoul(c.base, nullptr, 0));
      runTool("srec_cat", {"s.out", type, "-offset", offset, "-o", "back.bin", "-Binary"},
              dir.path());
      EXPECT_EQ(dir.read("back.bin"), image);
      std::string bfd = c.format == std::string("ihex") ? "ihex" : "srec";
      runTool("objcopy", {"-I", bfd, "-O", "binary", "s.out", "objcopy.bin"}, dir.path());
      EXPECT_EQ(dir.read("objcopy.bin"), image);
      std::string sections = runTool("objdump", {"-h", "-b", bfd, "s.out"}, dir.path()).out;
      std::istringstream rows(sections.substr(sections.find(".sec1")));
      std::string name, size, vma;
      rows >> name >> size >> vma;
      EXPECT_EQ(std::stoul(vma, nullptr, 16), std::stoul(c.base, nullptr, 0)) << sections;
    }
  }
}

// The last address of each format is the last the image may reach.
TEST(ImageFormats, ABaseFromWhichTheImageWouldPassTheLastAddressIsRefused) {
  ScratchFolder dir;
  dir.write("s.txt", "1, 2, 3, 4, 5, 6, 7, 8\n");  // 16 bytes
  struct Case {
    const char* format;
    const char* fits;
    const char* passes;
    const char* message;
    const char* japanese;
  };
  const Case cases[] = {
      {"ihex", "0xFFFFFFF0", "0xFFFFFFF1",
       "from --base 0xFFFFFFF1, the image's 16 bytes pass address 0xFFFFFFFF",
       "--base 0xFFFFFFF1 からでは、ｲﾒｰｼﾞの 16 ﾊﾞｲﾄがこの形式の最後のｱﾄﾞﾚｽ 0xFFFFFFFF を超えます"},
      {"ihex-word", "0xFFFFFFF8", "0xFFFFFFF9",
       "from --base 0xFFFFFFF9, the image's 8 words pass word address 0xFFFFFFFF",
       "--base 0xFFFFFFF9 からでは、ｲﾒｰｼﾞの 8 ﾜｰﾄﾞがこの形式の最後のﾜｰﾄﾞ ｱﾄﾞﾚｽ 0xFFFFFFFF を超えます"},
      {"srec", "0xFFFFFFF0", "0xFFFFFFF1",
       "from --base 0xFFFFFFF1, the image's 16 bytes pass address 0xFFFFFFFF",
       "--base 0xFFFFFFF1 からでは、ｲﾒｰｼﾞの 16 ﾊﾞｲﾄがこの形式の最後のｱﾄﾞﾚｽ 0xFFFFFFFF を超えます"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ProgramResult fits = runWordloomc({"-f", c.format, "--base", c.fits, "-o", "fits", "s.txt"},
                                      dir.path());
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    const std::vector<std::string> past = {"-f", c.format, "--base", c.passes, "-o", "passes",
                                           "s.txt"};
    ProgramResult passes = runWordloomcInEnglish(past, dir.path());
    EXPECT_EQ(passes.exitCode, 1);
    EXPECT_EQ(passes.err, "wordloomc: " + std::string(c.message) + ", the last the format has\n");
    EXPECT_EQ(runWordloomc(past, dir.path()).err, "wordloomc: " + std::string(c.japanese) + "\n");
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"fits", "s.txt"}));
}

// ---- depth and fill ---------------------------------------------------------

TEST(ImageFormats, DepthPadsWithTheFillWordInTheByteOrder) {
  ScratchFolder dir;
  dir.write("s.txt", "0x0102\n");
  EXPECT_EQ(runWordloomc({"-b", "--depth", "3", "--fill", "0xABCD", "-o", "be.bin", "s.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"-l", "--depth=3", "--fill=0xABCD", "-o", "le.bin", "s.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"-l", "--depth", "0x3", "--fill", "43981", "-f", "vmem", "s.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"-f", "mif", "--depth", "2", "s.txt"}, dir.path()).exitCode, 0);
  // A negative word is its two's complement, as in a script.
  EXPECT_EQ(runWordloomc({"--depth", "3", "--fill", "-1", "-o", "minus1.bin", "s.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(runWordloomc({"--depth", "2", "--fill=-32768", "-o", "least.bin", "s.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("minus1.bin"), "\x01\x02\xFF\xFF\xFF\xFF"s);
  EXPECT_EQ(dir.read("least.bin"), "\x01\x02\x80\x00"s);
  EXPECT_EQ(dir.read("be.bin"), "\x01\x02\xAB\xCD\xAB\xCD"s);
  EXPECT_EQ(dir.read("le.bin"), "\x02\x01\xCD\xAB\xCD\xAB"s);
  EXPECT_EQ(dir.read("s.vmem"), asWritten("0102\nABCD\nABCD\n"));
  EXPECT_NE(dir.read("s.mif").value_or("").find("DEPTH=2;"), std::string::npos);
  EXPECT_NE(dir.read("s.mif").value_or("").find(asWritten("\t0001 : 0000;\n")),
            std::string::npos);
}

TEST(ImageFormats, DepthShorterThanTheImageIsRefusedAndNothingWritten) {
  ScratchFolder dir;
  dir.write("s.txt", "1, 2, 3\n");
  ASSERT_EQ(runWordloomc({"-f", "ihex", "s.txt"}, dir.path()).exitCode, 0);
  std::string earlier = dir.read("s.hex").value_or("");
  ProgramResult r = runWordloomc({"-f", "ihex", "--depth", "2", "--listing", "s.lst", "s.txt"},
                                 dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "wordloomc: ｲﾒｰｼﾞは 3 ﾜｰﾄﾞあり、--depth 2 より長いです\n");
  EXPECT_EQ(dir.read("s.hex"), earlier);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.hex", "s.txt"}));
  EXPECT_EQ(runWordloomc({"--depth", "3", "s.txt"}, dir.path()).exitCode, 0);
}

TEST(ImageFormats, AnEmptyImageIsRefusedWhereTheFormatNeedsAWord) {
  ScratchFolder dir;
  dir.write("s.txt", "; nothing\n");
  for (const char* format : {"mif", "coe", "c"}) {
    SCOPED_TRACE(format);
    ProgramResult r = runWordloomcInEnglish({"-f", format, "s.txt"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the image is empty"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  for (const char* format : {"bin", "ihex", "ihex-word", "srec", "vmem"}) {
    EXPECT_EQ(runWordloomc({"-f", format, "-o", std::string("empty.") + format, "s.txt"},
                           dir.path()).exitCode, 0) << format;
  }
  EXPECT_EQ(dir.read("empty.ihex"), asWritten(":00000001FF\n"));
  EXPECT_EQ(dir.read("empty.vmem"), "");
  EXPECT_EQ(runWordloomc({"-f", "c", "--depth", "1", "s.txt"}, dir.path()).exitCode, 0);
  EXPECT_NE(dir.read("s.h").value_or("").find(asWritten("s[1] = {\n    0x0000,\n};")),
            std::string::npos);
}

// ---- the C array's name -------------------------------------------------------

TEST(ImageFormats, TheCArrayIsNamedAfterTheScriptOrTheSymbol) {
  ScratchFolder dir;
  // A C name can't begin with a digit or hold "-" or a blank, so it gets a leading "_" and each of
  // the two becomes "_": _2_boot_rom. --symbol is used as given.
  dir.write("2-boot rom.txt", "1\n");
  ASSERT_EQ(runWordloomc({"-f", "c", "2-boot rom.txt"}, dir.path()).exitCode, 0);
  ASSERT_EQ(runWordloomc({"-f", "c", "--symbol", "rom_words", "-o", "named.h", "2-boot rom.txt"},
                         dir.path()).exitCode, 0);
  EXPECT_NE(dir.read("2-boot rom.h").value_or("").find("uint16_t _2_boot_rom[1]"),
            std::string::npos);
  EXPECT_NE(dir.read("named.h").value_or("").find("uint16_t rom_words[1]"), std::string::npos);
  // Both headers in one program must not get in each other's way. Each array holds the word 1, so
  // 1 + 1 - 2 gives exit code 0.
  dir.write("both.c", "#include \"2-boot rom.h\"\n#include \"named.h\"\n"
                      "int main(void) { return _2_boot_rom[0] + rom_words[0] - 2; }\n");
  SKIP_WITHOUT_LINUX_TOOLS("cc");
  runTool("cc", {"-std=c99", "-Wall", "-Werror", "-o", "both", "both.c"}, dir.path());
  EXPECT_EQ(runProgram(dir.pathOf("both"), {}, dir.path()).exitCode, 0);
}

// Every name a C output declares, whatever the script and its labels are
// called, compiles in a program of its own that includes <stdint.h>, the
// map before the image (so that no constant may touch its declaration) and
// the image, with gcc and clang, strictly and with GNU extensions (which
// predefine linux), and as C++. The image of main.txt goes into a file of
// its own, which the program's main calls.
TEST(ImageFormats, CNamesMadeFromNamesCompileBesideStdintAndAMain) {
  ScratchFolder dir;
  const char* labels[] = {"char", "defined", "__LINE__", "main",  "true",  "bool", "class",
                          "uint16_t", "INT8_MAX", "linux", "_cdecl", "wl_int", "plain"};
  std::string script;  // each label at the word that holds its address
  for (size_t i = 0; i < sizeof labels / sizeof labels[0]; ++i) {
    script += std::string("@") + labels[i] + "\n" + std::to_string(i) + "\n";
  }
  dir.write("int.txt", script);
  dir.write("main.txt", "7, 8\n");
  ASSERT_EQ(runWordloomc({"-f", "c", "--map", "map.h", "--map-format=c", "int.txt"}, dir.path())
                .exitCode, 0);
  ASSERT_EQ(runWordloomc({"-f", "c", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_NE(dir.read("int.h").value_or("").find("static const uint16_t wl_int[13] = {"),
            std::string::npos);
  EXPECT_NE(dir.read("main.h").value_or("").find("static const uint16_t wl_main[2] = {"),
            std::string::npos);
  EXPECT_EQ(dir.read("map.h"),
            asWritten("/* Word addresses of the labels, from wordloomc. */\n"
            "#define wl_char     0x0000\n#define wl_defined  0x0001\n"
            "#define wl___LINE__ 0x0002\n#define wl_main     0x0003\n"
            "#define wl_true     0x0004\n#define wl_bool     0x0005\n"
            "#define wl_class    0x0006\n#define wl_uint16_t 0x0007\n"
            "#define wl_INT8_MAX 0x0008\n#define wl_linux    0x0009\n"
            "#define wl__cdecl   0x000A\n#define wl_wl_int   0x000B\n"
            "#define plain       0x000C\n"));
  dir.write("use.c",
            "#include <stdint.h>\n#include \"map.h\"\n#include \"int.h\"\n"
            "int secondWord(void);\n"
            "int main(void) {\n"
            "  int sum = wl_char + wl_defined + wl___LINE__ + wl_main + wl_true + wl_bool +\n"
            "            wl_class + wl_uint16_t + wl_INT8_MAX + wl_linux + wl__cdecl +\n"
            "            wl_wl_int + plain;\n"
            "  return sum == 78 && wl_int[12] == 12 && secondWord() == 8 ? 0 : 1;\n"
            "}\n");
  dir.write("main_words.c",
            "#include <stdint.h>\n#include \"main.h\"\n"
            "int secondWord(void);\n"
            "int secondWord(void) { return wl_main[1]; }\n");
  SKIP_WITHOUT_LINUX_TOOLS("gcc, clang-14, g++");
  struct Build {
    const char* compiler;
    const char* standard;
  };
  const Build builds[] = {{"gcc", "-std=c99"},      {"gcc", "-std=c11"},
                          {"gcc", "-std=gnu11"},    {"clang-14", "-std=c99"},
                          {"clang-14", "-std=c11"}, {"clang-14", "-std=gnu11"},
                          {"g++", "-std=c++17"}};
  for (const Build& build : builds) {
    SCOPED_TRACE(std::string(build.compiler) + " " + build.standard);
    std::vector<std::string> arguments = {build.standard, "-Wall", "-Wextra", "-pedantic",
                                          "-Werror", "-o", "use"};
    if (build.compiler == std::string("g++")) arguments.insert(arguments.end(), {"-x", "c++"});
    arguments.insert(arguments.end(), {"use.c", "main_words.c"});
    runTool(build.compiler, arguments, dir.path());
    EXPECT_EQ(runProgram(dir.pathOf("use"), {}, dir.path()).exitCode, 0);
    std::remove(dir.pathOf("use").c_str());
  }
}

TEST(ImageFormats, ACNameMadeOnceForBothTheArrayAndAConstantIsRefused) {
  ScratchFolder dir;
  dir.write("boot.txt", "@boot\n1\n");
  ProgramResult r = runWordloomcInEnglish(
      {"-f", "c", "--map", "m.h", "--map-format=c", "boot.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "wordloomc: the label boot becomes the C name boot, which is the C array's "
                   "name as well (--map-prefix or --symbol tells them apart)\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"boot.txt"});
  EXPECT_EQ(runWordloomc({"-f", "c", "--symbol", "rom", "--map", "m.h", "--map-format=c",
                          "boot.txt"}, dir.path()).exitCode, 0);
}

}  // namespace

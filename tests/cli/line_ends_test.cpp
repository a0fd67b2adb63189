// --line-ends: every text file wordloomc writes, in every form, ends its
// lines with LF or CR LF as asked and as the system does when not asked
// (CR LF on Windows, LF elsewhere), its text otherwise the same; an image
// in bin is its bytes whatever is asked. The tools that read the files back
// read CR LF ones as they read LF ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/output_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace std::string_literals;

// Words that hold the bytes of LF and CR, a label and an include, so that
// every output has several lines and the image bytes a text's line end.
void writeScript(const ScratchFolder& dir) {
  dir.write("s.txt", "@start\n0x0A0D, 0x0D0A\n#include \"inc.txt\"\n@stop\n");
  dir.write("inc.txt", "10\n");
}

struct TextOutput {
  const char* what;
  std::vector<std::string> arguments;  // before the script; the file is "out"
};

const TextOutput kTextOutputs[] = {
    {"ihex", {"-f", "ihex", "-o", "out"}},
    {"ihex-word", {"-f", "ihex-word", "-o", "out"}},
    {"srec", {"-f", "srec", "-o", "out"}},
    {"vmem", {"-f", "vmem", "-o", "out"}},
    {"mif", {"-f", "mif", "-o", "out"}},
    {"coe", {"-f", "coe", "-o", "out"}},
    {"c", {"-f", "c", "-o", "out"}},
    {"the listing", {"--listing", "out"}},
    {"the map", {"--map", "out"}},
    {"the map in C", {"--map", "out", "--map-format=c"}},
    {"the dependency file", {"-MD", "-MF", "out", "-MP"}},
};

std::string written(const ScratchFolder& dir, std::vector<std::string> arguments,
                    const char* lineEnds) {
  if (*lineEnds != '\0') arguments.push_back(lineEnds);
  arguments.push_back("s.txt");
  ProgramResult r = runWordloomc(arguments, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string text = dir.read("out").value_or("");
  std::remove(dir.pathOf("out").c_str());
  return text;
}

TEST(LineEnds, OfEveryTextFileAsAskedAndTheSystemsByDefault) {
  ScratchFolder dir;
  writeScript(dir);
  for (const TextOutput& output : kTextOutputs) {
    SCOPED_TRACE(output.what);
    std::string lf = written(dir, output.arguments, "--line-ends=lf");
    EXPECT_EQ(lf.find('\r'), std::string::npos) << lf;
    EXPECT_GE(std::count(lf.begin(), lf.end(), '\n'), 2) << lf;
    std::string crLf = written(dir, output.arguments, "--line-ends=crlf");
    EXPECT_EQ(crLf, withCrLf(lf));
    EXPECT_EQ(written(dir, output.arguments, ""), asWritten(lf));
  }
  // The value may also follow as the next argument, and the last one given wins.
  EXPECT_EQ(written(dir, {"-f", "vmem", "-o", "out", "--line-ends=lf", "--line-ends", "crlf"}, ""),
            "0A0D\r\n0D0A\r\n000A\r\n");
}

// Standard output gets the bytes the file would hold; a bin image, in a
// file or there, its bytes alone, padded or not.
TEST(LineEnds, StandardOutputAsTheFileAndBinImagesAsTheyAre) {
  ScratchFolder dir;
  writeScript(dir);
  const std::string words = "\x0A\x0D\x0D\x0A\x00\x0A"s;
  for (const char* ends : {"--line-ends=lf", "--line-ends=crlf"}) {
    SCOPED_TRACE(ends);
    bool crLf = ends == std::string("--line-ends=crlf");
    ProgramResult vmem = runWordloomc({ends, "-f", "vmem", "-o", "-", "s.txt"}, dir.path());
    EXPECT_EQ(vmem.out, crLf ? "0A0D\r\n0D0A\r\n000A\r\n" : "0A0D\n0D0A\n000A\n");
    EXPECT_EQ(runWordloomc({ends, "-o", "-", "s.txt"}, dir.path()).out, words);
    EXPECT_EQ(written(dir, {ends, "-o", "out"}, ""), words);
    EXPECT_EQ(written(dir, {ends, "-f", "bin", "--depth", "4", "--fill", "0x0D0A", "-o", "out"}, ""),
              words + "\x0D\x0A"s);
  }
}

TEST(LineEnds, AnUnknownValueIsAUsageError) {
  ScratchFolder dir;
  writeScript(dir);
  for (const char* value : {"cr", "CRLF", ""}) {
    ProgramResult r = runWordloomc({"--line-ends=" + std::string(value), "s.txt"}, dir.path());
    EXPECT_EQ(r.exitCode, 2) << value;
    EXPECT_EQ(r.err.rfind("wordloomc: 行末 '" + std::string(value) +
                              "' はありません (lf か crlf です)\n", 0), 0u) << r.err;
  }
  EXPECT_EQ(runWordloomc({"s.txt", "--line-ends"}, dir.path()).exitCode, 2);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"inc.txt", "s.txt"}));
}

// srec_cat and objcopy read the CR LF files to the bytes they read from the
// LF ones (which the tests of the formats check against the image), and a
// C compiler takes the CR LF header.
TEST(LineEnds, CrLfFilesReadBackByTheirTools) {
  SKIP_WITHOUT_LINUX_TOOLS("srec_cat, objcopy, cc");
  ScratchFolder dir;
  writeScript(dir);
  struct Reader {
    const char* format;
    const char* tool;
    std::vector<std::string> arguments;  // IN is the file read, OUT the bytes written
  };
  const Reader readers[] = {
      {"ihex", "srec_cat", {"IN", "-Intel", "-o", "OUT", "-Binary"}},
      {"srec", "srec_cat", {"IN", "-Motorola", "-o", "OUT", "-Binary"}},
      {"vmem", "srec_cat", {"IN", "-VMem", "-o", "OUT", "-Binary"}},
      {"mif", "srec_cat", {"IN", "-Memory_Initialization_File", "-o", "OUT", "-Binary"}},
      {"ihex-word", "srec_cat", {"-MULTiple", "IN", "-Intel", "-o", "OUT", "-Binary"}},
      {"ihex", "objcopy", {"-I", "ihex", "-O", "binary", "IN", "OUT"}},
      {"srec", "objcopy", {"-I", "srec", "-O", "binary", "IN", "OUT"}},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(std::string(reader.format) + " by " + reader.tool);
    std::string read[2];
    for (int crLf = 0; crLf < 2; ++crLf) {
      std::string in = crLf ? "crlf.in" : "lf.in";
      ASSERT_EQ(runWordloomc({crLf ? "--line-ends=crlf" : "--line-ends=lf", "-f", reader.format,
                              "-o", in, "s.txt"}, dir.path()).exitCode, 0);
      std::vector<std::string> arguments = reader.arguments;
      for (std::string& word : arguments) {
        if (word == "IN") word = in;
        if (word == "OUT") word = "read.bin";
      }
      runTool(reader.tool, arguments, dir.path());
      read[crLf] = dir.read("read.bin").value_or("");
    }
    EXPECT_FALSE(read[0].empty());
    EXPECT_EQ(read[1], read[0]);
  }

  ASSERT_EQ(runWordloomc({"--line-ends=crlf", "-f", "c", "-o", "image.h", "--map", "map.h",
                          "--map-format=c", "--map-prefix=at_", "s.txt"}, dir.path()).exitCode, 0);
  dir.write("use.c", "#include \"image.h\"\n#include \"map.h\"\n"
                     "int main(void) {\n"
                     "  return s[at_stop - 1] == 10 && s[at_start] == 0x0A0D ? 0 : 1;\n"
                     "}\n");
  runTool("cc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "use", "use.c"},
          dir.path());
  EXPECT_EQ(runProgram(dir.pathOf("use"), {}, dir.path()).exitCode, 0);
}

}  // namespace

// What a recorder hears of names: where each label and define is defined
// and used, which file each include opened and where its name stands,
// where statements begin; a name that came out of a define's text stands
// at the name replaced, marked so. And a define's value, folded after its
// conversion with the defines it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/define_value.h"
#include "core/session.h"
#include "tests/support/scratch_folder.h"

namespace {

// One object plays both parts of a conversion, recorder and report. The name callbacks turn what
// they hear into one line of text each in a shared list, so a test checks their order as well as
// their places. Statements go to a list of their own, so their order against the names is not
// compared.
class PlaceLog : public ConversionRecorder, public ConversionReport {
 public:
  explicit PlaceLog(std::string folder) : folder_(std::move(folder)) {}

  bool recordsStatements() const override { return true; }
  void statementDone(const StatementRecord& s) override {
    // A statement with no text is left out, so the expected list holds only those that have some.
    if (s.textLength > 0) statements.push_back(placeOf(s.file, s.line, s.column));
  }
  void labelDefined(const char* name, int32_t bytePosition, const char*, int32_t,
                    const NamePlace& at) override {
    events.push_back("label " + std::string(name) + " " + std::to_string(bytePosition) + " " +
                     placeOf(at));
  }
  void labelUsed(const char* name, const NamePlace& at) override {
    events.push_back("uses " + std::string(name) + " " + placeOf(at));
  }
  // The place is that of the name, while lastLine is where the text ends: a define continued by a
  // backslash gives "1:9 to 2".
  void defineAdded(const char* name, const char* text, const NamePlace& at,
                   int32_t lastLine) override {
    events.push_back("define " + std::string(name) + " [" + text + "] " + placeOf(at) + " to " +
                     std::to_string(lastLine));
  }
  void defineUsed(const char* name, const NamePlace& at) override {
    events.push_back("replaces " + std::string(name) + " " + placeOf(at));
  }
  void includeOpened(const char* path, const NamePlace& at) override {
    events.push_back("includes " + shown(path) + " " + placeOf(at));
  }
  void setMessage(const char*) override {}
  // True reports the image as written, though its bytes are dropped; these tests look only at
  // names, statements and define values.
  bool writeImage(const ImageBytes&) override { return true; }

  // Both lists own their strings, so nothing in them depends on the pointers a callback was given.
  std::vector<std::string> events;
  std::vector<std::string> statements;

 private:
  std::string shown(const std::string& file) const {
    // Cuts the scratch folder off a path that starts with it and leaves other paths whole. The
    // folder must end with its separator, or "main.txt" would come out with one in front.
    return file.compare(0, folder_.size(), folder_) == 0 ? file.substr(folder_.size()) : file;
  }
  std::string placeOf(const char* file, int32_t line, int32_t column) const {
    return shown(file) + ":" + std::to_string(line) + ":" + std::to_string(column);
  }
  std::string placeOf(const NamePlace& at) const {
    return placeOf(at.file, at.line, at.column) + (at.replaced ? " replaced" : "");
  }

  std::string folder_;
};

int32_t convertWith(const std::string& script, PlaceLog& log) {
  ConversionRequest request;
  // The request borrows the characters of script, which the caller's string keeps alive until
  // convert returns.
  request.scriptPath = script.c_str();
  // The output path names the script itself, so the image has to go to the report and not to a
  // file.
  request.outputPath = script.c_str();
  request.imageToReport = true;
  request.recorder = &log;
  return convert(request, log);
}

TEST(RecorderPlaces, NamesWhereTheyStand) {
  ScratchFolder dir;
  // Column 9 follows the eight bytes of "#define ". The backslash and its line end drop out of
  // TWO's text, but the blanks around them stay, hence the two in "1,  2".
  std::string main = dir.write("main.txt",
                               "#define TWO 1, \\\r\n"
                               " 2\r\n"
                               "#define REF start\r\n"
                               "@start TWO, later\r\n"
                               "param(start, REF)\r\n"
                               "/* c */ @later REF\r\n"
                               "#include \"inc.txt\"\r\n");
  // The tab counts as one column, which puts the name at 1:2.
  dir.write("inc.txt", "\tstart\n");
  PlaceLog log(dir.path());
  ASSERT_EQ(convertWith(main, log), 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "define TWO [1,  2] main.txt:1:9 to 2",
                            "define REF [start] main.txt:3:9 to 3",
                            "label start 0 main.txt:4:2",
                            "replaces TWO main.txt:4:8",
                            "uses later main.txt:4:13",
                            "uses start main.txt:5:7",
                            "replaces REF main.txt:5:14",
                            "uses start main.txt:5:14 replaced",
                            "label later 10 main.txt:6:10",
                            "replaces REF main.txt:6:16",
                            "uses start main.txt:6:16 replaced",
                            "includes inc.txt main.txt:7:10",
                            "uses start inc.txt:1:2",
                        }));
  EXPECT_EQ(log.statements,
            (std::vector<std::string>{"main.txt:1:1", "main.txt:3:1", "main.txt:4:1",
                                      "main.txt:4:8", "main.txt:4:8", "main.txt:4:13",
                                      "main.txt:5:1", "main.txt:6:9", "main.txt:6:16",
                                      "main.txt:7:1", "inc.txt:1:2"}));
}

// The text is read as a use of the define reads it: one expression, with
// the defines inside it replaced; anything else has no value.
TEST(RecorderPlaces, DefineValuesAfterTheConversion) {
  ScratchFolder dir;
  // NINE folds through EIGHT to 8 + 1 = 9, and WRAPS passes 32 bits and comes out as 1. The script
  // uses none of the unfit defines, so they don't stop the conversion. Label start exists, yet
  // LABEL still has no value.
  std::string main = dir.write("main.txt",
                               "#define EIGHT 4*2\n"
                               "#define NINE EIGHT + 1 ; a comment\n"
                               "#define WRAPS 0xFFFFFFFF + 2\n"
                               "#define PAIR 1, 2\n"
                               "#define TEXT \"s\"\n"
                               "#define LABEL start\n"
                               "#define BROKEN (1\n"
                               "#define SELF SELF\n"
                               "#define EMPTY\n"
                               "@start 0\n");
  PlaceLog log(dir.path());
  ASSERT_EQ(convertWith(main, log), 1);
  struct Case {
    const char* name;
    bool has;
    int32_t value;
  } cases[] = {{"EIGHT", true, 8},    {"NINE", true, 9},    {"WRAPS", true, 1},
               {"PAIR", false, 0},    {"TEXT", false, 0},   {"LABEL", false, 0},
               {"BROKEN", false, 0},  {"SELF", false, 0},   {"EMPTY", false, 0},
               {"MISSING", false, 0}};
  for (const Case& c : cases) {
    // No case expects -7, so finding it afterwards shows that a failed call left value alone.
    int32_t value = -7;
    EXPECT_EQ(defineValueAfterConversion(c.name, value), c.has) << c.name;
    EXPECT_EQ(value, c.has ? c.value : -7) << c.name;
  }
  // A later conversion starts as if none of it had been asked.
  std::string again = dir.write("again.txt", "#define EIGHT 8\nEIGHT\n");
  // EIGHT can be defined again only because the new conversion begins with an empty define table;
  // a name still held there would be refused.
  PlaceLog next(dir.path());
  EXPECT_EQ(convertWith(again, next), 1);
  int32_t value = 0;
  EXPECT_TRUE(defineValueAfterConversion("EIGHT", value));
  EXPECT_EQ(value, 8);
  // Values come from the latest conversion alone, so NINE went with the first script. Ask for a
  // script's values before converting another.
  EXPECT_FALSE(defineValueAfterConversion("NINE", value));
}

}  // namespace

// A conversion that writes files beside its image puts each in place in
// turn, the image last. A failure at any of those steps leaves the image of
// an earlier conversion as it was, every file after the failing one too,
// and no temporary behind; the failure names the file, why it failed and
// the files already replaced.
//
// Every rename of the compiler passes through the test's own
// __wrap_rename, which fails the one the case picks, as when the output's
// name became a folder while the conversion ran.
#include <cerrno>
#include <cstdio>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/session.h"
#include "platform/file_handle.h"
#include "tests/fuzz/fault_support.h"

namespace {

int renamesToFail = 0;  // 0: none; n: the nth from now

}  // namespace

extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_rename(const char* from, const char* to) {
  if (renamesToFail > 0 && --renamesToFail == 0) {
    errno = EISDIR;
    return -1;
  }
  return __real_rename(from, to);
}

namespace {

// Writes a line that names the file.
class LineWriter : public OutputWriter {
 public:
  explicit LineWriter(std::string line) : line_(std::move(line)) {}
  bool write(FileHandle& file, const ImageBytes&) override {
    return file.write(line_.data(), static_cast<int32_t>(line_.size()));
  }

 private:
  std::string line_;
};

class FailureReport : public ConversionReport {
 public:
  void setMessage(const char*) override {}
  void cannotCreate(const CreateFailure& failure) override {
    failed = true;
    name = failure.name;
    kind = failure.kind;
    fault = failure.fault;
    for (int32_t i = 0; i < failure.replacedCount; ++i) replaced.push_back(failure.replaced[i].path);
  }

  bool failed = false;
  std::string name;
  OutputKind kind = OutputKind::kImage;
  WriteFault fault = WriteFault::kNone;
  std::vector<std::string> replaced;
};

TEST(CommitFailure, AtEachStepTheImageStaysAndTheFailureSaysWhatWasReplaced) {
  const char* names[] = {"s.d", "s.lst", "s.map", "s.bin"};
  const OutputKind kinds[] = {OutputKind::kDependencyFile, OutputKind::kListing, OutputKind::kMap,
                              OutputKind::kImage};
  for (int failing = 1; failing <= 5; ++failing) {  // 5: no failure
    SCOPED_TRACE(failing <= 4 ? names[failing - 1] : "none");
    ScratchFolder work;
    ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
    for (const char* name : names) ASSERT_TRUE(writeFile(work.pathOf(name), "earlier\n"));

    LineWriter writers[] = {LineWriter("new s.d\n"), LineWriter("new s.lst\n"),
                            LineWriter("new s.map\n")};
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(work.pathOf(names[i]));
    ExtraOutput extras[3];
    for (int i = 0; i < 3; ++i) extras[i] = ExtraOutput{paths[i].c_str(), &writers[i], kinds[i]};
    std::string script = work.pathOf("s.txt");
    setCurrentScript(script.c_str());
    ConversionRequest request;
    request.scriptPath = script.c_str();
    request.extraOutputs = extras;
    request.extraOutputCount = 3;
    FailureReport report;
    renamesToFail = failing;
    int32_t result = convert(request, report);
    renamesToFail = 0;

    int replaced = failing - 1;  // the files put in place before the failure
    EXPECT_EQ(result, failing == 5 ? 1 : 0);
    EXPECT_EQ(report.failed, failing != 5);
    if (failing != 5) {
      EXPECT_EQ(report.name, work.pathOf(names[failing - 1]));
      EXPECT_EQ(report.kind, kinds[failing - 1]);
      EXPECT_EQ(report.fault, WriteFault::kNotAFile);
      EXPECT_EQ(report.replaced, std::vector<std::string>(paths.begin(), paths.begin() + replaced));
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(readFile(work.pathOf(names[i])),
                i < replaced ? "new " + std::string(names[i]) + "\n" : "earlier\n")
          << names[i];
    }
    EXPECT_EQ(readFile(work.pathOf("s.bin")), failing == 5 ? std::string("\0\1", 2) : "earlier\n");
    EXPECT_EQ(listFolder(work.path()),
              (std::set<std::string>{"s.bin", "s.d", "s.lst", "s.map", "s.txt"}));
  }
}

}  // namespace

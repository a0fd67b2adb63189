// The Debian package as its users install it, made by CPack from this
// build (the fixture that runs before these tests). Each test installs it
// with dpkg into a scratch root of its own, whose package database is a
// copy of this machine's (the packages and their files), so that dpkg
// checks the package's dependencies and its files against what is
// installed here, and nothing of the machine changes. It
// installs and uninstalls cleanly with its three programs, lintian finds
// no error in it, its man pages render, and bash completes wordloomc's options, forms and files as
// wordloomc --help gives them, also in an interactive bash.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below root, by its path in it, sorted.
std::vector<std::string> treeOf(const std::string& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    found.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A scratch root with this machine's package database and the package
// installed into it.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.pathOf("var/lib/dpkg/info"));
    fs::create_directories(root.pathOf("var/lib/dpkg/updates"));
    fs::copy_file("/var/lib/dpkg/status", root.pathOf("var/lib/dpkg/status"));
    for (const auto& entry : fs::directory_iterator("/var/lib/dpkg/info")) {
      if (entry.path().extension() == ".list") {
        fs::copy_file(entry.path(), root.pathOf("var/lib/dpkg/info/") / entry.path().filename());
      }
    }
    before = treeOf(root.path());
    installed = runProgram("/usr/bin/dpkg", {"--root=" + root.path(), "-i", WL_DEB});
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
  }
  std::string at(const std::string& path) const { return root.pathOf(path); }
  std::string helpText() const { return runProgram(at("usr/bin/wordloomc"), {"--help"}).out; }

  ScratchFolder root;
  std::vector<std::string> before;
  ProgramResult installed;
};

TEST_F(Installed, WithItsDependenciesMetAndUninstallsCleanly) {
  EXPECT_EQ(installed.err, "");
  ProgramResult listed = runProgram("/usr/bin/dpkg-deb", {"--fsys-tarfile", WL_DEB});
  for (const char* path :
       {"usr/bin/wordloom", "usr/bin/wordloomc", "usr/bin/wordloom-lsp",
        "usr/share/applications/wordloom.desktop",
        "usr/share/icons/hicolor/64x64/apps/wordloom.png", "usr/share/man/man1/wordloomc.1.gz",
        "usr/share/man/man1/wordloom.1.gz", "usr/share/man/man1/wordloom-lsp.1.gz",
        "usr/share/bash-completion/completions/wordloomc", "usr/share/doc/wordloom/copyright",
        "usr/share/doc/wordloom/changelog.gz", "usr/share/doc/wordloom/language.html",
        "usr/share/doc/wordloom/output-formats.html", "usr/share/doc/wordloom/window.html",
        "usr/share/doc/wordloom/editors.html"}) {
    EXPECT_TRUE(fs::is_regular_file(at(path))) << path;
  }
  ProgramResult version = runProgram(at("usr/bin/wordloomc"), {"--version"});
  EXPECT_EQ(version.out, "Wordloom 1.10\n");
  ProgramResult server = runProgram(at("usr/bin/wordloom-lsp"), {"--help"});
  EXPECT_EQ(server.exitCode, 0) << server.err;
  EXPECT_NE(server.out.find("language server"), std::string::npos) << server.out;
  EXPECT_EQ(runProgram(at("usr/bin/wordloom-lsp"), {"--version"}).out, version.out);

  ProgramResult removed =
      runProgram("/usr/bin/dpkg", {"--root=" + root.path(), "--purge", "wordloom"});
  EXPECT_EQ(removed.exitCode, 0) << removed.out << removed.err;
  EXPECT_EQ(removed.err, "");
  // What is left is the package database, which dpkg keeps up to date.
  std::vector<std::string> after;
  for (const std::string& path : treeOf(root.path())) {
    if (path.rfind("var/lib/dpkg/", 0) != 0) after.push_back(path);
  }
  std::vector<std::string> expected;
  for (const std::string& path : before) {
    if (path.rfind("var/lib/dpkg/", 0) != 0) expected.push_back(path);
  }
  EXPECT_EQ(after, expected);
}

TEST(Package, HasNoErrorForLintian) {
  ProgramResult checked = runProgram(WL_LINTIAN, {"--fail-on", "error", WL_DEB});
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out.find("\nE: "), std::string::npos) << checked.out;
}

// man renders each page as a terminal of 80 columns shows it.
TEST_F(Installed, ManPagesRender) {
  struct Page {
    const char* name;
    std::vector<std::string> holds;
  };
  const Page pages[] = {
      {"wordloomc",
       {"wordloomc - compile a plain-text script into an image of 16-bit words", "SYNOPSIS",
        "--big-endian", "--format FMT", "ihex-word", "--listing FILE", "Exit status"}},
      {"wordloom",
       {"wordloom - compile a plain-text script into an image of 16-bit words", "SYNOPSIS",
        "wordloom [SCRIPT]", "DESCRIPTION", "Settings", "WLoom.ini", "Editor association"}},
      {"wordloom-lsp",
       {"wordloom-lsp - Wordloom language server", "SYNOPSIS", "DESCRIPTION",
        "What the server does", "VS Code", "Neovim", "code page 932"}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    ProgramSetup setup;
    setup.environment = {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}, {"MANPAGER", "cat"}};
    ProgramResult shown = runProgram(
        WL_MAN, {"-l", at("usr/share/man/man1/" + std::string(page.name) + ".1.gz")}, setup);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // man justifies its lines, so the blanks between two words vary.
    std::string words;
    for (char c : shown.out) {
      bool blank = c == ' ' || c == '\n';
      if (!blank || (!words.empty() && words.back() != ' ')) words += blank ? ' ' : c;
    }
    for (const std::string& text : page.holds) {
      EXPECT_NE(words.find(text), std::string::npos) << text << "\n" << shown.out;
    }
  }
}

// --help's options: every word of it that begins with "-" or "--" and a
// letter; with values after "=", each value ("gnu|msvc" is two).
struct HelpWords {
  std::set<std::string> options;
  std::vector<std::pair<std::string, std::string>> values;
  std::set<std::string> formats;  // the names of the table of forms
};

HelpWords wordsOf(const std::string& help) {
  HelpWords words;
  std::regex option(R"((^|[\s\[|(])(--?[A-Za-z][A-Za-z0-9-]*)(=([a-z][a-z0-9|]*))?)");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
    words.options.insert((*it)[2]);
    std::string values = (*it)[4];
    for (size_t start = 0; (*it)[4].matched && start <= values.size();) {
      size_t bar = std::min(values.find('|', start), values.size());
      words.values.emplace_back((*it)[2], values.substr(start, bar - start));
      start = bar + 1;
    }
  }
  std::regex format(R"(^  ([a-z][a-z0-9-]*)  +)");
  std::string::size_type start = 0;
  while (start < help.size()) {
    std::string::size_type end = help.find('\n', start);
    std::string line = help.substr(start, end - start);
    std::smatch found;
    if (std::regex_search(line, found, format)) words.formats.insert(found[1]);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return words;
}

// What the installed completion offers for line, the words as bash cuts
// them (a "=" a word of its own), the last one being completed, in folder.
std::vector<std::string> offered(const std::string& completion, const std::string& folder,
                                 const std::string& line, const std::vector<std::string>& words) {
  // The completion function run as bash runs it, on the words of the line.
  const std::string script =
      "source /usr/share/bash-completion/bash_completion && source \"$1\" && cd \"$2\" && "
      "COMP_LINE=$3 && COMP_POINT=${#COMP_LINE} && shift 3 && COMP_WORDS=(\"$@\") && "
      "COMP_CWORD=$(($# - 1)) && "
      "_wordloomc wordloomc \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"; "
      "printf '%s\\n' \"${COMPREPLY[@]}\"";
  std::vector<std::string> arguments = {"--norc", "--noprofile", "-c", script,
                                        "bash", completion, folder, line};
  arguments.insert(arguments.end(), words.begin(), words.end());
  ProgramResult result = runProgram("/bin/bash", arguments);
  std::vector<std::string> found;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = result.out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    if (end > start) found.push_back(result.out.substr(start, end - start));
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::set<std::string> asSet(const std::vector<std::string>& words) {
  return std::set<std::string>(words.begin(), words.end());
}

// The completion offers what --help tells of, no more and no less: an
// option added to wordloomc and not to the completion fails here.
TEST_F(Installed, CompletionOffersWhatHelpGives) {
  HelpWords help = wordsOf(helpText());
  ASSERT_GT(help.options.size(), 10u);
  ASSERT_EQ(help.formats.count("ihex-word"), 1u);
  std::string completion = at("usr/share/bash-completion/completions/wordloomc");
  ScratchFolder work;
  work.write("boot.txt", "1\n");
  work.makeFolder("sub");
  auto offer = [&](const std::string& line, const std::vector<std::string>& words) {
    return offered(completion, work.path(), line, words);
  };

  std::set<std::string> options;
  for (std::string word : offer("wordloomc -", {"wordloomc", "-"})) {
    if (word.back() == '=') word.pop_back();
    options.insert(word);
  }
  EXPECT_EQ(options, help.options);

  for (const auto& [line, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"wordloomc -f ", {"wordloomc", "-f", ""}},
           {"wordloomc -l --format ", {"wordloomc", "-l", "--format", ""}},
           {"wordloomc --format=", {"wordloomc", "--format", "=", ""}}}) {
    EXPECT_EQ(asSet(offer(line, words)), help.formats) << line;
  }
  EXPECT_EQ(offer("wordloomc -f ih", {"wordloomc", "-f", "ih"}),
            (std::vector<std::string>{"ihex", "ihex-word"}));
  for (const auto& [option, value] : help.values) {
    std::vector<std::string> values =
        offer("wordloomc " + option + "=", {"wordloomc", option, "=", ""});
    EXPECT_EQ(std::count(values.begin(), values.end(), value), 1) << option << "=" << value;
  }

  // File names where a file goes, nothing where a word of one's own does.
  const std::vector<std::string> files = {"boot.txt", "sub"};
  for (const auto& [line, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"wordloomc ", {"wordloomc", ""}},
           {"wordloomc -l ", {"wordloomc", "-l", ""}},
           {"wordloomc -o ", {"wordloomc", "-o", ""}},
           {"wordloomc -MD -MF ", {"wordloomc", "-MD", "-MF", ""}},
           {"wordloomc --listing ", {"wordloomc", "--listing", ""}},
           {"wordloomc --listing=", {"wordloomc", "--listing", "=", ""}},
           {"wordloomc --map ", {"wordloomc", "--map", ""}}}) {
    EXPECT_EQ(offer(line, words), files) << line;
  }
  for (const auto& [line, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"wordloomc -e ", {"wordloomc", "-e", ""}},
           {"wordloomc --depth ", {"wordloomc", "--depth", ""}},
           {"wordloomc -MT ", {"wordloomc", "-MT", ""}}}) {
    EXPECT_EQ(offer(line, words), std::vector<std::string>{}) << line;
  }
}

// A bash on a terminal, as a user has it: bash-completion loaded, the
// installed programs first on PATH, their completions found by the name of
// the command (XDG_DATA_DIRS). Typed keys go in, and what the terminal
// shows comes back.
class InteractiveBash {
 public:
  InteractiveBash(const std::string& root, const std::string& home) {
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      std::string path = "PATH=" + root + "usr/bin:/usr/bin:/bin";
      std::string data = "XDG_DATA_DIRS=" + root + "usr/share";
      std::string homeVariable = "HOME=" + home;
      const char* environment[] = {"TERM=dumb", "LC_ALL=C.UTF-8", "INPUTRC=/dev/null", "PS1=$ ",
                                   path.c_str(), data.c_str(), homeVariable.c_str(), nullptr};
      execle("/bin/bash", "bash", "--norc", "--noprofile", "-i", nullptr, environment);
      _exit(127);
    }
  }
  ~InteractiveBash() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(terminal_);
  }
  bool started() const { return pid_ > 0; }
  void type(const std::string& keys) {
    if (write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
  }
  // How much the terminal has shown so far.
  size_t shownSoFar() const { return shown_.size(); }
  // Reads what the terminal shows until what it showed from from on holds
  // every one of texts, or seconds have passed; returns that part.
  std::string waitFor(size_t from, const std::vector<std::string>& texts, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      if (std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return shown_.find(text, from) != std::string::npos;
          })) {
        break;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd ready{terminal_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      ssize_t got = read(terminal_, buffer, sizeof buffer);
      if (got <= 0) break;
      shown_.append(buffer, static_cast<size_t>(got));
    }
    return shown_.substr(std::min(from, shown_.size()));
  }

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  std::string shown_;
};

TEST_F(Installed, CompletionOffersTheFormatsAfterFInAnInteractiveBash) {
  std::set<std::string> formats = wordsOf(helpText()).formats;
  ASSERT_FALSE(formats.empty());
  ScratchFolder home;
  InteractiveBash bash(root.path(), home.path());
  ASSERT_TRUE(bash.started());
  bash.type("source /usr/share/bash-completion/bash_completion; echo loaded\n");
  std::string shown = bash.waitFor(0, {"loaded\r\n$ "}, 20);
  ASSERT_NE(shown.find("loaded\r\n$ "), std::string::npos) << shown;
  // Two tabs: the first finds no common start, the second lists them all.
  size_t from = bash.shownSoFar();
  bash.type("wordloomc -f \t\t");
  shown = bash.waitFor(from, std::vector<std::string>(formats.begin(), formats.end()), 20);
  for (const std::string& format : formats) {
    EXPECT_TRUE(std::regex_search(shown, std::regex("(^|\\s)" + format + "(\\s|$)")))
        << format << " is not offered:\n"
        << shown;
  }
}

}  // namespace

// ProfileFile: the INI conventions when reading, lines kept byte for byte
// when writing, and saving that never damages a file it can't replace.
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <string>

#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace std::string_literals;

// These are code page 932 bytes, written as octal escapes so that the encoding of this source
// can't change what is compared.
const char kSection[] = "\220\335\222\350";  // 設定

// Writes the bytes to s.ini and loads them. The result is used after a second call with the same
// folder has written s.ini again, so a ProfileFile must answer from what it loaded, not from the
// disk. A failed load is reported, but the test goes on.
ProfileFile loaded(const ScratchFolder& folder, const std::string& bytes) {
  std::string path = folder.write("s.ini", bytes);
  ProfileFile file;
  EXPECT_TRUE(file.load(path.c_str()));
  return file;
}

// Runs the buffer form of the read and hands back the text up to the first NUL. The default value
// is one that no test stores, so it shows plainly that a key was not found.
std::string readString(const ProfileFile& file, const char* section, const char* key,
                       size_t size = 600) {
  // Filling with 'x' makes a missing terminator visible: the result would then run on into the
  // filler.
  std::string out(size, 'x');
  file.readString(section, key, "<default>", &out[0], size);
  return out.c_str();
}

std::string utf8Of(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    int more = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static const unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[more] | (c >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
  }
  return out;
}

// The text as a file in encoding holds it, with its byte-order mark.
std::string fileOf(ProfileEncoding encoding, const std::u16string& text) {
  if (encoding == ProfileEncoding::kUtf8) return "\xEF\xBB\xBF" + utf8Of(text);
  bool bigEndian = encoding == ProfileEncoding::kUtf16Be;
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(ProfileFileRead, FollowsTheIniConventions) {
  ScratchFolder folder;
  // KEY stands under [other] before it stands under the wanted section, so a search that ignored
  // sections would answer "from other". The commented-out KEY is placed the same way, ahead of the
  // real one.
  const std::string text =
      "top=before any section\r\n"
      "[other]\r\n"
      "KEY=from other\r\n"
      "[  \220\335\222\350  ] trailing words\r\n"
      "; KEY=commented out\r\n"
      "  key  =  \t spaced value \t\r\n"
      "Dq=\"  quoted  \"\r\n"
      "Sq='single'\r\n"
      "Twice=\"\"two\"\"\r\n"
      "Odd=\"half\r\n"
      "Mixed=\"a'\r\n"
      "Empty=\r\n"
      "Inner=a \"b\" c\r\n"
      "No equals sign here\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "[\203\141]\r\n"  // ヂ: trail byte 'a'
      "Trail=lower\r\n";
  ProfileFile file = loaded(folder, text);
  // Blanks around a value are trimmed first, then one pair of equal quotes at its two ends is
  // taken off: ""two"" becomes "two", and blanks inside the quotes survive. A quote at one end
  // only, or two different ones, is part of the value. A repeated key answers with its first line,
  // and a line without "=" is no key.
  struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {kSection, "KEY", "spaced value"},
      {"\220\335\222\350", "kEy", "spaced value"},
      {kSection, "dq", "  quoted  "},
      {kSection, "SQ", "single"},
      {kSection, "Twice", "\"two\""},
      {kSection, "Odd", "\"half"},
      {kSection, "Mixed", "\"a'"},
      {kSection, "Empty", ""},
      {kSection, "Inner", "a \"b\" c"},
      {kSection, "dup", "first"},
      {kSection, "top", "<default>"},
      {kSection, "No equals sign here", "<default>"},
      {"OTHER", "key", "from other"},
      {"other", "spaced", "<default>"},
      {"missing", "KEY", "<default>"},
      {"\203\141", "trail", "lower"},
      // ア has the trail byte 'A': a different character, not a case of ヂ.
      {"\203\101", "trail", "<default>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readString(file, c.section, c.key), c.value) << c.key;
  }
}

TEST(ProfileFileRead, LoneLineFeedsAndCarriageReturnsEndLinesLikeCrLf) {
  ScratchFolder folder;
  for (const char* text : {"[s]\r\na=1\r\nb=two\r\n", "[s]\na=1\nb=two", "[s]\ra=1\rb=two\r",
                           "[t]\ra=0\r\n[s]\na=1\rb=two"}) {
    ProfileFile file = loaded(folder, text);
    EXPECT_EQ(file.readInt("s", "a", 9), 1) << text;
    EXPECT_EQ(readString(file, "s", "b"), "two") << text;
  }
}

// An empty value counts like a missing key and gives the caller's default, here -1, while text
// that starts with no number gives 0. Digits are read up to the first other character, so 12abc is
// 12, and a number beyond 32 bits stops at the nearest limit instead of wrapping.
TEST(ProfileFileRead, IntegersAreSignedDecimals) {
  ScratchFolder folder;
  ProfileFile file = loaded(folder,
                            "[s]\r\n"
                            "neg=-2048\r\nplus=+5\r\nblank= 12 \r\nquoted=\"7\"\r\ntail=12abc\r\n"
                            "word=abc\r\nempty=\r\nbig=99999999999\r\nsmall=-99999999999\r\n"
                            "max=2147483647\r\nmin=-2147483648\r\n");
  struct {
    const char* key;
    int32_t value;
  } cases[] = {
      {"neg", -2048},     {"plus", 5},          {"blank", 12},      {"quoted", 7},
      {"tail", 12},       {"word", 0},          {"empty", -1},      {"missing", -1},
      {"big", INT32_MAX}, {"small", INT32_MIN}, {"max", INT32_MAX}, {"min", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(file.readInt("s", c.key, -1), c.value) << c.key;
}

// A buffer of 32 takes 31 characters and the terminator. The default is cut by the same rule: a
// size of 4 leaves "<de".
TEST(ProfileFileRead, TextsAreCutToTheBufferLessOne) {
  ScratchFolder folder;
  ProfileFile file = loaded(folder, "[s]\r\nlong=" + std::string(40, 'e') + "\r\n");
  EXPECT_EQ(readString(file, "s", "long", 32), std::string(31, 'e'));
  EXPECT_EQ(readString(file, "s", "missing", 4), "<de");
}

TEST(ProfileFileWrite, KeepsEveryLineItDoesNotWrite) {
  ScratchFolder folder;
  // The s suffix makes this a std::string with its full length. The binary line holds a NUL, at
  // which a plain literal would be cut when converted.
  const std::string before =
      "; settings\n"
      "[Other]\n"
      "A=1\n"
      "\n"
      "[\220\335\222\350]\n"
      "  ; a comment =\n"
      "Unknown = kept  as is\n"
      "type = 0\n"
      "binary=\001\377\000\376\n"
      "\n"
      "[Last]\n"
      "Z=9"s;
  ProfileFile file = loaded(folder, before);
  file.writeString(kSection, "TYPE", "1");    // replaced where it stands
  file.writeString(kSection, "EXTB", "dat");  // added after the section's last line
  file.writeString("last", "Y", "8");         // added after a last line without its break
  file.writeString("New", "K", "v");          // a new section at the end
  // The mixed breaks are intended. Lines that were not written keep their LF, while each written
  // line ends in CR LF, and so does Z=9, which needed a break before Y could follow. TYPE takes
  // the spelling of the call, and EXTB goes in before the blank line that sets off the next
  // section.
  const std::string after =
      "; settings\n"
      "[Other]\n"
      "A=1\n"
      "\n"
      "[\220\335\222\350]\n"
      "  ; a comment =\n"
      "Unknown = kept  as is\n"
      "TYPE=1\r\n"
      "binary=\001\377\000\376\n"
      "EXTB=dat\r\n"
      "\n"
      "[Last]\n"
      "Z=9\r\n"
      "Y=8\r\n"
      "[New]\r\n"
      "K=v\r\n"s;
  EXPECT_EQ(file.text(), after);
}

// A file of lone CRs takes lines ending in CR, but a line written before
// an LF ends in CR LF: a CR there would join that LF into one line break,
// and the empty line it ends would be lost. A line that ends in CR LF keeps
// it, so the same values written again change nothing.
TEST(ProfileFileWrite, AFileOfCarriageReturnsKeepsThem) {
  ScratchFolder folder;
  ProfileFile file = loaded(folder, "[s]\rA=1\rB = two\r[t]\rA=9");
  file.writeString("s", "A", "2");
  file.writeString("s", "C", "3");
  file.writeString("t", "Z", "8");
  file.writeString("new", "K", "v");
  EXPECT_EQ(file.text(), "[s]\rA=2\rB = two\rC=3\r[t]\rA=9\rZ=8\r[new]\rK=v\r");

  ProfileFile mixed = loaded(folder, "[s]\rA=1\n\nB=2\rC=3\r\n[t]");
  const std::string written = "[s]\rA=4\r\n\nB=2\rC=3\r\nD=5\r[t]";
  for (int pass = 0; pass < 2; ++pass) {
    mixed.writeString("s", "A", "4");
    mixed.writeString("s", "C", "3");
    mixed.writeString("s", "D", "5");
    EXPECT_EQ(mixed.text(), written) << pass;
  }
  EXPECT_EQ(mixed.readInt("s", "B", 0), 2);
}

TEST(ProfileFileWrite, ACreatedFileHasCrLfLines) {
  ScratchFolder folder;
  ProfileFile file;
  // False means here that there is no file yet. The object is still usable and starts empty, and a
  // later save may create the file, unlike the paths in LeavesWhatItCantReadAlone.
  EXPECT_FALSE(file.load(folder.pathOf("new.ini").c_str()));
  file.writeString(kSection, "WIN_X", "-2048");
  file.writeString(kSection, "SCR", "");
  ASSERT_TRUE(file.save(folder.pathOf("new.ini").c_str()));
  EXPECT_EQ(ScratchFolder::contentsOf(folder.pathOf("new.ini")),
            "[\220\335\222\350]\r\nWIN_X=-2048\r\nSCR=\r\n");
}

// A value gets quotes around it just when reading would otherwise strip something: a blank at
// either end, or a pair of equal quotes enclosing it. A single " has no partner to form a pair, so
// it is written bare.
TEST(ProfileFileWrite, EveryValueReadsBackAsWritten) {
  ScratchFolder folder;
  struct {
    const char* value;
    const char* line;
  } cases[] = {
      {"plain", "K=plain\r\n"},
      {"", "K=\r\n"},
      {"C:\\s\\a.txt", "K=C:\\s\\a.txt\r\n"},
      {"  lead", "K=\"  lead\"\r\n"},
      {"trail\t", "K=\"trail\t\"\r\n"},
      {"\"quoted path\"", "K=\"\"quoted path\"\"\r\n"},
      {"'single'", "K=\"'single'\"\r\n"},
      {"\"", "K=\"\r\n"},
      {"\"a'", "K=\"a'\r\n"},
      {"\225\134", "K=\225\134\r\n"},  // 表: trail byte 0x5C
  };
  for (const auto& c : cases) {
    ProfileFile file;
    // Nothing is ever saved under this name, so each case starts from an empty text.
    file.load(folder.pathOf("none.ini").c_str());
    file.writeString("s", "K", c.value);
    EXPECT_EQ(file.text(), std::string("[s]\r\n") + c.line) << c.value;
    EXPECT_EQ(readString(file, "s", "K"), c.value);
  }
}

// The value ends at its first line break. Were the rest written out, the smuggled ENAME line would
// come before the real one, and the first of two equal keys is the one that reads back.
TEST(ProfileFileWrite, ALineBreakInAValueCantAddAKey) {
  ScratchFolder folder;
  ProfileFile file;
  file.load(folder.pathOf("none.ini").c_str());
  file.writeString("s", "SCR", "a.txt\nENAME=/tmp/evil\r\nX=1");
  file.writeString("s", "ENAME", "ed");
  EXPECT_EQ(file.text(), "[s]\r\nSCR=a.txt\r\nENAME=ed\r\n");
}

// A file with a byte-order mark is read as its characters: [設定] is found
// however the encoding spells it, values cross to code page 932 and back,
// and every line not written, characters outside code page 932 and all,
// comes back in the same encoding.
TEST(ProfileFileUnicode, ReadsItsCharactersAndWritesThemBackInItsEncoding) {
  ScratchFolder folder;
  const std::u16string before =
      u"; \u0141\u00f3d\u017a \U0001F600\r\n"  // no code page 932 form
      u"[\u8a2d\u5b9a]\r\n"                     // [設定]
      u"type = 0\r\n"
      u"SCR=C:\\\u8868\\a.txt\r\n"  // 表, whose second byte in code page 932 is 0x5C
      u"Other=\u0141\r\n"
      u"[\u0141]\r\n"
      u"TYPE=9\r\n";
  const std::u16string after =
      u"; \u0141\u00f3d\u017a \U0001F600\r\n"
      u"[\u8a2d\u5b9a]\r\n"
      u"TYPE=1\r\n"
      u"SCR=C:\\\u8868\\a.txt\r\n"
      u"Other=\u0141\r\n"
      u"EXTB=\u30a2\r\n"  // ア
      u"EXTL=a?\r\n"
      u"[\u0141]\r\n"
      u"TYPE=9\r\n";
  for (ProfileEncoding encoding :
       {ProfileEncoding::kUtf16Le, ProfileEncoding::kUtf16Be, ProfileEncoding::kUtf8}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    std::string path = folder.write("u.ini", fileOf(encoding, before));
    ProfileFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    EXPECT_EQ(file.readInt(kSection, "TYPE", -1), 0);
    EXPECT_EQ(readString(file, kSection, "SCR"), "C:\\\225\134\\a.txt");
    char other[8];
    EXPECT_FALSE(file.readString(kSection, "Other", "none", other, sizeof other));
    EXPECT_STREQ(other, "none");
    file.writeString(kSection, "TYPE", "1");
    file.writeString(kSection, "EXTB", "\203\101");
    file.writeString(kSection, "EXTL", "a\201");  // a lead byte without its second byte
    ASSERT_TRUE(file.save(path.c_str()));
    EXPECT_EQ(ScratchFolder::contentsOf(path), fileOf(encoding, after));
  }
}

// A mark that the bytes after it break: nothing can be read faithfully, so
// nothing is read and the file is never replaced.
TEST(ProfileFileUnicode, RefusesAFileItsMarkDoesNotDescribe) {
  ScratchFolder folder;
  const std::string sectionLe = "\xFF\xFE[\0s\0]\0\r\0\n\0A\0=\0" "1\0"s;  // [s] A=1
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"an odd number of UTF-16 bytes", sectionLe + "\n"},
      {"a high surrogate alone", sectionLe + "\x3D\xD8\r\0\n\0"s},
      {"a high surrogate at the end", sectionLe + "\x3D\xD8"s},
      {"a low surrogate alone (UTF-16BE)", "\xFE\xFF\0[\0s\0]\0\r\0\n\0A\0=\xDE\x00"s},
      {"code page 932 after a UTF-8 mark", "\xEF\xBB\xBF[s]\r\nA=1\r\nB=\220\335\r\n"},
      {"a surrogate in UTF-8", "\xEF\xBB\xBF[s]\r\nA=1\r\nB=\xED\xA0\x80\r\n"},
      {"an overlong UTF-8 form", "\xEF\xBB\xBF[s]\r\nA=1\r\nB=\xC0\xAF\r\n"},
  };
  for (const auto& c : cases) {
    std::string path = folder.write("bad.ini", c.bytes);
    ProfileFile file;
    EXPECT_FALSE(file.load(path.c_str())) << c.name;
    EXPECT_TRUE(file.refused()) << c.name;
    EXPECT_EQ(file.readInt("s", "A", -1), -1) << c.name;
    file.writeString("s", "A", "2");
    EXPECT_FALSE(file.save(path.c_str())) << c.name;
    EXPECT_EQ(ScratchFolder::contentsOf(path), c.bytes) << c.name;
  }
}

TEST(ProfileFileSave, ReplacesTheFileWholeAndLeavesNoTemporary) {
  ScratchFolder folder;
  std::string path = folder.write("s.ini", "[s]\nA=1\n");
#ifndef _WIN32
  // The mode is set explicitly so that the check after the save can tell whether the new file took
  // over the old one's mode rather than a default.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
#endif
  ProfileFile file;
  ASSERT_TRUE(file.load(path.c_str()));
  file.writeString("s", "A", "2");
  ASSERT_TRUE(file.save(path.c_str()));
  EXPECT_EQ(ScratchFolder::contentsOf(path), "[s]\nA=2\r\n");
  EXPECT_EQ(folder.list(), std::vector<std::string>{"s.ini"});
#ifndef _WIN32
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

TEST(ProfileFileSave, ThroughALinkReplacesTheFileItNames) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links: a POSIX case";
#else
  ScratchFolder folder;
  std::string real = folder.write("real.ini", "[s]\r\nA=1\r\n");
  std::string link = folder.pathOf("link.ini");
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  ProfileFile file;
  ASSERT_TRUE(file.load(link.c_str()));
  file.writeString("s", "A", "2");
  ASSERT_TRUE(file.save(link.c_str()));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and could not show that the link was
  // replaced by a plain file.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ScratchFolder::contentsOf(real), "[s]\r\nA=2\r\n");
#endif
}

// A file that is no settings file at all reads as empty, at once, and is
// never replaced: a folder, a FIFO (on Windows the device NUL), a file too
// large.
TEST(ProfileFileSave, LeavesWhatItCantReadAlone) {
  ScratchFolder folder;
  folder.makeFolder("folder.ini");
#ifdef _WIN32
  std::string fifo = "NUL";
#else
  std::string fifo = folder.pathOf("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
  std::string huge = "[s]\r\nA=1\r\n" + std::string(kMaxProfileFileSize - 9, ';');  // one too many
  folder.write("huge.ini", huge);
  for (const std::string& path : {folder.pathOf("folder.ini"), fifo, folder.pathOf("huge.ini")}) {
    const std::string& name = path;
    ProfileFile file;
    EXPECT_FALSE(file.load(path.c_str())) << name;
    EXPECT_EQ(file.readInt("s", "A", -1), -1) << name;
    file.writeString("s", "A", "2");
    EXPECT_FALSE(file.save(path.c_str())) << name;
  }
  EXPECT_EQ(ScratchFolder::contentsOf(folder.pathOf("huge.ini")), huge);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(folder.pathOf("folder.ini"))));
#ifdef _WIN32
  EXPECT_EQ(folder.list().size(), 2u);
#else
  struct stat st;
  EXPECT_TRUE(stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_EQ(folder.list().size(), 3u);
#endif
}

TEST(ProfileFileSave, AFileOfTheLargestSizeIsReadAndSaved) {
  ScratchFolder folder;
  std::string text = "[s]\r\nA=1\r\n;";
  text += std::string(kMaxProfileFileSize - text.size(), ';');
  std::string path = folder.write("limit.ini", text);
  ProfileFile file;
  ASSERT_TRUE(file.load(path.c_str()));
  EXPECT_EQ(file.readInt("s", "A", -1), 1);
  file.writeString("s", "A", "2");
  ASSERT_TRUE(file.save(path.c_str()));
  EXPECT_EQ(ScratchFolder::contentsOf(path).size(), kMaxProfileFileSize);
}

TEST(ProfileFileSave, KeepsTheBytesOfABinaryFile) {
  ScratchFolder folder;
  std::string bytes;
  // 37 is odd, so the products run through all 256 byte values, NUL, CR and LF among them, 16
  // times over. The last byte is 0xDB and not a line break, so the new section must start on a
  // line of its own to be found again after the reload.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
  std::string path = folder.write("bin.ini", bytes);
  ProfileFile file;
  ASSERT_TRUE(file.load(path.c_str()));
  file.writeString(kSection, "TYPE", "1");
  ASSERT_TRUE(file.save(path.c_str()));
  std::string after = ScratchFolder::contentsOf(path);
  ASSERT_GE(after.size(), bytes.size());
  EXPECT_EQ(after.substr(0, bytes.size()), bytes);
  ASSERT_TRUE(file.load(path.c_str()));
  EXPECT_EQ(file.readInt(kSection, "TYPE", 0), 1);
}

TEST(ProfileFileSave, FailsWithoutDamageWhereItMayNotWrite) {
#ifdef _WIN32
  // The read-only attribute; access rules of folders are not a case here.
  ScratchFolder folder;
  const std::string original = "[s]\r\nA=1\r\n";
  std::string readOnlyFile = folder.write("ro.ini", original);
  std::filesystem::permissions(std::filesystem::u8path(readOnlyFile),
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  ProfileFile file;
  EXPECT_TRUE(file.load(readOnlyFile.c_str()));
  file.writeString("s", "A", "2");
  EXPECT_FALSE(file.save(readOnlyFile.c_str()));
  EXPECT_EQ(ScratchFolder::contentsOf(readOnlyFile), original);
  EXPECT_EQ(folder.list(), std::vector<std::string>{"ro.ini"});
  // The read-only attribute can stand in the way of deleting the file, so it is taken off again at
  // the end.
  std::filesystem::permissions(std::filesystem::u8path(readOnlyFile),
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
#else
  ScratchFolder folder;
  const std::string original = "[s]\r\nA=1\r\n";
  std::string readOnlyFile = folder.write("ro.ini", original);
  std::string writeOnlyFile = folder.write("wo.ini", original);
  std::string readOnlyInLocked = folder.write("locked/ro.ini", original);
  // Renaming a new file over this one needs write permission on the folder only, which ro.ini's
  // folder grants. Save must therefore respect the mode of the file itself.
  ASSERT_EQ(chmod(readOnlyFile.c_str(), 0444), 0);
  ASSERT_EQ(chmod(writeOnlyFile.c_str(), 0200), 0);
  ASSERT_EQ(chmod(readOnlyInLocked.c_str(), 0444), 0);
  folder.share();
  // The folder is locked last, after its file has been created; 0555 still lets files in it be
  // opened but lets no entry be added, renamed or removed.
  ASSERT_EQ(chmod(folder.pathOf("locked").c_str(), 0555), 0);
  auto checks = [&] {
    ProfileFile file;
    for (const std::string& path : {readOnlyFile, readOnlyInLocked}) {
      EXPECT_TRUE(file.load(path.c_str()));
      file.writeString("s", "A", "2");
      EXPECT_FALSE(file.save(path.c_str())) << path;
    }

    // The object still comes from a successful load of another path. A failed load must end that,
    // or save would put the other file's text here, where the mode does permit writing.
    EXPECT_FALSE(file.load(writeOnlyFile.c_str()));
    file.writeString("s", "A", "2");
    EXPECT_FALSE(file.save(writeOnlyFile.c_str()));

    // A missing file may be created, but not in a folder that takes none.
    ProfileFile fresh;
    std::string missing = folder.pathOf("locked/new.ini");
    EXPECT_FALSE(fresh.load(missing.c_str()));
    fresh.writeString("s", "A", "2");
    EXPECT_FALSE(fresh.save(missing.c_str()));
  };
  // Permission bits don't hold root back, so the checks only mean something when run as an
  // ordinary user.
  EXPECT_AS_ORDINARY_USER(checks);
  for (const std::string& path : {readOnlyFile, writeOnlyFile, readOnlyInLocked}) {
    EXPECT_EQ(ScratchFolder::contentsOf(path), original) << path;
  }
  // Neither new.ini nor a leftover temporary may show up beside the file.
  EXPECT_EQ(folder.list("locked"), std::vector<std::string>{"ro.ini"});
#endif
}

// A folder that takes no new files, holding a file that may be written:
// the file is rewritten in place, longer and then shorter, keeps its mode,
// and nothing else appears in the folder.
TEST(ProfileFileSave, RewritesInPlaceWhereTheFolderTakesNoTemporary) {
#ifdef _WIN32
  // Windows has the case too (a copy under Program Files), but under Wine no
  // folder refuses a new file: Wine keeps no access rules of its own, and
  // Unix ones bind no root.
  GTEST_SKIP() << "no folder refuses new files under Wine";
#else
  ScratchFolder folder;
  std::string path = folder.write("locked/s.ini", "; kept\r\n[s]\r\nA=1\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  folder.share();
  ASSERT_EQ(chmod(folder.pathOf("locked").c_str(), 0555), 0);
  auto checks = [&] {
    ProfileFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    // The long value makes the file grow first, so that the second save has to shorten it. Without
    // cutting the file to its new length, a tail of x's would remain after A=2.
    file.writeString("s", "A", std::string(300, 'x').c_str());
    EXPECT_TRUE(file.save(path.c_str()));
    EXPECT_EQ(ScratchFolder::contentsOf(path),
              "; kept\r\n[s]\r\nA=" + std::string(300, 'x') + "\r\n");
    // There is no load in between: after a save the same object can be changed and saved again.
    file.writeString("s", "A", "2");
    EXPECT_TRUE(file.save(path.c_str()));
    EXPECT_EQ(ScratchFolder::contentsOf(path), "; kept\r\n[s]\r\nA=2\r\n");
  };
  EXPECT_AS_ORDINARY_USER(checks);
  EXPECT_EQ(folder.list("locked"), std::vector<std::string>{"s.ini"});
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

}  // namespace

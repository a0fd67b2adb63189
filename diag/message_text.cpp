// The wording of diagnostics, in either language: an error's message by
// its code and cause (diag/english_messages.h, diag/japanese_details.h),
// and here the warnings and the notes, each in English and in Japanese.
// The Japanese texts are code page 932 with their readable text beside
// them (tests/diag/japanese_texts_test.cpp decodes every one). "%1" to
// "%9" are a diagnostic's values in turn, "%s" the next one.
#include "diag/message_text.h"

#include <cstdio>

#include "diag/english_messages.h"
#include "diag/japanese_details.h"
#include "platform/codepage.h"

namespace {

// Both languages index one value list: %1 the character, %2 the text as written, %3 what it gives,
// %4 what to write, %5 its bytes. Numbers are needed because the Japanese sentence takes %5 before
// %4 and repeats %2. The Japanese bytes are octal because such an escape stops after three digits:
// in "\3142" the byte 0xCC is followed by the digit 2. A character may be split across two
// adjacent literals, since the compiler joins them.
const char kEnBackslashByte[] =
    "the second byte of '%1' is 0x5C, which the language reads as a backslash: \"%2\" gives "
    "%3; write \"%4\" for the bytes of %2 (%5)";
// '%1' の2ﾊﾞｲﾄ目 0x5C は \ と読まれ、"%2" は %3 になります。%2 のﾊﾞｲﾄ (%5) には "%4" と書いてください
const char kJaBackslashByte[] =
    "'%1' \202\3142\312\336\262\304\226\332 0x5C \202\315 \\ \202\306\223\307\202\334\202"
    "\352\201A\"%2\" \202\315 %3 \202\311\202\310\202\350\202\334\202\267\201B%2 \202\314"
    "\312\336\262\304 (%5) \202\311\202\315 \"%4\" \202\306\217\221\202\242\202\304\202\255"
    "\202\276\202\263\202\242";
// Same warning code as the text above, chosen by the cause, but it uses only two values: %1 the
// character and %2 the number of the line that gets joined. The end of the text puts one backslash
// after %1, inside quotes.
const char kEnJoinedLine[] =
    "the second byte of '%1' is 0x5C, which the language reads as a backslash: at the end of "
    "the #define's line it joins line %2 to the define's text, and line %2 is not compiled on "
    "its own; write the character in quotes with a backslash after it (\"%1\\\")";
// '%1' の2ﾊﾞｲﾄ目 0x5C は \ と読まれ、#define の行末で %2 行目をﾃｷｽﾄにつなげます。%2 行目はそれだけではｺﾝﾊﾟｲﾙされません。文字は引用符で囲み、後ろに \ を書いてください ("%1\")
const char kJaJoinedLine[] =
    "'%1' \202\3142\312\336\262\304\226\332 0x5C \202\315 \\ \202\306\223\307\202\334\202"
    "\352\201A#define \202\314\215s\226\226\202\305 %2 \215s\226\332\202\360\303\267\275"
    "\304\202\311\202\302\202\310\202\260\202\334\202\267\201B%2 \215s\226\332\202\315\202"
    "\273\202\352\202\276\202\257\202\305\202\315\272\335\312\337\262\331\202\263\202\352"
    "\202\334\202\271\202\361\201B\225\266\216\232\202\315\210\370\227p\225\204\202\305\210"
    "\315\202\335\201A\214\343\202\353\202\311 \\ \202\360\217\221\202\242\202\304\202\255"
    "\202\276\202\263\202\242 (\"%1\\\")";
// The doubled backslashes are for the C++ compiler only. fillIn gives backslashes no meaning, so
// "\\n" here appears in the message as a backslash and an n.
const char kEnUnknownEscape[] =
    "\"%1\" is no escape: the backslash is dropped, so \"%2\" gives \"%3\"; the escapes are "
    "\\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\?, and \"\\\\\" gives a backslash";
// "%1" はｴｽｹｰﾌﾟではありません。\ は捨てられ、"%2" は "%3" になります。ｴｽｹｰﾌﾟは \n \t \r \0 \a \b \f \v \\ \" \' \? で、\ そのものは "\\" と書きます
const char kJaUnknownEscape[] =
    "\"%1\" \202\315\264\275\271\260\314\337\202\305\202\315\202\240\202\350\202\334\202"
    "\271\202\361\201B\\ \202\315\216\314\202\304\202\347\202\352\201A\"%2\" \202\315 \"%3"
    "\" \202\311\202\310\202\350\202\334\202\267\201B\264\275\271\260\314\337\202\315 \\n "
    "\\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\? \202\305\201A\\ \202\273\202\314\202\340"
    "\202\314\202\315 \"\\\\\" \202\306\217\221\202\253\202\334\202\267";
// %1 stands without quotes while %2 and %3 have them in the text. A fourth value may be in the
// list; it is used only when messageText appends the fix text.
const char kEnShadowedInclude[] =
    "%1 is read from the main script's folder, as '%2': an #include name is relative to that "
    "folder, whichever file holds it; the '%3' beside this file is not read";
// %1 はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから '%2' として読まれます (#include の名前はどのﾌｧｲﾙにあってもそのﾌｫﾙﾀﾞからの相対ﾊﾟｽです)。このﾌｧｲﾙの横の '%3' は読まれません
const char kJaShadowedInclude[] =
    "%1 \202\315\322\262\335 \275\270\330\314\337\304\202\314\314\253\331\300\336\202\251"
    "\202\347 '%2' \202\306\202\265\202\304\223\307\202\334\202\352\202\334\202\267 (#inclu"
    "de \202\314\226\274\221O\202\315\202\307\202\314\314\247\262\331\202\311\202\240\202"
    "\301\202\304\202\340\202\273\202\314\314\253\331\300\336\202\251\202\347\202\314\221"
    "\212\221\316\312\337\275\202\305\202\267)\201B\202\261\202\314\314\247\262\331\202\314"
    "\211\241\202\314 '%3' \202\315\223\307\202\334\202\352\202\334\202\271\202\361";
// Takes the same values in the same places as the text above, so the fix text with its %4 can
// follow either one.
const char kEnShadowedInFolder[] =
    "%1 is read from an -I folder, as '%2': an #include name is looked for relative to the "
    "main script's folder, then in each -I folder, whichever file holds it; the '%3' beside "
    "this file is not read";
// %1 は -I のﾌｫﾙﾀﾞから '%2' として読まれます (#include の名前はどのﾌｧｲﾙにあってもﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから、次に -I の各ﾌｫﾙﾀﾞから探します)。このﾌｧｲﾙの横の '%3' は読まれません
const char kJaShadowedInFolder[] =
    "%1 \202\315 -I \202\314\314\253\331\300\336\202\251\202\347 '%2' \202\306\202\265\202"
    "\304\223\307\202\334\202\352\202\334\202\267 (#include \202\314\226\274\221O\202\315"
    "\202\307\202\314\314\247\262\331\202\311\202\240\202\301\202\304\202\340\322\262\335 "
    "\275\270\330\314\337\304\202\314\314\253\331\300\336\202\251\202\347\201A\216\237\202"
    "\311 -I \202\314\212e\314\253\331\300\336\202\251\202\347\222T\202\265\202\334\202\267"
    ")\201B\202\261\202\314\314\247\262\331\202\314\211\241\202\314 '%3' \202\315\223\307"
    "\202\334\202\352\202\334\202\271\202\361";
// After either, where a name reads the file beside.
const char kEnShadowedFix[] = " (write %4 to read it)";
//  (%4 と書けば読まれます)
const char kJaShadowedFix[] =
    " (%4 \202\306\217\221\202\257\202\316\223\307\202\334\202\352\202\334\202\267)";
// %1 is a count already turned into text, as fillIn takes only strings.
const char kEnTextAfterNul[] =
    "a NUL byte ends the file here: the %1 bytes after it are not read; remove it to compile "
    "them";
// NUL ﾊﾞｲﾄでﾌｧｲﾙが終わり、その後の %1 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを取り除いてください
const char kJaTextAfterNul[] =
    "NUL \312\336\262\304\202\305\314\247\262\331\202\252\217I\202\355\202\350\201A\202\273"
    "\202\314\214\343\202\314 %1 \312\336\262\304\202\315\223\307\202\334\202\352\202\334"
    "\202\271\202\361\201B\223\307\202\334\202\271\202\351\202\311\202\315\202\261\202\314"
    "\312\336\262\304\202\360\216\346\202\350\217\234\202\242\202\304\202\255\202\276\202"
    "\263\202\242";
const char kEnTextAfterCtrlZ[] =
    "a Ctrl-Z (0x1A) ends the file here: the %1 bytes after it are not read; remove it to "
    "compile them";
// Ctrl-Z (0x1A) でﾌｧｲﾙが終わり、その後の %1 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを取り除いてください
const char kJaTextAfterCtrlZ[] =
    "Ctrl-Z (0x1A) \202\305\314\247\262\331\202\252\217I\202\355\202\350\201A\202\273\202"
    "\314\214\343\202\314 %1 \312\336\262\304\202\315\223\307\202\334\202\352\202\334\202"
    "\271\202\361\201B\223\307\202\334\202\271\202\351\202\311\202\315\202\261\202\314\312"
    "\336\262\304\202\360\216\346\202\350\217\234\202\242\202\304\202\255\202\276\202\263"
    "\202\242";
// Has no placeholder; findHint leaves the note's values empty for this kind.
const char kEnByteOrderMark[] =
    "the file begins with a UTF-8 byte-order mark, which is no part of a script: save the "
    "file without it, or as Shift-JIS";
// ﾌｧｲﾙの先頭に UTF-8 の BOM があります。BOM なしか Shift-JIS で保存してください
const char kJaByteOrderMark[] =
    "\314\247\262\331\202\314\220\346\223\252\202\311 UTF-8 \202\314 BOM \202\252\202\240"
    "\202\350\202\334\202\267\201BBOM \202\310\202\265\202\251 Shift-JIS \202\305\225\333"
    "\221\266\202\265\202\304\202\255\202\276\202\263\202\242";
// '%1' ends in the byte 0x5C, which the language reads as a backslash: write a backslash after it ("表\示" gives the bytes of 表示)
const char kEnBackslashHint[] =
    "'%1' ends in the byte 0x5C, which the language reads as a backslash: write a backslash"
    " after it (\"\225\\\\\216\246\" gives the bytes of \225\\\216\246)";
// '%1' の2ﾊﾞｲﾄ目 0x5C は \ と読まれます。文字の後ろに \ を書いてください ("表\示" で 表示 になります)
const char kJaBackslashHint[] =
    "'%1' \202\3142\312\336\262\304\226\332 0x5C \202\315 \\ \202\306\223\307\202\334\202"
    "\352\202\334\202\267\201B\225\266\216\232\202\314\214\343\202\353\202\311 \\ \202\360"
    "\217\221\202\242\202\304\202\255\202\276\202\263\202\242 (\"\225\\\\\216\246\" \202"
    "\305 \225\\\216\246 \202\311\202\310\202\350\202\334\202\267)";
const char kEnCommentStars[] =
    "this \"%1\" does not end the comment: the stars before \"/\" pair off, so there must be "
    "an odd number of them (\"*/\" or \"***/\")";
// この "%1" ではｺﾒﾝﾄが終わりません。"/" の前の * は奇数個にしてください ("*/" か "***/")
const char kJaCommentStars[] =
    "\202\261\202\314 \"%1\" \202\305\202\315\272\322\335\304\202\252\217I\202\355\202\350"
    "\202\334\202\271\202\361\201B\"/\" \202\314\221O\202\314 * \202\315\212\357\220\224"
    "\214\302\202\311\202\265\202\304\202\255\202\276\202\263\202\242 (\"*/\" \202\251 \"**"
    "*/\")";
// findHint chooses between this and the #offset text by the error's cause; neither takes a value.
const char kEnIncludeLineEnd[] =
    "the file's last line has no line end, and #include needs one after its file name: end "
    "the line";
// 最終行に改行がありません。#include の行は改行で終えてください
const char kJaIncludeLineEnd[] =
    "\215\305\217I\215s\202\311\211\374\215s\202\252\202\240\202\350\202\334\202\271\202"
    "\361\201B#include \202\314\215s\202\315\211\374\215s\202\305\217I\202\246\202\304\202"
    "\255\202\276\202\263\202\242";
const char kEnOffsetLineEnd[] =
    "the file's last line has no line end, and #offset needs one after its address: end the "
    "line";
// 最終行に改行がありません。#offset の行は改行で終えてください
const char kJaOffsetLineEnd[] =
    "\215\305\217I\215s\202\311\211\374\215s\202\252\202\240\202\350\202\334\202\271\202"
    "\361\201B#offset \202\314\215s\202\315\211\374\215s\202\305\217I\202\246\202\304\202"
    "\255\202\276\202\263\202\242";
// %1 has been through systemSpelling. %2 has no quotes here because literalOf adds them: with the
// main folder "proj/", an including file in "proj/sub/" and the name "a.h", it reads "sub/a.h" in
// quotation marks.
const char kEnBesideIncluder[] =
    "'%1' is there, beside the file that includes it, but an #include name is relative to the "
    "main script's folder: write %2";
// ｲﾝｸﾙｰﾄﾞ元のﾌｧｲﾙの横に '%1' があります。#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞからの相対ﾊﾟｽなので、%2 と書いてください
const char kJaBesideIncluder[] =
    "\262\335\270\331\260\304\336\214\263\202\314\314\247\262\331\202\314\211\241\202\311 '"
    "%1' \202\252\202\240\202\350\202\334\202\267\201B#include \202\314\226\274\221O\202"
    "\315\322\262\335 \275\270\330\314\337\304\202\314\314\253\331\300\336\202\251\202\347"
    "\202\314\221\212\221\316\312\337\275\202\310\202\314\202\305\201A%2 \202\306\217\221"
    "\202\242\202\304\202\255\202\276\202\263\202\242";

// A control character written as an escape ("\n", "\t", "\x1b"); "" for
// any other byte.
std::string escapeOf(unsigned char c) {
  // The unsigned parameter matters: bytes from 0x80 up compare as large numbers and pass
  // unchanged, where a signed char would be negative and be taken for a control character. DEL
  // (0x7F) is the one control character above 0x20.
  if (c >= 0x20 && c != 0x7F) return "";
  if (c == '\n') return "\\n";
  if (c == '\t') return "\\t";
  if (c == '\r') return "\\r";
  // Room for a backslash, an x, two hex digits and the terminator. Only values below 0x20 and 0x7F
  // get here, so two digits are enough: 0x1B gives "\x1b", NUL gives "\x00".
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  return escape;
}

// format with "%1" to "%9" as those values, "%s" as the next one in turn;
// each value with its control characters written as escapes, so that no
// name or text of the script can break the lines of a message.
std::string fillIn(const char* format, const std::vector<std::string>& values) {
  // Scanning byte by byte works for code page 932 because '%' (0x25) is never the second byte of a
  // double-byte character. Inserted values go straight to out and are not scanned again, so a "%1"
  // within a script's name stays as it is.
  std::string out;
  // Counts "%s" only; a numbered placeholder does not move it.
  size_t next = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    // values.size() means no placeholder here. A placeholder without a value also ends up out of
    // range and is copied as written: "%4" with three values prints "%4". Reading p[1] is within
    // the string, since after a '%' there is at least the terminator.
    size_t index = values.size();
    if (p[0] == '%' && p[1] == 's') index = next++;
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') index = static_cast<size_t>(p[1] - '1');
    if (index < values.size()) {
      out += escapeControls(values[index], false);
      // Steps over the s or the digit; the loop's own step goes past it.
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// The cause decides the format and with it how many values are needed, so whoever fills in a
// diagnostic must supply the values for its cause as well as its warning.
const char* warningFormat(const Diagnostic& diagnostic, bool japanese) {
  switch (diagnostic.warning) {
    case WARN_BACKSLASH_BYTE:
      if (diagnostic.cause == CAUSE_DEFINE_LINE_END) return japanese ? kJaJoinedLine : kEnJoinedLine;
      return japanese ? kJaBackslashByte : kEnBackslashByte;
    case WARN_UNKNOWN_ESCAPE: return japanese ? kJaUnknownEscape : kEnUnknownEscape;
    case WARN_SHADOWED_INCLUDE:
      if (diagnostic.cause == CAUSE_INCLUDE_FOLDER) {
        return japanese ? kJaShadowedInFolder : kEnShadowedInFolder;
      }
      return japanese ? kJaShadowedInclude : kEnShadowedInclude;
    case WARN_TEXT_AFTER_NUL: return japanese ? kJaTextAfterNul : kEnTextAfterNul;
    case WARN_TEXT_AFTER_CTRL_Z: return japanese ? kJaTextAfterCtrlZ : kEnTextAfterCtrlZ;
  }
  // A warning value without a case gives an empty summary, not a null pointer, which messageText
  // could not turn into a string.
  return "";
}

// The values must fit the kind: two for kBesideIncluder, one for kBackslashByte and kCommentStars,
// none for the others.
const char* noteFormat(NoteKind kind, bool japanese) {
  switch (kind) {
    case NoteKind::kByteOrderMark: return japanese ? kJaByteOrderMark : kEnByteOrderMark;
    case NoteKind::kBackslashByte: return japanese ? kJaBackslashHint : kEnBackslashHint;
    case NoteKind::kCommentStars: return japanese ? kJaCommentStars : kEnCommentStars;
    case NoteKind::kIncludeLineEnd: return japanese ? kJaIncludeLineEnd : kEnIncludeLineEnd;
    case NoteKind::kOffsetLineEnd: return japanese ? kJaOffsetLineEnd : kEnOffsetLineEnd;
    case NoteKind::kBesideIncluder: return japanese ? kJaBesideIncluder : kEnBesideIncluder;
  }
  return "";
}

}  // namespace

// Double-byte characters come through whole, as no second byte in code page 932 lies below 0x40 or
// is 0x7F. A backslash already in the text is not doubled, so the result is for reading, not for
// turning back into the original.
std::string escapeControls(const std::string& text, bool keepTabs) {
  std::string out;
  for (unsigned char c : text) {
    // An empty escape means the byte is copied as it is, which is also how a kept tab gets
    // through.
    std::string escape = keepTabs && c == '\t' ? "" : escapeOf(c);
    out += escape.empty() ? std::string(1, static_cast<char>(c)) : escape;
  }
  return out;
}

// Works by bytes on purpose, as the language does: the bytes 0x95 0x5C become 0x95 0x5C 0x5C,
// which the language reads back as the original two. Taking double-byte characters whole here
// would leave that 0x5C to act as an escape.
std::string literalOf(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Changes a copy through its own buffer, so the caller's path stays as it was and the string's
// length cannot change. For an empty path &out[0] is the terminator.
std::string systemSpelling(const std::string& path) {
  std::string out = path;
  useSystemSeparators(&out[0]);
  return out;
}

// An English error puts everything in the summary and leaves the detail empty. A Japanese one
// takes its summary from the diagnostic and adds a detail where there is one. A warning has only a
// summary in both languages.
MessageText messageText(const Diagnostic& diagnostic, Language language) {
  bool japanese = language == Language::Japanese;
  MessageText text;
  // ERR_NONE marks a warning; only then are the warning field and its formats used.
  if (diagnostic.error == ERR_NONE) {
    std::string format = warningFormat(diagnostic, japanese);
    // The size is tested before values[3] is read. With a missing or empty fourth value the fix is
    // left out, as the message would otherwise show a bare "%4" or a gap.
    bool fix = diagnostic.warning == WARN_SHADOWED_INCLUDE && diagnostic.values.size() > 3 &&
               !diagnostic.values[3].empty();
    // Appended before fillIn runs, so that %4 is filled from the same list as the rest.
    if (fix) format += japanese ? kJaShadowedFix : kEnShadowedFix;
    text.summary = fillIn(format.c_str(), diagnostic.values);
    return text;
  }
  // The paths of a file not found, one after another.
  std::vector<std::string> values = diagnostic.values;
  // With another cause the values are not a list of searched paths and stay as they are.
  bool searched = diagnostic.error == ERR_FILE_NOT_FOUND && diagnostic.cause == CAUSE_NONE;
  if (searched) {
    std::string paths;
    for (const std::string& path : diagnostic.values) {
      // The Japanese separator is one double-byte character, 0x81 and then 'A' (0x41).
      if (!paths.empty()) paths += japanese ? "\201A" : ", ";  // 、
      paths += "'" + systemSpelling(path) + "'";
    }
    // The whole list becomes one value, so a single "%s" takes it: paths p and q give 'p', 'q'.
    values = {paths};
  }
  // Counts the diagnostic's own values, because the local list has just been reduced to one. More
  // than one path means that include folders were searched after the main script's.
  bool inFolders = searched && diagnostic.values.size() > 1;
  if (!japanese) {
    const char* english = englishCauseOf(diagnostic.error, diagnostic.cause, diagnostic.found);
    // The cause's text comes first, then the code's, which is "" for an unknown code, so fillIn
    // does not get a null format.
    if (english == nullptr) english = englishMessageOf(diagnostic.error);
    text.summary = fillIn(inFolders ? kEnglishNotFoundInFolders : english, values);
    return text;
  }
  // Copied as it is, not through fillIn: a '%' in it is no placeholder and its control characters
  // are not escaped.
  text.summary = diagnostic.windowMessage;
  const char* detail = japaneseDetail(diagnostic.error, diagnostic.cause, diagnostic.found);
  // Replaces the code's detail, even where that is null.
  if (inFolders) detail = kJapaneseNotFoundInFolders;
  if (detail != nullptr) text.detail = fillIn(detail, values);
  return text;
}

// Only the words: the note's place (note.at) is not part of the text.
std::string noteText(const Note& note, Language language) {
  return fillIn(noteFormat(note.kind, language == Language::Japanese), note.values);
}

// These texts have no values and do not go through fillIn. Anything but kIncludedHere gets the
// second one.
std::string includeSiteText(IncludeSiteText which, Language language) {
  bool japanese = language == Language::Japanese;
  if (which == IncludeSiteText::kIncludedHere) {
    // ここでｲﾝｸﾙｰﾄﾞされています
    return japanese ? "\202\261\202\261\202\305\262\335\270\331\260\304\336\202\263\202\352"
                      "\202\304\202\242\202\334\202\267"
                    : "the file is included here";
  }
  // ここでｲﾝｸﾙｰﾄﾞしたﾌｧｲﾙにｴﾗｰがあります
  return japanese ? "\202\261\202\261\202\305\262\335\270\331\260\304\336\202\265\202\275"
                    "\314\247\262\331\202\311\264\327\260\202\252\202\240\202\350\202\334"
                    "\202\267"
                  : "the file included here has an error";
}

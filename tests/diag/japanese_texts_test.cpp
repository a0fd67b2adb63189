// The Japanese texts of diagnostics are code page 932 bytes in the program:
// each is decoded back to UTF-8 and compared with its readable text, so a
// wrong byte in an escaped literal cannot go unnoticed. The warnings' and
// notes' texts are read through messageText, with each value standing for
// its own placeholder.
#include <gtest/gtest.h>

#include <string>

#include "diag/diagnostic.h"
#include "diag/japanese_details.h"
#include "diag/message_text.h"
#include "diag/render.h"
#include "lexer/token_codes.h"
#include "platform/codepage.h"

namespace {

// Only the bytes up to the first NUL are converted, because the text is passed on as a C string.
// The result is UTF-8, so it can be compared directly with the literals in the tables below.
std::string decoded(const std::string& cp932) {
  std::string utf8;
  // EXPECT rather than ASSERT, since an ASSERT returns without a value and so cannot stand in a
  // function that returns a string. A failed conversion is recorded here and the caller goes on to
  // compare whatever was decoded.
  EXPECT_TRUE(cp932ToUtf8(cp932.c_str(), utf8)) << cp932;
  return utf8;
}

// Each row is one lookup by code, cause and found token. The loop checks just what is listed, so a
// new detail needs its own row here, and a reworded one must be changed in both places.
TEST(JapaneseTexts, EveryDetailOfAnErrorDecodesToItsReadableText) {
  struct Row {
    ErrorCode code;
    // One code can have several texts, told apart by the cause: ERR_DEFINE_TOO_LONG has one for
    // CAUSE_NONE and three more for the text, the name and the replaced line.
    ErrorCause cause;
    // Tells apart rows that share both code and cause. ERR_SYNTAX with CAUSE_STATEMENT_START reads
    // differently for CLS_OTHER, TOK_COMMA and TOK_RPAREN, and ERR_BAD_EXPRESSION with
    // CAUSE_OPERAND has five texts, for a label, the two kinds of string, a line end and an
    // operator.
    int32_t found;
    const char* readable;
  };
  const Row rows[] = {
      {ERR_SYNTAX, CAUSE_NONE, TOK_NUMBER, "ここには書けません"},
      {ERR_STRING_TOO_LONG, CAUSE_NONE, TOK_NUMBER, "名前や引用符で囲んだ文字列は 127 文字までです"},
      {ERR_BAD_ESCAPE, CAUSE_NONE, TOK_NUMBER, "文字列の中の \\ を行の最後の文字にはできません"},
      {ERR_BAD_DQUOTE, CAUSE_NONE, TOK_NUMBER, "文字列が空 (\"\") か、その行で閉じていません"},
      {ERR_BAD_COMMENT, CAUSE_NONE, TOK_NUMBER, "/* のｺﾒﾝﾄが閉じていません"},
      {ERR_TOO_MANY_DEFINES, CAUSE_NONE, TOK_NUMBER, "#define は 2048 個までです"},
      {ERR_TOO_MANY_LABELS, CAUSE_NONE, TOK_NUMBER, "ﾗﾍﾞﾙは 2048 個までです"},
      {ERR_DEFINE_TOO_LONG, CAUSE_NONE, TOK_NUMBER, "#define の名前は 63 文字、ﾃｷｽﾄは 1023 文字までです"},
      {ERR_INCLUDE_RECURSIVE, CAUSE_NONE, TOK_NUMBER, "このﾌｧｲﾙはもう読み込み中です (#include がくり返しています)"},
      {ERR_BAD_INCLUDE, CAUSE_NONE, TOK_NUMBER, "#include の後にはﾀﾞﾌﾞﾙｸｵﾃｰｼｮﾝで囲んだﾌｧｲﾙ名が必要です"},
      {ERR_INCLUDE_TOO_DEEP, CAUSE_NONE, TOK_NUMBER, "#include の入れ子は 15 段までです"},
      {ERR_FILE_NOT_FOUND, CAUSE_NONE, TOK_NUMBER, "%s を探しました (#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから探します)"},
      {ERR_BAD_ARGUMENT, CAUSE_NONE, TOK_NUMBER, "ここには 1 つの数値になる式が必要です"},
      {ERR_BAD_NUMBER, CAUSE_NONE, TOK_NUMBER, "0x、0b、0d の後にはその進数の数字が必要です"},
      {ERR_REPLACE_RECURSIVE, CAUSE_NONE, TOK_NUMBER, "#define の置き換えが終わりません。ﾃｷｽﾄが直接またはほかの #define を通して自分自身を使っています"},
      {ERR_CONSTANT_CONTINUES, CAUSE_NONE, TOK_NUMBER, "#define の中の引用符がその行で閉じていません"},
      {ERR_HASH_IN_DEFINE, CAUSE_NONE, TOK_NUMBER, "#define のﾃｷｽﾄでは、引用符とｺﾒﾝﾄの外に # を書けません"},
      {ERR_DEFINE_EXISTS, CAUSE_NONE, TOK_NUMBER, "この名前はもう #define されています。#define は変えられません"},
      {ERR_BAD_LABEL, CAUSE_NONE, TOK_NUMBER, "@ の後には新しい名前が必要です"},
      {ERR_OFFSET_TOO_HIGH, CAUSE_NONE, TOK_NUMBER, "#offset のｱﾄﾞﾚｽは 0x10000 までです"},
      {ERR_UNDEFINED_LABEL, CAUSE_NONE, TOK_NUMBER, "この名前を定義する @ がありません"},
      {ERR_TOO_MANY_PATCHES, CAUSE_NONE, TOK_NUMBER, "後で定義されるﾗﾍﾞﾙへの参照は 32768 個までです"},
      {ERR_BAD_SQUOTE, CAUSE_NONE, TOK_NUMBER, "文字列が空 ('') か、その行で閉じていません"},
      {ERR_CODE_OVERFLOW, CAUSE_NONE, TOK_NUMBER, "ｲﾒｰｼﾞは 0x20000 ﾊﾞｲﾄ (65536 ﾜｰﾄﾞ) までです"},
      {ERR_ARGUMENT_COUNT, CAUSE_NONE, TOK_NUMBER, "param0 から paramF は、最後の桁 (16 進数で 0 から 15) の数だけ引数を取ります"},
      {ERR_SYNTAX, CAUSE_STATEMENT_START, CLS_OTHER, "この文字は文字列とｺﾒﾝﾄの外では意味を持ちません"},
      {ERR_SYNTAX, CAUSE_STATEMENT_START, TOK_COMMA, "文をｶﾝﾏで始めることはできません"},
      {ERR_SYNTAX, CAUSE_STATEMENT_START, TOK_RPAREN, "文をこれで始めることはできません"},
      {ERR_SYNTAX, CAUSE_SEPARATOR, TOK_NUMBER, "ｶﾝﾏか行末が必要です"},
      {ERR_SYNTAX, CAUSE_OFFSET_LINE_END, TOK_NUMBER, "#offset のｱﾄﾞﾚｽの後には行末が必要です"},
      {ERR_SYNTAX, CAUSE_INCLUDE_LINE_END, TOK_NUMBER, "#include のﾌｧｲﾙ名の後には行末が必要です"},
      {ERR_SYNTAX, CAUSE_PARAM_OPEN, TOK_NUMBER, "param のｷｰﾜｰﾄﾞの後には ( が必要です"},
      {ERR_SYNTAX, CAUSE_PARAM_NEXT, TOK_NUMBER, "引数の後にはｶﾝﾏか ) が必要です"},
      {ERR_SYNTAX, CAUSE_DEFINE_NAME, TOK_NUMBER, "#define の後には新しい名前 (ｷｰﾜｰﾄﾞやﾗﾍﾞﾙでないもの) が必要です"},
      {ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME, TOK_NUMBER, "-D の \"=\" の前には、#define が取れる名前 (ｷｰﾜｰﾄﾞでないもの) を 1 つ書いてください"},
      {ERR_SYNTAX, CAUSE_COMMAND_DEFINE_LINE_END, TOK_NUMBER, "-D のﾃｷｽﾄには、#define のﾃｷｽﾄを終わらせる行末や Ctrl-Z を書けません"},
      {ERR_BAD_EXPRESSION, CAUSE_OPERAND, TOK_LABEL, "ﾗﾍﾞﾙなどの名前は式の中では使えません"},
      {ERR_BAD_EXPRESSION, CAUSE_OPERAND, TOK_SSTRING, "ｼﾝｸﾞﾙｸｵﾃｰｼｮﾝの文字列はここには置けません (param の引数に書ける文字列はﾀﾞﾌﾞﾙｸｵﾃｰｼｮﾝだけです)"},
      {ERR_BAD_EXPRESSION, CAUSE_OPERAND, TOK_DSTRING, "文字列は式の中では使えません"},
      {ERR_BAD_EXPRESSION, CAUSE_OPERAND, TOK_EOL, "数値が必要なところで行が終わっています"},
      {ERR_BAD_EXPRESSION, CAUSE_OPERAND, TOK_MUL, "ここには数値か ( か符号が必要です"},
      {ERR_BAD_EXPRESSION, CAUSE_UNMATCHED_CLOSE, TOK_RPAREN, "この ) に対応する ( がありません"},
      {ERR_BAD_EXPRESSION, CAUSE_UNCLOSED_OPEN, TOK_EOL, "( が閉じていません"},
      {ERR_BAD_EXPRESSION, CAUSE_DIVISION_BY_ZERO, TOK_NUMBER, "0 で割っています"},
      {ERR_BAD_EXPRESSION, CAUSE_TOO_COMPLEX, TOK_NUMBER, "式が長すぎるか、入れ子が深すぎます"},
      {ERR_STRING_TOO_LONG, CAUSE_LINE_TOO_LONG, TOK_NUMBER, "行が長すぎます。行末を 1 文字と数えて 1023 文字までです"},
      {ERR_BAD_ESCAPE, CAUSE_DEFINE_TEXT, TOK_NUMBER, "#define の引用符の外では、\\ は行末にしか書けません (ﾃｷｽﾄは次の行に続きます)"},
      {ERR_BAD_COMMENT, CAUSE_DEFINE_TEXT, TOK_NUMBER, "#define のﾃｷｽﾄの /* ｺﾒﾝﾄが閉じていません"},
      {ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_TEXT, TOK_NUMBER, "#define のﾃｷｽﾄは 1023 文字までです"},
      {ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_NAME_LONG, TOK_NUMBER, "#define の名前は 63 文字までです"},
      {ERR_DEFINE_TOO_LONG, CAUSE_REPLACED_LINE_LONG, TOK_NUMBER, "#define のﾃｷｽﾄで行が長くなりすぎます。置き換えた後の行は 1023 文字までです (行末を 1 文字と数え、行末の #define は空白を 1 つ加えます)"},
      {ERR_REPLACE_RECURSIVE, CAUSE_TOO_MANY_REPLACEMENTS, TOK_NUMBER, "1 つの変換での #define の置き換えが多すぎます。ほかの #define を何度も使う #define は際限なく増えます"},
      {ERR_INCLUDE_TOO_DEEP, CAUSE_TOO_MANY_FILES, TOK_NUMBER, "開くﾌｧｲﾙが多すぎます。1 回の変換で 256 個までです"},
      {ERR_FILE_NOT_FOUND, CAUSE_DATA_STREAM, TOK_NUMBER, "ｲﾝｸﾙｰﾄﾞする名前のﾄﾞﾗｲﾌﾞの後の ':' はﾌｧｲﾙのﾃﾞｰﾀ ｽﾄﾘｰﾑを指し、ﾌｧｲﾙではありません"},
      {ERR_FILE_NOT_FOUND, CAUSE_PATH_TOO_LONG, TOK_NUMBER, "ｲﾝｸﾙｰﾄﾞするﾌｧｲﾙのﾊﾟｽが長すぎます。511 ﾊﾞｲﾄまでです"},
      {ERR_READ_FAILED, CAUSE_FILE_TOO_LARGE, TOK_NUMBER, "ｲﾝｸﾙｰﾄﾞするﾌｧｲﾙが大きすぎます。64 MiB (67108864 ﾊﾞｲﾄ) までです"},
      {ERR_READ_FAILED, CAUSE_READ_LIMIT, TOK_NUMBER, "この #include で、変換で読むｽｸﾘﾌﾟﾄが合計 256 MiB を超えます (何度もｲﾝｸﾙｰﾄﾞしたﾌｧｲﾙはその回数だけ数えます)"},
      {ERR_READ_FAILED, CAUSE_UNREADABLE, TOK_NUMBER, "ｲﾝｸﾙｰﾄﾞするﾌｧｲﾙはありますが読めませんでした。ﾒﾓﾘか開けるﾌｧｲﾙの数が足りないか、読む間にﾌｧｲﾙが変わりました"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.readable);
    const char* detail = japaneseDetail(row.code, row.cause, row.found);
    // This must come before decoded, whose std::string parameter cannot be built from a null
    // pointer. A missing detail therefore ends the test at this row, and the trace above names it.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(decoded(detail), row.readable);
  }
  // The counterpart of the ERR_FILE_NOT_FOUND row with CAUSE_NONE, for a search that also went
  // through the -I folders. No formatting takes place here, so "%s" is compared as it stands.
  EXPECT_EQ(decoded(kJapaneseNotFoundInFolders), "%s を探しました (#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから、次に -I の各ﾌｫﾙﾀﾞから探します)");
  // The codes whose table text says it all have none.
  for (ErrorCode code : {ERR_UNKNOWN, ERR_LABEL_EXISTS, ERR_OFFSET_BEFORE_DATA, ERR_BAD_EXPRESSION}) {
    // Null is the expected answer for a code without a detail. ERR_BAD_EXPRESSION belongs here
    // although it has rows above: each of those names a cause, and the code alone says nothing
    // more.
    EXPECT_EQ(japaneseDetailOf(code), nullptr) << code;
  }
}

// Here the cause alone chooses the text, and CAUSE_NONE has one too. CAUSE_PATH_TOO_LONG,
// CAUSE_FILE_TOO_LARGE and CAUSE_UNREADABLE also occur in the table above, but with wording about
// an included file, so the two sets must be kept apart.
TEST(JapaneseTexts, EveryDetailOfAScriptNotReadDecodesToItsReadableText) {
  struct Row {
    ErrorCause cause;
    const char* readable;
  };
  const Row rows[] = {
      {CAUSE_NONE, "ﾌｧｲﾙがあり、読めることを確かめてください"},
      {CAUSE_PATH_TOO_LONG, "ﾊﾟｽが長すぎます。511 ﾊﾞｲﾄまでです"},
      {CAUSE_FILE_TOO_LARGE, "ｽｸﾘﾌﾟﾄが大きすぎます。64 MiB (67108864 ﾊﾞｲﾄ) までです"},
      {CAUSE_UNREADABLE, "ﾌｧｲﾙはありますが読めませんでした。ﾒﾓﾘか開けるﾌｧｲﾙの数が足りないか、読む間にﾌｧｲﾙが変わりました"},
  };
  for (const Row& row : rows) EXPECT_EQ(decoded(japaneseCannotReadDetail(row.cause)), row.readable);
}

TEST(JapaneseTexts, EveryWarningAndNoteDecodesToItsReadableText) {
  // Filling "%1" with "%1" gives the template back, so the readable texts can show where each
  // value goes. A value put in the wrong place still shows: the first warning uses %5 before %4,
  // and swapping them would change the result. The list must reach the highest placeholder in use,
  // which is %5.
  const std::vector<std::string> placeholders = {"%1", "%2", "%3", "%4", "%5"};
  struct WarningRow {
    WarningCode code;
    // Selects between two wordings of one warning: WARN_BACKSLASH_BYTE changes with
    // CAUSE_DEFINE_LINE_END, and WARN_SHADOWED_INCLUDE with CAUSE_INCLUDE_FOLDER.
    ErrorCause cause;
    const char* readable;
  };
  const WarningRow warnings[] = {
      {WARN_BACKSLASH_BYTE, CAUSE_NONE,
       "'%1' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、\"%2\" は %3 になります。%2 のﾊﾞｲﾄ (%5) には \"%4\" "
       "と書いてください"},
      {WARN_BACKSLASH_BYTE, CAUSE_DEFINE_LINE_END,
       "'%1' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、#define の行末で %2 行目をﾃｷｽﾄにつなげます。%2 行目は"
       "それだけではｺﾝﾊﾟｲﾙされません。文字は引用符で囲み、後ろに \\ を書いてください (\"%1\\\")"},
      {WARN_UNKNOWN_ESCAPE, CAUSE_NONE,
       "\"%1\" はｴｽｹｰﾌﾟではありません。\\ は捨てられ、\"%2\" は \"%3\" になります。ｴｽｹｰﾌﾟは \\n "
       "\\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\? で、\\ そのものは \"\\\\\" と書きます"},
      {WARN_SHADOWED_INCLUDE, CAUSE_NONE,
       "%1 はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから '%2' として読まれます (#include の名前はどのﾌｧｲﾙにあっても"
       "そのﾌｫﾙﾀﾞからの相対ﾊﾟｽです)。このﾌｧｲﾙの横の '%3' は読まれません (%4 と書けば読まれます)"},
      {WARN_SHADOWED_INCLUDE, CAUSE_INCLUDE_FOLDER,
       "%1 は -I のﾌｫﾙﾀﾞから '%2' として読まれます (#include の名前はどのﾌｧｲﾙにあってもﾒｲﾝ "
       "ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから、次に -I の各ﾌｫﾙﾀﾞから探します)。このﾌｧｲﾙの横の '%3' は読まれません "
       "(%4 と書けば読まれます)"},
      {WARN_TEXT_AFTER_NUL, CAUSE_NONE,
       "NUL ﾊﾞｲﾄでﾌｧｲﾙが終わり、その後の %1 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを取り除いて"
       "ください"},
      {WARN_TEXT_AFTER_CTRL_Z, CAUSE_NONE,
       "Ctrl-Z (0x1A) でﾌｧｲﾙが終わり、その後の %1 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを"
       "取り除いてください"},
  };
  for (const WarningRow& row : warnings) {
    SCOPED_TRACE(row.readable);
    // A new object for each row, so no cause or value is carried over from the row before.
    Diagnostic warning;
    warning.severity = Severity::kWarning;
    warning.warning = row.code;
    warning.cause = row.cause;
    warning.values = placeholders;
    // Only the summary is compared; the notes have their own table below.
    EXPECT_EQ(decoded(messageText(warning, Language::Japanese).summary), row.readable);
  }
  struct NoteRow {
    NoteKind kind;
    const char* readable;
  };
  const NoteRow notes[] = {
      {NoteKind::kByteOrderMark,
       "ﾌｧｲﾙの先頭に UTF-8 の BOM があります。BOM なしか Shift-JIS で保存してください"},
      {NoteKind::kBackslashByte,
       "'%1' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれます。文字の後ろに \\ を書いてください (\"表\\示\" で "
       "表示 になります)"},
      {NoteKind::kCommentStars,
       "この \"%1\" ではｺﾒﾝﾄが終わりません。\"/\" の前の * は奇数個にしてください (\"*/\" か "
       "\"***/\")"},
      {NoteKind::kIncludeLineEnd, "最終行に改行がありません。#include の行は改行で終えてください"},
      {NoteKind::kOffsetLineEnd, "最終行に改行がありません。#offset の行は改行で終えてください"},
      {NoteKind::kBesideIncluder,
       "ｲﾝｸﾙｰﾄﾞ元のﾌｧｲﾙの横に '%1' があります。#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞからの相対"
       "ﾊﾟｽなので、%2 と書いてください"},
  };
  for (const NoteRow& row : notes) {
    SCOPED_TRACE(row.readable);
    // The placeholders go in as the note's values and its middle member stays empty. A text
    // without a "%", such as the one for kByteOrderMark, must come out unchanged although values
    // are given.
    EXPECT_EQ(decoded(noteText({row.kind, {}, placeholders}, Language::Japanese)), row.readable);
  }
  // The words before a warning and a note in the window's form.
  Diagnostic warning;
  warning.severity = Severity::kWarning;
  warning.warning = WARN_TEXT_AFTER_NUL;
  // Of these numbers only the 3 appears in the expected first line, as "s.txt (3)".
  warning.at = {"s.txt", 3, 1, 1};
  // A real value this time, so %1 in the warning's text must come out as 7.
  warning.values = {"7"};
  warning.notes.push_back({NoteKind::kByteOrderMark, {}, {}});
  std::string text = decoded(windowText(warning, Language::Japanese));
  // The first line is the warning and what follows it is the note, so the cut is made at the first
  // line break.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "s.txt (3):警告: NUL ﾊﾞｲﾄでﾌｧｲﾙが終わり、その後の 7 ﾊﾞｲﾄは読まれません。読ませるには"
            "このﾊﾞｲﾄを取り除いてください");
  // The length is counted in UTF-8 bytes, as the text is already decoded: three half-width
  // katakana of 3 bytes each, a colon and a space make 11. Without a line break, find gives npos,
  // npos + 1 wraps to 0, and the comparison fails on "s.txt" instead of reading out of range.
  EXPECT_EQ(text.substr(text.find('\n') + 1, std::string("ﾋﾝﾄ: ").size()), "ﾋﾝﾄ: ");
  // What the language server says at an #include.
  EXPECT_EQ(decoded(includeSiteText(IncludeSiteText::kIncludedHere, Language::Japanese)),
            "ここでｲﾝｸﾙｰﾄﾞされています");
  EXPECT_EQ(decoded(includeSiteText(IncludeSiteText::kErrorInIncluded, Language::Japanese)),
            "ここでｲﾝｸﾙｰﾄﾞしたﾌｧｲﾙにｴﾗｰがあります");
}

// Errors go by their row of the message table, an included file that could
// not be read by the row after the table's last, warnings by their code.
TEST(DiagnosticNumber, ForEveryKind) {
  // One object serves all three checks in turn, and only its error and warning change between
  // them, so the number must follow from those two fields.
  Diagnostic d;
  d.error = ERR_BAD_EXPRESSION;
  EXPECT_EQ(diagnosticNumber(d), 20);
  d.error = ERR_READ_FAILED;
  // As the row after the last, 54 means that the table ends at row 53.
  EXPECT_EQ(diagnosticNumber(d), 54);
  // The error is cleared before the warning is set, so that the last number comes from the warning
  // and not from the ERR_READ_FAILED left by the check before.
  d.error = ERR_NONE;
  d.warning = WARN_TEXT_AFTER_CTRL_Z;
  EXPECT_EQ(diagnosticNumber(d), 1005);
}

}  // namespace

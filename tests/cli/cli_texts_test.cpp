// wordloomc's own texts: a row for every id, the English in ASCII, the
// Japanese decoded back to UTF-8 and compared with its readable text, and
// as many values in both.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_texts.h"
#include "platform/codepage.h"

namespace {

// Each space and line end counts, since the test compares this text whole with the decoded usage
// text. It is a raw string, so a backslash stands for itself, even at the end of a line, and the
// first )" ends it. In the -o entry it ends on purpose: the literal that WL_NULL_DEVICE expands to
// is joined in, and a second raw string goes on from the closing quote. The sample records agree
// with each other: word 8 is byte address 0x10, and the ihex-word bytes 04 00 08 00 00 01 00 10
// add up to 0x1D, so their checksum is 0x100 - 0x1D = 0xE3.
const char kReadableUsage[] = R"(使い方: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext EXT]
                  [-o FILE] [--error-format=gnu|msvc] [-w] [--warnings-as-errors]
                  [-D NAME[=TEXT]]... [-I DIR]... [-f FMT [--base ADDR]]
                  [--depth N [--fill WORD]] [-MD [-MF FILE] [-MT TARGET] [-MP]]
                  [--listing FILE] [--watch] [--line-ends=lf|crlf]
                  [--map FILE [--map-format=c [--map-prefix PREFIX]]] SCRIPT
SCRIPT を 16 ﾋﾞｯﾄ ﾜｰﾄﾞのｲﾒｰｼﾞにｺﾝﾊﾟｲﾙし、その横に NAME.EXT として書き出します
(既定: ﾋﾞｯｸﾞ ｴﾝﾃﾞｨｱﾝ、拡張子 "bin")。

  -b, --big-endian      上位ﾊﾞｲﾄが先 (既定)
  -l, --little-endian   下位ﾊﾞｲﾄが先
  -e, --ext EXT         ｲﾒｰｼﾞの拡張子 (ﾄﾞｯﾄなし)
  -o, --output FILE     ｲﾒｰｼﾞを代わりに FILE に書きます。"-o -" は標準出力に
                        書き (標準出力は端末ではいけません)、"-o )" WL_NULL_DEVICE R"(" は
                        どこにも書きません
  -D NAME[=TEXT]        ｽｸﾘﾌﾟﾄの最初の行の前の "#define NAME TEXT" の行として
                        働きます ("=TEXT" がなければﾃｷｽﾄは空です)
  -I DIR                ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞにない #include を次に探すﾌｫﾙﾀﾞ。
                        -I の順に探し、最初に見つかったﾌｧｲﾙを使います
  --error-format=gnu    ｴﾗｰを FILE:LINE:COLUMN: error: MESSAGE の形で示し、
                        その行と、桁の下に ^ を続けます
  --error-format=msvc   ｴﾗｰを FILE(LINE,COLUMN): error WLnnnn: MESSAGE の形で
                        示します (Visual Studio と MSBuild が読む形です)
  -w                    警告を出しません
  --warnings-as-errors  最初の警告をｴﾗｰにします (何も書き出しません)
  --watch               SCRIPT かｲﾝｸﾙｰﾄﾞしたﾌｧｲﾙが変わるたびにｺﾝﾊﾞｰﾄし直し、
                        Ctrl+C まで 1 回ごとに 1 行を示します
  --help                この説明を表示します
  --version             ﾊﾞｰｼﾞｮﾝを表示します

警告は、ｽｸﾘﾌﾟﾄが書かれたとおりにはｺﾝﾊﾟｲﾙされない所を示します (2ﾊﾞｲﾄ目の
0x5C が \ と読まれる文字、不明なｴｽｹｰﾌﾟなど)。標準ｴﾗｰ出力に "warning:" で
示され、ｲﾒｰｼﾞはそのまま書き出されます。--watch では各回の行に警告の数が
示されます。

ほかの形のｲﾒｰｼﾞ: -f, --format FMT。-e か -o で指定しないかぎり、名前には
その形の拡張子が付きます。ﾜｰﾄﾞ 8 からのﾜｰﾄﾞ 0001 0010 なら:
  bin         ﾊﾞｲﾄそのまま (既定)                   00 01 00 10
  ihex        Intel HEX、ﾊﾞｲﾄ ｱﾄﾞﾚｽ (.hex)          :0400100000010010DB
  ihex-word   Intel HEX、ﾜｰﾄﾞ ｱﾄﾞﾚｽ (.word.hex)     :0400080000010010E3
  srec        Motorola S ﾚｺｰﾄﾞ (.srec)              S107001000010010D7
  vmem        Verilog $readmemh (.vmem)             0001
  mif         Quartus MIF (.mif)                    0008 : 0001;
  coe         Vivado COE (.coe)                     0001,
  c           C のﾍｯﾀﾞｰ (.h)                        0x0001, 0x0010,
  --symbol NAME         C の配列の名前 (既定: ｽｸﾘﾌﾟﾄの名前)
  --base ADDR           ihex と srec ではｲﾒｰｼﾞの最初のﾊﾞｲﾄの、ihex-word では
                        最初のﾜｰﾄﾞのｱﾄﾞﾚｽ (既定 0)
  --depth N             ｲﾒｰｼﾞを N ﾜｰﾄﾞまで埋めます (それより長ければｴﾗｰ)
  --fill WORD           埋めるﾜｰﾄﾞ (既定 0。-1 は FFFF)

ｲﾒｰｼﾞの横のﾌｧｲﾙ (ｲﾒｰｼﾞを書き出したときだけ書き出します):
  -MD                   make と Ninja 用の OUTPUT.d: boot.bin: boot.txt \
                                                        inc.txt
  -MF FILE              依存ﾌｧｲﾙの名前
  -MT TARGET            ﾀｰｹﾞｯﾄ。$(VAR) は make に任せます (既定: OUTPUT)
  -MP                   ｲﾝｸﾙｰﾄﾞした各ﾌｧｲﾙに空のﾙｰﾙ: inc.txt:
  --listing FILE        各行のﾜｰﾄﾞ、その場所と内容:
                        0000  00000  0001  0010  ...  boot.txt:1  1, 0x10
  --map FILE            すべてのﾗﾍﾞﾙ: 0002  later  boot.txt:2
  --map-format=c        ﾏｯﾌﾟを C で: #define later 0x0002
  --map-prefix PREFIX   C の各名前の前に PREFIX を付けます
  --line-ends=lf|crlf   これらのﾌｧｲﾙと bin 以外の形式の行末を LF か CR LF に
                        します (既定: Windows では CR LF、ほかでは LF)

ﾒｯｾｰｼﾞは、ﾛｹｰﾙ (LC_ALL、LC_MESSAGES、LANG のうち最初に設定されているもの)
が "ja" で始まれば日本語、そうでなければ英語です。Windows でどれも設定されて
いなければ、ﾕｰｻﾞｰの表示言語に従います。

終了ｽﾃｰﾀｽ: 0 ｲﾒｰｼﾞを書き出した、1 何も書き出していない (ｽｸﾘﾌﾟﾄのｴﾗｰか、
読み書きできないﾌｧｲﾙ)、2 使い方の誤り。--watch は、どのﾌﾟﾛｸﾞﾗﾑとも同じく
Ctrl+C で終わるまで動きます。
)";

// Ties an id to the text a reader of Japanese should see. The pointer refers to a string literal,
// so a row owns nothing and can be constant.
struct Readable {
  // Both languages are fetched by this id, so the order of the rows has no effect on the result.
  CliText id;
  // UTF-8, with each %s left in place, because it is compared with the format before any value is
  // filled in.
  const char* japanese;
};

// A new id needs its own row here, one row to an id. These are ordinary literals, so a backslash
// in a text is written twice. Some rows are pieces that go into the %s of another: kDepfileRefusal
// takes a file name and then a reason such as kMakeLineEnd, whose own %s takes '\n', as the
// refusal expected in the dependency file tests shows. Blanks, commas and line ends at the edges
// of a piece therefore belong to it: kWarnings begins with its comma, kCannotWatch ends with a
// colon and a blank, and kUsageHint carries its own line feed.
const Readable kReadable[] = {
    {CliText::kUsage, kReadableUsage},
    {CliText::kNeedsValue, "ｵﾌﾟｼｮﾝ '%s' には値が必要です"},
    {CliText::kOutputNameEmpty, "出力ﾌｧｲﾙ名が空です"},
    {CliText::kDepfileNameEmpty, "依存ﾌｧｲﾙ名が空です"},
    {CliText::kTargetEmpty, "-MT のﾀｰｹﾞｯﾄが空です"},
    {CliText::kListingNameEmpty, "ﾘｽﾃｨﾝｸﾞのﾌｧｲﾙ名が空です"},
    {CliText::kMapNameEmpty, "ﾏｯﾌﾟのﾌｧｲﾙ名が空です"},
    {CliText::kOneScript, "SCRIPT は 1 つだけ指定できます"},
    {CliText::kUnknownErrorFormat, "ｴﾗｰの形式 '%s' はありません (gnu か msvc です)"},
    {CliText::kUnknownFormat, "形式 '%s' はありません (%s のどれかです)"},
    {CliText::kDepthRange, "--depth にはﾜｰﾄﾞ数を 1 から %s で指定してください"},
    {CliText::kFillRange, "--fill には -32768 から 0xFFFF のﾜｰﾄﾞを指定してください"},
    {CliText::kSymbolIdentifier, "--symbol には C の識別子を指定してください"},
    {CliText::kSymbolUnusable, "--symbol には C のﾌﾟﾛｸﾞﾗﾑで使える名前を指定してください。'%s' は%s"},
    {CliText::kUnknownMapFormat, "ﾏｯﾌﾟの形式 '%s' はありません (text か c です)"},
    {CliText::kMapPrefixIdentifier, "--map-prefix には C の識別子の先頭になる文字列を指定してください"},
    {CliText::kMapPrefixUnusable, "--map-prefix '%s' ではどの名前も%s"},
    {CliText::kUnknownLineEnds, "行末 '%s' はありません (lf か crlf です)"},
    {CliText::kUnknownOption, "ｵﾌﾟｼｮﾝ '%s' はありません"},
    {CliText::kNoScript, "SCRIPT が指定されていません"},
    {CliText::kFillNeedsDepth, "--fill には --depth が必要です"},
    {CliText::kSymbolNeedsC, "--symbol には --format=c が必要です"},
    {CliText::kDepOptionsNeedMD, "-MF、-MT、-MP には -MD が必要です"},
    {CliText::kMapOptionsNeedMap, "--map-format と --map-prefix には --map が必要です"},
    {CliText::kMapPrefixNeedsC, "--map-prefix には --map-format=c が必要です"},
    {CliText::kStandardOutputDepfile, "-o - では、-MD に -MF FILE と -MT TARGET が必要です"},
    {CliText::kCKeyword, "C か C++ のｷｰﾜｰﾄﾞです"},
    {CliText::kCReserved, "ｺﾝﾊﾟｲﾗの予約名です (\"__\" か、\"_\" と大文字で始まります)"},
    {CliText::kCStdint, "<stdint.h> の名前です"},
    {CliText::kCPredefined, "ﾌﾟﾘﾌﾟﾛｾｯｻかｺﾝﾊﾟｲﾗが定義する名前です"},
    {CliText::kCMain, "ﾌﾟﾛｸﾞﾗﾑのﾒｲﾝ関数の名前です"},
    {CliText::kExtensionCp932, "拡張子をｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません"},
    {CliText::kExtensionTooLong, "拡張子は %s 文字までです"},
    {CliText::kExtensionFolder, "拡張子に %s は使えません"},
    {CliText::kOr, "、"},
    {CliText::kSameFileAsImage, "%sとｲﾒｰｼﾞが同じﾌｧｲﾙになります"},
    {CliText::kSameFiles, "%sと%sが同じﾌｧｲﾙになります"},
    {CliText::kKindImage, "ｲﾒｰｼﾞ"},
    {CliText::kKindDependencyFile, "依存ﾌｧｲﾙ"},
    {CliText::kKindListing, "ﾘｽﾃｨﾝｸﾞ"},
    {CliText::kKindMap, "ﾏｯﾌﾟ"},
    {CliText::kTerminalRefusal, "'-o -' はｲﾒｰｼﾞのﾊﾞｲﾄを標準出力に書きますが、標準出力が端末です。ﾌｧｲﾙかﾊﾟｲﾌﾟにﾘﾀﾞｲﾚｸﾄしてください"},
    {CliText::kNameWithBackslash, "'%s': 名前に \\ があります。Wordloom は \\ をﾌｫﾙﾀﾞの区切りとみなします"},
    {CliText::kNameWithoutCp932, "'%s': この名前はｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません"},
    {CliText::kUsageHint, "ｵﾌﾟｼｮﾝは 'wordloomc --help' で確かめてください。\n"},
    {CliText::kDefineEmpty, "-D の定義が空です"},
    {CliText::kFolderEmpty, "-I のﾌｫﾙﾀﾞが空です"},
    {CliText::kBaseRange, "--base には 0 から 0xFFFFFFFF のｱﾄﾞﾚｽを指定してください"},
    {CliText::kBaseNeedsAddresses, "--base には --format=ihex、ihex-word か srec が必要です"},
    {CliText::kWatchStandardOutput, "--watch はﾌｧｲﾙに書き出すので、-o - には書き出せません"},
    {CliText::kNowhereDepfile, "ｲﾒｰｼﾞをどこにも書き出さないときは、-MD に -MF FILE と -MT TARGET が必要です"},
    {CliText::kDefineCp932, "-D '%s' はｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません"},
    {CliText::kFolderNotFound, "-I のﾌｫﾙﾀﾞ '%s' がここから見つかりません"},
    {CliText::kDataStream, "'%s': ﾄﾞﾗｲﾌﾞの後の ':' はﾌｧｲﾙのﾃﾞｰﾀ ｽﾄﾘｰﾑを指し、ﾌｧｲﾙではありません。Wordloom はﾌｧｲﾙ全体だけを読み書きします"},
    {CliText::kBasePastBytes, "--base 0x%s からでは、ｲﾒｰｼﾞの %s ﾊﾞｲﾄがこの形式の最後のｱﾄﾞﾚｽ 0xFFFFFFFF を超えます"},
    {CliText::kBasePastWords, "--base 0x%s からでは、ｲﾒｰｼﾞの %s ﾜｰﾄﾞがこの形式の最後のﾜｰﾄﾞ ｱﾄﾞﾚｽ 0xFFFFFFFF を超えます"},
    {CliText::kImageOverDepth, "ｲﾒｰｼﾞは %s ﾜｰﾄﾞあり、--depth %s より長いです"},
    {CliText::kImageEmpty, "ｲﾒｰｼﾞが空ですが、この形式には 1 ﾜｰﾄﾞ以上が必要です (--depth で埋められます)"},
    {CliText::kLabelIsArray, "ﾗﾍﾞﾙ %s は C の名前 %s になり、C の配列の名前と同じです (--map-prefix か --symbol で区別できます)"},
    {CliText::kLabelsOneName, "ﾗﾍﾞﾙ %s と %s がどちらも C の名前 %s になります"},
    {CliText::kConverted, "ｺﾝﾊﾞｰﾄ完了"},
    {CliText::kOneWarning, "、警告 1 件"},
    {CliText::kWarnings, "、警告 %s 件"},
    {CliText::kCannotWatch, "ﾌｧｲﾙを監視できませんでした: "},
    {CliText::kMakeLineEnd, "make と Ninja は %s を行の終わりと読みます"},
    {CliText::kMakeRecipe, "make は ';' をﾚｼﾋﾟの始まりと読みます"},
    {CliText::kMakeOrderOnly, "make は '|' をｵｰﾀﾞｰｵﾝﾘｰの前提条件の始まりと読みます"},
    {CliText::kMakeWildcard, "make は %s をﾜｲﾙﾄﾞｶｰﾄﾞと読みます"},
    {CliText::kMakeAssignment, "make は '=' を変数の代入と読みます"},
    {CliText::kNinjaNameEnd, "Ninja は %s を名前の終わりと読みます"},
    {CliText::kMakeEmptyName, "空の名前はどのﾌｧｲﾙも指しません"},
    {CliText::kMakeHomeFolder, "make は名前の先頭の '~' をﾎｰﾑ ﾌｫﾙﾀﾞと読みます"},
    {CliText::kNinjaTargetColon, "Ninja は ':' で終わる名前をﾀｰｹﾞｯﾄと読みます"},
    {CliText::kMakeTrailingBlank, "make は名前の最後の ' ' を落とします"},
    {CliText::kMakeTrailingBackslash, "make は名前の最後の '\\' をｴｽｹｰﾌﾟと読みます"},
    {CliText::kMakeArchiveMember, "make は '(' の後の ')' で終わる名前をｱｰｶｲﾌﾞのﾒﾝﾊﾞｰと読みます"},
    {CliText::kMakeSpecialTarget, "make は '.' で始まりﾌｫﾙﾀﾞを含まないﾀｰｹﾞｯﾄを特殊ﾀｰｹﾞｯﾄかｻﾌｨｯｸｽ ﾙｰﾙと読むことがあります"},
    {CliText::kMakePattern, "make はﾀｰｹﾞｯﾄの '%' をﾊﾟﾀｰﾝ ﾙｰﾙと読みます"},
    {CliText::kMakeBrackets, "make は '[' ... ']' をﾜｲﾙﾄﾞｶｰﾄﾞと読みます"},
    {CliText::kMakeWindowsColon, "Windows の make と Ninja は名前の ':' をﾄﾞﾗｲﾌﾞ文字の後でしか読みません"},
    {CliText::kMakeTargetDollar, "-MT の '$' は変数 $(NAME) か ${NAME} の始まりです。'$' そのものは $$ と書きます"},
    {CliText::kMakeBackslashBefore, "make と Ninja は %s の前の '\\' を別々に読みます"},
    {CliText::kMakeNameNotCp932, "名前がｺｰﾄﾞ ﾍﾟｰｼﾞ 932 の文字列ではありません"},
    {CliText::kDepfileRefusal, "'%s' は依存ﾌｧｲﾙに書けません: %s"},
};

// Counts the places for values in a format. kUnknownFormat has two; kMakePattern has none, since
// the % it shows is followed by a quote and not by an s. An empty text gives 0.
size_t valuesIn(const std::string& text) {
  size_t n = 0;
  // The search resumes two characters on, just past the %s it found, so no place is counted twice.
  // After a match at the very end it starts at the text's length, which finds nothing and ends the
  // loop.
  for (size_t at = 0; (at = text.find("%s", at)) != std::string::npos; at += 2) ++n;
  return n;
}

// Takes each row through both languages. The Japanese is decoded first, so that the table above
// can stay readable UTF-8 and a failure prints as text.
TEST(CliTexts, EveryTextInBothLanguages) {
  // An id added without a row, or a row left over, stops the test here, before any text is
  // compared.
  ASSERT_EQ(sizeof kReadable / sizeof kReadable[0], static_cast<size_t>(CliText::kCount));
  for (const Readable& row : kReadable) {
    // The checks below are the same lines for each row, so the trace is what tells which text
    // failed.
    SCOPED_TRACE(row.japanese);
    std::string english = cliTextFormat(row.id, Language::English);
    // The bytes are taken as unsigned char because plain char may be signed: 0x83 would then be
    // -125 and pass as less than 0x80.
    for (unsigned char c : english) EXPECT_LT(c, 0x80);
    std::string japanese;
    // Bytes that don't decode end the whole test, not just this row, as there would be no text to
    // compare or count. On success the second argument holds the UTF-8 form.
    ASSERT_TRUE(cp932ToUtf8(cliTextFormat(row.id, Language::Japanese), japanese));
    EXPECT_EQ(japanese, row.japanese);
    // Callers pass one list of values whatever the language, so both formats need as many places.
    // Only the number is compared; a translation must also keep the values in the same order,
    // since they are filled in from left to right.
    EXPECT_EQ(valuesIn(japanese), valuesIn(english));
  }
}

// Unlike the formats above, these texts come from cliText with their values already in place.
TEST(CliTexts, ValuesAreFilledInTurn) {
  // The first value holds a %s itself, which must come out as it is. Filling that looked again
  // from the start of the text would put the second value there, giving 'xbin, c' and leaving the
  // real second place unfilled.
  EXPECT_EQ(cliText(CliText::kUnknownFormat, Language::English, {"x%s", "bin, c"}),
            "unknown format 'x%s' (known: bin, c)");
  // The result is compared with a UTF-8 literal without decoding, so cliText must give Japanese in
  // UTF-8, while cliTextFormat gives it in code page 932.
  EXPECT_EQ(cliText(CliText::kUnknownFormat, Language::Japanese, {"x", "bin"}),
            "形式 'x' はありません (bin のどれかです)");
}

}  // namespace

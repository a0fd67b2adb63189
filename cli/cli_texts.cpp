// wordloomc's own texts in English and Japanese, the Japanese in code page
// 932 with the readable text beside each (tests/cli/cli_texts_test.cpp
// decodes every one).
#include "cli/cli_texts.h"

#include "platform/codepage.h"

namespace {

// The samples in this text are worked ones, so a new sample needs new sums. Word 8 is byte 0x10,
// hence address 0010 in ihex and 0008 in ihex-word. The ihex bytes 04 00 10 00 00 01 00 10 add up
// to 0x25, and 0x100 - 0x25 is the DB at its end; the word form adds up to 0x1D and ends in E3. In
// srec, 07 00 10 00 01 00 10 add up to 0x28, whose complement is D7. WL_NULL_DEVICE has to be a
// string literal, because the compiler joins it to the pieces on both sides.
const char kUsageEnglish[] =
    "Usage: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext EXT]\n"
    "                 [-o FILE] [--error-format=gnu|msvc] [-w] [--warnings-as-errors]\n"
    "                 [-D NAME[=TEXT]]... [-I DIR]... [-f FMT [--base ADDR]]\n"
    "                 [--depth N [--fill WORD]] [-MD [-MF FILE] [-MT TARGET] [-MP]]\n"
    "                 [--listing FILE] [--watch] [--line-ends=lf|crlf]\n"
    "                 [--map FILE [--map-format=c [--map-prefix PREFIX]]] SCRIPT\n"
    "Compiles SCRIPT into an image of 16-bit words, written beside it as\n"
    "NAME.EXT (default: big-endian, extension \"bin\").\n"
    "\n"
    "  -b, --big-endian      high byte first (the default)\n"
    "  -l, --little-endian   low byte first\n"
    "  -e, --ext EXT         extension of the image, without the dot\n"
    "  -o, --output FILE     write the image to FILE instead: \"-o -\" to standard\n"
    "                        output, which must not be a terminal, \"-o " WL_NULL_DEVICE
    "\"\n"
    "                        nowhere\n"
    "  -D NAME[=TEXT]        as a line \"#define NAME TEXT\" before the script's\n"
    "                        first line (without \"=TEXT\", the text is empty)\n"
    "  -I DIR                where an #include not in the script's folder is\n"
    "                        looked for next; each -I in turn, the first wins\n"
    "  --error-format=gnu    report errors as FILE:LINE:COLUMN: error: MESSAGE,\n"
    "                        followed by the line and a caret under the column\n"
    "  --error-format=msvc   report errors as FILE(LINE,COLUMN): error WLnnnn:\n"
    "                        MESSAGE, as Visual Studio and MSBuild read them\n"
    "  -w                    print no warnings\n"
    "  --warnings-as-errors  make the first warning an error: nothing is written\n"
    "  --watch               convert again whenever SCRIPT or a file it includes\n"
    "                        changes, with a line for each run, until Ctrl+C\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Warnings tell where a script compiles, but not as written (a character\n"
    "whose second byte 0x5C is read as a backslash, an unknown escape, ...):\n"
    "\"warning:\" on standard error, and the image is written all the same.\n"
    "With --watch, a run's line counts them.\n"
    "\n"
    "The image in another form: -f, --format FMT. The name takes the form's\n"
    "extension unless -e or -o gives one. The words 0001 0010 at word 8 are:\n"
    "  bin         the bytes as they are (the default)   00 01 00 10\n"
    "  ihex        Intel HEX, byte addresses (.hex)      :0400100000010010DB\n"
    "  ihex-word   Intel HEX, word addresses (.word.hex) :0400080000010010E3\n"
    "  srec        Motorola S-records (.srec)            S107001000010010D7\n"
    "  vmem        Verilog $readmemh (.vmem)             0001\n"
    "  mif         Quartus MIF (.mif)                    0008 : 0001;\n"
    "  coe         Vivado COE (.coe)                     0001,\n"
    "  c           a C header (.h)                       0x0001, 0x0010,\n"
    "  --symbol NAME         name the C array (default: the script's name)\n"
    "  --base ADDR           the address of the image's first byte in ihex and\n"
    "                        srec, of its first word in ihex-word (default 0)\n"
    "  --depth N             pad the image to N words (refused when it is longer)\n"
    "  --fill WORD           the word it is padded with (default 0; -1 is FFFF)\n"
    "\n"
    "Files beside the image, written only when it is:\n"
    "  -MD                   OUTPUT.d for make and Ninja: boot.bin: boot.txt \\\n"
    "                                                        inc.txt\n"
    "  -MF FILE              name the dependency file\n"
    "  -MT TARGET            the target; $(VAR) is left to make (default: OUTPUT)\n"
    "  -MP                   an empty rule for each included file: inc.txt:\n"
    "  --listing FILE        the words of every line, where it is and what it says:\n"
    "                        0000  00000  0001  0010  ...  boot.txt:1  1, 0x10\n"
    "  --map FILE            every label: 0002  later  boot.txt:2\n"
    "  --map-format=c        the map as C: #define later 0x0002\n"
    "  --map-prefix PREFIX   put PREFIX before each C name\n"
    "  --line-ends=lf|crlf   end the lines of these files and of every form but\n"
    "                        bin with LF or CR LF (default: CR LF on Windows,\n"
    "                        LF elsewhere)\n"
    "\n"
    "Messages are in Japanese when the locale (the first of LC_ALL, LC_MESSAGES\n"
    "and LANG that is set) begins with \"ja\", in English otherwise. On Windows,\n"
    "where none of them is set, they follow the user's display language.\n"
    "\n"
    "Exit status: 0 image written, 1 nothing written (an error in the script, or\n"
    "a file that could not be read or written), 2 usage error. --watch runs until\n"
    "Ctrl+C ends it, as Ctrl+C ends any program.\n";

// Code page 932 bytes above 0x7F are octal escapes, which end after three digits at most, so a
// letter or digit after one stays a character of its own. The second byte of a character can be
// plain ASCII: "\201A" is one comma, and the character 95 5C needs "\225\\" for its backslash
// byte. The note above the -MD line is a block comment because it ends in a backslash; after "//"
// that backslash would draw the next source line, a piece of the text, into the comment.
// Descriptions start at column 24, as in the English text.
const char kUsageJapanese[] =
    // 使い方: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext EXT]
    "\216g\202\242\225\373: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext "
    "EXT]\n"
    "                  [-o FILE] [--error-format=gnu|msvc] [-w] [--warnings-as-errors]\n"
    "                  [-D NAME[=TEXT]]... [-I DIR]... [-f FMT [--base ADDR]]\n"
    "                  [--depth N [--fill WORD]] [-MD [-MF FILE] [-MT TARGET] [-MP]]\n"
    "                  [--listing FILE] [--watch] [--line-ends=lf|crlf]\n"
    "                  [--map FILE [--map-format=c [--map-prefix PREFIX]]] SCRIPT\n"
    // SCRIPT を 16 ﾋﾞｯﾄ ﾜｰﾄﾞのｲﾒｰｼﾞにｺﾝﾊﾟｲﾙし、その横に NAME.EXT として書き出します
    "SCRIPT \202\360 16 \313\336\257\304 \334\260\304\336\202\314\262\322\260\274\336\202"
    "\311\272\335\312\337\262\331\202\265\201A\202\273\202\314\211\241\202\311 NAME.EXT "
    "\202\306\202\265\202\304\217\221\202\253\217o\202\265\202\334\202\267\n"
    // (既定: ﾋﾞｯｸﾞ ｴﾝﾃﾞｨｱﾝ、拡張子 "bin")。
    "(\212\371\222\350: \313\336\257\270\336 \264\335\303\336\250\261\335\201A\212g\222\243"
    "\216q \"bin\")\201B\n"
    "\n"
    //   -b, --big-endian      上位ﾊﾞｲﾄが先 (既定)
    "  -b, --big-endian      \217\343\210\312\312\336\262\304\202\252\220\346 (\212\371\222"
    "\350)\n"
    //   -l, --little-endian   下位ﾊﾞｲﾄが先
    "  -l, --little-endian   \211\272\210\312\312\336\262\304\202\252\220\346\n"
    //   -e, --ext EXT         ｲﾒｰｼﾞの拡張子 (ﾄﾞｯﾄなし)
    "  -e, --ext EXT         \262\322\260\274\336\202\314\212g\222\243\216q (\304\336\257"
    "\304\202\310\202\265)\n"
    //   -o, --output FILE     ｲﾒｰｼﾞを代わりに FILE に書きます。"-o -" は標準出力に
    "  -o, --output FILE     \262\322\260\274\336\202\360\221\343\202\355\202\350\202\311 F"
    "ILE \202\311\217\221\202\253\202\334\202\267\201B\"-o -\" \202\315\225W\217\200\217o"
    "\227\315\202\311\n"
    //                         書き (標準出力は端末ではいけません)、"-o /dev/null" は
    "                        \217\221\202\253 (\225W\217\200\217o\227\315\202\315\222[\226"
    "\226\202\305\202\315\202\242\202\257\202\334\202\271\202\361)\201A\"-o " WL_NULL_DEVICE
    "\" \202\315\n"
    //                         どこにも書きません
    "                        \202\307\202\261\202\311\202\340\217\221\202\253\202\334\202"
    "\271\202\361\n"
    //   -D NAME[=TEXT]        ｽｸﾘﾌﾟﾄの最初の行の前の "#define NAME TEXT" の行として
    "  -D NAME[=TEXT]        \275\270\330\314\337\304\202\314\215\305\217\211\202\314\215s"
    "\202\314\221O\202\314 \"#define NAME TEXT\" \202\314\215s\202\306\202\265\202\304\n"
    //                         働きます ("=TEXT" がなければﾃｷｽﾄは空です)
    "                        \223\255\202\253\202\334\202\267 (\"=TEXT\" \202\252\202\310"
    "\202\257\202\352\202\316\303\267\275\304\202\315\213\363\202\305\202\267)\n"
    //   -I DIR                ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞにない #include を次に探すﾌｫﾙﾀﾞ。
    "  -I DIR                \275\270\330\314\337\304\202\314\314\253\331\300\336\202\311"
    "\202\310\202\242 #include \202\360\216\237\202\311\222T\202\267\314\253\331\300\336"
    "\201B\n"
    //                         -I の順に探し、最初に見つかったﾌｧｲﾙを使います
    "                        -I \202\314\217\207\202\311\222T\202\265\201A\215\305\217\211"
    "\202\311\214\251\202\302\202\251\202\301\202\275\314\247\262\331\202\360\216g\202\242"
    "\202\334\202\267\n"
    //   --error-format=gnu    ｴﾗｰを FILE:LINE:COLUMN: error: MESSAGE の形で示し、
    "  --error-format=gnu    \264\327\260\202\360 FILE:LINE:COLUMN: error: MESSAGE \202\314"
    "\214`\202\305\216\246\202\265\201A\n"
    //                         その行と、桁の下に ^ を続けます
    "                        \202\273\202\314\215s\202\306\201A\214\205\202\314\211\272\202"
    "\311 ^ \202\360\221\261\202\257\202\334\202\267\n"
    //   --error-format=msvc   ｴﾗｰを FILE(LINE,COLUMN): error WLnnnn: MESSAGE の形で
    "  --error-format=msvc   \264\327\260\202\360 FILE(LINE,COLUMN): error WLnnnn: MESSAGE "
    "\202\314\214`\202\305\n"
    //                         示します (Visual Studio と MSBuild が読む形です)
    "                        \216\246\202\265\202\334\202\267 (Visual Studio \202\306 MSBui"
    "ld \202\252\223\307\202\336\214`\202\305\202\267)\n"
    //   -w                    警告を出しません
    "  -w                    \214x\215\220\202\360\217o\202\265\202\334\202\271\202\361\n"
    //   --warnings-as-errors  最初の警告をｴﾗｰにします (何も書き出しません)
    "  --warnings-as-errors  \215\305\217\211\202\314\214x\215\220\202\360\264\327\260\202"
    "\311\202\265\202\334\202\267 (\211\275\202\340\217\221\202\253\217o\202\265\202\334"
    "\202\271\202\361)\n"
    //   --watch               SCRIPT かｲﾝｸﾙｰﾄﾞしたﾌｧｲﾙが変わるたびにｺﾝﾊﾞｰﾄし直し、
    "  --watch               SCRIPT \202\251\262\335\270\331\260\304\336\202\265\202\275"
    "\314\247\262\331\202\252\225\317\202\355\202\351\202\275\202\321\202\311\272\335\312"
    "\336\260\304\202\265\222\274\202\265\201A\n"
    //                         Ctrl+C まで 1 回ごとに 1 行を示します
    "                        Ctrl+C \202\334\202\305 1 \211\361\202\262\202\306\202\311 1 "
    "\215s\202\360\216\246\202\265\202\334\202\267\n"
    //   --help                この説明を表示します
    "  --help                \202\261\202\314\220\340\226\276\202\360\225\\\216\246\202\265"
    "\202\334\202\267\n"
    //   --version             ﾊﾞｰｼﾞｮﾝを表示します
    "  --version             \312\336\260\274\336\256\335\202\360\225\\\216\246\202\265\202"
    "\334\202\267\n"
    "\n"
    // 警告は、ｽｸﾘﾌﾟﾄが書かれたとおりにはｺﾝﾊﾟｲﾙされない所を示します (2ﾊﾞｲﾄ目の
    "\214x\215\220\202\315\201A\275\270\330\314\337\304\202\252\217\221\202\251\202\352\202"
    "\275\202\306\202\250\202\350\202\311\202\315\272\335\312\337\262\331\202\263\202\352"
    "\202\310\202\242\217\212\202\360\216\246\202\265\202\334\202\267 (2\312\336\262\304"
    "\226\332\202\314\n"
    // 0x5C が \ と読まれる文字、不明なｴｽｹｰﾌﾟなど)。標準ｴﾗｰ出力に "warning:" で
    "0x5C \202\252 \\ \202\306\223\307\202\334\202\352\202\351\225\266\216\232\201A\225s"
    "\226\276\202\310\264\275\271\260\314\337\202\310\202\307)\201B\225W\217\200\264\327"
    "\260\217o\227\315\202\311 \"warning:\" \202\305\n"
    // 示され、ｲﾒｰｼﾞはそのまま書き出されます。--watch では各回の行に警告の数が
    "\216\246\202\263\202\352\201A\262\322\260\274\336\202\315\202\273\202\314\202\334\202"
    "\334\217\221\202\253\217o\202\263\202\352\202\334\202\267\201B--watch \202\305\202\315"
    "\212e\211\361\202\314\215s\202\311\214x\215\220\202\314\220\224\202\252\n"
    // 示されます。
    "\216\246\202\263\202\352\202\334\202\267\201B\n"
    "\n"
    // ほかの形のｲﾒｰｼﾞ: -f, --format FMT。-e か -o で指定しないかぎり、名前には
    "\202\331\202\251\202\314\214`\202\314\262\322\260\274\336: -f, --format FMT\201B-e "
    "\202\251 -o \202\305\216w\222\350\202\265\202\310\202\242\202\251\202\254\202\350\201A"
    "\226\274\221O\202\311\202\315\n"
    // その形の拡張子が付きます。ﾜｰﾄﾞ 8 からのﾜｰﾄﾞ 0001 0010 なら:
    "\202\273\202\314\214`\202\314\212g\222\243\216q\202\252\225t\202\253\202\334\202\267"
    "\201B\334\260\304\336 8 \202\251\202\347\202\314\334\260\304\336 0001 0010 \202\310"
    "\202\347:\n"
    //   bin         ﾊﾞｲﾄそのまま (既定)                   00 01 00 10
    "  bin         \312\336\262\304\202\273\202\314\202\334\202\334 (\212\371\222\350)     "
    "              00 01 00 10\n"
    //   ihex        Intel HEX、ﾊﾞｲﾄ ｱﾄﾞﾚｽ (.hex)          :0400100000010010DB
    "  ihex        Intel HEX\201A\312\336\262\304 \261\304\336\332\275 (.hex)          :040"
    "0100000010010DB\n"
    //   ihex-word   Intel HEX、ﾜｰﾄﾞ ｱﾄﾞﾚｽ (.word.hex)     :0400080000010010E3
    "  ihex-word   Intel HEX\201A\334\260\304\336 \261\304\336\332\275 (.word.hex)     :040"
    "0080000010010E3\n"
    //   srec        Motorola S ﾚｺｰﾄﾞ (.srec)              S107001000010010D7
    "  srec        Motorola S \332\272\260\304\336 (.srec)              S107001000010010D7"
    "\n"
    "  vmem        Verilog $readmemh (.vmem)             0001\n"
    "  mif         Quartus MIF (.mif)                    0008 : 0001;\n"
    "  coe         Vivado COE (.coe)                     0001,\n"
    //   c           C のﾍｯﾀﾞｰ (.h)                        0x0001, 0x0010,
    "  c           C \202\314\315\257\300\336\260 (.h)                        0x0001, 0x001"
    "0,\n"
    //   --symbol NAME         C の配列の名前 (既定: ｽｸﾘﾌﾟﾄの名前)
    "  --symbol NAME         C \202\314\224z\227\361\202\314\226\274\221O (\212\371\222\350"
    ": \275\270\330\314\337\304\202\314\226\274\221O)\n"
    //   --base ADDR           ihex と srec ではｲﾒｰｼﾞの最初のﾊﾞｲﾄの、ihex-word では
    "  --base ADDR           ihex \202\306 srec \202\305\202\315\262\322\260\274\336\202"
    "\314\215\305\217\211\202\314\312\336\262\304\202\314\201Aihex-word \202\305\202\315\n"
    //                         最初のﾜｰﾄﾞのｱﾄﾞﾚｽ (既定 0)
    "                        \215\305\217\211\202\314\334\260\304\336\202\314\261\304\336"
    "\332\275 (\212\371\222\350 0)\n"
    //   --depth N             ｲﾒｰｼﾞを N ﾜｰﾄﾞまで埋めます (それより長ければｴﾗｰ)
    "  --depth N             \262\322\260\274\336\202\360 N \334\260\304\336\202\334\202"
    "\305\226\204\202\337\202\334\202\267 (\202\273\202\352\202\346\202\350\222\267\202\257"
    "\202\352\202\316\264\327\260)\n"
    //   --fill WORD           埋めるﾜｰﾄﾞ (既定 0。-1 は FFFF)
    "  --fill WORD           \226\204\202\337\202\351\334\260\304\336 (\212\371\222\350 0"
    "\201B-1 \202\315 FFFF)\n"
    "\n"
    // ｲﾒｰｼﾞの横のﾌｧｲﾙ (ｲﾒｰｼﾞを書き出したときだけ書き出します):
    "\262\322\260\274\336\202\314\211\241\202\314\314\247\262\331 (\262\322\260\274\336\202"
    "\360\217\221\202\253\217o\202\265\202\275\202\306\202\253\202\276\202\257\217\221\202"
    "\253\217o\202\265\202\334\202\267):\n"
    /*   -MD                   make と Ninja 用の OUTPUT.d: boot.bin: boot.txt \ */
    "  -MD                   make \202\306 Ninja \227p\202\314 OUTPUT.d: boot.bin: boot.txt"
    " \\\n"
    "                                                        inc.txt\n"
    //   -MF FILE              依存ﾌｧｲﾙの名前
    "  -MF FILE              \210\313\221\266\314\247\262\331\202\314\226\274\221O\n"
    //   -MT TARGET            ﾀｰｹﾞｯﾄ。$(VAR) は make に任せます (既定: OUTPUT)
    "  -MT TARGET            \300\260\271\336\257\304\201B$(VAR) \202\315 make \202\311\224"
    "C\202\271\202\334\202\267 (\212\371\222\350: OUTPUT)\n"
    //   -MP                   ｲﾝｸﾙｰﾄﾞした各ﾌｧｲﾙに空のﾙｰﾙ: inc.txt:
    "  -MP                   \262\335\270\331\260\304\336\202\265\202\275\212e\314\247\262"
    "\331\202\311\213\363\202\314\331\260\331: inc.txt:\n"
    //   --listing FILE        各行のﾜｰﾄﾞ、その場所と内容:
    "  --listing FILE        \212e\215s\202\314\334\260\304\336\201A\202\273\202\314\217"
    "\352\217\212\202\306\223\340\227e:\n"
    "                        0000  00000  0001  0010  ...  boot.txt:1  1, 0x10\n"
    //   --map FILE            すべてのﾗﾍﾞﾙ: 0002  later  boot.txt:2
    "  --map FILE            \202\267\202\327\202\304\202\314\327\315\336\331: 0002  later "
    " boot.txt:2\n"
    //   --map-format=c        ﾏｯﾌﾟを C で: #define later 0x0002
    "  --map-format=c        \317\257\314\337\202\360 C \202\305: #define later 0x0002\n"
    //   --map-prefix PREFIX   C の各名前の前に PREFIX を付けます
    "  --map-prefix PREFIX   C \202\314\212e\226\274\221O\202\314\221O\202\311 PREFIX \202"
    "\360\225t\202\257\202\334\202\267\n"
    //   --line-ends=lf|crlf   これらのﾌｧｲﾙと bin 以外の形式の行末を LF か CR LF に
    "  --line-ends=lf|crlf   \202\261\202\352\202\347\202\314\314\247\262\331\202\306 bin "
    "\210\310\212O\202\314\214`\216\256\202\314\215s\226\226\202\360 LF \202\251 CR LF \202"
    "\311\n"
    //                         します (既定: Windows では CR LF、ほかでは LF)
    "                        \202\265\202\334\202\267 (\212\371\222\350: Windows \202\305"
    "\202\315 CR LF\201A\202\331\202\251\202\305\202\315 LF)\n"
    "\n"
    // ﾒｯｾｰｼﾞは、ﾛｹｰﾙ (LC_ALL、LC_MESSAGES、LANG のうち最初に設定されているもの)
    "\322\257\276\260\274\336\202\315\201A\333\271\260\331 (LC_ALL\201ALC_MESSAGES\201ALANG"
    " \202\314\202\244\202\277\215\305\217\211\202\311\220\335\222\350\202\263\202\352\202"
    "\304\202\242\202\351\202\340\202\314)\n"
    // が "ja" で始まれば日本語、そうでなければ英語です。Windows でどれも設定されて
    "\202\252 \"ja\" \202\305\216n\202\334\202\352\202\316\223\372\226{\214\352\201A\202"
    "\273\202\244\202\305\202\310\202\257\202\352\202\316\211p\214\352\202\305\202\267\201B"
    "Windows \202\305\202\307\202\352\202\340\220\335\222\350\202\263\202\352\202\304\n"
    // いなければ、ﾕｰｻﾞｰの表示言語に従います。
    "\202\242\202\310\202\257\202\352\202\316\201A\325\260\273\336\260\202\314\225\\\216"
    "\246\214\276\214\352\202\311\217]\202\242\202\334\202\267\201B\n"
    "\n"
    // 終了ｽﾃｰﾀｽ: 0 ｲﾒｰｼﾞを書き出した、1 何も書き出していない (ｽｸﾘﾌﾟﾄのｴﾗｰか、
    "\217I\227\271\275\303\260\300\275: 0 \262\322\260\274\336\202\360\217\221\202\253\217o"
    "\202\265\202\275\201A1 \211\275\202\340\217\221\202\253\217o\202\265\202\304\202\242"
    "\202\310\202\242 (\275\270\330\314\337\304\202\314\264\327\260\202\251\201A\n"
    // 読み書きできないﾌｧｲﾙ)、2 使い方の誤り。--watch は、どのﾌﾟﾛｸﾞﾗﾑとも同じく
    "\223\307\202\335\217\221\202\253\202\305\202\253\202\310\202\242\314\247\262\331)\201A"
    "2 \216g\202\242\225\373\202\314\214\353\202\350\201B--watch \202\315\201A\202\307\202"
    "\314\314\337\333\270\336\327\321\202\306\202\340\223\257\202\266\202\255\n"
    // Ctrl+C で終わるまで動きます。
    "Ctrl+C \202\305\217I\202\355\202\351\202\334\202\305\223\256\202\253\202\334\202\267"
    "\201B\n";

// One message in both languages. The rows are built from string literals alone, so the table is
// ready before any code runs and its pointers stay valid to the end of the program. Some rows are
// whole messages and others are parts to be put into them: kCKeyword reads on from the last "%s"
// of kSymbolUnusable ("... and 'int' is a keyword of C or C++"), kKindMap fits a "%s" of
// kSameFiles, and kOneWarning follows kConverted to give "ok, 1 warning". A changed part must
// still read well in each sentence that takes it, in both languages.
struct CliTextRow {
  // The lookup goes by a row's position and doesn't read this field. It stands first so that a
  // reader can hold the table against the enum: row 0 is kUsage, row 1 is kNeedsValue, and so on.
  // A new text therefore needs its enumerator and its row at the same place in both lists, not
  // just a row somewhere in the table with the right id.
  CliText id;
  // Plain ASCII, whose bytes mean the same in code page 932, so both languages can go through the
  // same conversion in cliText. Each "%s" marks the place of a value. kUsage and kUsageHint carry
  // their own line end, the other texts have none, and kCannotWatch ends in ": " so that a reason
  // can follow it; a caller that prints a text has to know which kind it has.
  const char* english;
  // Code page 932 bytes, with the readable text in the comment above them; change the two
  // together. The "%s" marks must stand in the same order as in the English text, since values are
  // filled in from left to right without numbers: in kLabelsOneName the two labels come first and
  // the C name last in both languages. The comma between the two texts matters as well: without it
  // the compiler would join the English and the Japanese into one literal and leave this pointer
  // null.
  const char* japanese;
};

// In the order of CliText.
const CliTextRow kRows[] = {
    {CliText::kUsage, kUsageEnglish, kUsageJapanese},
    {CliText::kNeedsValue,
     "option '%s' needs a value",
     // ｵﾌﾟｼｮﾝ '%s' には値が必要です
     "\265\314\337\274\256\335 '%s' \202\311\202\315\222l\202\252\225K\227v\202\305\202"
     "\267"},
    {CliText::kOutputNameEmpty,
     "the output file name is empty",
     // 出力ﾌｧｲﾙ名が空です
     "\217o\227\315\314\247\262\331\226\274\202\252\213\363\202\305\202\267"},
    {CliText::kDepfileNameEmpty,
     "the dependency file name is empty",
     // 依存ﾌｧｲﾙ名が空です
     "\210\313\221\266\314\247\262\331\226\274\202\252\213\363\202\305\202\267"},
    {CliText::kTargetEmpty,
     "the target of -MT is empty",
     // -MT のﾀｰｹﾞｯﾄが空です
     "-MT \202\314\300\260\271\336\257\304\202\252\213\363\202\305\202\267"},
    {CliText::kListingNameEmpty,
     "the listing file name is empty",
     // ﾘｽﾃｨﾝｸﾞのﾌｧｲﾙ名が空です
     "\330\275\303\250\335\270\336\202\314\314\247\262\331\226\274\202\252\213\363\202\305"
     "\202\267"},
    {CliText::kMapNameEmpty,
     "the map file name is empty",
     // ﾏｯﾌﾟのﾌｧｲﾙ名が空です
     "\317\257\314\337\202\314\314\247\262\331\226\274\202\252\213\363\202\305\202\267"},
    {CliText::kOneScript,
     "only one SCRIPT may be given",
     // SCRIPT は 1 つだけ指定できます
     "SCRIPT \202\315 1 \202\302\202\276\202\257\216w\222\350\202\305\202\253\202\334\202"
     "\267"},
    {CliText::kUnknownErrorFormat,
     "unknown error format '%s' (known: gnu, msvc)",
     // ｴﾗｰの形式 '%s' はありません (gnu か msvc です)
     "\264\327\260\202\314\214`\216\256 '%s' \202\315\202\240\202\350\202\334\202\271\202"
     "\361 (gnu \202\251 msvc \202\305\202\267)"},
    {CliText::kUnknownFormat,
     "unknown format '%s' (known: %s)",
     // 形式 '%s' はありません (%s のどれかです)
     "\214`\216\256 '%s' \202\315\202\240\202\350\202\334\202\271\202\361 (%s \202\314\202"
     "\307\202\352\202\251\202\305\202\267)"},
    {CliText::kDepthRange,
     "--depth takes a number of words from 1 to %s",
     // --depth にはﾜｰﾄﾞ数を 1 から %s で指定してください
     "--depth \202\311\202\315\334\260\304\336\220\224\202\360 1 \202\251\202\347 %s \202"
     "\305\216w\222\350\202\265\202\304\202\255\202\276\202\263\202\242"},
    {CliText::kFillRange,
     "--fill takes a word, -32768 to 0xFFFF",
     // --fill には -32768 から 0xFFFF のﾜｰﾄﾞを指定してください
     "--fill \202\311\202\315 -32768 \202\251\202\347 0xFFFF \202\314\334\260\304\336"
     "\202\360\216w\222\350\202\265\202\304\202\255\202\276\202\263\202\242"},
    {CliText::kSymbolIdentifier,
     "--symbol takes a C identifier",
     // --symbol には C の識別子を指定してください
     "--symbol \202\311\202\315 C \202\314\216\257\225\312\216q\202\360\216w\222\350\202"
     "\265\202\304\202\255\202\276\202\263\202\242"},
    {CliText::kSymbolUnusable,
     "--symbol takes a name a C program can use, and '%s' is %s",
     // --symbol には C のﾌﾟﾛｸﾞﾗﾑで使える名前を指定してください。'%s' は%s
     "--symbol \202\311\202\315 C \202\314\314\337\333\270\336\327\321\202\305\216g\202"
     "\246\202\351\226\274\221O\202\360\216w\222\350\202\265\202\304\202\255\202\276\202"
     "\263\202\242\201B'%s' \202\315%s"},
    {CliText::kUnknownMapFormat,
     "unknown map format '%s' (known: text, c)",
     // ﾏｯﾌﾟの形式 '%s' はありません (text か c です)
     "\317\257\314\337\202\314\214`\216\256 '%s' \202\315\202\240\202\350\202\334\202\271"
     "\202\361 (text \202\251 c \202\305\202\267)"},
    {CliText::kMapPrefixIdentifier,
     "--map-prefix takes the start of a C identifier",
     // --map-prefix には C の識別子の先頭になる文字列を指定してください
     "--map-prefix \202\311\202\315 C \202\314\216\257\225\312\216q\202\314\220\346\223"
     "\252\202\311\202\310\202\351\225\266\216\232\227\361\202\360\216w\222\350\202\265"
     "\202\304\202\255\202\276\202\263\202\242"},
    {CliText::kMapPrefixUnusable,
     "--map-prefix '%s' would make every name %s",
     // --map-prefix '%s' ではどの名前も%s
     "--map-prefix '%s' \202\305\202\315\202\307\202\314\226\274\221O\202\340%s"},
    {CliText::kUnknownLineEnds,
     "unknown line end '%s' (known: lf, crlf)",
     // 行末 '%s' はありません (lf か crlf です)
     "\215s\226\226 '%s' \202\315\202\240\202\350\202\334\202\271\202\361 (lf \202\251 crlf "
     "\202\305\202\267)"},
    {CliText::kUnknownOption,
     "unknown option '%s'",
     // ｵﾌﾟｼｮﾝ '%s' はありません
     "\265\314\337\274\256\335 '%s' \202\315\202\240\202\350\202\334\202\271\202\361"},
    {CliText::kNoScript,
     "no SCRIPT given",
     // SCRIPT が指定されていません
     "SCRIPT \202\252\216w\222\350\202\263\202\352\202\304\202\242\202\334\202\271\202\361"},
    {CliText::kFillNeedsDepth,
     "--fill needs --depth",
     // --fill には --depth が必要です
     "--fill \202\311\202\315 --depth \202\252\225K\227v\202\305\202\267"},
    {CliText::kSymbolNeedsC,
     "--symbol needs --format=c",
     // --symbol には --format=c が必要です
     "--symbol \202\311\202\315 --format=c \202\252\225K\227v\202\305\202\267"},
    {CliText::kDepOptionsNeedMD,
     "-MF, -MT and -MP need -MD",
     // -MF、-MT、-MP には -MD が必要です
     "-MF\201A-MT\201A-MP \202\311\202\315 -MD \202\252\225K\227v\202\305\202\267"},
    {CliText::kMapOptionsNeedMap,
     "--map-format and --map-prefix need --map",
     // --map-format と --map-prefix には --map が必要です
     "--map-format \202\306 --map-prefix \202\311\202\315 --map \202\252\225K\227v\202\305"
     "\202\267"},
    {CliText::kMapPrefixNeedsC,
     "--map-prefix needs --map-format=c",
     // --map-prefix には --map-format=c が必要です
     "--map-prefix \202\311\202\315 --map-format=c \202\252\225K\227v\202\305\202\267"},
    {CliText::kStandardOutputDepfile,
     "with -o -, -MD needs -MF FILE and -MT TARGET",
     // -o - では、-MD に -MF FILE と -MT TARGET が必要です
     "-o - \202\305\202\315\201A-MD \202\311 -MF FILE \202\306 -MT TARGET \202\252\225K"
     "\227v\202\305\202\267"},
    {CliText::kCKeyword,
     "a keyword of C or C++",
     // C か C++ のｷｰﾜｰﾄﾞです
     "C \202\251 C++ \202\314\267\260\334\260\304\336\202\305\202\267"},
    {CliText::kCReserved,
     "reserved to the compiler (it begins with \"__\", or with \"_\" and a capital)",
     // ｺﾝﾊﾟｲﾗの予約名です ("__" か、"_" と大文字で始まります)
     "\272\335\312\337\262\327\202\314\227\\\226\361\226\274\202\305\202\267 (\"__\" \202"
     "\251\201A\"_\" \202\306\221\345\225\266\216\232\202\305\216n\202\334\202\350\202\334"
     "\202\267)"},
    {CliText::kCStdint,
     "a name of <stdint.h>",
     // <stdint.h> の名前です
     "<stdint.h> \202\314\226\274\221O\202\305\202\267"},
    {CliText::kCPredefined,
     "a name the preprocessor or a compiler defines",
     // ﾌﾟﾘﾌﾟﾛｾｯｻかｺﾝﾊﾟｲﾗが定義する名前です
     "\314\337\330\314\337\333\276\257\273\202\251\272\335\312\337\262\327\202\252\222\350"
     "\213`\202\267\202\351\226\274\221O\202\305\202\267"},
    {CliText::kCMain,
     "the name of a program's main function",
     // ﾌﾟﾛｸﾞﾗﾑのﾒｲﾝ関数の名前です
     "\314\337\333\270\336\327\321\202\314\322\262\335\212\326\220\224\202\314\226\274\221"
     "O\202\305\202\267"},
    {CliText::kExtensionCp932,
     "the extension can't be written in code page 932",
     // 拡張子をｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません
     "\212g\222\243\216q\202\360\272\260\304\336 \315\337\260\274\336 932 \202\305\217\221"
     "\202\257\202\334\202\271\202\361"},
    {CliText::kExtensionTooLong,
     "the extension must be at most %s characters",
     // 拡張子は %s 文字までです
     "\212g\222\243\216q\202\315 %s \225\266\216\232\202\334\202\305\202\305\202\267"},
    {CliText::kExtensionFolder,
     "the extension can't hold %s",
     // 拡張子に %s は使えません
     "\212g\222\243\216q\202\311 %s \202\315\216g\202\246\202\334\202\271\202\361"},
    {CliText::kOr,
     "or ",
     // 、
     "\201A"},
    {CliText::kSameFileAsImage,
     "the %s and the image would be the same file",
     // %sとｲﾒｰｼﾞが同じﾌｧｲﾙになります
     "%s\202\306\262\322\260\274\336\202\252\223\257\202\266\314\247\262\331\202\311\202"
     "\310\202\350\202\334\202\267"},
    {CliText::kSameFiles,
     "the %s and the %s would be the same file",
     // %sと%sが同じﾌｧｲﾙになります
     "%s\202\306%s\202\252\223\257\202\266\314\247\262\331\202\311\202\310\202\350\202\334"
     "\202\267"},
    {CliText::kKindImage,
     "image",
     // ｲﾒｰｼﾞ
     "\262\322\260\274\336"},
    {CliText::kKindDependencyFile,
     "dependency file",
     // 依存ﾌｧｲﾙ
     "\210\313\221\266\314\247\262\331"},
    {CliText::kKindListing,
     "listing",
     // ﾘｽﾃｨﾝｸﾞ
     "\330\275\303\250\335\270\336"},
    {CliText::kKindMap,
     "map",
     // ﾏｯﾌﾟ
     "\317\257\314\337"},
    {CliText::kTerminalRefusal,
     "'-o -' writes the image's bytes to standard output, which is a terminal here; "
     "redirect it to a file or a pipe",
     // '-o -' はｲﾒｰｼﾞのﾊﾞｲﾄを標準出力に書きますが、標準出力が端末です。ﾌｧｲﾙかﾊﾟｲﾌﾟにﾘﾀﾞｲﾚｸﾄしてください
     "'-o -' \202\315\262\322\260\274\336\202\314\312\336\262\304\202\360\225W\217\200\217"
     "o\227\315\202\311\217\221\202\253\202\334\202\267\202\252\201A\225W\217\200\217o\227"
     "\315\202\252\222[\226\226\202\305\202\267\201B\314\247\262\331\202\251\312\337\262"
     "\314\337\202\311\330\300\336\262\332\270\304\202\265\202\304\202\255\202\276\202\263"
     "\202\242"},
    {CliText::kNameWithBackslash,
     "'%s': the name holds a backslash, which Wordloom takes for a folder separator",
     // '%s': 名前に \ があります。Wordloom は \ をﾌｫﾙﾀﾞの区切りとみなします
     "'%s': \226\274\221O\202\311 \\ \202\252\202\240\202\350\202\334\202\267\201BWordloom"
     " \202\315 \\ \202\360\314\253\331\300\336\202\314\213\346\220\330\202\350\202\306"
     "\202\335\202\310\202\265\202\334\202\267"},
    {CliText::kNameWithoutCp932,
     "'%s': the name can't be written in code page 932",
     // '%s': この名前はｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません
     "'%s': \202\261\202\314\226\274\221O\202\315\272\260\304\336 \315\337\260\274\336 932"
     " \202\305\217\221\202\257\202\334\202\271\202\361"},
    {CliText::kUsageHint,
     "Try 'wordloomc --help' for the options.\n",
     // ｵﾌﾟｼｮﾝは 'wordloomc --help' で確かめてください。
     "\265\314\337\274\256\335\202\315 'wordloomc --help' \202\305\212m\202\251\202\337"
     "\202\304\202\255\202\276\202\263\202\242\201B\n"},
    {CliText::kDefineEmpty,
     "the define of -D is empty",
     // -D の定義が空です
     "-D \202\314\222\350\213`\202\252\213\363\202\305\202\267"},
    {CliText::kFolderEmpty,
     "the folder of -I is empty",
     // -I のﾌｫﾙﾀﾞが空です
     "-I \202\314\314\253\331\300\336\202\252\213\363\202\305\202\267"},
    {CliText::kBaseRange,
     "--base takes an address, 0 to 0xFFFFFFFF",
     // --base には 0 から 0xFFFFFFFF のｱﾄﾞﾚｽを指定してください
     "--base \202\311\202\315 0 \202\251\202\347 0xFFFFFFFF \202\314\261\304\336\332\275"
     "\202\360\216w\222\350\202\265\202\304\202\255\202\276\202\263\202\242"},
    {CliText::kBaseNeedsAddresses,
     "--base needs --format=ihex, ihex-word or srec",
     // --base には --format=ihex、ihex-word か srec が必要です
     "--base \202\311\202\315 --format=ihex\201Aihex-word \202\251 srec \202\252\225K"
     "\227v\202\305\202\267"},
    {CliText::kWatchStandardOutput,
     "--watch writes files; it can't write to -o -",
     // --watch はﾌｧｲﾙに書き出すので、-o - には書き出せません
     "--watch \202\315\314\247\262\331\202\311\217\221\202\253\217o\202\267\202\314\202"
     "\305\201A-o - \202\311\202\315\217\221\202\253\217o\202\271\202\334\202\271\202"
     "\361"},
    {CliText::kNowhereDepfile,
     "with the image written nowhere, -MD needs -MF FILE and -MT TARGET",
     // ｲﾒｰｼﾞをどこにも書き出さないときは、-MD に -MF FILE と -MT TARGET が必要です
     "\262\322\260\274\336\202\360\202\307\202\261\202\311\202\340\217\221\202\253\217o"
     "\202\263\202\310\202\242\202\306\202\253\202\315\201A-MD \202\311 -MF FILE \202"
     "\306 -MT TARGET \202\252\225K\227v\202\305\202\267"},
    {CliText::kDefineCp932,
     "-D '%s' can't be written in code page 932",
     // -D '%s' はｺｰﾄﾞ ﾍﾟｰｼﾞ 932 で書けません
     "-D '%s' \202\315\272\260\304\336 \315\337\260\274\336 932 \202\305\217\221\202\257"
     "\202\334\202\271\202\361"},
    {CliText::kFolderNotFound,
     "the folder '%s' of -I can't be found from here",
     // -I のﾌｫﾙﾀﾞ '%s' がここから見つかりません
     "-I \202\314\314\253\331\300\336 '%s' \202\252\202\261\202\261\202\251\202\347\214"
     "\251\202\302\202\251\202\350\202\334\202\271\202\361"},
    {CliText::kDataStream,
     "'%s': a ':' after the drive names a data stream of a file, not a file; Wordloom "
     "reads and writes whole files only",
     // '%s': ﾄﾞﾗｲﾌﾞの後の ':' はﾌｧｲﾙのﾃﾞｰﾀ ｽﾄﾘｰﾑを指し、ﾌｧｲﾙではありません。Wordloom はﾌｧｲﾙ全体だけを読み書きします
     "'%s': \304\336\327\262\314\336\202\314\214\343\202\314 ':' \202\315\314\247\262"
     "\331\202\314\303\336\260\300 \275\304\330\260\321\202\360\216w\202\265\201A\314"
     "\247\262\331\202\305\202\315\202\240\202\350\202\334\202\271\202\361\201BWordloom "
     "\202\315\314\247\262\331\221S\221\314\202\276\202\257\202\360\223\307\202\335\217"
     "\221\202\253\202\265\202\334\202\267"},
    {CliText::kBasePastBytes,
     "from --base 0x%s, the image's %s bytes pass address 0xFFFFFFFF, the last the "
     "format has",
     // --base 0x%s からでは、ｲﾒｰｼﾞの %s ﾊﾞｲﾄがこの形式の最後のｱﾄﾞﾚｽ 0xFFFFFFFF を超えます
     "--base 0x%s \202\251\202\347\202\305\202\315\201A\262\322\260\274\336\202\314 %s "
     "\312\336\262\304\202\252\202\261\202\314\214`\216\256\202\314\215\305\214\343\202"
     "\314\261\304\336\332\275 0xFFFFFFFF \202\360\222\264\202\246\202\334\202\267"},
    {CliText::kBasePastWords,
     "from --base 0x%s, the image's %s words pass word address 0xFFFFFFFF, the last "
     "the format has",
     // --base 0x%s からでは、ｲﾒｰｼﾞの %s ﾜｰﾄﾞがこの形式の最後のﾜｰﾄﾞ ｱﾄﾞﾚｽ 0xFFFFFFFF を超えます
     "--base 0x%s \202\251\202\347\202\305\202\315\201A\262\322\260\274\336\202\314 %s "
     "\334\260\304\336\202\252\202\261\202\314\214`\216\256\202\314\215\305\214\343\202"
     "\314\334\260\304\336 \261\304\336\332\275 0xFFFFFFFF \202\360\222\264\202\246\202"
     "\334\202\267"},
    {CliText::kImageOverDepth,
     "the image has %s words, more than --depth %s",
     // ｲﾒｰｼﾞは %s ﾜｰﾄﾞあり、--depth %s より長いです
     "\262\322\260\274\336\202\315 %s \334\260\304\336\202\240\202\350\201A--depth %s "
     "\202\346\202\350\222\267\202\242\202\305\202\267"},
    {CliText::kImageEmpty,
     "the image is empty, and this format needs one word at least (--depth gives it some)",
     // ｲﾒｰｼﾞが空ですが、この形式には 1 ﾜｰﾄﾞ以上が必要です (--depth で埋められます)
     "\262\322\260\274\336\202\252\213\363\202\305\202\267\202\252\201A\202\261\202\314"
     "\214`\216\256\202\311\202\315 1 \334\260\304\336\210\310\217\343\202\252\225K\227v"
     "\202\305\202\267 (--depth \202\305\226\204\202\337\202\347\202\352\202\334\202\267"
     ")"},
    {CliText::kLabelIsArray,
     "the label %s becomes the C name %s, which is the C array's name as well "
     "(--map-prefix or --symbol tells them apart)",
     // ﾗﾍﾞﾙ %s は C の名前 %s になり、C の配列の名前と同じです (--map-prefix か --symbol で区別できます)
     "\327\315\336\331 %s \202\315 C \202\314\226\274\221O %s \202\311\202\310\202\350"
     "\201AC \202\314\224z\227\361\202\314\226\274\221O\202\306\223\257\202\266\202\305"
     "\202\267 (--map-prefix \202\251 --symbol \202\305\213\346\225\312\202\305\202\253"
     "\202\334\202\267)"},
    {CliText::kLabelsOneName,
     "the labels %s and %s both become the C name %s",
     // ﾗﾍﾞﾙ %s と %s がどちらも C の名前 %s になります
     "\327\315\336\331 %s \202\306 %s \202\252\202\307\202\277\202\347\202\340 C \202"
     "\314\226\274\221O %s \202\311\202\310\202\350\202\334\202\267"},
    {CliText::kConverted,
     "ok",
     // ｺﾝﾊﾞｰﾄ完了
     "\272\335\312\336\260\304\212\256\227\271"},
    {CliText::kOneWarning,
     ", 1 warning",
     // 、警告 1 件
     "\201A\214x\215\220 1 \214\217"},
    {CliText::kWarnings,
     ", %s warnings",
     // 、警告 %s 件
     "\201A\214x\215\220 %s \214\217"},
    {CliText::kCannotWatch,
     "the files can't be watched: ",
     // ﾌｧｲﾙを監視できませんでした: 
     "\314\247\262\331\202\360\212\304\216\213\202\305\202\253\202\334\202\271\202\361"
     "\202\305\202\265\202\275: "},
    {CliText::kMakeLineEnd,
     "make and Ninja read %s as the end of a line",
     // make と Ninja は %s を行の終わりと読みます
     "make \202\306 Ninja \202\315 %s \202\360\215s\202\314\217I\202\355\202\350\202\306\223"
     "\307\202\335\202\334\202\267"},
    {CliText::kMakeRecipe,
     "make reads ';' as the start of a recipe",
     // make は ';' をﾚｼﾋﾟの始まりと読みます
     "make \202\315 ';' \202\360\332\274\313\337\202\314\216n\202\334\202\350\202\306\223"
     "\307\202\335\202\334\202\267"},
    {CliText::kMakeOrderOnly,
     "make reads '|' as the start of order-only prerequisites",
     // make は '|' をｵｰﾀﾞｰｵﾝﾘｰの前提条件の始まりと読みます
     "make \202\315 '|' \202\360\265\260\300\336\260\265\335\330\260\202\314\221O\222\361"
     "\217\360\214\217\202\314\216n\202\334\202\350\202\306\223\307\202\335\202\334\202\267"},
    {CliText::kMakeWildcard,
     "make reads %s as a wildcard",
     // make は %s をﾜｲﾙﾄﾞｶｰﾄﾞと読みます
     "make \202\315 %s \202\360\334\262\331\304\336\266\260\304\336\202\306\223\307\202\335"
     "\202\334\202\267"},
    {CliText::kMakeAssignment,
     "make reads '=' as a variable assignment",
     // make は '=' を変数の代入と読みます
     "make \202\315 '=' \202\360\225\317\220\224\202\314\221\343\223\374\202\306\223\307\202"
     "\335\202\334\202\267"},
    {CliText::kNinjaNameEnd,
     "Ninja reads %s as the end of a name",
     // Ninja は %s を名前の終わりと読みます
     "Ninja \202\315 %s \202\360\226\274\221O\202\314\217I\202\355\202\350\202\306\223\307"
     "\202\335\202\334\202\267"},
    {CliText::kMakeEmptyName,
     "an empty name names no file",
     // 空の名前はどのﾌｧｲﾙも指しません
     "\213\363\202\314\226\274\221O\202\315\202\307\202\314\314\247\262\331\202\340\216w\202"
     "\265\202\334\202\271\202\361"},
    {CliText::kMakeHomeFolder,
     "make reads '~' at the start of a name as a home folder",
     // make は名前の先頭の '~' をﾎｰﾑ ﾌｫﾙﾀﾞと読みます
     "make \202\315\226\274\221O\202\314\220\346\223\252\202\314 '~' \202\360\316\260\321 "
     "\314\253\331\300\336\202\306\223\307\202\335\202\334\202\267"},
    {CliText::kNinjaTargetColon,
     "Ninja reads a name that ends in ':' as a target",
     // Ninja は ':' で終わる名前をﾀｰｹﾞｯﾄと読みます
     "Ninja \202\315 ':' \202\305\217I\202\355\202\351\226\274\221O\202\360\300\260\271\336"
     "\257\304\202\306\223\307\202\335\202\334\202\267"},
    {CliText::kMakeTrailingBlank,
     "make drops a ' ' at the end of a name",
     // make は名前の最後の ' ' を落とします
     "make \202\315\226\274\221O\202\314\215\305\214\343\202\314 ' ' \202\360\227\216\202"
     "\306\202\265\202\334\202\267"},
    {CliText::kMakeTrailingBackslash,
     "make reads a '\\' at the end of a name as an escape",
     // make は名前の最後の '\' をｴｽｹｰﾌﾟと読みます
     "make \202\315\226\274\221O\202\314\215\305\214\343\202\314 '\\' \202\360\264\275\271"
     "\260\314\337\202\306\223\307\202\335\202\334\202\267"},
    {CliText::kMakeArchiveMember,
     "make reads a name that ends in ')' after a '(' as a member of an archive",
     // make は '(' の後の ')' で終わる名前をｱｰｶｲﾌﾞのﾒﾝﾊﾞｰと読みます
     "make \202\315 '(' \202\314\214\343\202\314 ')' \202\305\217I\202\355\202\351\226\274"
     "\221O\202\360\261\260\266\262\314\336\202\314\322\335\312\336\260\202\306\223\307\202"
     "\335\202\334\202\267"},
    {CliText::kMakeSpecialTarget,
     "make may read a target that begins with '.' and holds no folder as a special "
     "target or a suffix rule",
     // make は '.' で始まりﾌｫﾙﾀﾞを含まないﾀｰｹﾞｯﾄを特殊ﾀｰｹﾞｯﾄかｻﾌｨｯｸｽ ﾙｰﾙと読むことがあります
     "make \202\315 '.' \202\305\216n\202\334\202\350\314\253\331\300\336\202\360\212\334"
     "\202\334\202\310\202\242\300\260\271\336\257\304\202\360\223\301\216\352\300\260\271"
     "\336\257\304\202\251\273\314\250\257\270\275 \331\260\331\202\306\223\307\202\336\202"
     "\261\202\306\202\252\202\240\202\350\202\334\202\267"},
    {CliText::kMakePattern,
     "make reads '%' in a target as a pattern rule",
     // make はﾀｰｹﾞｯﾄの '%' をﾊﾟﾀｰﾝ ﾙｰﾙと読みます
     "make \202\315\300\260\271\336\257\304\202\314 '%' \202\360\312\337\300\260\335 \331"
     "\260\331\202\306\223\307\202\335\202\334\202\267"},
    {CliText::kMakeBrackets,
     "make reads '[' ... ']' as a wildcard",
     // make は '[' ... ']' をﾜｲﾙﾄﾞｶｰﾄﾞと読みます
     "make \202\315 '[' ... ']' \202\360\334\262\331\304\336\266\260\304\336\202\306\223\307"
     "\202\335\202\334\202\267"},
    {CliText::kMakeWindowsColon,
     "make and Ninja on Windows read ':' in a name only after a drive letter",
     // Windows の make と Ninja は名前の ':' をﾄﾞﾗｲﾌﾞ文字の後でしか読みません
     "Windows \202\314 make \202\306 Ninja \202\315\226\274\221O\202\314 ':' \202\360\304"
     "\336\327\262\314\336\225\266\216\232\202\314\214\343\202\305\202\265\202\251\223\307"
     "\202\335\202\334\202\271\202\361"},
    {CliText::kMakeTargetDollar,
     "in -MT a '$' begins a variable, $(NAME) or ${NAME}; a '$' itself is $$",
     // -MT の '$' は変数 $(NAME) か ${NAME} の始まりです。'$' そのものは $$ と書きます
     "-MT \202\314 '$' \202\315\225\317\220\224 $(NAME) \202\251 ${NAME} \202\314\216n\202"
     "\334\202\350\202\305\202\267\201B'$' \202\273\202\314\202\340\202\314\202\315 $$ \202"
     "\306\217\221\202\253\202\334\202\267"},
    {CliText::kMakeBackslashBefore,
     "make and Ninja read a '\\' before %s differently",
     // make と Ninja は %s の前の '\' を別々に読みます
     "make \202\306 Ninja \202\315 %s \202\314\221O\202\314 '\\' \202\360\225\312\201X\202"
     "\311\223\307\202\335\202\334\202\267"},
    {CliText::kMakeNameNotCp932,
     "the name is no text of code page 932",
     // 名前がｺｰﾄﾞ ﾍﾟｰｼﾞ 932 の文字列ではありません
     "\226\274\221O\202\252\272\260\304\336 \315\337\260\274\336 932 \202\314\225\266\216"
     "\232\227\361\202\305\202\315\202\240\202\350\202\334\202\271\202\361"},
    {CliText::kDepfileRefusal,
     "'%s' can't be named in a dependency file: %s",
     // '%s' は依存ﾌｧｲﾙに書けません: %s
     "'%s' \202\315\210\313\221\266\314\247\262\331\202\311\217\221\202\257\202\334\202\271"
     "\202\361: %s"},
};
// The size of the table divided by the size of one row is the number of rows, and the build stops
// when that isn't kCount, be it a new enumerator without a row or a row without an enumerator.
// What is compared is the number alone: two rows that changed places give the same count, so the
// order is for whoever edits the table to keep. The cast is needed to compare an enumerator with a
// size_t.
static_assert(sizeof kRows / sizeof kRows[0] == static_cast<size_t>(CliText::kCount),
              "a row for every text, in the order of CliText");

}  // namespace

// Gives the row's text as it is stored: code page 932 bytes, with each "%s" still in place.
// cliText and cliTextCp932 both start from here and differ in what they do next. The pointer leads
// to a string literal, so the caller neither frees it nor has to copy it to keep it, and it is not
// null, as every row gives both texts. The id must be that of a text; kCount is the number of
// texts and has no row.
const char* cliTextFormat(CliText id, Language language) {
  // The enum's value is the index, which makes the lookup one step with no search, and is the
  // reason why the rows must follow the order of CliText. kNeedsValue, for example, is 1 and takes
  // the second row. There is no range check here: an id equal to kCount would point just past the
  // last row. The reference avoids a copy of the row, and the pointers read through it outlive
  // this call anyway.
  const CliTextRow& row = kRows[static_cast<size_t>(id)];
  // Japanese is the one language that is asked for by name; any other value of Language gets the
  // English text. A third language would need a field of its own in CliTextRow and a case here, or
  // its users would read English.
  return language == Language::Japanese ? row.japanese : row.english;
}

// Puts the values in place of the "%s" marks, the first value at the first mark and so on. This is
// no printf: a "%" without an "s" after it is ordinary text, as in the '%' of kMakePattern, and a
// doubled "%%" would stay doubled. Marks that are left when the values run out stay in the text as
// "%s", and values beyond the last mark are dropped, so a caller has to pass as many as the text
// has marks. The text is taken by value, so the changes are made to a copy and the table's literal
// is not touched.
std::string filled(std::string text, const std::vector<std::string>& values) {
  // The byte where the next search begins. Everything before it is finished: text that held no
  // further mark, and values already put in. It only moves forward, so each byte of the template
  // is passed over once, and a value can't be taken for a part of the template.
  size_t at = 0;
  // One turn for each value, not for each mark. With no values the loop doesn't run and the text
  // comes back unchanged, which suits kUsage and the many other rows that have no mark. An empty
  // value still uses up its mark: the "%s" disappears and the next value goes to the mark after
  // it.
  for (const std::string& value : values) {
    // The search runs over bytes, also when the text is in code page 932, where a character may
    // take two. It can't hit the middle of a character: the second byte of such a character is
    // 0x40 or higher, while "%" is 0x25, so a "%" byte found here is a real percent sign. Starting
    // at the very end of the text is allowed and finds nothing, which is the case after a mark
    // that closed the text, as in kUnknownOption's Japanese neighbour kMapPrefixUnusable.
    at = text.find("%s", at);
    // No mark is left, so the values still to come have no place and are passed over. The loop has
    // to end before the replace below: with npos as the position, std::string::replace would throw
    // std::out_of_range, and an error message would turn into an exception.
    if (at == std::string::npos) break;
    // The 2 is the length of "%s". Traced on kLabelsOneName with "a.b", "a_b" and "a_b": the first
    // mark is at byte 11, and the label of three bytes moves the rest of the text one byte to the
    // right; the second mark is then found at 19 and the third at 46, which gives "the labels a.b
    // and a_b both become the C name a_b". Positions can't be worked out beforehand for this
    // reason: each value shifts the marks after it by its own length less 2.
    text.replace(at, 2, value);
    // Steps over the value just put in, so that a "%s" inside it is left alone. Values can be file
    // names or options as the user typed them, and may hold any characters. With the text "%s: %s"
    // and the values "a%s" and "b", the first turn gives "a%s: %s" and sets this to 3; the second
    // search starts there, finds the mark at 5, and the result is "a%s: b". Without this step the
    // second turn would find the mark inside the first value and give "ab: %s".
    at += value.size();
  }
  // The parameter is the function's own string, so it is moved out to the caller, not copied;
  // writing std::move here would add nothing.
  return text;
}

// The text for showing, in the encoding that cp932ToDisplay gives. The values are put in exactly
// as they come, so they must be in that encoding already: an argument or file name held in code
// page 932 has to be converted by the caller first. A part taken from the same table, such as
// kCKeyword for kSymbolUnusable, should come from this function too, and in the same language, so
// that the whole message is of one kind.
std::string cliText(CliText id, Language language, const std::vector<std::string>& values) {
  // The order matters: the row is converted first and filled afterwards. The other way round, the
  // values would go through the conversion from code page 932 as well, and a name in another
  // encoding would have its bytes read as the wrong characters. The marks are still there to be
  // found after the conversion, as "%s" is ASCII. Both languages take this path; English has no
  // branch of its own.
  return filled(cp932ToDisplay(cliTextFormat(id, language)), values);
}

// The same message left in code page 932, for a caller that goes on working in that encoding. Here
// the values have to be code page 932 bytes. One in another encoding would go in without
// complaint, and the string would then hold two encodings, which no later conversion of the whole
// could read correctly. Parts from the table that are put into such a text should likewise come
// from this function and not from cliText.
std::string cliTextCp932(CliText id, Language language, const std::vector<std::string>& values) {
  // No conversion takes place here. The literal's pointer becomes a new std::string as it is
  // passed to filled, and that string is what the values are written into, so the same row can be
  // used again and again with different values.
  return filled(cliTextFormat(id, language), values);
}

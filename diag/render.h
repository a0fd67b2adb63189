// A diagnostic on lines, in one of wordloomc's forms and either language:
//   - the window's form: "FILE (LINE):MESSAGE", a warning's message after
//     "warning: " (警告), then in Japanese the detail, then a hint after
//     "note: " (ﾋﾝﾄ), each on a line of its own;
//   - the form of GCC and Clang (gnu): "FILE:LINE:COLUMN: error: MESSAGE",
//     the detail, the line and a caret under the column, then
//     "FILE:LINE:COLUMN: note: HINT";
//   - the form of Visual Studio and MSBuild (msvc):
//     "FILE(LINE,COLUMN): error WLnnnn: MESSAGE", the detail, then
//     "FILE(LINE,COLUMN): note: HINT".
// In the gnu and msvc forms the #include lines that led to the file come
// first, as GCC writes them ("In file included from main.txt:3:").
#pragma once
#include <cstdint>
#include <string>

#include "diag/diagnostic.h"
#include "diag/language.h"

enum class DiagnosticForm { kWindow, kGnu, kMsvc };

struct RenderStyle {
  Language language = Language::English;
  DiagnosticForm form = DiagnosticForm::kWindow;
};

// Every line of diagnostic, each ending in a line feed (UTF-8).
std::string renderDiagnostic(const Diagnostic& diagnostic, const RenderStyle& style);

// The line of renderDiagnostic that says what and where the diagnostic is,
// without its line feed: its first line in the window's form, the one after
// the #include lines in the gnu and msvc forms (UTF-8).
std::string headlineOf(const Diagnostic& diagnostic, const RenderStyle& style);

// The window's form in code page 932, its lines joined by line feeds with
// none at the end: what the window's message box shows.
std::string windowText(const Diagnostic& diagnostic, Language language);

// The line under line (code page 932) that puts a caret below the byte at
// column: blanks as wide as what comes before it as shown (a control
// character as its escape), tabs kept as tabs.
std::string caretLine(const std::string& line, int32_t column);

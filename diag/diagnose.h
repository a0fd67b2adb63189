// Diagnostics made from a conversion's report, once, while the report's
// callback runs (the texts it points at live no longer): the error with
// its line as written, its hint and the #include lines that led to it,
// or a warning with what the trap gives and how to write what was meant.
#pragma once
#include <vector>

#include "core/conversion.h"
#include "diag/diagnostic.h"

Diagnostic diagnoseError(const CompileError& error);
Diagnostic diagnoseWarning(const CompileWarning& warning);

// Whether an error's hint says again what a warning of the same
// conversion said at the same place: the trap that caused the error may
// have been told as it was found (a "ソ" before the closing quote), and
// the warning is then left out.
bool hintRepeats(const Note& hint, const Diagnostic& warning);
// An error's diagnostic added after the warnings of its conversion, each
// warning that a hint of the error says again left out.
void addError(std::vector<Diagnostic>& diagnostics, Diagnostic error);

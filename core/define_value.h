// A define's value, for an editor that shows it beside the define: its text
// read as one expression by the compiler's own token stream and evaluator,
// with the define table that the last conversion left behind (a define of
// its text is replaced as at any use).
#pragma once
#include <cstdint>

// True with value when the last conversion has a define of this name (code
// page 932) whose text is one expression and nothing more; false for no
// such define, and for a text that is a string, a label, more than one
// statement or an expression that fails. It reads the conversion's tables
// and changes nothing a later conversion reads: call it before the next.
bool defineValueAfterConversion(const char* name, int32_t& value);

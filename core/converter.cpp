#include "core/converter.h"

#include "lexer/char_tables.h"

// The one converter of the process. Static storage: every member starts as
// zero bytes, and the character tables are ready before any conversion.
Converter converter;

Converter::Converter() { initCharTables(); }

// The readers close their files as they are destroyed, in reverse order.
Converter::~Converter() = default;

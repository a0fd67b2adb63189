// The recorder's calls for the names of statements, in a file of their own
// so that the statements keep their size without a recorder.
#include "core/conversion_recorder.h"
#include "core/converter.h"

void Converter::recordLabelUse() { recorder->labelUsed(token.text, tokenPlace()); }

void Converter::recordDefineUse() { recorder->defineUsed(token.text, tokenPlace()); }

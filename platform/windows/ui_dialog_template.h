// A dialog template of the program's resource table as Windows takes it:
// the in-memory DLGTEMPLATE that DialogBoxIndirectParamW and
// CreateDialogIndirectParamW build a dialog from. Positions and sizes stay
// in dialog units, with the template's font named, so Windows itself turns
// them into pixels from that font. Only the layer includes this header.
#pragma once
#include <windows.h>

#include <vector>

#include "platform/ui_resources.h"

// The template's words; the vector's storage is aligned as Windows needs.
std::vector<WORD> dialogTemplateOf(const DialogTemplate& dialog);

#include "core/session.h"

char scriptDirectory[kSessionTextSize];
char scriptBaseName[kSessionTextSize];
char lastErrorFile[kSessionTextSize];
int32_t lastErrorLine;

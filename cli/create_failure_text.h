// How wordloomc tells that a file of the conversion could not be written:
// in Japanese the window's message for the file; in English what kind of
// file it is, its name and the cause the system gave. Either way, when
// files were put in place before the failure, a line that names them.
#pragma once
#include <string>

#include "diag/language.h"
#include "core/conversion.h"

// "image", "dependency file", "listing" or "map".
const char* outputKindName(OutputKind kind);

// The English cause of a fault, as the end of a sentence.
const char* englishWriteFault(WriteFault fault);

// Every line that tells failure (UTF-8), each ending in a line feed.
std::string tellCreateFailure(const CreateFailure& failure, Language language);

// Why a name given to wordloomc (UTF-8) can't be handed to the conversion:
// it has no code page 932 form, or (on Linux) it holds a backslash, which
// the program would take for a folder separator.
std::string unnamedRefusal(const std::string& utf8Name, Language language);

// Why wordloomc won't read or write a name that is a data stream of a
// file (platform/file_names.h), for a name as the user gave it (UTF-8).
std::string dataStreamRefusal(const std::string& utf8Name, Language language);

// The line of files replaced before a failure, as a format whose "%s" is
// the list of them; code page 932.
extern const char kTextReplacedBefore[];
extern const char kEnglishReplacedBefore[];

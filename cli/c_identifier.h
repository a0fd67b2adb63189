// Names for C: the array of a C header image and the constants of a C
// symbol map.
#pragma once
#include <string>

// text made a C identifier: every byte but a letter, a digit or "_" becomes
// "_", and one that would begin with a digit (or be empty) gets a "_" first.
std::string cIdentifierOf(const std::string& text);
// Whether text is a C identifier already.
bool isCIdentifier(const std::string& text);

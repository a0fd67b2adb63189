// How wordloomc ends the lines of the text files it writes: every image
// form but bin, the dependency file, the listing and the map. Each is built
// with "\n" alone and given its line ends as it is written, so that the
// two systems' files differ in their line ends and nothing else.
#pragma once
#include <string>

enum class LineEnds { Lf, CrLf };

// The system's own, the default: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
constexpr LineEnds kSystemLineEnds = LineEnds::CrLf;
#else
constexpr LineEnds kSystemLineEnds = LineEnds::Lf;
#endif

// Ends every line of text (each "\n") as ends asks, in place.
void endLines(std::string& text, LineEnds ends);

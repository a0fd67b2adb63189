// What the client may set when it starts the server, in initialize's
// initializationOptions:
//
//   { "byteOrder": "big" | "little",
//     "includeFolders": ["folder", ...],
//     "defines": ["NAME", "NAME=TEXT", ...],
//     "inlayHints": true | false }
//
// the first three as wordloomc's -b/-l, -I and -D take them, the last
// whether the word addresses are shown at the lines' starts. The same
// settings come in the workspace's configuration, under "wordloom", and go
// into every conversion (lsp/workspace.h says from where a relative folder
// is taken). A folder or a define must have a code page 932 form, as a
// script's text has.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ServerOptions {
  bool bigEndian = true;
  std::vector<std::string> includeFolders;  // UTF-8, as given
  std::vector<std::string> defines;         // UTF-8, as given
  bool inlayHints = true;
};

/// Takes what is sound of options (null, an object, or the empty array that
/// stands for an empty object in Lua's clients) into `into`, and
/// returns a line for each part it had to pass over. A setting not named
/// keeps its value.
std::vector<std::string> readServerOptions(const nlohmann::json& options, ServerOptions& into);

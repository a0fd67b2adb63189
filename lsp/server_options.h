// What the client may set when it starts the server, in initialize's
// initializationOptions:
//
//   { "byteOrder": "big" | "little",
//     "includeFolders": ["folder", ...],
//     "defines": ["NAME", "NAME=TEXT", ...] }
//
// each as wordloomc's -b/-l, -I and -D take it. The server reads and
// checks them; the conversions that use them are the compiler's, which the
// server does not run yet.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ServerOptions {
  bool bigEndian = true;
  std::vector<std::string> includeFolders;  // UTF-8, as given
  std::vector<std::string> defines;         // UTF-8, as given
};

/// Takes what is sound of options (null, an object, or the empty array that
/// stands for an empty object in Lua's clients) into `into`, and
/// returns a line for each part it had to pass over.
std::vector<std::string> readServerOptions(const nlohmann::json& options, ServerOptions& into);

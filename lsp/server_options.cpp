/*
 * Checks the client's settings one by one, stores those that hold and gathers a line of text for
 * each it passes over. A setting with a fault keeps the value it had while the others are still
 * taken, so one call can both change the options and report problems. The two lists share one
 * reader, which is handed the check that suits the setting: a text conversion for defines, a path
 * conversion for folders.
 */
#include "lsp/server_options.h"

#include "platform/codepage.h"

using nlohmann::json;

namespace {

bool hasCp932Form(const std::string& utf8) {
  std::string cp932;
  return utf8ToCp932(utf8.c_str(), cp932);
}

// A folder is tried as a path because Workspace::settingsFor puts it through fromSystemPath again
// once it is absolute.
bool namesCp932Path(const std::string& utf8) {
  std::string cp932;
  return fromSystemPath(utf8.c_str(), cp932);
}

// A list of strings, or a problem; an empty string is no folder or define,
// and one that fits says which it is not.
bool readStrings(const json& value, const char* name, bool (*fits)(const std::string&),
                 std::vector<std::string>& into, std::vector<std::string>& problems) {
  if (!value.is_array()) {
    problems.push_back(std::string(name) + " must be a list of strings");
    return false;
  }
  // Gathered aside first: if the third of three strings is bad, into still holds its former list
  // and not the first two.
  std::vector<std::string> strings;
  for (const json& item : value) {
    // The type is asked first, since get_ref throws on a value that is not a string.
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
      problems.push_back(std::string(name) + " must be a list of strings that are not empty");
      return false;
    }
    if (!fits(item.get_ref<const std::string&>())) {
      problems.push_back(std::string(name) + ": \"" + item.get<std::string>() +
                         "\" has no code page 932 form");
      return false;
    }
    strings.push_back(item.get<std::string>());
  }
  into = std::move(strings);
  return true;
}

}  // namespace

std::vector<std::string> readServerOptions(const json& options, ServerOptions& into) {
  std::vector<std::string> problems;
  // Clients written in Lua send an empty table, [], for no options.
  if (options.is_null() || (options.is_array() && options.empty())) return problems;
  if (!options.is_object()) {
    problems.push_back("initializationOptions must be an object");
    return problems;
  }
  for (const auto& [name, value] : options.items()) {
    if (name == "byteOrder") {
      // A value of another type, such as a number, equals neither word and so ends in the problem
      // line without a throw.
      if (value == "big" || value == "little") {
        into.bigEndian = value == "big";
      } else {
        problems.push_back("byteOrder must be \"big\" or \"little\"");
      }
    } else if (name == "includeFolders") {
      readStrings(value, "includeFolders", namesCp932Path, into.includeFolders, problems);
    } else if (name == "defines") {
      readStrings(value, "defines", hasCp932Form, into.defines, problems);
    } else if (name == "server") {
      // The client's own setting, the server's path, in the same section.
    } else if (name == "inlayHints") {
      if (value.is_boolean()) {
        into.inlayHints = value.get<bool>();
      } else {
        problems.push_back("inlayHints must be true or false");
      }
    } else {
      problems.push_back("unknown option \"" + name + "\"");
    }
  }
  return problems;
}

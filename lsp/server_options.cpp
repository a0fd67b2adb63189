#include "lsp/server_options.h"

using nlohmann::json;

namespace {

// A list of strings, or a problem; an empty string is no folder or define.
bool readStrings(const json& value, const char* name, std::vector<std::string>& into,
                 std::vector<std::string>& problems) {
  if (!value.is_array()) {
    problems.push_back(std::string(name) + " must be a list of strings");
    return false;
  }
  std::vector<std::string> strings;
  for (const json& item : value) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
      problems.push_back(std::string(name) + " must be a list of strings that are not empty");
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
      if (value == "big" || value == "little") {
        into.bigEndian = value == "big";
      } else {
        problems.push_back("byteOrder must be \"big\" or \"little\"");
      }
    } else if (name == "includeFolders") {
      readStrings(value, "includeFolders", into.includeFolders, problems);
    } else if (name == "defines") {
      readStrings(value, "defines", into.defines, problems);
    } else {
      problems.push_back("unknown option \"" + name + "\"");
    }
  }
  return problems;
}

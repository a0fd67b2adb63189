/*
 * Looks up and checks single fields of a JSON object. The typed readers go through field, so
 * params that are no object read as a missing field, and positionField builds on integerField for
 * its two numbers.
 */
#include "lsp/json_params.h"

using nlohmann::json;

const json* field(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

bool stringField(const json& object, const char* name, std::string& out) {
  const json* value = field(object, name);
  if (value == nullptr || !value->is_string()) return false;
  out = value->get<std::string>();
  return true;
}

bool integerField(const json& object, const char* name, int64_t min, int64_t max, int64_t& out) {
  const json* value = field(object, name);
  if (value == nullptr) return false;
  if (value->is_number_unsigned()) {
    uint64_t n = value->get<uint64_t>();
    // Compared as unsigned before the cast: 18446744073709551615 would otherwise turn into -1 and
    // could pass a negative min.
    if (n > static_cast<uint64_t>(max)) return false;
    out = static_cast<int64_t>(n);
    return out >= min;
  }
  if (!value->is_number_integer()) return false;
  int64_t n = value->get<int64_t>();
  if (n < min || n > max) return false;
  out = n;
  return true;
}

bool positionField(const json& object, const char* name, LspPosition& out) {
  const json* position = field(object, name);
  if (position == nullptr) return false;
  int64_t line;
  int64_t character;
  // Both numbers go to locals first, so a bad character leaves out.line unchanged too.
  if (!integerField(*position, "line", 0, kIntegerMax, line) ||
      !integerField(*position, "character", 0, kIntegerMax, character)) {
    return false;
  }
  out.line = static_cast<uint32_t>(line);
  out.character = static_cast<uint32_t>(character);
  return true;
}

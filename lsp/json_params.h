// Reading a message's params: each reader is false when the field is
// missing or of another type, and leaves its output alone then.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/document_text.h"

/// The field, or nullptr when object is no object or has no such field.
const nlohmann::json* field(const nlohmann::json& object, const char* name);
bool stringField(const nlohmann::json& object, const char* name, std::string& out);
/// An integer within [min, max]; a number with a fraction or an exponent is
/// no integer.
bool integerField(const nlohmann::json& object, const char* name, int64_t min, int64_t max,
                  int64_t& out);
/// A position: an object of two integers from 0 to 2^31 - 1.
bool positionField(const nlohmann::json& object, const char* name, LspPosition& out);

/// The protocol's integer, a signed 32-bit value.
constexpr int64_t kIntegerMin = -2147483648ll;
constexpr int64_t kIntegerMax = 2147483647ll;

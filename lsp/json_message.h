// A message's body as JSON, read within limits that keep a huge or deeply
// nested message from taking the server's memory or stack: the body is
// first walked without building anything, and built only when it is JSON
// within kMaxJsonDepth levels and kMaxJsonValues values.
#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

/// Levels of nesting: the protocol's deepest messages take about ten.
constexpr int kMaxJsonDepth = 64;
/// Values of every kind, containers included, in one message: the largest
/// a client sends (a burst of changes, a long list of watched files) take a
/// few thousand.
constexpr size_t kMaxJsonValues = 1000000;

/// False with a problem when body is no JSON or over a limit.
bool parseJsonMessage(const std::string& body, nlohmann::json& value, std::string& problem);

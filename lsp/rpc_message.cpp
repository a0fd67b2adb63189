/*
 * Sorts one parsed JSON value into a request, notification, response or invalid message, and
 * builds the JSON objects the server sends back. classifyMessage reads the id before it checks the
 * version, method and params, so that a fault found later can still be answered under that id.
 * messageBody turns a finished object into the text of a frame.
 */
#include "lsp/rpc_message.h"

using nlohmann::json;

namespace {

RpcMessage invalid(json id, const std::string& problem) {
  RpcMessage message;
  message.id = std::move(id);
  message.problem = problem;
  return message;
}

bool isId(const json& id) { return id.is_string() || id.is_number_integer(); }

}  // namespace

RpcMessage classifyMessage(json message) {
  if (message.is_array()) return invalid(nullptr, "batches of messages are not part of the protocol");
  if (!message.is_object()) return invalid(nullptr, "a message must be a JSON object");
  json id;
  auto idField = message.find("id");
  if (idField != message.end()) {
    if (!isId(*idField)) return invalid(nullptr, "an id must be an integer or a string");
    id = *idField;
  }
  auto version = message.find("jsonrpc");
  // The version is the string "2.0": the number 2.0 fails too, since JSON values of different
  // types compare unequal.
  if (version == message.end() || *version != "2.0") {
    return invalid(id, "a message must have \"jsonrpc\": \"2.0\"");
  }

  auto method = message.find("method");
  if (method == message.end()) {
    // Exactly one of the two makes a response; both together, or neither, is invalid.
    bool answers = message.contains("result") != message.contains("error");
    if (idField == message.end() || !answers) {
      return invalid(id, "a message must have a method, or be a response with a result or an error");
    }
    RpcMessage response;
    response.kind = RpcKind::kResponse;
    response.id = std::move(id);
    response.params = std::move(message);
    return response;
  }
  if (!method->is_string()) return invalid(id, "a method must be a string");
  // JSON-RPC has no null params, but clients send them for "none".
  auto params = message.find("params");
  // From here end() stands for both absent and null, so params of null pass the type check and
  // call.params stays null.
  if (params != message.end() && params->is_null()) params = message.end();
  if (params != message.end() && !params->is_object() && !params->is_array()) {
    return invalid(id, "params must be an object or an array");
  }

  RpcMessage call;
  // Only a missing id makes a notification: "id": null was turned away by isId above.
  call.kind = idField == message.end() ? RpcKind::kNotification : RpcKind::kRequest;
  call.id = std::move(id);
  call.method = method->get<std::string>();
  if (params != message.end()) call.params = std::move(*params);
  return call;
}

json resultResponse(const json& id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json errorResponse(const json& id, RpcError code, const std::string& message) {
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

json notification(const char* method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

std::string messageBody(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

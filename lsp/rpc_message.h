// JSON-RPC 2.0 as the protocol uses it: what a message is (request,
// notification, or a response to a request of ours), and the messages the
// server sends back.
//
// A message that is JSON but none of these (not an object, a batch, no
// "jsonrpc": "2.0", a method that is no string, an id that is neither an
// integer nor a string, params that are neither an object, an array nor
// null, which clients send for none) is
// invalid, and is answered with InvalidRequest under its id when it had a
// readable one, else under a null id, as JSON-RPC asks.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

/// The error codes of JSON-RPC and of the protocol.
enum class RpcError : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestCancelled = -32800,
  kRequestFailed = -32803,
};

enum class RpcKind { kRequest, kNotification, kResponse, kInvalid };

struct RpcMessage {
  RpcKind kind = RpcKind::kInvalid;
  nlohmann::json id;      // a request's or response's; null when none was read
  std::string method;     // a request's or notification's
  nlohmann::json params;  // null when absent; a response's whole message
  std::string problem;    // why it is invalid
};

RpcMessage classifyMessage(nlohmann::json message);

/// A response with a result, or with an error.
nlohmann::json resultResponse(const nlohmann::json& id, nlohmann::json result);
nlohmann::json errorResponse(const nlohmann::json& id, RpcError code, const std::string& message);
nlohmann::json notification(const char* method, nlohmann::json params);

/// A message as the body of a frame: compact UTF-8; a byte that is not
/// UTF-8 (none should reach a message) becomes U+FFFD rather than failing.
std::string messageBody(const nlohmann::json& message);

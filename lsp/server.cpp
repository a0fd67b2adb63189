#include "lsp/server.h"

#include <exception>
#include <utility>

#include "lsp/json_message.h"
#include "lsp/json_params.h"
#include "wordloom_version.h"

using nlohmann::json;

namespace {

constexpr const char* kServerName = "wordloom-lsp";

bool changesTheSession(const std::string& method) {
  return method == "initialize" || method == "shutdown";
}

}  // namespace

Server::Server(MessageWriter& writer, ServerHooks hooks)
    : writer_(writer), hooks_(std::move(hooks)) {}

void Server::handle(std::vector<Frame>& frames) {
  std::vector<RpcMessage> messages(frames.size());
  std::vector<std::pair<size_t, json>> cancels;  // where each $/cancelRequest stands, and its id
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].kind != FrameKind::kMessage) continue;
    json value;
    std::string problem;
    try {
      if (!parseJsonMessage(frames[i].body, value, problem)) {
        frames[i].problem = problem;  // answered as a parse error
        continue;
      }
      messages[i] = classifyMessage(std::move(value));
    } catch (const std::exception& e) {  // out of memory
      frames[i].problem = std::string("the message could not be read: ") + e.what();
      continue;
    }
    const RpcMessage& m = messages[i];
    const json* id = field(m.params, "id");
    if (m.kind == RpcKind::kNotification && m.method == "$/cancelRequest" && id != nullptr) {
      cancels.emplace_back(i, *id);
    }
  }
  for (size_t i = 0; i < frames.size() && !finished_; ++i) {
    const RpcMessage& m = messages[i];
    bool cancelled = false;
    if (m.kind == RpcKind::kRequest && !changesTheSession(m.method)) {
      for (const auto& [at, id] : cancels) cancelled = cancelled || (at > i && id == m.id);
    }
    handleFrame(frames[i], messages[i], cancelled);
  }
}

void Server::handleFrame(Frame& frame, RpcMessage& message, bool cancelled) {
  switch (frame.kind) {
    case FrameKind::kEnd:
      finished_ = true;
      return;
    case FrameKind::kTruncated:
    case FrameKind::kReadError:
      log(frame.problem);
      finished_ = true;
      return;
    case FrameKind::kBadHeader:
    case FrameKind::kTooLarge:
      log("a message could not be read: " + frame.problem);
      send(errorResponse(nullptr, RpcError::kParseError, frame.problem));
      return;
    case FrameKind::kMessage:
      break;
  }
  if (!frame.problem.empty()) {
    log(frame.problem);
    send(errorResponse(nullptr, RpcError::kParseError, frame.problem));
    return;
  }
  // A fault in a handler costs the one message, never the session.
  try {
    switch (message.kind) {
      case RpcKind::kInvalid:
        log("an invalid message: " + message.problem);
        send(errorResponse(message.id, RpcError::kInvalidRequest, message.problem));
        break;
      case RpcKind::kRequest:
        handleRequest(message, cancelled);
        break;
      case RpcKind::kNotification:
        handleNotification(message);
        break;
      case RpcKind::kResponse:
        log("a response to no request of the server's was passed over");
        break;
    }
  } catch (const std::exception& e) {
    log(std::string("a message failed: ") + e.what());
    if (message.kind == RpcKind::kRequest) {
      send(errorResponse(message.id, RpcError::kInternalError, e.what()));
    }
  }
}

void Server::handleRequest(RpcMessage& message, bool cancelled) {
  const std::string& method = message.method;
  if (method == "initialize") {
    initialize(message.id, message.params);
  } else if (phase_ == Phase::kStarting) {
    send(errorResponse(message.id, RpcError::kServerNotInitialized,
                       "the server is not initialized yet"));
  } else if (phase_ == Phase::kShutDown) {
    send(errorResponse(message.id, RpcError::kInvalidRequest,
                       "the server is shut down: only exit may follow"));
  } else if (cancelled) {
    send(errorResponse(message.id, RpcError::kRequestCancelled, "cancelled"));
  } else if (method == "shutdown") {
    shutdown(message.id);
  } else {
    send(errorResponse(message.id, RpcError::kMethodNotFound, "unknown method " + method));
  }
}

void Server::handleNotification(RpcMessage& message) {
  const std::string& method = message.method;
  if (method == "exit") {
    finished_ = true;
    return;
  }
  if (phase_ != Phase::kRunning) return;
  if (method == "initialized" || method == "$/cancelRequest") return;
  if (method == "textDocument/didOpen") return didOpen(message.params);
  if (method == "textDocument/didChange") return didChange(message.params);
  if (method == "textDocument/didClose") return didClose(message.params);
  if (method == "textDocument/didSave") return didSave(message.params);
  // Notifications of "$/" may be passed over without a word; others are
  // noted once, so that a client's log shows what was not understood.
  if (method.compare(0, 2, "$/") == 0) return;
  if (unknownNotifications_.insert(method).second) log("passed over: " + method);
}

void Server::initialize(const json& id, const json& params) {
  if (phase_ != Phase::kStarting) {
    send(errorResponse(id, RpcError::kInvalidRequest, "initialize may come only once"));
    return;
  }
  if (!params.is_object()) {
    send(errorResponse(id, RpcError::kInvalidParams, "initialize needs its params"));
    return;
  }
  int64_t processId = 0;
  const json* process = field(params, "processId");
  if (process != nullptr && !process->is_null() &&
      !integerField(params, "processId", INT64_MIN, INT64_MAX, processId)) {
    send(errorResponse(id, RpcError::kInvalidParams, "processId must be an integer or null"));
    return;
  }
  std::string locale;
  bool haveLocale = stringField(params, "locale", locale);
  language_ = messageLanguage(haveLocale ? &locale : nullptr);
  const json* initializationOptions = field(params, "initializationOptions");
  std::vector<std::string> problems =
      readServerOptions(initializationOptions ? *initializationOptions : json(), options_);

  json capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
  };
  send(resultResponse(id, {{"capabilities", capabilities},
                           {"serverInfo", {{"name", kServerName}, {"version", WORDLOOM_VERSION}}}}));
  phase_ = Phase::kRunning;
  for (const std::string& problem : problems) {
    showMessage(2, std::string(kServerName) + ": initializationOptions: " + problem +
                       "; passed over");
  }
  if (processId > 0 && hooks_.watchClientProcess) hooks_.watchClientProcess(processId);
}

void Server::shutdown(const json& id) {
  phase_ = Phase::kShutDown;
  send(resultResponse(id, nullptr));
}

void Server::send(const json& message) {
  if (!writer_.write(messageBody(message))) finished_ = true;
}

// type: 1 error, 2 warning, 3 information, 4 log, as the protocol numbers them.
void Server::showMessage(int type, const std::string& text) {
  send(notification("window/showMessage", {{"type", type}, {"message", text}}));
}

void Server::log(const std::string& line) {
  if (hooks_.log) hooks_.log(std::string(kServerName) + ": " + line);
}

/*
 * Runs the session of the language server: frames come in by batches, and answers, notifications
 * and log lines go out. handle parses a whole batch before it acts on it, then passes the messages
 * in order through handleFrame to the handler for their kind. phase_ goes from starting to running
 * to shut down and decides what is acted on, while finished_ ends the loop after exit, the end of
 * the input, a read error or a failed write. Compiles that are pending run apart from the
 * messages, in doDeferredWork.
 */
#include "lsp/server.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

#include "lsp/file_uri.h"
#include "lsp/json_message.h"
#include "lsp/json_params.h"
#include "wordloom_version.h"

using nlohmann::json;

namespace {

constexpr const char* kServerName = "wordloom-lsp";

// These two are carried out even when a cancel follows them, because they move phase_, and the
// messages after them are judged by it.
bool changesTheSession(const std::string& method) {
  return method == "initialize" || method == "shutdown";
}

// Follows path down through nested objects. A missing step, or a last value that is no boolean,
// gives false, so an ability the client does not mention counts as one it lacks.
bool flag(const json& object, std::initializer_list<const char*> path) {
  const json* at = &object;
  for (const char* name : path) {
    at = field(*at, name);
    if (at == nullptr) return false;
  }
  return at->is_boolean() && at->get<bool>();
}

void readClientAbilities(const json& params, ClientAbilities& client) {
  const json* capabilities = field(params, "capabilities");
  if (capabilities == nullptr) return;
  const json* hover = field(*capabilities, "textDocument");
  hover = hover != nullptr ? field(*hover, "hover") : nullptr;
  const json* formats = hover != nullptr ? field(*hover, "contentFormat") : nullptr;
  // A missing or empty list leaves client.markdown as it was; a list that names other formats only
  // turns it off.
  if (formats != nullptr && formats->is_array() && !formats->empty()) {
    client.markdown = std::find(formats->begin(), formats->end(), "markdown") != formats->end();
  }
  client.hierarchicalSymbols =
      flag(*capabilities, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"});
  client.prepareRename = flag(*capabilities, {"textDocument", "rename", "prepareSupport"});
  client.configuration = flag(*capabilities, {"workspace", "configuration"});
  client.inlayHintRefresh = flag(*capabilities, {"workspace", "inlayHint", "refreshSupport"});
  client.relatedInformation =
      flag(*capabilities, {"textDocument", "publishDiagnostics", "relatedInformation"});
}

// The paths of a list of WorkspaceFolder ({uri, name}) as the system names
// them; a folder that is no file URI is passed over.
std::vector<std::string> folderPaths(const json* list) {
  std::vector<std::string> paths;
  if (list == nullptr || !list->is_array()) return paths;
  for (const json& folder : *list) {
    std::string uri;
    std::string path;
    if (stringField(folder, "uri", uri) && uriToPath(uri, kWindowsUriPaths, path)) {
      paths.push_back(path);
    }
  }
  return paths;
}

// The workspace's folders as the system names them: workspaceFolders, or
// where the client gives none, rootUri, or the older rootPath.
std::vector<std::string> readWorkspaceFolders(const json& params) {
  std::vector<std::string> folders = folderPaths(field(params, "workspaceFolders"));
  // A list that is absent, null, empty or without one usable URI falls through to the older
  // fields.
  if (!folders.empty()) return folders;
  std::string path;
  std::string root;
  if (stringField(params, "rootUri", root) && uriToPath(root, kWindowsUriPaths, path)) {
    folders.push_back(path);
  } else if (stringField(params, "rootPath", root) && !root.empty()) {
    // rootPath is a path already, so it is taken without conversion. It is also tried when rootUri
    // is there but can't be turned into a path.
    folders.push_back(root);
  }
  return folders;
}

}  // namespace

Server::Server(MessageWriter& writer, ServerHooks hooks)
    : writer_(writer), hooks_(std::move(hooks)) {}

// Takes two passes over the batch: the first parses and notes the cancels, the second acts.
// messages[i] belongs to frames[i] throughout; a frame that could not be parsed keeps a default
// message, and its problem text tells handleFrame so.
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
  // Once finished_ is set, the frames left in the batch are dropped without an answer.
  for (size_t i = 0; i < frames.size() && !finished_; ++i) {
    const RpcMessage& m = messages[i];
    bool cancelled = false;
    if (m.kind == RpcKind::kRequest && !changesTheSession(m.method)) {
      // Only a cancel that stands after the request counts. With request 7 at index 0 and its
      // cancel at index 2, 2 > 0 holds and the request is cancelled; a cancel at index 0 does not
      // touch a request 7 at index 1. The ids are compared as JSON, so 7 and "7" are different
      // ids.
      for (const auto& [at, id] : cancels) cancelled = cancelled || (at > i && id == m.id);
    }
    handleFrame(frames[i], messages[i], cancelled);
    publishDue();
  }
}

// Publishing comes second, so that what the compile made due can go out in the same call.
void Server::doDeferredWork() {
  workspace_.compilePending();
  publishDue();
}

// Deals with the frame's own state first, and looks at message only when the frame held one that
// could be parsed. A bad header or an oversized frame costs an error answer and the session goes
// on, while a truncated frame or a read error ends it.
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
    // The id is null because the body could not be read, so the request it may have held is
    // unknown.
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
        handleResponse(message);
        break;
    }
  } catch (const std::exception& e) {
    log(std::string("a message failed: ") + e.what());
    // Only a request is owed an answer; a notification or a response that fails is just logged.
    if (message.kind == RpcKind::kRequest) {
      send(errorResponse(message.id, RpcError::kInternalError, e.what()));
    }
  }
}

// The order of the tests sets which error wins. initialize comes first, as it is the one request
// allowed while starting, and it refuses a repeat itself. The phase is tested before cancelled, so
// a cancelled request sent too early is told that the server is not initialized.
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
  } else if (!handleFeature(message)) {
    send(errorResponse(message.id, RpcError::kMethodNotFound, "unknown method " + method));
  }
}

void Server::handleNotification(RpcMessage& message) {
  const std::string& method = message.method;
  // Stands before the test of the phase, so that exit ends the session even if initialize or
  // shutdown never came.
  if (method == "exit") {
    finished_ = true;
    return;
  }
  if (phase_ != Phase::kRunning) return;
  // Nothing is left to do here: handle has already matched the cancel against the requests before
  // it in its batch, and requests of earlier batches have been dealt with.
  if (method == "$/cancelRequest") return;
  if (method == "initialized") return initialized();
  if (method == "workspace/didChangeConfiguration") return didChangeConfiguration(message.params);
  if (method == "workspace/didChangeWorkspaceFolders") {
    return didChangeWorkspaceFolders(message.params);
  }
  if (method == "textDocument/didOpen") return didOpen(message.params);
  if (method == "textDocument/didChange") return didChange(message.params);
  if (method == "textDocument/didClose") return didClose(message.params);
  if (method == "textDocument/didSave") return didSave(message.params);
  // Notifications of "$/" may be passed over without a word; others are
  // noted once, so that a client's log shows what was not understood.
  if (method.compare(0, 2, "$/") == 0) return;
  // insert reports true only for a method not yet in the set, which is what keeps a repeated
  // notification from filling the log.
  if (unknownNotifications_.insert(method).second) log("passed over: " + method);
}

// The refusals come before the session's state is touched, so after bad params phase_ is still
// kStarting and the client may send initialize again.
void Server::initialize(const json& id, const json& params) {
  if (phase_ != Phase::kStarting) {
    send(errorResponse(id, RpcError::kInvalidRequest, "initialize may come only once"));
    return;
  }
  if (!params.is_object()) {
    send(errorResponse(id, RpcError::kInvalidParams, "initialize needs its params"));
    return;
  }
  // Stays 0 when processId is absent or null, and then no process is watched.
  int64_t processId = 0;
  const json* process = field(params, "processId");
  if (process != nullptr && !process->is_null() &&
      !integerField(params, "processId", INT64_MIN, INT64_MAX, processId)) {
    send(errorResponse(id, RpcError::kInvalidParams, "processId must be an integer or null"));
    return;
  }
  // The language wordloomc would speak in the same environment; the
  // editor's own locale (initialize's "locale") is not asked.
  language_ = userLanguage();
  const json* initializationOptions = field(params, "initializationOptions");
  std::vector<std::string> problems =
      readServerOptions(initializationOptions ? *initializationOptions : json(), options_);

  // Must come before the capabilities are built, since the form of renameProvider depends on
  // client_.prepareRename.
  readClientAbilities(params, client_);
  workspace_.setWorkspaceFolders(readWorkspaceFolders(params));
  workspace_.setOptions(options_);
  // A change of 2 asks for incremental edits instead of the whole text each time. A client that
  // did not announce prepareSupport gets a plain true for renameProvider, as the protocol allows
  // the object form only to those that did.
  json capabilities = {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"hoverProvider", true},
      {"documentSymbolProvider", true},
      {"completionProvider", {{"triggerCharacters", {"#"}}}},
      {"renameProvider", client_.prepareRename ? json{{"prepareProvider", true}} : json(true)},
      {"inlayHintProvider", true},
      {"workspace", {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}},
  };
  send(resultResponse(id, {{"capabilities", capabilities},
                           {"serverInfo", {{"name", kServerName}, {"version", WORDLOOM_VERSION}}}}));
  phase_ = Phase::kRunning;
  // The complaints about the options were held back until now, so that the client has its answer
  // to initialize before the messages arrive. Faulty options do not make initialize fail.
  for (const std::string& problem : problems) {
    showMessage(2, std::string(kServerName) + ": initializationOptions: " + problem +
                       "; passed over");
  }
  if (processId > 0 && hooks_.watchClientProcess) hooks_.watchClientProcess(processId);
}

// Folders added to the workspace or taken out of it: the relative include
// folders of the scripts they hold are taken from another folder now, and
// those scripts are compiled again.
void Server::didChangeWorkspaceFolders(const json& params) {
  const json* event = field(params, "event");
  if (event == nullptr) return;
  std::vector<std::string> folders = workspace_.workspaceFolders();
  // Removals go before additions, so a folder named in both lists stays in the workspace, moved to
  // the end. Paths are matched as exact strings, and one already present is not added twice.
  for (const std::string& removed : folderPaths(field(*event, "removed"))) {
    folders.erase(std::remove(folders.begin(), folders.end(), removed), folders.end());
  }
  for (const std::string& added : folderPaths(field(*event, "added"))) {
    if (std::find(folders.begin(), folders.end(), added) == folders.end()) folders.push_back(added);
  }
  workspace_.setWorkspaceFolders(std::move(folders));
}

// Each feature answers its request with a result, null where it has
// nothing to say (a document that is not open among them); a rename it
// refuses is answered with the reason. Params without the document, or
// without the position a feature needs, are invalid.
bool Server::handleFeature(const RpcMessage& message) {
  using Feature = json (Server::*)(const json&);
  // A null feature marks rename, which needs a second parameter for its refusal and so does not
  // fit the Feature signature; it is called by name below.
  struct Entry {
    const char* method;
    Feature feature;
    bool atPosition;
  };
  static const Entry kFeatures[] = {
      {"textDocument/definition", &Server::definition, true},
      {"textDocument/references", &Server::references, true},
      {"textDocument/hover", &Server::hover, true},
      {"textDocument/documentSymbol", &Server::documentSymbols, false},
      {"textDocument/completion", &Server::completion, true},
      {"textDocument/prepareRename", &Server::prepareRename, true},
      {"textDocument/rename", nullptr, true},
      {"textDocument/inlayHint", &Server::inlayHints, false},
  };
  const Entry* entry = nullptr;
  for (const Entry& e : kFeatures) {
    if (message.method == e.method) entry = &e;
  }
  // False tells handleRequest that the method is unknown and unanswered; past this point an answer
  // is sent here and the result is true.
  if (entry == nullptr) return false;
  std::string uri;
  LspPosition position;
  const json* document = field(message.params, "textDocument");
  // uri and position are read only to check that they are there; the feature is given the whole
  // params.
  if (document == nullptr || !stringField(*document, "uri", uri) ||
      (entry->atPosition && !positionField(message.params, "position", position))) {
    send(errorResponse(message.id, RpcError::kInvalidParams,
                       message.method + " needs its textDocument" +
                           (entry->atPosition ? " and position" : "")));
    return true;
  }
  if (entry->feature != nullptr) {
    send(resultResponse(message.id, (this->*entry->feature)(message.params)));
    return true;
  }
  std::string refusal;
  json edit = rename(message.params, refusal);
  // An empty refusal with a null edit is still a result: rename returns that when it finds no
  // symbol at the place.
  send(refusal.empty() ? resultResponse(message.id, std::move(edit))
                       : errorResponse(message.id, RpcError::kRequestFailed, refusal));
  return true;
}

// Only the phase changes here. The loop in handle goes on, so that the exit that follows can be
// read.
void Server::shutdown(const json& id) {
  phase_ = Phase::kShutDown;
  send(resultResponse(id, nullptr));
}

// A write that fails sets finished_, and handle then stops before its next frame.
void Server::send(const json& message) {
  if (!writer_.write(messageBody(message))) finished_ = true;
}

// type: 1 error, 2 warning, 3 information, 4 log, as the protocol numbers them.
void Server::showMessage(int type, const std::string& text) {
  send(notification("window/showMessage", {{"type", type}, {"message", text}}));
}

// The hook is optional; without one the line is dropped.
void Server::log(const std::string& line) {
  if (hooks_.log) hooks_.log(std::string(kServerName) + ": " + line);
}

// The settings after initialize: the workspace's configuration under
// "wordloom" (the keys of lsp/server_options.h), asked of a client that
// answers workspace/configuration once it is initialized and whenever it
// says the configuration changed, or taken from didChangeConfiguration
// itself when it carries them. A change of the byte order, the defines or the
// include folders compiles again every script whose conversion it changes;
// one of the inlay hints asks the client to fetch them anew.
#include "lsp/json_params.h"
#include "lsp/server.h"

using nlohmann::json;

namespace {

constexpr const char* kSection = "wordloom";
constexpr const char* kConfigurationPurpose = "configuration";

}  // namespace

void Server::sendRequest(const char* method, json params, const std::string& purpose) {
  std::string id = "wordloom-lsp/" + std::to_string(nextRequest_++);
  pendingRequests_[id] = purpose;
  send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}

void Server::initialized() {
  if (!client_.configuration) return;
  sendRequest("workspace/configuration", {{"items", json::array({{{"section", kSection}}})}},
              kConfigurationPurpose);
}

void Server::didChangeConfiguration(const json& params) {
  const json* settings = field(params, "settings");
  const json* ours = settings != nullptr ? field(*settings, kSection) : nullptr;
  if (ours != nullptr) return configurationArrived(*ours);
  initialized();  // the change is to be asked for
}

void Server::configurationArrived(const json& result) {
  ServerOptions before = options_;
  for (const std::string& problem : readServerOptions(result, options_)) {
    log("the configuration's " + problem + "; passed over");
  }
  applyOptions(before);
}

void Server::applyOptions(const ServerOptions& before) {
  workspace_.setOptions(options_);
  if (before.inlayHints != options_.inlayHints && client_.inlayHintRefresh) {
    sendRequest("workspace/inlayHint/refresh", nullptr, "refresh");
  }
}

void Server::handleResponse(const RpcMessage& message) {
  auto pending = message.id.is_string() ? pendingRequests_.find(message.id.get<std::string>())
                                        : pendingRequests_.end();
  if (pending == pendingRequests_.end()) {
    log("a response to no request of the server's was passed over");
    return;
  }
  std::string purpose = pending->second;
  pendingRequests_.erase(pending);
  const json* result = field(message.params, "result");
  if (purpose != kConfigurationPurpose || result == nullptr || !result->is_array() ||
      result->empty()) {
    return;
  }
  configurationArrived((*result)[0]);
}

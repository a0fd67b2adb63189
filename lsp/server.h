// The language server: a session's lifecycle, the documents the editor has
// open, and what the server tells the editor about them. One object, whose
// operations live in the files of their subject: the lifecycle and the
// dispatch here (server.cpp), the documents' text in text_sync.cpp, the
// reports on a document's characters in foreign_report.cpp.
//
// The lifecycle is the protocol's. Before initialize every request is
// answered ServerNotInitialized and every notification but exit is dropped;
// initialize is answered once, with the capabilities of what works (no
// feature is announced before it does); after shutdown every request is
// answered InvalidRequest; exit ends the server, with status 0 after a
// shutdown and 1 without one. The end of the input, or a client that no
// longer reads, ends it as exit would. Every request gets exactly one
// answer: a method the server does not know is MethodNotFound.
//
// Messages that arrived together are handled together, in order
// (lsp/message_reader.h): a $/cancelRequest among them answers an earlier
// request that it names with RequestCancelled instead of running it
// (initialize and shutdown, which change the session, are run all the
// same). A cancellation of a request already answered is passed over, as
// the protocol allows.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document_store.h"
#include "lsp/message_language.h"
#include "lsp/message_reader.h"
#include "lsp/message_writer.h"
#include "lsp/rpc_message.h"
#include "lsp/server_options.h"

struct ServerHooks {
  /// A line for the server's log (the program's standard error).
  std::function<void(const std::string&)> log;
  /// Asked, when initialize names the client's process, to end the server
  /// once that process has ended.
  std::function<void(int64_t)> watchClientProcess;
};

/// The most characters without a code page 932 form reported for one
/// document; one more diagnostic says how many more there are.
constexpr size_t kMaxForeignReports = 100;

class Server {
 public:
  Server(MessageWriter& writer, ServerHooks hooks);

  /// Handles frames that arrived together.
  void handle(std::vector<Frame>& frames);
  /// Exit came, the input ended, or the client stopped reading.
  bool finished() const { return finished_; }
  int exitCode() const { return phase_ == Phase::kShutDown ? 0 : 1; }

  const DocumentStore& documents() const { return documents_; }
  const ServerOptions& options() const { return options_; }

 private:
  enum class Phase { kStarting, kRunning, kShutDown };

  void handleFrame(Frame& frame, RpcMessage& message, bool cancelled);
  void handleRequest(RpcMessage& message, bool cancelled);
  void handleNotification(RpcMessage& message);

  // The lifecycle (server.cpp).
  void initialize(const nlohmann::json& id, const nlohmann::json& params);
  void shutdown(const nlohmann::json& id);

  // The documents (text_sync.cpp).
  void didOpen(const nlohmann::json& params);
  void didChange(const nlohmann::json& params);
  void didClose(const nlohmann::json& params);
  void didSave(const nlohmann::json& params);
  void lostStep(const std::string& uri, const std::string& why);

  // What the server says about a document's characters (foreign_report.cpp).
  void reportForeignCharacters(const Document& document);
  void clearReports(const std::string& uri);

  void send(const nlohmann::json& message);
  void showMessage(int type, const std::string& text);
  void log(const std::string& line);

  MessageWriter& writer_;
  ServerHooks hooks_;
  Phase phase_ = Phase::kStarting;
  bool finished_ = false;
  MessageLanguage language_ = MessageLanguage::kEnglish;
  ServerOptions options_;
  DocumentStore documents_;
  std::set<std::string> reported_;  // documents whose reports are on show
  std::set<std::string> unknownNotifications_;  // logged once each
};

// The language server: a session's lifecycle, the documents the editor has
// open, and what the server tells the editor about them. One object, whose
// operations live in the files of their subject: the lifecycle and the
// dispatch here (server.cpp), the documents' text in text_sync.cpp, the
// reports on a document's characters in foreign_report.cpp.
//
// The diagnostics and the features (going to a definition, references,
// hover, the document's symbols, completion, rename, inlay hints) come from
// the compiler's own conversion of the script (lsp/workspace.h,
// lsp/analysis.h): a document's text reaches the compiler through the
// overlay of open files, and the conversion runs once the editor has been
// quiet for a moment (hasDeferredWork), or when a request needs it. After
// each message, and after the deferred work, the diagnostics of what was
// compiled are published (diagnostics.cpp).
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
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "diag/language.h"
#include "lsp/document_store.h"
#include "lsp/message_reader.h"
#include "lsp/message_writer.h"
#include "lsp/rpc_message.h"
#include "lsp/server_options.h"
#include "lsp/symbol_places.h"
#include "lsp/workspace.h"

struct ServerHooks {
  /// A line for the server's log (the program's standard error).
  std::function<void(const std::string&)> log;
  /// Asked, when initialize names the client's process, to end the server
  /// once that process has ended.
  std::function<void(int64_t)> watchClientProcess;
};

/// What the client said it can take, in initialize.
struct ClientAbilities {
  bool markdown = true;  // in hovers; else plain text
  bool hierarchicalSymbols = false;
  bool prepareRename = false;
  bool configuration = false;  // answers workspace/configuration
  bool inlayHintRefresh = false;
  bool relatedInformation = false;  // in diagnostics; else a hint joins the message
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

  /// Conversions wait for the editor to be quiet: then the server loop
  /// runs them.
  bool hasDeferredWork() const { return workspace_.hasPendingWork(); }
  void doDeferredWork();

 private:
  enum class Phase { kStarting, kRunning, kShutDown };

  // The place a request names, as the compiler knows it.
  struct RequestPlace {
    std::string uri;
    const Analysis* analysis = nullptr;
    int32_t file = -1;
    const DocumentText* text = nullptr;
    int32_t line = 0;
    int32_t column = 0;
  };

  void handleFrame(Frame& frame, RpcMessage& message, bool cancelled);
  void handleRequest(RpcMessage& message, bool cancelled);
  void handleNotification(RpcMessage& message);

  // The lifecycle (server.cpp).
  void initialize(const nlohmann::json& id, const nlohmann::json& params);
  void shutdown(const nlohmann::json& id);
  bool handleFeature(const RpcMessage& message);

  // The configuration (configuration.cpp).
  void initialized();
  void didChangeConfiguration(const nlohmann::json& params);
  void didChangeWorkspaceFolders(const nlohmann::json& params);
  void configurationArrived(const nlohmann::json& result);
  void applyOptions(const ServerOptions& before);
  void handleResponse(const RpcMessage& message);
  void sendRequest(const char* method, nlohmann::json params, const std::string& purpose);

  // The features (navigation.cpp, hover.cpp, completion.cpp, rename.cpp,
  // inlay_hints.cpp), and the place a request names (feature_place.cpp).
  bool requestPlace(const nlohmann::json& params, RequestPlace& place);
  bool requestSymbol(const nlohmann::json& params, RequestPlace& place, PlaceSymbol& symbol);
  bool documentOf(const nlohmann::json& params, RequestPlace& place);
  nlohmann::json nameRange(const Analysis& analysis, int32_t file, const FilePlace& at,
                         int32_t length);
  nlohmann::json tokenRange(const Analysis& analysis, int32_t file, const ScriptToken& token);
  nlohmann::json locationOf(const Analysis& analysis, int32_t file, const FilePlace& at,
                            int32_t length);
  nlohmann::json definition(const nlohmann::json& params);
  nlohmann::json references(const nlohmann::json& params);
  nlohmann::json documentSymbols(const nlohmann::json& params);
  nlohmann::json hover(const nlohmann::json& params);
  nlohmann::json completion(const nlohmann::json& params);
  nlohmann::json prepareRename(const nlohmann::json& params);
  nlohmann::json rename(const nlohmann::json& params, std::string& refusal);
  nlohmann::json inlayHints(const nlohmann::json& params);

  // The documents (text_sync.cpp).
  void didOpen(const nlohmann::json& params);
  void didChange(const nlohmann::json& params);
  void didClose(const nlohmann::json& params);
  void didSave(const nlohmann::json& params);
  void lostStep(const std::string& uri, const std::string& why);

  // What the server says about the documents (diagnostics.cpp), and about
  // a document's characters (foreign_report.cpp).
  void publishDue();
  void publishChanged();
  void publish(const std::string& uri);
  std::map<std::string, nlohmann::json> conversionDiagnostics(const Analysis& analysis);
  nlohmann::json diagnosticRange(const Analysis& analysis, int32_t file, int32_t line,
                                 int32_t column, int32_t length);
  nlohmann::json relatedAt(const Analysis& analysis, int32_t file, int32_t line, int32_t column,
                           int32_t length, const std::string& message);
  std::vector<FilePlace> includeChainOf(const Analysis& analysis, const Diagnostic& diagnostic,
                                        int32_t file);
  nlohmann::json foreignDiagnostics(const Document& document) const;

  void send(const nlohmann::json& message);
  void showMessage(int type, const std::string& text);
  void log(const std::string& line);

  MessageWriter& writer_;
  ServerHooks hooks_;
  Phase phase_ = Phase::kStarting;
  bool finished_ = false;
  Language language_ = Language::English;
  ServerOptions options_;
  ClientAbilities client_;
  DocumentStore documents_;
  Workspace workspace_{documents_};
  int64_t nextRequest_ = 1;
  std::map<std::string, std::string> pendingRequests_;  // the server's own, by id: what for
  std::set<std::string> reported_;  // files whose diagnostics are on show
  std::set<std::string> stale_;     // files whose diagnostics are to be published again
  // What each conversion says, by its main script's key, then by file.
  std::map<std::string, std::map<std::string, nlohmann::json>> conversionReports_;
  std::set<std::string> unknownNotifications_;  // logged once each
};

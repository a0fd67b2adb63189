// Messages for the protocol tests: framed requests and notifications as an
// editor sends them, the server's output read back into messages, and a
// loose match of a message against what a test expects of it.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

std::string frame(const std::string& body);
std::string request(const nlohmann::json& id, const char* method,
                    nlohmann::json params = nlohmann::json::object());
std::string notify(const char* method, nlohmann::json params = nlohmann::json::object());

/// initialize with id 1, no client process and no capabilities.
std::string initializeRequest(nlohmann::json extra = nlohmann::json::object());
/// The answer to it, as far as every test expects it.
nlohmann::json initializeAnswer();
std::string didOpen(const std::string& uri, int version, const std::string& text);
std::string didChange(const std::string& uri, int version, nlohmann::json changes);
/// One change of the text between two positions.
nlohmann::json rangeChange(int line1, int character1, int line2, int character2,
                           const std::string& text);
/// The URI of a scratch file's path (one of plain ASCII).
std::string fileUri(const std::string& path);
/// A diagnostic's range, as a pattern.
nlohmann::json range(int line1, int character1, int line2, int character2);

/// The frames of the server's output, strictly as the protocol frames
/// them; false with the offending part when there is other output.
bool readMessages(const std::string& output, std::vector<nlohmann::json>& messages,
                  std::string& problem);

/// Whether actual matches pattern: every member of a pattern object is in
/// actual and matches, arrays match element by element and in length, a
/// pattern string that begins with "*" matches a string that contains the
/// rest, and anything else must be equal. where says where it differs.
bool matches(const nlohmann::json& actual, const nlohmann::json& pattern, std::string& where);

class ServerProcess;

/// Waits up to seconds until the server has written at least count whole
/// messages; the deferred work of a server whose input stays open runs in
/// that time.
bool awaitMessages(ServerProcess& server, size_t count, double seconds);

/// LC_ALL set to value for as long as it lives, and so for every server
/// started meanwhile: the language the server speaks is the locale's, as
/// wordloomc's is.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  bool had_ = false;
  std::string before_;
};

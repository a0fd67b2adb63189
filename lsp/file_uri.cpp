/*
 * Takes a file URI apart into host and path, undoes the percent escapes and puts the path into the
 * system's form, or does the reverse. The URI is split before it is decoded, so an encoded "/",
 * "?" or "#" can't shift where the host or the path ends. The windowsPaths argument, not the
 * platform built for, decides whether drives, servers and backslashes are handled.
 */
#include "lsp/file_uri.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isKept(char c) {
  return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
         c == '/';
}

// On false, out holds what was decoded so far; uriToPath therefore decodes into locals, and its
// path is left alone on failure.
bool decode(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    int high = hexValue(text[i + 1]);
    int low = hexValue(text[i + 2]);
    // An encoded NUL is refused because it would cut the path short wherever it is read as a C
    // string.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// text into uri, every byte but the kept ones as "%XX"; a host keeps no "/".
void appendEncoded(std::string& uri, const std::string& text, bool keepSlash) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (char c : text) {
    if (isKept(c) && (keepSlash || c != '/')) {
      uri += c;
    } else {
      uri += '%';
      // Without the cast, a byte above 0x7F could be negative and index before the digits. 0xE3
      // gives "%E3".
      uri += kDigits[static_cast<unsigned char>(c) >> 4];
      uri += kDigits[static_cast<unsigned char>(c) & 15];
    }
  }
}

// Only a is folded, and only its ASCII letters, so b must be given in lower case.
bool sameTextIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool uriToPath(const std::string& uri, bool windowsPaths, std::string& path) {
  if (uri.size() < 5 || !sameTextIgnoringCase(uri.substr(0, 5), "file:")) return false;
  std::string rest = uri.substr(5);
  // A query or a fragment is no part of a file's name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string host;
  // The "//" may be missing: "file:/tmp/a" has no host and goes straight on to its path.
  if (rest.compare(0, 2, "//") == 0) {
    size_t slash = rest.find('/', 2);
    if (slash == std::string::npos) return false;  // a host and no path
    host = rest.substr(2, slash - 2);
    rest = rest.substr(slash);
  }
  if (sameTextIgnoringCase(host, "localhost")) host.clear();
  std::string decoded;
  if (rest.empty() || rest[0] != '/' || !decode(rest, decoded)) return false;
  if (!windowsPaths) {
    if (!host.empty()) return false;
    path = decoded;
    return true;
  }
  std::string decodedHost;
  if (!decode(host, decodedHost)) return false;
  if (!decodedHost.empty()) {
    // The decoded path begins with "/", which parts the server from the share once the loop below
    // has turned it into a backslash.
    path = "\\\\" + decodedHost + decoded;
  } else if (decoded.size() >= 3 && isLetter(decoded[1]) && decoded[2] == ':') {
    path = decoded.substr(1);  // "/C:/dir" is the drive's
  } else {
    path = decoded;
  }
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return true;
}

std::string pathToUri(const std::string& path, bool windowsPaths) {
  std::string name = path;
  std::string uri = "file://";
  if (windowsPaths) {
    for (char& c : name) {
      if (c == '\\') c = '/';
    }
    if (name.compare(0, 2, "//") == 0) {  // a UNC path: its server is the host
      size_t slash = name.find('/', 2);
      appendEncoded(uri, name.substr(2, slash == std::string::npos ? std::string::npos : slash - 2),
                    false);
      // A server alone gets the path "/", as uriToPath refuses a host with no path.
      name = slash == std::string::npos ? "/" : name.substr(slash);
    } else if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':') {
      uri += '/';
      // The drive is added directly, since appendEncoded would write its colon as "%3A".
      uri += name.substr(0, 2);
      name = name.substr(2);
    }
  }
  appendEncoded(uri, name, true);
  return uri;
}

// File URIs, as the protocol names documents, to the system's paths (UTF-8,
// as platform/codepage.h takes them) and back.
//
// A URI's path is percent-decoded as bytes. With Windows paths a drive
// comes as "file:///C:/dir/a.txt" (its colon may be encoded, "C%3A", and
// its letter in either case) and a UNC path as "file://server/share/a.txt";
// elsewhere a host other than "localhost" names another machine's file,
// which is no path here. The way back encodes every byte but the letters,
// digits, "-._~/" (and a drive's colon), so that any name survives the trip.
#pragma once
#include <string>

/// The path of a file URI; false for another scheme, a host that names no
/// file here, a bad percent sign or an encoded NUL.
bool uriToPath(const std::string& uri, bool windowsPaths, std::string& path);
/// The file URI of an absolute path.
std::string pathToUri(const std::string& path, bool windowsPaths);

#ifdef _WIN32
constexpr bool kWindowsUriPaths = true;
#else
constexpr bool kWindowsUriPaths = false;
#endif

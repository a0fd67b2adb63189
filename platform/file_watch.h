// Waiting for files to change: written, created, removed, renamed away, or
// replaced by another file renamed over them. Names are code page 932, as
// the program holds them; the watch knows nothing of what the files are.
//
// The folders are watched, not the files: an editor that saves by writing
// a temporary and renaming it over the file puts a new file in the old
// one's place, which a watch on the old file itself would never see. What
// happens in a folder is filtered by the names watched in it, so other
// files written beside them (a program's own outputs) go unseen. A file
// whose folder does not exist yet is watched where its path begins to be
// missing: the creation of the first missing folder counts as its change.
// On Linux a watched name that is a symbolic link is watched at the end of
// its links as well. Reading a file is no change.
//
// Changes come in bursts (one save is several events), so a wait returns
// only once no change has come for a short while after the first.
//
// Linux: inotify. Windows: ReadDirectoryChangesW, one folder handle each,
// on a completion port; names compare without regard to case there.
#pragma once
#include <memory>
#include <string>
#include <vector>

enum class WatchWait { kChanged, kTimedOut, kFailed };

class FileWatch {
 public:
  FileWatch();
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // From now on watches these files, in place of those watched before. A
  // change to one of them that came since the last wait, and before this
  // call, still counts. False when the system refused a folder (nothing
  // to watch with, too many watches, no permission); failure() says which.
  bool watch(const std::vector<std::string>& files);
  // Waits for a change to a watched file, then for settleMs without one;
  // kTimedOut when no change came in timeoutMs (-1: wait for ever).
  WatchWait wait(int settleMs, int timeoutMs = -1);
  // What the system refused, for a message (UTF-8): the folder and why.
  const std::string& failure() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Where a name lies, by its text alone (code page 932, "\" and "/" both
// separating; the second byte of a double-byte character is never taken
// for one): its folder ("." for a bare name; a root keeps its separator:
// "/", "C:\") and its name there. False for a name with no folder part to
// take off (a root, or "").
struct WatchedPlace {
  std::string folder;
  std::string name;
};
bool placeOf(const std::string& path, WatchedPlace& place);

// inotify: one watch per folder, which the kernel keeps by the folder's
// inode, so two spellings of one folder share it and its names. Events are
// queued from the moment a watch is added, also while the program is busy
// converting, and a folder that stays watched from one set to the next
// keeps what was queued for it.
#include "platform/file_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <set>

#include "platform/codepage.h"
#include "platform/posix/follow_links.h"

struct FileWatch::State {
  int fd = -1;
  // The names (the system's) watched in the folder of each watch.
  std::map<int, std::set<std::string>> names;
  std::string failure;
};

namespace {

using Clock = std::chrono::steady_clock;

// Written, created, removed, renamed, touched; and the folder itself
// removed or renamed, which takes every name in it along.
constexpr uint32_t kEvents = IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MODIFY |
                             IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                             IN_ONLYDIR;

// Adds the watch of path's folder to names; where the folder is missing,
// the watch of the nearest folder above it that is there, for the name of
// the first one missing. False when the system refused it.
bool watchPlace(FileWatch::State& state, const std::string& path,
                std::map<int, std::set<std::string>>& names) {
  WatchedPlace place;
  if (!placeOf(path, place)) return true;
  for (;;) {
    char folder[PATH_MAX];
    char name[PATH_MAX];
    if (!toSystemPath(place.folder.c_str(), folder, sizeof folder) ||
        !toSystemPath(place.name.c_str(), name, sizeof name)) {
      return true;  // a name the system can't have never changes
    }
    int wd = inotify_add_watch(state.fd, folder, kEvents);
    if (wd >= 0) {
      names[wd].insert(name);
      return true;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
      state.failure = std::string(folder) + ": " + std::strerror(errno);
      return false;
    }
    WatchedPlace above;
    if (!placeOf(place.folder, above) || above.folder == place.folder) return true;
    place = above;
  }
}

// The names to watch for one file: itself, and where it is a symbolic link,
// the file at the end of its links, which is the one an editor rewrites.
std::vector<std::string> namesOf(const std::string& file) {
  std::vector<std::string> out{file};
  char system[PATH_MAX];
  if (!toSystemPath(file.c_str(), system, sizeof system)) return out;
  char target[PATH_MAX];
  std::memcpy(target, system, sizeof target);
  std::string linked;
  if (followLinks(target, sizeof target) && std::strcmp(target, system) != 0 &&
      fromSystemPath(target, linked)) {
    out.push_back(linked);
  }
  return out;
}

// Reads every event queued; relevant is set when one is a watched name's.
bool readEvents(FileWatch::State& state, bool& relevant) {
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    ssize_t n = read(state.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return true;
      state.failure = std::string("inotify: ") + std::strerror(errno);
      return false;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if ((event->mask & IN_Q_OVERFLOW) != 0) {
        relevant = true;  // events were lost: any of them may have been ours
        continue;
      }
      auto folder = state.names.find(event->wd);
      if (folder == state.names.end()) continue;
      if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0 ||
          (event->len > 0 && folder->second.count(event->name) > 0)) {
        relevant = true;
      }
    }
  }
}

}  // namespace

FileWatch::FileWatch() : state_(std::make_unique<State>()) {}

FileWatch::~FileWatch() {
  if (state_->fd >= 0) close(state_->fd);
}

const std::string& FileWatch::failure() const { return state_->failure; }

bool FileWatch::watch(const std::vector<std::string>& files) {
  State& state = *state_;
  if (state.fd < 0) {
    state.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (state.fd < 0) {
      state.failure = std::string("inotify: ") + std::strerror(errno);
      return false;
    }
  }
  // A folder watched before and now again keeps its watch, and with it
  // whatever was queued for it; a folder no longer wanted loses it.
  std::map<int, std::set<std::string>> next;
  for (const std::string& file : files) {
    for (const std::string& name : namesOf(file)) {
      if (!watchPlace(state, name, next)) return false;
    }
  }
  for (const auto& entry : state.names) {
    if (next.count(entry.first) == 0) inotify_rm_watch(state.fd, entry.first);
  }
  state.names = std::move(next);
  return true;
}

WatchWait FileWatch::wait(int settleMs, int timeoutMs) {
  State& state = *state_;
  if (state.fd < 0) {
    state.failure = "nothing is watched";
    return WatchWait::kFailed;
  }
  bool changed = false;
  bool forever = timeoutMs < 0;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  for (;;) {
    int waitMs = -1;
    if (changed || !forever) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      waitMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    pollfd ready{state.fd, POLLIN, 0};
    int r = poll(&ready, 1, waitMs);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      state.failure = std::string("inotify: ") + std::strerror(errno);
      return WatchWait::kFailed;
    }
    if (r == 0) return changed ? WatchWait::kChanged : WatchWait::kTimedOut;
    bool relevant = false;
    if (!readEvents(state, relevant)) return WatchWait::kFailed;
    if (relevant) {
      changed = true;
      deadline = Clock::now() + std::chrono::milliseconds(settleMs);
    }
  }
}

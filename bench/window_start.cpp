// Start-up of the window: the time from starting wordloom to its main
// window being shown, seen from the X server.
//
// It connects to the display, asks to hear of every window that is created
// or mapped on the screen, then starts the program and reads the clock when
// the server maps the program's first top-level window (MapNotify) and when
// that window is first exposed (Expose: it can be drawn). Then it ends the
// program and starts it again, so many runs give a median. Run it under
// xvfb-run, on a display of its own.
//
// Usage: wl_window_start RUNS PROGRAM [ARG...]
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double now() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
  double mapped = -1;   // ms from the start to the first MapNotify
  double exposed = -1;  // ms to the first Expose of that window
};

// Starts the program and waits, up to 20 s, for its window to be mapped and
// exposed.
Run runOnce(xcb_connection_t* c, xcb_window_t root, char** argv) {
  Run run;
  double start = now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  xcb_window_t shown = XCB_NONE;
  int fd = xcb_get_file_descriptor(c);
  while (run.exposed < 0 && now() - start < 20000) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (e == nullptr) {
      if (xcb_connection_has_error(c)) break;
      fd_set set;
      FD_ZERO(&set);
      FD_SET(fd, &set);
      struct timeval tv = {0, 20000};
      select(fd + 1, &set, nullptr, nullptr, &tv);
      continue;
    }
    uint8_t type = e->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Hear of this window's exposure from the moment it exists.
      auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
      uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
      xcb_change_window_attributes(c, ev->window, XCB_CW_EVENT_MASK, &mask);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY && shown == XCB_NONE) {
      auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (ev->event == root && !ev->override_redirect) {
        shown = ev->window;
        run.mapped = now() - start;
      }
    } else if (type == XCB_EXPOSE && shown != XCB_NONE) {
      auto* ev = reinterpret_cast<xcb_expose_event_t*>(e);
      if (ev->window == shown) run.exposed = now() - start;
    }
    std::free(e);
  }
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  // Let the server forget the windows before the next run.
  usleep(50000);
  while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wl_window_start RUNS PROGRAM [ARG...]\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "wl_window_start: no X display\n");
    return 1;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);

  std::vector<double> mapped;
  std::vector<double> exposed;
  for (int i = 0; i < runs; ++i) {
    Run r = runOnce(c, root, argv + 2);
    if (r.mapped < 0 || r.exposed < 0) {
      std::fprintf(stderr, "wl_window_start: run %d: no window shown within 20 s\n", i + 1);
      return 1;
    }
    mapped.push_back(r.mapped);
    exposed.push_back(r.exposed);
  }
  std::printf("runs %d  mapped: median %.1f ms (min %.1f, max %.1f)  "
              "exposed: median %.1f ms (min %.1f, max %.1f)\n",
              runs, median(mapped), *std::min_element(mapped.begin(), mapped.end()),
              *std::max_element(mapped.begin(), mapped.end()), median(exposed),
              *std::min_element(exposed.begin(), exposed.end()),
              *std::max_element(exposed.begin(), exposed.end()));
  xcb_disconnect(c);
  return 0;
}

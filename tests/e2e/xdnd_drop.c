/* A drag source of the X drag-and-drop protocol (XDND, version 5) for the
 * tests: drops one file on whatever window lies at a point of the screen,
 * as a file manager does when a file is dragged there and let go.
 *
 *   xdnd_drop X Y FILE REPORT
 *
 * FILE is offered as text/uri-list. The window at X, Y (root coordinates)
 * that is XDND-aware, or its nearest such ancestor under the root, gets
 * XdndEnter, XdndPosition and, once it has answered with XdndStatus,
 * XdndDrop; the data goes to it whenever it asks for the selection. REPORT
 * is written at the end, one word a line: "accepted" or "refused" for the
 * status, then "finished" when the target said it was done with the drop,
 * or "timeout". The exit status is 0 only for an accepted, finished drop.
 *
 * Written for the tests alone, on plain Xlib, so that a test can make a
 * real drop on an X server of its own without a file manager or a mouse. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kVersion = 5, kWaitMilliseconds = 10000 };

static Display *display;
static Window source;
static Atom aAware, aEnter, aPosition, aStatus, aDrop, aFinished, aLeave, aSelection,
    aActionCopy, aUriList, aTargets;
static const char *uriList;
static char report[64];

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* A file's URI: "file://" and the path, each byte outside the unreserved
 * ones and "/" written as %XX, then CR LF, as text/uri-list wants. */
static char *fileUri(const char *path) {
  static const char kHex[] = "0123456789ABCDEF";
  size_t n = strlen(path);
  char *uri = malloc(7 + 3 * n + 3);
  char *out = uri;
  if (uri == NULL) return NULL;
  memcpy(out, "file://", 7);
  out += 7;
  for (const unsigned char *p = (const unsigned char *)path; *p != 0; ++p) {
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ||
        strchr("/-._~", *p) != NULL) {
      *out++ = (char)*p;
    } else {
      *out++ = '%';
      *out++ = kHex[*p >> 4];
      *out++ = kHex[*p & 15];
    }
  }
  memcpy(out, "\r\n", 3);
  return uri;
}

static int isAware(Window window) {
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char *data = NULL;
  int aware = XGetWindowProperty(display, window, aAware, 0, 1, False, AnyPropertyType, &type,
                                 &format, &count, &left, &data) == Success &&
              type != None && count > 0;
  if (data != NULL) XFree(data);
  return aware;
}

/* The window at x, y that takes the drop, as a file manager finds it: down
 * from the root through the windows that hold the point, the first one
 * that is XDND-aware (a top-level window, or the client window inside a
 * window manager's frame). */
static Window targetAt(int x, int y) {
  Window root = DefaultRootWindow(display);
  Window at = root;
  for (;;) {
    Window child = None;
    int localX, localY;
    if (!XTranslateCoordinates(display, root, at, x, y, &localX, &localY, &child)) return None;
    if (child == None) return None;
    at = child;
    if (isAware(at)) return at;
  }
}

static void sendMessage(Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)source;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

/* Hands the file's URI to a target that asks for the selection. */
static void answerRequest(const XSelectionRequestEvent *request) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  reply.xselection.property = None;
  Atom property = request->property != None ? request->property : request->target;
  if (request->selection == aSelection && request->target == aUriList) {
    XChangeProperty(display, request->requestor, property, aUriList, 8, PropModeReplace,
                    (const unsigned char *)uriList, (int)strlen(uriList));
    reply.xselection.property = property;
  } else if (request->selection == aSelection && request->target == aTargets) {
    Atom targets[1] = {aUriList};
    XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace,
                    (const unsigned char *)targets, 1);
    reply.xselection.property = property;
  }
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

/* Runs the source's side until a client message of type comes from the
 * target, answering every request for the data meanwhile. False when none
 * came in time. */
static int waitFor(Atom type, XClientMessageEvent *message) {
  double deadline = now() + kWaitMilliseconds / 1000.0;
  struct pollfd ready = {ConnectionNumber(display), POLLIN, 0};
  while (now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        answerRequest(&event.xselectionrequest);
      } else if (event.type == ClientMessage && event.xclient.message_type == type) {
        *message = event.xclient;
        return 1;
      }
    }
    poll(&ready, 1, 50);
  }
  return 0;
}

static void note(const char *word) {
  strncat(report, word, sizeof report - strlen(report) - 2);
  strcat(report, "\n");
}

/* Writes the report beside its place and renames it there. */
static int finish(const char *path, int status) {
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.part", path);
  FILE *out = fopen(temporary, "w");
  if (out == NULL) return 2;
  int written = fputs(report, out) >= 0;
  written = fclose(out) == 0 && written;
  if (!written || rename(temporary, path) != 0) return 2;
  return status;
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: xdnd_drop X Y FILE REPORT\n");
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]);
  display = XOpenDisplay(NULL);
  uriList = fileUri(argv[3]);
  if (display == NULL || uriList == NULL) {
    note("no-display");
    return finish(argv[4], 2);
  }
  aAware = XInternAtom(display, "XdndAware", False);
  aEnter = XInternAtom(display, "XdndEnter", False);
  aPosition = XInternAtom(display, "XdndPosition", False);
  aStatus = XInternAtom(display, "XdndStatus", False);
  aDrop = XInternAtom(display, "XdndDrop", False);
  aFinished = XInternAtom(display, "XdndFinished", False);
  aLeave = XInternAtom(display, "XdndLeave", False);
  aSelection = XInternAtom(display, "XdndSelection", False);
  aActionCopy = XInternAtom(display, "XdndActionCopy", False);
  aUriList = XInternAtom(display, "text/uri-list", False);
  aTargets = XInternAtom(display, "TARGETS", False);

  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, aSelection, source, CurrentTime);
  Window target = targetAt(x, y);
  if (target == None) {
    note("no-target");
    return finish(argv[4], 1);
  }

  XClientMessageEvent answer;
  sendMessage(target, aEnter, (long)kVersion << 24, (long)aUriList, None, None);
  sendMessage(target, aPosition, 0, ((long)x << 16) | (y & 0xFFFF), CurrentTime, (long)aActionCopy);
  int accepted = waitFor(aStatus, &answer) && (answer.data.l[1] & 1) != 0;
  note(accepted ? "accepted" : "refused");
  if (!accepted) {
    sendMessage(target, aLeave, 0, 0, 0, 0);
    XCloseDisplay(display);
    return finish(argv[4], 1);
  }
  sendMessage(target, aDrop, 0, CurrentTime, 0, 0);
  int finished = waitFor(aFinished, &answer);
  note(finished ? "finished" : "timeout");
  XCloseDisplay(display);
  return finish(argv[4], finished ? 0 : 1);
}

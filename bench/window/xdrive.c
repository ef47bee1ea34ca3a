// Drives a display under an X server through XTEST, for run-benchmarks.sh. Times are
// CLOCK_MONOTONIC milliseconds.
//   xdrive swipe X1 X2 Y COUNT PAUSE_MS  press at (X1, Y), move in four steps to (X2, Y) over
//                                        32 ms, release; prints "release MS" once the release
//                                        reached the server
//   xdrive drag X1 X2 Y COUNT PAUSE_MS   a finger's drag: press at (X1, Y), move to (X2, Y) in 24
//                                        steps 8 ms apart (as a touch screen reports them),
//                                        release; prints "press MS", "move MS" at the first move
//                                        and "release MS" once each reached the server
//   xdrive key KEYSYM COUNT PAUSE_MS     presses and releases a key; prints "key MS" at the press
//   xdrive exec-poll PROGRAM ARG...      starts PROGRAM and prints "changed MS", the time from
//                                        just before the start until the screen's middle shows
//                                        content: differs from what it showed then and is not
//                                        all one colour, as a blank window is (gives up after 20 s)
//   xdrive key-poll KEYSYM COUNT PAUSE_MS  presses a key and prints "changed MS", the time from
//                                        the press until the screen differs from before it
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The screen's middle: half its width, a third of its height, where every screen of the guide
// has pictures or text of its own. Reading less of the screen keeps each look short.
// Whether the last digest's pixels were all of one colour.
static int last_uniform;

static unsigned long long screen_digest(Display* d) {
  Window root = DefaultRootWindow(d);
  XWindowAttributes attributes;
  XGetWindowAttributes(d, root, &attributes);
  const int width = attributes.width / 2, height = attributes.height / 3;
  XImage* image = XGetImage(d, root, attributes.width / 4, attributes.height / 3, width, height,
                            AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long long digest = 1469598103934665603ULL;
  const unsigned long first = XGetPixel(image, 0, 0);
  last_uniform = 1;
  for (int y = 0; y < image->height; y += 2) {
    for (int x = 0; x < image->width; x += 2) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if (pixel != first) last_uniform = 0;
      digest = (digest ^ pixel) * 1099511628211ULL;
    }
  }
  XDestroyImage(image);
  return digest;
}

// Waits until the screen differs from `before` (and, with `content`, is not all one colour): the
// time it did, or a negative number.
static double wait_for_change(Display* d, unsigned long long before, double since, int content) {
  while (now_ms() - since < 20000) {
    if (screen_digest(d) != before && !(content && last_uniform)) return now_ms();
    usleep(1000);
  }
  return -1;
}

static void press(Display* d, KeyCode code) {
  XTestFakeKeyEvent(d, code, True, 0);
  XSync(d, False);
}

static void release(Display* d, KeyCode code) {
  XTestFakeKeyEvent(d, code, False, 0);
  XSync(d, False);
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d || argc < 2) return 2;
  const char* mode = argv[1];
  if (strcmp(mode, "swipe") == 0 && argc == 7) {
    const int x1 = atoi(argv[2]), x2 = atoi(argv[3]), y = atoi(argv[4]);
    const int count = atoi(argv[5]), pause = atoi(argv[6]);
    for (int i = 0; i < count; ++i) {
      XTestFakeMotionEvent(d, -1, x1, y, 0);
      XTestFakeButtonEvent(d, 1, True, 0);
      XSync(d, False);
      for (int step = 1; step <= 4; ++step) {
        usleep(8000);
        XTestFakeMotionEvent(d, -1, x1 + (x2 - x1) * step / 4, y, 0);
        XSync(d, False);
      }
      XTestFakeButtonEvent(d, 1, False, 0);
      XSync(d, False);
      printf("release %.3f\n", now_ms());
      fflush(stdout);
      usleep(pause * 1000);
    }
    return 0;
  }
  if (strcmp(mode, "drag") == 0 && argc == 7) {
    const int x1 = atoi(argv[2]), x2 = atoi(argv[3]), y = atoi(argv[4]);
    const int count = atoi(argv[5]), pause = atoi(argv[6]);
    for (int i = 0; i < count; ++i) {
      XTestFakeMotionEvent(d, -1, x1, y, 0);
      XTestFakeButtonEvent(d, 1, True, 0);
      XSync(d, False);
      printf("press %.3f\n", now_ms());
      for (int step = 1; step <= 24; ++step) {
        usleep(8000);
        XTestFakeMotionEvent(d, -1, x1 + (x2 - x1) * step / 24, y, 0);
        XSync(d, False);
        if (step == 1) printf("move %.3f\n", now_ms());
      }
      XTestFakeButtonEvent(d, 1, False, 0);
      XSync(d, False);
      printf("release %.3f\n", now_ms());
      fflush(stdout);
      usleep(pause * 1000);
    }
    return 0;
  }
  if ((strcmp(mode, "key") == 0 || strcmp(mode, "key-poll") == 0) && argc == 5) {
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(argv[2]));
    const int count = atoi(argv[3]), pause = atoi(argv[4]);
    const int poll = strcmp(mode, "key-poll") == 0;
    for (int i = 0; i < count && code; ++i) {
      const unsigned long long before = poll ? screen_digest(d) : 0;
      const double pressed = now_ms();
      press(d, code);
      if (!poll) printf("key %.3f\n", pressed);
      if (poll) {
        const double changed = wait_for_change(d, before, pressed, 0);
        if (changed >= 0) printf("changed %.3f\n", changed - pressed);
      }
      fflush(stdout);
      usleep(20000);
      release(d, code);
      usleep(pause * 1000);
    }
    return 0;
  }
  if (strcmp(mode, "exec-poll") == 0 && argc >= 3) {
    const unsigned long long before = screen_digest(d);
    const double start = now_ms();
    if (fork() == 0) {
      // The program's output must not hold the caller's pipe open.
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execvp(argv[2], argv + 2);
      _exit(127);
    }
    const double changed = wait_for_change(d, before, start, 1);
    if (changed < 0) return 1;
    printf("changed %.3f\n", changed - start);
    return 0;
  }
  return 2;
}

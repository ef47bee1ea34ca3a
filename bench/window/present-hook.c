// Preloaded into the guide's window by run-benchmarks.sh: appends one line per frame handed to
// the window system to the file $PG_BENCH_LOG, "present N UPLOADED MS", where MS is
// CLOCK_MONOTONIC in milliseconds just after SDL_RenderPresent or SDL_UpdateWindowSurface(Rects)
// returned and UPLOADED is 1 when a composed frame was handed over: drawn into a texture (locked
// and unlocked) or uploaded since the last present, or drawn into the window's surface (0 for a
// present of nothing new, such as an empty frame that puts a window on screen).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int uploaded;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int SDL_UpdateTexture(void* texture, const void* rect, const void* pixels, int pitch) {
  static int (*real)(void*, const void*, const void*, int);
  if (!real) real = (int (*)(void*, const void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
  uploaded = 1;
  return real(texture, rect, pixels, pitch);
}

void SDL_UnlockTexture(void* texture) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_UnlockTexture");
  uploaded = 1;
  real(texture);
}

static void note(void) {
  static int count;
  const double at = now_ms();
  const char* path = getenv("PG_BENCH_LOG");
  FILE* log = path ? fopen(path, "a") : NULL;
  if (!log) return;
  fprintf(log, "present %d %d %.3f\n", ++count, uploaded, at);
  fclose(log);
  uploaded = 0;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  note();
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = real(window);
  uploaded = 1;
  note();
  return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static int (*real)(void*, const void*, int);
  if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  uploaded = 1;
  note();
  return result;
}

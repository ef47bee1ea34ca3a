// Preloaded into the guide's window by bench/listen/measure.py: appends one line per block of
// samples the window queues on SDL's audio device to the file $PG_BENCH_LOG,
// "queue MS SOUND", where MS is CLOCK_MONOTONIC in milliseconds as SDL_QueueAudio is called and
// SOUND is the index of the block's first sample that is not silence (-1 for silence only).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int SDL_QueueAudio(uint32_t device, const void* data, uint32_t len) {
  static int (*real)(uint32_t, const void*, uint32_t);
  if (!real) real = (int (*)(uint32_t, const void*, uint32_t))dlsym(RTLD_NEXT, "SDL_QueueAudio");
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  const int16_t* samples = data;
  long sound = -1;
  for (uint32_t i = 0; i < len / 2; ++i) {
    if (samples[i] != 0) {
      sound = (long)i;
      break;
    }
  }
  const char* path = getenv("PG_BENCH_LOG");
  FILE* log = path ? fopen(path, "a") : NULL;
  if (log) {
    fprintf(log, "queue %.3f %ld\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, sound);
    fclose(log);
  }
  return real(device, data, len);
}

// Writes the wall clock in ms as libwayland's WAYLAND_DEBUG lines stamp it (CLOCK_REALTIME in µs,
// cut to 32 bits, then in ms) to the file FIRST, then runs PROGRAM with WAYLAND_DEBUG=client, so that
// every request it makes of the compositor is logged with the time it was made.
//   launch FIRST PROGRAM ARG...
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  setenv("WAYLAND_DEBUG", "client", 1);
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  const unsigned us = (unsigned)((unsigned long long)t.tv_sec * 1000000ULL + t.tv_nsec / 1000);
  FILE* first = fopen(argv[1], "w");
  if (!first) return 2;
  fprintf(first, "%u.%03u\n", us / 1000, us % 1000);
  fclose(first);
  execv(argv[2], argv + 2);
  return 127;
}

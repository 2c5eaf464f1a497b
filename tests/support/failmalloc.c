/* failmalloc: an allocator shim for tests, loaded with LD_PRELOAD. It counts the calls to
 * malloc, calloc and realloc from the start of the program (when the C library starts it,
 * after the shared libraries have set themselves up: GLib, for one, aborts by design when an
 * allocation of its own set-up fails, before any of the program's code can run); with
 * FAILMALLOC_AT=k the k-th of them fails as a real allocator out of memory does (a null
 * result, errno ENOMEM). With FAILMALLOC_COUNT=<path>, the number of calls made is written to
 * that file at exit. */
#define _GNU_SOURCE /* NOLINT(bugprone-reserved-identifier): for RTLD_NEXT */
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

/* glibc's own allocator entry points, which the replacements pass on to. */
extern void *__libc_malloc(size_t size);               /* NOLINT(bugprone-reserved-identifier) */
extern void *__libc_calloc(size_t count, size_t size); /* NOLINT(bugprone-reserved-identifier) */
extern void *__libc_realloc(void *block, size_t size); /* NOLINT(bugprone-reserved-identifier) */

static unsigned long calls;
static unsigned long failAt; /* 0: never */
static int configured;
static int started; /* the program has started: its allocations count */

typedef int (*StartMain)(int (*main)(int, char **, char **), int argc, char **argv,
                         void (*init)(void), void (*fini)(void), void (*rtldFini)(void),
                         void *stackEnd);

/* The C library's start of the program, passed on once the counting has begun. */
/* NOLINTNEXTLINE(bugprone-reserved-identifier) */
int __libc_start_main(int (*main)(int, char **, char **), int argc, char **argv, void (*init)(void),
                      void (*fini)(void), void (*rtldFini)(void), void *stackEnd) {
  const StartMain real = (StartMain)dlsym(RTLD_NEXT, "__libc_start_main");
  started = 1;
  return real(main, argc, argv, init, fini, rtldFini, stackEnd);
}

static int failsNow(void) {
  if (!started) {
    return 0;
  }
  if (!configured) {
    const char *at = getenv("FAILMALLOC_AT"); /* getenv allocates nothing */
    failAt = at != NULL ? strtoul(at, NULL, 10) : 0;
    configured = 1;
  }
  if (++calls == failAt) {
    errno = ENOMEM;
    return 1;
  }
  return 0;
}

void *malloc(size_t size) { return failsNow() ? NULL : __libc_malloc(size); }

void *calloc(size_t count, size_t size) { return failsNow() ? NULL : __libc_calloc(count, size); }

void *realloc(void *block, size_t size) { return failsNow() ? NULL : __libc_realloc(block, size); }

__attribute__((destructor)) static void reportCount(void) {
  const unsigned long total = calls; /* before fopen allocates */
  const char *path = getenv("FAILMALLOC_COUNT");
  if (path != NULL) {
    FILE *file = fopen(path, "w");
    if (file != NULL) {
      fprintf(file, "%lu\n", total);
      fclose(file);
    }
  }
}

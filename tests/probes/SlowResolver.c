// Preloaded into the runner by a test: names under ".unresolvable.test" take five seconds to fail, as a
// resolver that gets no answer does. At exit it writes how many lookups were still waiting and how
// many ever waited at once to the file named by QVTEST_RESOLVER_REPORT.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <netdb.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_int waiting, most;
static const char kSuffix[] = ".unresolvable.test";

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
  const size_t n = node ? strlen(node) : 0, s = sizeof kSuffix - 1;
  if (n >= s && strcmp(node + n - s, kSuffix) == 0) {
    const int now = atomic_fetch_add(&waiting, 1) + 1;
    for (int seen = atomic_load(&most); now > seen && !atomic_compare_exchange_weak(&most, &seen, now);) {
    }
    sleep(5);
    atomic_fetch_sub(&waiting, 1);
    return EAI_AGAIN;
  }
  int (*real)(const char*, const char*, const struct addrinfo*, struct addrinfo**) =
      (int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**))dlsym(RTLD_NEXT, "getaddrinfo");
  return real(node, service, hints, res);
}

__attribute__((destructor)) static void report(void) {
  const char* path = getenv("QVTEST_RESOLVER_REPORT");
  FILE* out = path ? fopen(path, "w") : NULL;
  if (!out) return;
  fprintf(out, "%d %d\n", atomic_load(&waiting), atomic_load(&most));
  fclose(out);
}

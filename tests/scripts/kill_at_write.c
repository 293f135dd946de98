/* A crash test's stand-in for a kill at the worst moment: preloaded into the game, it kills the
 * process (SIGKILL) just before the save writes a chosen key, once a chosen file exists. A change
 * over several keys is then cut between two of its writes, which no kill timed from outside can
 * hit reliably.
 *
 *   KILL_AT_WRITE_OF=ShopBuyTimeItem-0   the key (ItemStatic-* : any key that begins so)
 *   KILL_ARMED_BY=/path/armed.json       only once this file exists (a script's `state` writes it)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int sqlite3_step(sqlite3_stmt* statement) {
  static int (*real_step)(sqlite3_stmt*) = NULL;
  if (!real_step) real_step = (int (*)(sqlite3_stmt*))dlsym(RTLD_NEXT, "sqlite3_step");
  const char* key = getenv("KILL_AT_WRITE_OF");
  const char* armed = getenv("KILL_ARMED_BY");
  if (key && *key && (!armed || !*armed || access(armed, F_OK) == 0)) {
    char* sql = sqlite3_expanded_sql(statement);
    if (sql) {
      /* The key in quotes as the statement shows it; a trailing '*' takes any key it begins. */
      char quoted[256];
      const size_t n = strlen(key);
      if (n > 0 && key[n - 1] == '*')
        snprintf(quoted, sizeof quoted, "'%.*s", (int)(n - 1), key);
      else
        snprintf(quoted, sizeof quoted, "'%s'", key);
      const int hit = strncmp(sql, "INSERT", 6) == 0 && strstr(sql, quoted) != NULL;
      sqlite3_free(sql);
      if (hit) raise(SIGKILL);
    }
  }
  return real_step(statement);
}

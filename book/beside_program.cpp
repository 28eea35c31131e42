/*
 * Swaps the program's file name in the /proc/self/exe link target for `name`.
 */
#include "book/beside_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace quor {

bool path_beside_program(const char* name, char* path, int size) {
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return false;
  // readlink writes no NUL; the size - 1 above left room for it.
  program[length] = '\0';
  char* last_slash = std::strrchr(program, '/');
  if (!last_slash) return false;
  *last_slash = '\0';
  const int written = std::snprintf(path, size, "%s/%s", program, name);
  // snprintf returns the untruncated length, so written == size already means a lost character.
  return written > 0 && written < size;
}

}  // namespace quor

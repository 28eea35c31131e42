/*
 * Joins file names to one folder pointer shared by the whole program.
 */
#include "book/data_folder.h"

#include <cstdio>

namespace quor {

namespace {

const char* data_folder = "";

}  // namespace

void set_data_folder(const char* folder) { data_folder = folder ? folder : ""; }

bool path_in_data_folder(const char* name, char* path, int size) {
  if (!*data_folder) return false;
  const int written = std::snprintf(path, size, "%s/%s", data_folder, name);
  // A length equal to size already means a cut path, since the NUL needs room too.
  return written > 0 && written < size;
}

}  // namespace quor

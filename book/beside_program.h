// The folder that holds the running program, for the files shipped beside
// it (book.txt): a front end may start Quor in any working directory, or in
// none it chose.
#pragma once

namespace quor {

// The path of `name` in the program's folder (read from /proc/self/exe).
// False when the folder cannot be found or the path does not fit `size`.
bool path_beside_program(const char* name, char* path, int size);

}  // namespace quor

#include <cstring>

#include "app/modes.h"
#include "book/data_folder.h"

// With no argument the program starts at its console; "bench" runs the
// benchmark and ends. The book is looked for in the installed data folder
// (QUOR_DATA_DIR, set by the build) when neither the working directory nor
// the program's folder has one.
int main(int argc, char** argv) {
  quor::set_data_folder(QUOR_DATA_DIR);
  if (argc > 1 && std::strcmp(argv[1], "bench") == 0) return quor::run_benchmark_program();
  return quor::run_program();
}

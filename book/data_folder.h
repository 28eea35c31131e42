// The folder an installed Quor keeps its data in (PREFIX/share/quor, as the
// build was configured): the third place the book is looked for, after the
// working directory and the program's own folder, so that a program
// installed on the PATH finds its book wherever it is started. The programs
// name it as they start (app/main.cpp); until then, as in the tests, the web
// build and the fuzz targets, there is none.
#pragma once

namespace quor {

// Names the data folder; "" for none. The text is kept, not copied: it must
// outlive every look-up (the programs pass a string constant).
void set_data_folder(const char* folder);

// The path of `name` in the data folder. False when there is none, or the
// path does not fit `size`.
bool path_in_data_folder(const char* name, char* path, int size);

}  // namespace quor

// The console's thinking: a table with a header when the search starts and
// a row per completed iteration (or root line): "%3d  %9d  %5d " for the
// depth, the nodes and the score in the search's units, then the line.
#pragma once

#include "search/report.h"

namespace quor {

const SearchReport& console_table_report();

}  // namespace quor

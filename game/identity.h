// Who this program is: the edition it was built as, which its banner and the
// name it announces to front ends carry. The only front-end file built once
// per edition.
#pragma once

namespace quor {

// 1, 2 or 3.
int edition_number();

}  // namespace quor

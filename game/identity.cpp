/*
 * Passes on the board code's edition constant through a plain function.
 */
#include "game/identity.h"

#include "board/edition.h"

namespace quor {

int edition_number() { return kEdition; }

}  // namespace quor

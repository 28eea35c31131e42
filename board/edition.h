// The edition this build of the engine belongs to (1, 2 or 3). It is fixed
// when the program is compiled (-DQUOR_EDITION=N) and read everywhere through
// kEdition, so edition-specific code is a plain `if constexpr`.
#pragma once

#ifndef QUOR_EDITION
#error "QUOR_EDITION must be defined to 1, 2 or 3"
#endif

namespace quor {

constexpr int kEdition = QUOR_EDITION;
static_assert(kEdition >= 1 && kEdition <= 3, "editions are 1, 2 and 3");

}  // namespace quor

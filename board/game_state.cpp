#include "board/game_state.h"

namespace quor {

// Static storage: every field is zero when the program starts.
GameState game;

}  // namespace quor

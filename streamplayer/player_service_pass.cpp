#include "streamplayer/player_service_pass.h"

namespace korvend::streamplayer {

// No stream player exists yet: there is nothing to step.
void RunPlayerServicePass() {}

}  // namespace korvend::streamplayer

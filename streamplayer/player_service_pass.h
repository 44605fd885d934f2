#pragma once
// The player layer's service pass, which the reading layer's waits run
// between server passes. It steps no player until the player layer exists.

namespace korvend::streamplayer {

void RunPlayerServicePass();

}  // namespace korvend::streamplayer

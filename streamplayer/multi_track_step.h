#pragma once
// The multi-track players' 1/60 s step: the tick service (slot 0 of service
// kind 2) steps every record in use through its states under the library
// lock, then runs the stream parsers' pass.

#include <cstdint>

namespace korvend::streamplayer {

uint32_t RunMultiTrackTickService(uint32_t context);
void RunMultiTrackPass();
// Called by the pass only, with the library lock held.
void StepMultiTrackPlayer(uint32_t record);

}  // namespace korvend::streamplayer

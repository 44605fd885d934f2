#pragma once
// The node manager's status bits as the rest of the game polls and sets
// them, on the live task 7 (also before its init has run; the absent
// results without it).

#include <cstdint>

namespace korvend::nodes {

// `NoBlockers`: nothing holds the stage script back (0 without task 7).
uint32_t TestTask7Flag2();
// `ScriptComplete`: the stage's node script is finished (0 without task 7).
uint32_t TestTask7Flag4();
// Sets `ForceComplete`: no further node activates and the script counts as
// complete. Nothing without task 7.
void SetTask7Flag80();
// Sets `HoldCompletion` when on is non-zero, clears it otherwise; 1, or 0
// without task 7.
int32_t SetTask7Flag100(uint8_t on);

}  // namespace korvend::nodes

#pragma once
// The node manager's two status bits as the rest of the game polls them:
// 1 when the live task 7's `managerFlags` has the bit, 0 without task 7.

#include <cstdint>

namespace korvend::nodes {

// `NoBlockers`: nothing holds the stage script back.
uint32_t TestTask7Flag2();
// `ScriptComplete`: the stage's node script is finished.
uint32_t TestTask7Flag4();
// Sets bit 0x80 of the live task 7's `managerFlags`; nothing without task 7.
void SetTask7Flag80();

}  // namespace korvend::nodes

#pragma once
// What the player's distance step asks of the node manager (task 7).
//
// Built only as far as that caller needs: task 7 does not exist yet, so
// both flags answer 0 unless a test sets them.

#include <cstdint>

namespace korvend::nodes {

uint32_t TestTask7Flag2();
uint32_t TestTask7Flag4();

void SetTask7Flag2(uint32_t on);
void SetTask7Flag4(uint32_t on);

}  // namespace korvend::nodes

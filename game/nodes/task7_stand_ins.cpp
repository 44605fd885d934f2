/*
 * Holds two independent flags, zero at start; the setters store any nonzero argument as 1.
 */
#include "game/nodes/task7_stand_ins.h"

namespace korvend::nodes {
namespace {

uint32_t gFlag2 = 0;
uint32_t gFlag4 = 0;

}  // namespace

uint32_t TestTask7Flag2() { return gFlag2; }
uint32_t TestTask7Flag4() { return gFlag4; }
void SetTask7Flag2(uint32_t on) { gFlag2 = on != 0 ? 1u : 0u; }
void SetTask7Flag4(uint32_t on) { gFlag4 = on != 0 ? 1u : 0u; }

}  // namespace korvend::nodes

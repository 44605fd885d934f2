#pragma once
// The file subsystem's start-up map and start-up text table, built before
// main from the title image's data. Neither is built: which entries and texts
// they hold, how many, and who reads them is not known, so both calls only
// log that they made nothing and leave the one-byte objects as they are.

#include <cstdint>

namespace korvend::data {

void BuildStartupMap(uint32_t map);
void BuildStartupTable(uint32_t table);

}  // namespace korvend::data

#include "game/flow/key_table.h"

namespace korvend::flow {

uint32_t LookupKeyTable(uint32_t id) { return id; }

}  // namespace korvend::flow

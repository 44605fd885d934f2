/*
 * Reads the event table's initialised word before zeroing it, reporting its earlier state.
 */
#include "game/data/loader_flag.h"

#include "game/data/event_bus.h"

namespace korvend::data {

uint32_t ClearLoaderFlag() {
  be_u32& flag = gEventTable->initialised;
  bool was_set = flag != 0u;
  flag = 0u;
  return was_set ? 1 : 0;
}

}  // namespace korvend::data

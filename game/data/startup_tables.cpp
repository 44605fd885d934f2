#include "game/data/startup_tables.h"

#include "platform/runtime/logging.h"

namespace korvend::data {

void BuildStartupMap(uint32_t map) {
  VELA_LOG("data", spdlog::level::debug, "start-up map 0x{:08X}: no start-up entries to build", map);
}

void BuildStartupTable(uint32_t table) {
  VELA_LOG("data", spdlog::level::debug, "start-up table 0x{:08X}: no start-up texts to build", table);
}

}  // namespace korvend::data

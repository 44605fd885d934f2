#include "game/data/startup_tables.h"

#include "platform/runtime/logging.h"

namespace korvend::data {

void BuildStartupMap(uint32_t map) {
  VELA_LOG("data", spdlog::level::debug,
           "BuildStartupMap 0x{:08X}: the start-up entries are not built; no ordered map is made", map);
}

void BuildStartupTable(uint32_t table) {
  VELA_LOG("data", spdlog::level::debug,
           "BuildStartupTable 0x{:08X}: the start-up texts are not built; no text table is made", table);
}

}  // namespace korvend::data

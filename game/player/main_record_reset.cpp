#include "game/player/main_record_reset.h"

#include "platform/runtime/logging.h"

namespace korvend::player {
namespace {

uint32_t gResetCount = 0;

}  // namespace

void ResetMainPlayerRecords() {
  ++gResetCount;
  VELA_LOG("player", spdlog::level::debug, "ResetMainPlayerRecords: the records' state reset is not built yet");
}

uint32_t GetMainPlayerRecordResetCount() { return gResetCount; }

}  // namespace korvend::player

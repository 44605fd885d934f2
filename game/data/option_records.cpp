/*
 * Logs a debug line at set-up and returns 0; the refresh does nothing.
 */
#include "game/data/option_records.h"

#include "platform/runtime/logging.h"

namespace korvend::data {

uint32_t InitOptionRecords() {
  VELA_LOG("data", spdlog::level::debug, "Option records: none to set up yet");
  return 0;
}

void RefreshOptionRecords() {}

}  // namespace korvend::data

#include "game/data/file_layer.h"

#include "platform/runtime/logging.h"

namespace korvend::data {

void InitFileLayer() {
  VELA_LOG("data", spdlog::level::debug, "File layer: no file cache, events or handle table to set up yet");
}

void ShutdownFileLayer() {
  VELA_LOG("data", spdlog::level::debug, "File layer: no file cache or handles to shut down");
}

}  // namespace korvend::data

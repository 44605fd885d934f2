/*
 * Writes one debug log line per call and reads or changes no other state.
 */
#include "game/flow/module_load_request.h"

#include "platform/runtime/logging.h"

namespace korvend::flow {

void ReleaseModuleLoadRequest() {
  VELA_LOG("flow", spdlog::level::debug,
           "ReleaseModuleLoadRequest: the application-mode module holds no load request yet");
}

}  // namespace korvend::flow

#pragma once
// Forwarders through which front-end code installs the application's
// per-frame loop handler and its frame (draw) handler.

#include <cstdint>

namespace korvend::ui {

void SetAppGlobalWordForward(uint32_t handler);
void SetAppFrameHandlerForward(uint32_t handler);

}  // namespace korvend::ui

/*
 * Passes each handler address unchanged to core; the GlobalWord forwarder sets the loop handler.
 */
#include "game/ui/app_handler_forwards.h"

#include "game/core/game_app.h"

namespace korvend::ui {

void SetAppGlobalWordForward(uint32_t handler) { core::SetAppLoopHandler(handler); }

void SetAppFrameHandlerForward(uint32_t handler) { core::SetAppFrameHandler(handler); }

}  // namespace korvend::ui

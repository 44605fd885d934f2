/*
 * Holds one flag, 0 at start, which the setter reduces to 0 or 1.
 */
#include "game/services/system_ui_busy.h"

namespace korvend::services {
namespace {

uint32_t gScriptedBusy = 0;

}  // namespace

uint32_t IsSystemUiBusy() { return gScriptedBusy; }

void ScriptSystemUiBusy(uint32_t busy) { gScriptedBusy = busy != 0u ? 1u : 0u; }

}  // namespace korvend::services

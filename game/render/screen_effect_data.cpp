/*
 * Tracks a load with two flags and keeps the latest effect request. After
 * BeginScreenEffectDataLoad, the next finish call answers 1 unless busy was set in between.
 */
#include "game/render/screen_effect_data.h"

#include "platform/runtime/logging.h"

namespace korvend::render {

GuestGlobal<ScreenEffectData> gScreenEffectData{"ScreenEffectData"};

void BeginScreenEffectDataLoad() {
  gScreenEffectData->ready = 0;
  gScreenEffectData->busy = 0;
}

uint32_t FinishScreenEffectDataLoad() {
  ScreenEffectData& module = *gScreenEffectData;
  if (module.ready != 0) return 1;
  // Answers 0 without changing anything, so the caller can ask again later.
  if (module.busy != 0) return 0;
  module.ready = 1;
  return 1;
}

void PostScreenEffect(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  ScreenEffectData& module = *gScreenEffectData;
  // Overwrites the former request; only the count tells of earlier ones.
  module.last.words[0] = a;
  module.last.words[1] = b;
  module.last.words[2] = c;
  module.last.words[3] = d;
  module.posted = module.posted + 1;
  VELA_LOG("render", spdlog::level::debug, "Screen effect (0x{:X}, 0x{:X}, {}, {}) kept: no screen-effect module yet",
           a, b, c, d);
}

}  // namespace korvend::render

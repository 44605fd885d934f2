#pragma once
// The screen-effect module's data file and its requests, as far as the
// start-up load and showcase tasks need them.
//
// Built only as far as today's callers need: the module and its data file
// do not exist yet, so the load is in place as soon as it starts (whoever
// holds it sets busy again), and a posted request is only kept, with a
// count, for whoever checks what the game asked for.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

struct ScreenEffectRequest {
  be_u32 words[4];
};
KORVEND_RECORD_SIZE(ScreenEffectRequest, 16);

struct ScreenEffectData {
  uint8_t ready;  // 1 once the loaded data has been taken over
  uint8_t busy;   // 1 while the data request is loading
  uint8_t pad_2[2];
  be_u32 posted;  // requests posted so far
  ScreenEffectRequest last;
};
KORVEND_RECORD_SIZE(ScreenEffectData, 24);
KORVEND_FIELD_AT(ScreenEffectData, posted, 4);
KORVEND_FIELD_AT(ScreenEffectData, last, 8);

extern GuestGlobal<ScreenEffectData> gScreenEffectData;

// Submits the data file's load and clears the module's data.
void BeginScreenEffectDataLoad();
// 1 when the data is in place; 0 while the request is busy; else takes the
// loaded data over and answers 1.
uint32_t FinishScreenEffectDataLoad();
// A kind-31 screen-effect request with the four words.
void PostScreenEffect(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

}  // namespace korvend::render

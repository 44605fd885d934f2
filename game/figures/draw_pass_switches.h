#pragma once
// The switches of the frame composer's ten passes and the selection scene's
// byte, with the draw module's set-up and release around them.

#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kComposerPassCount = 10;

struct DrawPassSwitches {
  uint8_t pass_enabled[kComposerPassCount];  // non-zero: the pass runs
  uint8_t selection_scene_byte;              // set by the selection scene; nothing reads it
};
KORVEND_RECORD_SIZE(DrawPassSwitches, 11);
KORVEND_FIELD_AT(DrawPassSwitches, selection_scene_byte, 10);

extern GuestGlobal<DrawPassSwitches> gDrawPassSwitches;  // 0x84AE1860

// The start-up values: every pass on, the byte 0; then the shadow slot bank
// is made.
void ResetStageReferences();
// Destroys the shadow slot bank: its result.
uint32_t ReleaseStageReference();
// Pass 0..9's switch := the low byte of value; another pass is refused and
// logged.
void SetBrmvFlagByte(uint32_t pass, uint32_t value);
void SetBrmvModeByte(uint32_t value);  // the selection scene byte, low byte

}  // namespace korvend::figures

#pragma once
// The scene brightness record: everything task 51 keeps between passes. The
// adapted scale and the measured scene level, the measurement's ring of three
// pixel-pack buffers, and the states of the three brightness levels (sun,
// bright models, flash impulses). One global at a fixed guest address, since
// the measurement step of the frame composer and the effect code reach it too.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kBrightnessStateAddress = 0x84767078;
inline constexpr uint32_t kSunLevelStateAddress = 0x84767090;
inline constexpr uint32_t kModelLevelStateAddress = 0x8476709C;
inline constexpr uint32_t kFlashBlockAddress = 0x847670C4;

inline constexpr int kFlashImpulseCount = 16;
inline constexpr int kBrightModelSlotCount = 4;
inline constexpr int kBrightnessPackBufferCount = 3;
inline constexpr uint32_t kBrightnessPackBufferBytes = 4096;

// Ramp and blend phases of a level envelope.
inline constexpr uint32_t kEnvelopeIdle = 0;
inline constexpr uint32_t kEnvelopeWaiting = 1;
inline constexpr uint32_t kEnvelopeRunning = 2;

struct SunLevelState {
  be_f32 visibility;   // U minus the out-of-view share of the last update
  be_f32 accumulator;  // grows while the light stays in view
  be_f32 rate;         // added to the accumulator per update
};
KORVEND_RECORD_SIZE(SunLevelState, 12);
KORVEND_FIELD_AT(SunLevelState, visibility, 0);
KORVEND_FIELD_AT(SunLevelState, accumulator, 4);
KORVEND_FIELD_AT(SunLevelState, rate, 8);

struct ModelLevelState {
  be_u32 key_slots[kBrightModelSlotCount];  // model-registry keys, 0 = empty
  be_u32 current_key;                       // the model that started the flash
  be_f32 peak;
  be_f32 clock;
  be_u32 ramp_phase;
  be_u32 blend_phase;
  be_f32 output;
};
KORVEND_RECORD_SIZE(ModelLevelState, 40);
KORVEND_FIELD_AT(ModelLevelState, key_slots, 0);
KORVEND_FIELD_AT(ModelLevelState, current_key, 16);
KORVEND_FIELD_AT(ModelLevelState, peak, 20);
KORVEND_FIELD_AT(ModelLevelState, clock, 24);
KORVEND_FIELD_AT(ModelLevelState, ramp_phase, 28);
KORVEND_FIELD_AT(ModelLevelState, blend_phase, 32);
KORVEND_FIELD_AT(ModelLevelState, output, 36);

struct FlashImpulse {
  be_f32 duration;  // zero level = free
  be_f32 age;
  be_f32 position[3];
  be_f32 radius;
  uint8_t taken;  // 1 once the impulse has started the flash envelope
  uint8_t pad_25[3];
};
KORVEND_RECORD_SIZE(FlashImpulse, 28);
KORVEND_FIELD_AT(FlashImpulse, duration, 0);
KORVEND_FIELD_AT(FlashImpulse, age, 4);
KORVEND_FIELD_AT(FlashImpulse, position, 8);
KORVEND_FIELD_AT(FlashImpulse, radius, 20);
KORVEND_FIELD_AT(FlashImpulse, taken, 24);

struct FlashBlock {
  FlashImpulse impulses[kFlashImpulseCount];
  be_u32 reserved;
  be_f32 clock;  // time since the current flash started
  be_f32 peak;   // weight of the impulse that started it
  be_u32 ramp_phase;
  be_u32 blend_phase;
  be_f32 output;
};
KORVEND_RECORD_SIZE(FlashBlock, 472);
KORVEND_FIELD_AT(FlashBlock, impulses, 0);
KORVEND_FIELD_AT(FlashBlock, reserved, 448);
KORVEND_FIELD_AT(FlashBlock, clock, 452);
KORVEND_FIELD_AT(FlashBlock, peak, 456);
KORVEND_FIELD_AT(FlashBlock, ramp_phase, 460);
KORVEND_FIELD_AT(FlashBlock, blend_phase, 464);
KORVEND_FIELD_AT(FlashBlock, output, 468);

struct BrightnessState {
  be_f32 adapted_scale;
  be_f32 measured_level;  // the adaptive step's divisor
  uint8_t ring_index;     // 0..2, the measurement's next render target
  uint8_t pad_9[3];
  be_u32 pack_buffers[kBrightnessPackBufferCount];
  SunLevelState sun;
  ModelLevelState model;
  FlashBlock flash;
};
KORVEND_RECORD_SIZE(BrightnessState, 548);
KORVEND_FIELD_AT(BrightnessState, adapted_scale, 0);
KORVEND_FIELD_AT(BrightnessState, measured_level, 4);
KORVEND_FIELD_AT(BrightnessState, ring_index, 8);
KORVEND_FIELD_AT(BrightnessState, pack_buffers, 12);
KORVEND_FIELD_AT(BrightnessState, sun, 24);
KORVEND_FIELD_AT(BrightnessState, model, 36);
KORVEND_FIELD_AT(BrightnessState, flash, 76);

extern GuestGlobal<BrightnessState> gBrightnessState;

}  // namespace korvend::flow

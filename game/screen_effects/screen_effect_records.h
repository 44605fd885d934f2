#pragma once
// The records of task 26, the full-screen effect service: the request a
// caller fills, the entry the task keeps for a running or waiting effect,
// the five state words each kind owns, the 2D line vertex of the line
// routines and the task's work area with its eight active and eight pending
// entries.

#include <cstdint>

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

namespace korvend::screen_effects {

inline constexpr int32_t kScreenEffectKindCount = 38;  // 0 is the idle pass; 1..37 can be requested
inline constexpr int32_t kMaxScreenEffects = 8;
inline constexpr uint32_t kScreenEffectTaskId = 26;
inline constexpr int32_t kScreenEffectTaskGroup = 13;
inline constexpr int32_t kScreenEffectParamCount = 32;
inline constexpr int32_t kScreenEffectLayerCount = 8;
inline constexpr uint32_t kMaxLineVertices = 1920;
inline constexpr uint32_t kKindFragmentPrograms = 3;

// Kinds with a role outside their own routines.
inline constexpr int32_t kIdleKind = 0;
inline constexpr int32_t kStateResetKind = 6;
inline constexpr int32_t kFirstOneFrameKind = 26;  // while pending, later requests last one frame
inline constexpr int32_t kSecondOneFrameKind = 29;
inline constexpr int32_t kScreenFadeKind = 31;
inline constexpr int32_t kViewCentreKind = 32;
inline constexpr int32_t kLongKind = 23;

inline constexpr uint32_t kPresentedFlag = 0x2;  // a routine drew the finished image itself

struct ScreenEffectRequest {
  be_i32 kind;
  be_i32 frames;
  be_u32 params[kScreenEffectParamCount];
  be_u32 extra;
};
KORVEND_RECORD_SIZE(ScreenEffectRequest, 140);
KORVEND_FIELD_AT(ScreenEffectRequest, frames, 4);
KORVEND_FIELD_AT(ScreenEffectRequest, params, 8);
KORVEND_FIELD_AT(ScreenEffectRequest, extra, 136);

struct ScreenEffectKindState {
  be_u32 words[5];
};
KORVEND_RECORD_SIZE(ScreenEffectKindState, 20);

struct ScreenEffectEntry {
  be_i32 kind;
  be_i32 frames;
  be_u32 extra;
  be_u32 params[kScreenEffectParamCount];
  be_i32 frames_left;
  GuestPtr<ScreenEffectKindState> state;
  be_u32 fragment_programs[kKindFragmentPrograms];
  be_u32 vertex_program;
};
KORVEND_RECORD_SIZE(ScreenEffectEntry, 164);
KORVEND_FIELD_AT(ScreenEffectEntry, extra, 8);
KORVEND_FIELD_AT(ScreenEffectEntry, params, 12);
KORVEND_FIELD_AT(ScreenEffectEntry, frames_left, 140);
KORVEND_FIELD_AT(ScreenEffectEntry, state, 144);
KORVEND_FIELD_AT(ScreenEffectEntry, fragment_programs, 148);
KORVEND_FIELD_AT(ScreenEffectEntry, vertex_program, 160);

struct LineVertex {
  be_f32 x;
  be_f32 y;
  be_f32 z;
  be_f32 w;
  be_u32 colour;  // a<<24 | r<<16 | g<<8 | b
  be_f32 s;
  be_f32 t;
};
KORVEND_RECORD_SIZE(LineVertex, 28);

struct ScreenEffectWork {
  be_u32 flags;
  be_u32 fragment_programs[kScreenEffectKindCount][kKindFragmentPrograms];
  be_u32 vertex_programs[kScreenEffectKindCount];
  be_i32 active_count;
  be_i32 pending_count;
  LineVertex line_vertices[kMaxLineVertices];
  be_i32 line_count;
  be_u32 source_target;  // a RenderTargetEntry of the table
  ScreenEffectEntry active[kMaxScreenEffects];
  ScreenEffectEntry pending[kMaxScreenEffects];
  ScreenEffectKindState kind_state[kScreenEffectKindCount];
  uint8_t spare_57772[108];
};
KORVEND_RECORD_SIZE(ScreenEffectWork, 57880);
KORVEND_FIELD_AT(ScreenEffectWork, fragment_programs, 4);
KORVEND_FIELD_AT(ScreenEffectWork, vertex_programs, 460);
KORVEND_FIELD_AT(ScreenEffectWork, active_count, 612);
KORVEND_FIELD_AT(ScreenEffectWork, pending_count, 616);
KORVEND_FIELD_AT(ScreenEffectWork, line_vertices, 620);
KORVEND_FIELD_AT(ScreenEffectWork, line_count, 54380);
KORVEND_FIELD_AT(ScreenEffectWork, source_target, 54384);
KORVEND_FIELD_AT(ScreenEffectWork, active, 54388);
KORVEND_FIELD_AT(ScreenEffectWork, pending, 55700);
KORVEND_FIELD_AT(ScreenEffectWork, kind_state, 57012);

// One kind of the kind table: its routines (guest code addresses, 0 for
// none), the layer its entries run in and its program texts (0 for none).
struct ScreenEffectKind {
  be_u32 draw;
  be_u32 update;
  be_i32 layer;
  be_u32 fragment_texts[kKindFragmentPrograms];
  be_u32 vertex_text;
};
KORVEND_RECORD_SIZE(ScreenEffectKind, 28);

}  // namespace korvend::screen_effects

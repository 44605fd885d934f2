#pragma once
// The stage-event status record (356 bytes) and the stage's model package.
//
// Built only as far as the game sequence needs: the stage-event code that
// fills the record does not exist yet, so after a reset its words stay as
// the reset leaves them unless a test writes them.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct StageEventStatus {
  uint8_t pad_00[4];
  be_u32 flags;  // bit 23: flag B
  uint8_t pad_08[40];
  be_i32 word_b;
  uint8_t pad_34[268];
  be_i32 word_320;            // -1 after a reset
  be_i32 model_player_type;   // the player type RequestStageModelPackage saw
  be_i32 model_package_slot;  // the package it requested; -1 for none
  uint8_t pad_14c[24];
};
KORVEND_RECORD_SIZE(StageEventStatus, 356);
KORVEND_FIELD_AT(StageEventStatus, flags, 4);
KORVEND_FIELD_AT(StageEventStatus, word_b, 48);
KORVEND_FIELD_AT(StageEventStatus, word_320, 320);
KORVEND_FIELD_AT(StageEventStatus, model_player_type, 324);
KORVEND_FIELD_AT(StageEventStatus, model_package_slot, 328);

inline constexpr uint32_t kStageEventFlagB = 1u << 23;
// The stage's model package by the player type that needs it.
inline constexpr int32_t kStageModelPackageTypeTwo = 41;
inline constexpr int32_t kStageModelPackage = 31;

extern GuestGlobal<StageEventStatus> gStageEventStatus;

void ResetStageEventStatus();
int32_t GetStageEventWordB();
uint32_t IsStageEventFlagB();
// Requests package 41 for a current player of type 2, else 31, and records
// the type and the package in the status record.
void RequestStageModelPackage();
// 1 while the recorded package is not loaded; 0 when none was requested.
uint32_t IsStageModelPackagePending();

}  // namespace korvend::play

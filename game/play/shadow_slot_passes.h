#pragma once
// The shadow slot bank's object and the frame passes that use it, as far as
// the frame composer calls them. There are no shadow slots yet: the bank is
// a zeroed placed record that its pointer names while it is made (no render
// target, textures or programs); no slot is ready for a capture unless a
// test says so; the other calls only record.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::play {

inline constexpr uint32_t kShadowSlotCount = 3;

// The bank the capture and receiver passes work on; 0 while none is made.
extern GuestGlobal<be_u32> gSlotBankPointer;  // 0x84AE38DC
inline constexpr uint32_t kSlotBankBytes = 756;
// The record the pointer names while a bank is made.
extern GuestGlobal<std::array<uint8_t, kSlotBankBytes>> gSlotBankStandIn;

// Makes the bank (a bank made already is replaced).
void CreateSlotBank();
// 1 when a bank was held and is gone, 0 without one.
uint32_t DestroySlotBank();

void PrepareShadowSlots();
// Begins the capture of slot 0..2: non-zero when the slot has an image to
// draw. No slot has one unless a test sets it.
uint32_t BeginShadowSlotPass(uint32_t slot);
void EndShadowSlotPass(uint32_t slot);
void BindShadowReceivers();
void UnbindShadowReceivers();
void BindSdclTexture();
void UnbindSdclTexture();

// For tests: the answer BeginShadowSlotPass gives for a slot.
void SetShadowSlotReady(uint32_t slot, uint32_t ready);

// What the bank and the passes were asked, oldest first (the last 256 kept).
enum class ShadowSlotCallKind {
  kCreateBank,
  kDestroyBank,
  kPrepare,
  kBegin,
  kEnd,
  kBindReceivers,
  kUnbindReceivers,
  kBindSdcl,
  kUnbindSdcl
};
struct ShadowSlotCall {
  ShadowSlotCallKind kind;
  uint32_t slot = 0;  // kBegin and kEnd
  bool operator==(const ShadowSlotCall&) const = default;
};
std::span<const ShadowSlotCall> GetShadowSlotCalls();
void ClearShadowSlotCalls();

}  // namespace korvend::play

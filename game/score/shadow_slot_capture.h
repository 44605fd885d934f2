#pragma once
// The shadow slots' capture: once a frame the slots get their textures (the
// largest to the selected slot with soft shadows, else to the visible
// active target farthest along the view) and viewports; then each active
// slot's casters are drawn from its light into the bank's render target,
// between BeginShadowSlotPass and EndShadowSlotPass, and the depth is copied
// into the slot's texture. Without a bank nothing happens and no slot begins.

#include "game/score/shadow_slot_bank.h"

#include <cstdint>

namespace korvend::score {

void PrepareShadowSlots();
// 1 when the slot's capture has begun (its render states, projection and
// view stay for the casters), 0 for a slot outside 0..2, an inactive slot
// or no bank.
uint32_t BeginShadowSlotPass(uint32_t slot);
// 1 when the capture ended (depth copied, the selected slot's soft shadow
// built), 0 as BeginShadowSlotPass.
uint32_t EndShadowSlotPass(uint32_t slot);

// The light's orthographic projection and view into program matrices 0 and
// 1, the eye into vertex parameter 0.
void SetupLightView(SlotBank& bank, SlotBankSlot& slot);
// The slot's texture matrix: world points to the part of its depth texture
// the viewport covered, the depth in the third component.
void ComputeShadowTextureMatrix(SlotBank& bank, SlotBankSlot& slot);

// The most blur passes a parameter set may ask for.
inline constexpr int32_t kMaxSoftShadowPasses = 16;

}  // namespace korvend::score

#pragma once
// The selected slot's soft shadow: its depth and silhouette against the
// horizontal receiver plane, drawn into the bank's render target and copied
// into the soft-shadow texture, then blurred there pass by pass with taps
// that move out along the diagonals. While it is built the receivers bind
// no slot texture (the compositing slot).

#include "game/score/shadow_slot_bank.h"

#include <cstdint>

namespace korvend::score {

// The receiver plane in the slot's texture space, (c0, c1, 0, c3): the
// plane's depth at (s, t) is c0 s + c1 t + c3; (0, 0, 0, 1) when the plane
// is seen edge-on.
void ReceiverPlaneCoefficients(const SlotBank& bank, const SlotBankSlot& slot, float c[4]);
void BuildReceiverPlaneShadow(SlotBank& bank, int32_t slot);
// passes of 0 or less draws no pass; the compositing slot is cleared either way.
void BlurSoftShadow(SlotBank& bank, int32_t passes, float spread);
// Every field of a render-target entry but its object's class table.
void CopyRenderTargetEntryRecord(uint32_t destination, uint32_t source);

}  // namespace korvend::score

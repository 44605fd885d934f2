/*
 * The bank is looked up again on each call, and a call without one returns at once. Mode changes
 * go through SetSlotBankMode, which writes the mode and the sprite draw flags together, so pushes,
 * refreshes and pops cannot leave the two out of step. The saved requests form a stack whose
 * counter may run past the stored entries, and the pop relies on that count to tell a real save
 * from an empty one.
 */
#include "game/score/slot_bank_operations.h"

#include "game/score/shadow_slot_bank.h"
#include "game/sprites/sprite_draw_params.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::score {
namespace {

constexpr uint32_t kSlotPassBits = 0xE0;
constexpr uint32_t kFirstSlotPassBit = 0x20;

bool IsSlotNumber(int32_t slot) { return slot >= 0 && slot < static_cast<int32_t>(kShadowSlotCount); }

void SetTarget(SlotBankSlot& slot, const be_f32* target) {
  for (int axis = 0; axis < 3; ++axis) slot.target[axis] = target[axis];
  slot.target_set = 1;
}

bool gOverflowLogged = false;

}  // namespace

// A stored mode of -1 also reads as 255, the same answer as having no bank.
uint32_t GetSlotBankMode() {
  const SlotBank* bank = CurrentSlotBank();
  return bank != nullptr ? static_cast<uint32_t>(bank->mode.get()) & 0xFFu : kNoShadowSlot;
}

void SetSlotBankMode(int32_t mode) {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  bank->mode = mode;
  // Clearing the three pass bits first leaves at most the new slot's bit: mode 2 gives 0x20 << 2 =
  // 0x80, and a mode outside 0..2 leaves none.
  uint32_t mask = sprites::SpriteGetDrawFlags(0) & ~kSlotPassBits;
  if (IsSlotNumber(mode)) {
    bank->slots[mode].active = 1;
    mask |= kFirstSlotPassBit << mode;
  }
  sprites::SpriteComputeDrawFlags(mask);
}

void SetSlotBankSlot(int32_t mode, uint32_t target) {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  SetSlotBankMode(mode);
  if (IsSlotNumber(mode)) SetTarget(bank->slots[mode], GuestRecord<be_f32>(target));
}

void SaveSlotBankRequest() {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  const int32_t count = bank->request_count;
  // The count rises before the capacity test so that pops stay paired with pushes. With 16 saved,
  // the next push moves it to 17 and writes no entry; its pop sees 17 > 16 and only steps back to
  // 16.
  bank->request_count = count + 1;
  if (count >= static_cast<int32_t>(kSlotRequestCapacity)) {
    if (!gOverflowLogged) {
      VELA_LOG("score", spdlog::level::warn, "SaveSlotBankRequest: {} requests are saved already; push {} saves nothing",
               kSlotRequestCapacity, count + 1);
      gOverflowLogged = true;
    }
    return;
  }
  SlotBankRequest& request = bank->requests[count];
  const int32_t mode = bank->mode;
  request.slot = mode;
  // Without a slot mode the entry's target keeps old contents, which the pop skips by the same
  // test.
  if (IsSlotNumber(mode)) {
    for (int axis = 0; axis < 3; ++axis) request.target[axis] = bank->slots[mode].target[axis];
  }
}

void PushSlotBankRequest(int32_t slot) {
  SaveSlotBankRequest();
  SetSlotBankMode(slot);
}

void RefreshSlotBank(int32_t mode, uint32_t target) {
  SaveSlotBankRequest();
  SetSlotBankSlot(mode, target);
}

void PopSlotBankRequest() {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  const int32_t count = bank->request_count;
  if (count <= 0) {
    VELA_LOG("score", spdlog::level::warn, "PopSlotBankRequest: no slot-bank request to restore");
    return;
  }
  bank->request_count = count - 1;
  if (count > static_cast<int32_t>(kSlotRequestCapacity)) return;  // that push saved nothing
  // The depth is back within the stored entries, so a later overflow is logged afresh.
  gOverflowLogged = false;
  const SlotBankRequest& request = bank->requests[count - 1];
  const int32_t mode = request.slot;
  SetSlotBankMode(mode);
  if (IsSlotNumber(mode)) SetTarget(bank->slots[mode], request.target);
}

void SetSlotBankEnabled(uint8_t enable) {
  if (SlotBank* bank = CurrentSlotBank()) bank->soft_shadow_enabled = enable;
}

void SelectSlotBankSlot(int32_t slot) {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  if (IsSlotNumber(slot)) {
    bank->selected_slot = slot;
  } else {
    // The selected slot stays as it was, and selecting a valid slot later does not turn the soft
    // shadow on again.
    bank->soft_shadow_enabled = 0;
  }
}

void SetSlotBankLevel(float height) {
  if (SlotBank* bank = CurrentSlotBank()) bank->receiver_plane_height = height;
}

void SetSlotBankSlotValues(int32_t size) {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  for (SlotBankSlot& slot : bank->slots) slot.requested_size = size;
}

}  // namespace korvend::score

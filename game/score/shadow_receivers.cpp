/*
 * Connects the slot bank's depth textures to the programs that draw shadowed surfaces, and sets
 * the light entry of each slot. BindShadowReceivers opens the receiver pass with slot 0,
 * ApplySlotBankMode switches slots within it, and UnbindShadowReceivers closes it. The bank's
 * bound_slot is shared by the three and spares a repeated bind, so it has to match what unit 7
 * really holds.
 */
#include "game/score/shadow_receivers.h"

#include "game/flow/ltet_pool.h"
#include "game/flow/stage_light_tracks.h"
#include "game/player/player_slot_task.h"
#include "game/player/player_vector_queries.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/score/shadow_slot_bank.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::score {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlTexture7 = 0x84C7;
constexpr uint32_t kGlTexture9 = 0x84C9;
constexpr uint32_t kGlMatrix2Arb = 0x88C2;
constexpr uint32_t kGlMatrix4Arb = 0x88C4;
constexpr uint32_t kGlTextureCompareMode = 0x884C;
constexpr int32_t kGlCompareRToTexture = 0x884E;
constexpr uint32_t kFrameLightKind = 0;

void LoadProgramMatrix(uint32_t matrix, const SlotBankSlot& slot) {
  glMatrixMode(matrix);
  glLoadMatrixf(GuestPtrTo(&slot.texture_matrix[0]));
  glMatrixMode(kGlModelview);
}

// Compare mode belongs to each texture object, so every depth texture is bound in turn on the
// active unit. The last one stays bound, which is why both callers bind 0 afterwards.
void SetCompareMode(const SlotBank& bank, int32_t mode) {
  for (const ShadowTexture& texture : bank.shadow_textures) {
    glBindTexture(kShadowTextureTarget, texture.name);
    glTexParameteri(kShadowTextureTarget, kGlTextureCompareMode, mode);
  }
}

}  // namespace

void BindShadowReceivers() {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  SetCompareMode(*bank, kGlCompareRToTexture);
  glBindTexture(kShadowTextureTarget, 0);
  glActiveTexture(kGlTexture9);
  glBindTexture(kShadowTextureTarget,
                bank->soft_shadow_enabled != 0u ? bank->soft_shadow_texture.get() : bank->shadow_textures[0].name.get());
  LoadProgramMatrix(kGlMatrix4Arb, bank->slots[bank->selected_slot]);
  glActiveTexture(kGlTexture0);
  // Forgetting the bound slot is needed before the next call: if slot 0 were still recorded,
  // ApplySlotBankMode would return early and leave unit 7 as it was.
  bank->bound_slot = kNoShadowSlot;
  ApplySlotBankMode(0);
}

void ApplySlotBankMode(uint32_t mode) {
  SlotBank* bank = CurrentSlotBank();
  // Only the low byte counts: 0x102 selects slot 2, while 0xFFFFFFFF becomes 255 and fails the
  // range test.
  const uint32_t slot = mode & 0xFFu;
  if (bank == nullptr || slot >= kShadowSlotCount || slot == bank->bound_slot ||
      bank->compositing_slot != kNoShadowSlot) {
    return;
  }
  bank->bound_slot = slot;
  const SlotBankSlot& record = bank->slots[slot];
  glActiveTexture(kGlTexture7);
  // The texture comes from the slot's texture_index, which need not equal the slot number, while
  // the matrix comes from the slot itself.
  glBindTexture(kShadowTextureTarget, bank->shadow_textures[record.texture_index].name);
  LoadProgramMatrix(kGlMatrix2Arb, record);
  glActiveTexture(kGlTexture0);
}

void UnbindShadowReceivers() {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr) return;
  glActiveTexture(kGlTexture7);
  glBindTexture(kShadowTextureTarget, 0);
  glActiveTexture(kGlTexture9);
  glBindTexture(kShadowTextureTarget, 0);
  glActiveTexture(kGlTexture0);
  // Clearing bound_slot below matters as much as this: the next ApplySlotBankMode then binds
  // again, even for the same slot.
  for (SlotBankSlot& slot : bank->slots) slot.active = 0;
  SetCompareMode(*bank, 0);
  glBindTexture(kShadowTextureTarget, 0);
  bank->bound_slot = kNoShadowSlot;
}

void SetSlotLightEntry(int32_t slot, uint32_t value) {
  SlotBank* bank = CurrentSlotBank();
  if (bank == nullptr || slot < 0 || slot >= static_cast<int32_t>(kShadowSlotCount)) return;
  if (slot != 0 || tasks::IsTaskAlive(player::kPlayerSlotTaskId) == 0u) {
    bank->slots[slot].light_entry = value;
    return;
  }
  // Slot 0 gets an entry of its own instead of the given value; the value only picks the track
  // applied to it. The absolute z makes -3.5 and 3.5 read the track at the same point.
  const uint32_t entry = flow::AllocLtetEntry(kFrameLightKind);
  GuestStackScratch vector(3 * sizeof(be_f32));
  player::PlayerGetVectorA(GuestPtr<be_f32>(vector.address()));
  flow::ApplyStageEntryTrack(static_cast<int32_t>(entry), static_cast<int32_t>(value),
                             std::fabs(vector.as<be_f32>()[2].get()));
  bank->slots[0].light_entry = entry;
}

void UpdateSlotFrameLights(int32_t light_key) {
  for (int32_t slot = 0; slot < static_cast<int32_t>(kShadowSlotCount); ++slot) {
    SetSlotLightEntry(slot, static_cast<uint32_t>(light_key));
  }
}

}  // namespace korvend::score

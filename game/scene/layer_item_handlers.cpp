/*
 * Switches the model instances of layer entries to another variant, or to a saved type and
 * variant, and sets object flags or disables entries. The handlers that change a model go through
 * the Reinit helpers, which look the instance up by entry number and leave a missing one alone.
 * The saved-choice handlers first copy save block B into stack scratch and read their choice bytes
 * from that copy.
 */
#include "game/scene/layer_item_handlers.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/flow/game_state.h"
#include "game/player/player_type_words.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "game/settings/image_constants_save.h"
#include "game/settings/save_image.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {
namespace {

using stage::SceneLayerWork;

// Offsets of the saved choice bytes in CopySaveBlockB's 1,604-byte copy: a
// type index in the low four bits, a variant index in the high four.
constexpr uint32_t kChoiceBytes3[3] = {114, 74, 34};  // entries 0, 1, 2
struct SavedChoice {
  int32_t entry;
  uint32_t offset;
};
// The entries do not follow the offsets, so each offset names its own entry. The bytes lie in
// pairs, each pair 40 below the one before.
constexpr SavedChoice kChoiceBytes6[6] = {{1, 914}, {0, 915}, {2, 874}, {4, 875}, {5, 834}, {3, 835}};

GuestPtr<ModelInstance> EntryInstance(GuestPtr<SceneLayerWork> work, int32_t entry) {
  return GuestPtr<ModelInstance>(stage::GetSceneLayerEntryWord(work, entry));
}

// The entry's instance keeps its type and takes the variant.
void ReinitEntryVariant(GuestPtr<SceneLayerWork> work, int32_t entry, int32_t variant) {
  const GuestPtr<ModelInstance> instance = EntryInstance(work, entry);
  // The current type is read from the instance and passed back in, so just the variant changes.
  if (instance) ReinitModelInstance(instance, GetModelInstanceType(instance), variant, 0);
}

// The entry's instance takes the saved type and variant of a choice byte.
void ReinitEntryChoice(GuestPtr<SceneLayerWork> work, int32_t entry, uint8_t choice) {
  const GuestPtr<ModelInstance> instance = EntryInstance(work, entry);
  if (!instance) return;
  // A byte of 0x25 gives type index 5 and variant index 2; both indices stay within 0 to 15.
  ReinitModelInstance(instance, static_cast<int32_t>(player::GetPlayerTypeWord(choice & 0xF)),
                      static_cast<int32_t>(player::GetPlayerVariantWord(choice >> 4)), 0);
}

void PrepareItemVariant(GuestPtr<SceneLayerWork> work, int32_t entry, int32_t variant) {
  ReinitEntryVariant(work, entry, variant);
  // Runs even when the entry has no instance to switch.
  stage::SetSceneElementObjectFlag(work, entry, 1, 0);
}

}  // namespace

void PrepareLayerItems012(GuestPtr<SceneLayerWork> work) {
  for (int32_t entry = 0; entry < 3; ++entry) ReinitEntryVariant(work, entry, 1);
  // All three variants are switched before the first flag is set; entry 0 takes the value 0 and
  // entry 2 the value 2.
  for (uint32_t entry = 0; entry < 3; ++entry) {
    stage::SetSceneElementObjectFlag(work, static_cast<int32_t>(entry), 1, entry);
  }
}

void PrepareLayerItem0Variant3(GuestPtr<SceneLayerWork> work) { PrepareItemVariant(work, 0, 3); }

void PrepareLayerItem0Variant1(GuestPtr<SceneLayerWork> work) { PrepareItemVariant(work, 0, 1); }

void PrepareLayerItem1Variant2(GuestPtr<SceneLayerWork> work) { PrepareItemVariant(work, 1, 2); }

void ShowLayerItems41To43(GuestPtr<SceneLayerWork> work) {
  for (uint32_t value = 0; value < 3; ++value) {
    stage::SetSceneElementObjectFlag(work, 41 + static_cast<int32_t>(value), 1, value);
  }
}

void PrepareSavedChoiceItems3(GuestPtr<SceneLayerWork> work) {
  GuestStackScratch copy(sizeof(settings::SaveBlock2));
  settings::CopySaveBlockB(copy.address());
  const uint8_t* bytes = copy.as<uint8_t>();
  for (int32_t entry = 0; entry < 3; ++entry) {
    ReinitEntryChoice(work, entry, bytes[kChoiceBytes3[entry]]);
    // The values run against the entries: entry 0 takes 2, entry 1 takes 1 and entry 2 takes 0.
    stage::SetSceneElementObjectFlag(work, entry, 1, static_cast<uint32_t>(2 - entry));
  }
}

void PrepareSavedChoiceItems6(GuestPtr<SceneLayerWork> work) {
  GuestStackScratch copy(sizeof(settings::SaveBlock2));
  settings::CopySaveBlockB(copy.address());
  const uint8_t* bytes = copy.as<uint8_t>();
  // Sets no object flags, unlike PrepareSavedChoiceItems3.
  for (const SavedChoice& choice : kChoiceBytes6) ReinitEntryChoice(work, choice.entry, bytes[choice.offset]);
}

void DisableLayerEntryByGameValue(GuestPtr<SceneLayerWork> work) {
  // A value of 6 disables entry 6 and a value of 7 disables entry 5; the other entry is left as it
  // was.
  stage::SetSceneElementDisabled(work, flow::GetGameValueC() < 7 ? 6 : 5, 1);
}

}  // namespace korvend::scene

/*
 * Keeps a reference count for each bank slot, so that an acquisition of an empty, idle slot
 * submits its file load and the last release cancels the load and empties the slot. The load ends
 * later in one of two callbacks, which receive the slot's address and either publish the model
 * table or leave the slot without one. ResolveModelId reads what a finished load published, so an
 * id gives 0 until then. All routines share the slots of gSceneBankModule, and the range check
 * comes before any slot is indexed by a caller's number.
 */
#include "game/scene/scene_bank.h"

#include "game/data/text_format.h"
#include "game/scene/image_constants_scene_banks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::scene {

GuestGlobal<SceneBankModule> gSceneBankModule{"SceneBankModule", PinnedAt{kSceneBankModuleAddress}};

namespace {

constexpr uint32_t kBankLoadHeap = 4;
constexpr uint32_t kLoadNameSize = 512;

bool CheckSlot(int32_t slot, const char* operation) {
  if (slot >= 0 && slot < kSceneBankCount) return true;
  VELA_LOG("data", spdlog::level::err, "{}: scene bank {} does not exist (0..10)", operation, slot);
  return false;
}

SceneDataBank& SlotAt(int32_t slot) { return gSceneBankModule->slots[slot]; }
uint32_t RequestOf(int32_t slot) { return SceneBankSlotAddress(slot) + offsetof(SceneDataBank, request); }
int32_t PairedAssetSlot(int32_t slot) { return (*kSceneBankAssetSlots)[slot]; }

// Submits the bank's file; a refusal leaves the slot empty and not loading,
// so the next acquisition tries again.
void StartBankLoad(int32_t slot) {
  SceneDataBank& bank = SlotAt(slot);
  GuestStackScratch name(kLoadNameSize);
  data::FormatToBuffer(name.address(), kLoadNameSize, kSceneBankFileFormat.address(),
                       data::FormatArg::String((*kSceneBankNames)[slot]));
  uint32_t request = RequestOf(slot);
  // A load the last release cancelled may still wait for its abort; it ends
  // now, so this holder's load is not refused as busy.
  if (data::IsLoadRequestInFlight(data::LoadRequestAt(request))) data::ReleaseLoadRequest(request);
  if (!data::SubmitLoadRequest(request, name.address(), kBankLoadHeap)) {
    VELA_LOG("data", spdlog::level::err, "scene bank {} not loaded: the loader refused \"{}\"", slot,
             ReadGuestString(name.address()));
    bank.state = 0;
    return;
  }
  uint32_t context = SceneBankSlotAddress(slot);
  // Both callbacks get the slot's guest address as their context, which is how one pair of
  // routines can serve every slot.
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&SceneBankLoaded>(), context);
  data::SetLoadRequestCallback(request, data::kLoadCallbackAbort, GuestAddressOf<&SceneBankLoadFailed>(), context);
  bank.state = 1;
}

}  // namespace

uint32_t SceneBankSlotAddress(int32_t slot) {
  // Slot 2, for example, lies 4 + 2 * 104 = 212 bytes past the module's start.
  return gSceneBankModule.address() + offsetof(SceneBankModule, slots) +
         static_cast<uint32_t>(slot) * static_cast<uint32_t>(sizeof(SceneDataBank));
}

// Every acquisition counts, also those made while the load is pending, so no
// holder's bank is discarded by another holder's release.
int32_t AcquireSceneBankSlot(int32_t slot) {
  if (!CheckSlot(slot, "AcquireSceneBankSlot")) return -1;
  SceneDataBank& bank = SlotAt(slot);
  bank.references = bank.references + 1;
  // A state of 1 falls through both branches: this holder shares the load already pending.
  if (bank.models != 0) {
    bank.state = 0;
  } else if (bank.state == 0) {
    StartBankLoad(slot);
  }
  return PairedAssetSlot(slot);
}

int32_t ReleaseSceneBankSlot(int32_t slot) {
  if (!CheckSlot(slot, "ReleaseSceneBankSlot")) return -1;
  SceneDataBank& bank = SlotAt(slot);
  // An unmatched release must not take the count below 0, or a later acquisition would be
  // miscounted.
  if (bank.references <= 0) {
    VELA_LOG("data", spdlog::level::err, "ReleaseSceneBankSlot: scene bank {} holds no reference", slot);
    return PairedAssetSlot(slot);
  }
  bank.references = bank.references - 1;
  if (bank.references == 0) {
    data::CancelLoadRequest(RequestOf(slot), 0);
    bank.models = 0;
    bank.count = 0;
    bank.state = 0;
  }
  return PairedAssetSlot(slot);
}

void ResetSceneDataBank() {
  *gSceneBankModule = SceneBankModule{};
  // The clear also zeroes the reference counts, so slot 2 starts with exactly one reference.
  AcquireSceneBankSlot(2);
}

uint8_t GetSceneBank2State() { return SlotAt(2).state; }

uint8_t GetSceneBankSlotState(int32_t slot) {
  if (!CheckSlot(slot, "GetSceneBankSlotState")) return 0;
  return SlotAt(slot).state;
}

uint32_t ResolveModelId(uint32_t id) {
  uint32_t slot = id >> 16;
  if (slot >= static_cast<uint32_t>(kSceneBankCount)) return 0;
  const SceneDataBank& bank = SlotAt(static_cast<int32_t>(slot));
  // The id 0x00020005 gives slot 2 and index 5. The masked index is never negative, so a count of
  // 0, as it stands while a load is still being converted, rejects every index.
  int32_t index = static_cast<int32_t>(id & 0xFFFF);
  if (bank.models == 0 || index >= bank.count) return 0;
  return GuestRecord<be_u32>(bank.models)[index];
}

}  // namespace korvend::scene

/*
 * Moves settings blocks between memory and the users' saved content, and records awards in them.
 * Saves and loads are handed to a content task; a load names a completion function here that
 * applies block A or accepts block B. Ownership in the settings state decides which block a user's
 * request reaches, and A is tested first. The byte-order helpers at the end work on guest memory
 * alone and share none of this state.
 */
#include "game/settings/user_settings_io.h"

#include "game/core/user_queries.h"
#include "game/services/award_publisher.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/unlock_record.h"
#include "game/settings/save_image.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/settings/sound_settings.h"
#include "game/tasks/input_map.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"

#include <cstring>
#include <utility>

namespace korvend::settings {
namespace {

constexpr uint32_t kAwardBitCount = 32;
constexpr uint32_t kConvertedRecordWords = 4;

// Any negative user stands for the active pad; the result can still be negative, which IsSignedIn
// rejects.
int32_t ResolveUser(int32_t user) { return user < 0 ? core::GetActivePadIndex() : user; }

bool IsSignedIn(int32_t user) { return user >= 0 && core::IsUserSignedIn(static_cast<uint32_t>(user)); }

bool OwnsA(int32_t user) { return gSettingsState->owner_a == user; }
bool OwnsB(int32_t user) { return gSettingsState->owner_b == user; }

// Reverses four bytes in place: 12 34 56 78 becomes 78 56 34 12.
void ReverseWord(uint32_t address) {
  uint8_t* bytes = GuestRecord<uint8_t>(address);
  std::swap(bytes[0], bytes[3]);
  std::swap(bytes[1], bytes[2]);
}

}  // namespace

void SaveUserSettings(uint8_t flag, int32_t user) {
  user = ResolveUser(user);
  if (!IsSignedIn(user)) return;
  if (OwnsA(user)) {
    // save_enabled holds back only saves with a nonzero flag; a zero flag saves A regardless, and
    // block B has no such test.
    if (flag != 0 && gSettingsBlockA->save_enabled == 0u) return;
    services::StartUserContentSave(static_cast<uint32_t>(user), gSettingsBlockA.address(), kSettingsPayloadSize, flag);
  } else if (OwnsB(user)) {
    // Block B is released at once; the task writes it when its write step
    // comes, and no load takes the block while the task runs.
    services::StartUserContentSave(static_cast<uint32_t>(user), gSettingsBlockB.address(), kSettingsPayloadSize, flag);
    // From here on AwardUserBit adds no awards for this user to B.
    gSettingsState->owner_b = kNoUser;
  }
}

void LoadUserSettings(uint8_t option, uint8_t flag, int32_t user) {
  user = ResolveUser(user);
  if (!IsSignedIn(user)) return;
  if (OwnsA(user)) {
    // A is not reset first, so its current contents stay in place until the load writes to it.
    services::StartUserContentLoad(static_cast<uint32_t>(user), gSettingsBlockA.address(), kSettingsPayloadSize,
                                   GuestAddressOf<&ApplyLoadedSettings>(), option, flag);
  } else {
    // A running save may still have to write block B: a load that cannot
    // start now leaves it alone.
    if (!services::IsContentTaskIdle()) return;
    SettingsState& state = *gSettingsState;
    state.owner_b = user;
    // Together with the clearing of the image below, this keeps the previous second user's
    // settings out of the block if the load fails.
    InitSettingsBlock(GuestPtrTo(gSettingsBlockB.get()));
    std::memset(static_cast<void*>(&gSettingsBlockB->save_image), 0, sizeof(core::SaveImage));
    state.word_10 = 0;
    services::StartUserContentLoad(static_cast<uint32_t>(user), gSettingsBlockB.address(), kSettingsPayloadSize,
                                   GuestAddressOf<&OnSecondBlockLoaded>(), 0, flag);
  }
  // Reached after either start; the early returns leave the filter untouched.
  services::SetContentResultFilter(GuestAddressOf<&IsArgumentFour>());
}

void ApplyLoadedSettings(uint8_t ok, uint8_t publish) {
  // Runs for failed loads too, so the work copy holds a checked or fresh image in both cases.
  LoadOrResetSaveImage();
  SettingsBlock& a = *gSettingsBlockA;
  // Users 0 and 1 both get block A's preset, mapping and first three values; values[3] is not
  // passed on.
  for (uint32_t user = 0; user < 2; ++user) {
    tasks::ApplyUserInputSettings(static_cast<int32_t>(user), static_cast<int32_t>(a.input.preset.get()),
                                  GuestPtrTo(&a.input.mapping[0]), a.input.values[0] != 0u, a.input.values[1] != 0u,
                                  a.input.values[2] != 0u);
  }
  ApplySoundSettings();
  SettingsState& state = *gSettingsState;
  if (ok != 0) {
    state.a_loaded = publish;
    if (publish != 0) services::PublishUserAwardBits(static_cast<uint32_t>(state.owner_a.get()), a.award_bits);
  } else {
    // After a failed load, flagged saves of A are skipped until save_enabled is set again;
    // a_loaded keeps its earlier value.
    a.save_enabled = 0;
    state.word_0c = 0;
  }
}

void OnSecondBlockLoaded(uint8_t ok, uint8_t publish) {
  SettingsState& state = *gSettingsState;
  if (ok != 0) {
    state.b_loaded = publish;
    if (publish != 0) {
      services::PublishUserAwardBits(static_cast<uint32_t>(state.owner_b.get()), gSettingsBlockB->award_bits);
    }
  } else {
    // Gives up ownership, so later saves for this user no longer reach block B.
    state.owner_b = kNoUser;
    state.word_10 = 0;
  }
}

void AwardUserBit(uint32_t bit, int32_t user) {
  // Only -1 stands for the active pad here; other negative users are turned away by the range test
  // below.
  if (user == -1) user = core::GetActivePadIndex();
  if (user < 0 || user >= static_cast<int32_t>(core::kUserCount)) return;
  SettingsState& state = *gSettingsState;
  SettingsBlock* block = nullptr;
  if (core::GetActivePadIndex() < 0 || OwnsA(user)) {
    block = gSettingsBlockA.get();
  } else if (OwnsB(user)) {
    block = gSettingsBlockB.get();
  } else {
    return;
  }
  // Owning a block is not enough: its last successful load must have asked for publishing, or a
  // reset must have marked A loaded.
  bool permitted = (OwnsA(user) && state.a_loaded != 0) || (OwnsB(user) && state.b_loaded != 0);
  if (!permitted) return;
  // Bit 5 gives mask 32, while bit 37 gives 0. The test keeps the shift count below 32, as a
  // larger one is undefined for a 32-bit value.
  uint32_t mask = (bit & kAwardBitCount) == 0 ? 1u << (bit & (kAwardBitCount - 1)) : 0u;
  // An award already held is not published again.
  if ((block->award_bits & mask) != 0u) return;
  block->award_bits = block->award_bits | mask;
  services::PublishUserAwardBits(static_cast<uint32_t>(user), block->award_bits);
}

void RequestGameDataSave() {
  services::StartSaveContentTask(static_cast<uint32_t>(core::GetActivePadIndex()), kSettingsPayloadSize);
}

bool IsSettingsContentIdle() { return services::IsContentTaskIdle(); }

uint32_t IsArgumentFour(uint32_t /*first*/, uint32_t second) { return second == 4 ? 1 : 0; }

// Each word is reversed on its own; the two do not change places.
void SwapWordPairBytes(uint32_t address) {
  ReverseWord(address);
  ReverseWord(address + 4);
}

void ConvertRecordArray(uint32_t header) {
  const int32_t count = GuestRecord<be_i32>(header)->get();
  // Returns before the record address is read, so an empty array needs no valid pointer.
  if (count <= 0) return;
  // The records lie one after another: one pass over their words.
  uint8_t* words = GuestRecord<uint8_t>(GuestRecord<be_u32>(header + 4)->get());
  // A count of 2 gives 8 words, or 32 bytes; widening first keeps the product from overflowing an
  // int.
  const size_t total = static_cast<size_t>(count) * kConvertedRecordWords;
  for (size_t k = 0; k < total; ++k) {
    uint32_t value;
    // Copying through a local avoids alignment and aliasing trouble with the byte pointer.
    std::memcpy(&value, words + 4 * k, 4);
    value = __builtin_bswap32(value);
    std::memcpy(words + 4 * k, &value, 4);
  }
}

}  // namespace korvend::settings

/*
 * Fills settings blocks with defaults and gives the rest of the game access to block A. The
 * getters hand out pointers into the live block, while the setters copy a whole record in. Setting
 * defaults leaves the save image alone, so the reset and sign-in paths clear it themselves.
 * Sign-in then ends in the same step as a finished load, which brings the image, input and sound
 * in line with the block.
 */
#include "game/settings/settings_block.h"

#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/services/award_publisher.h"
#include "game/services/unlock_record.h"
#include "game/settings/sound_settings.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/input_map.h"
#include "game/ui/option_counters.h"

#include <cstring>

namespace korvend::settings {
namespace {

GuestPtr<SettingsBlock> BlockA() { return GuestPtr<SettingsBlock>(gSettingsBlockA.address()); }
GuestPtr<SettingsBlock> BlockB() { return GuestPtr<SettingsBlock>(gSettingsBlockB.address()); }

// The cast to void* states that raw bytes of a class type are cleared on purpose.
void ClearImage(SettingsBlock& block) { std::memset(static_cast<void*>(&block.save_image), 0, sizeof(block.save_image)); }

// System value A: 1 -> 0, 2 -> 4, anything else -> 2.
uint32_t RecordAFromSystem(uint32_t value) { return value == 1 ? 0u : value == 2 ? 4u : 2u; }
// System value B: 1 -> 0, 2 -> 2, anything else -> 1.
uint32_t InputValue4FromSystem(uint32_t value) { return value == 1 ? 0u : value == 2 ? 2u : 1u; }

}  // namespace

// Writes through this pointer change block A at once, with no further call.
GuestPtr<GameOptions> GetGameOptions() { return GuestPtrTo(&gSettingsBlockA->options); }
void SetGameOptions(GuestPtr<GameOptions> src) { gSettingsBlockA->options = *src; }
GuestPtr<be_u32> GetSettingsRecordA() { return GuestPtrTo(&gSettingsBlockA->record_a); }
void SetSettingsRecordA(GuestPtr<be_u32> src) { gSettingsBlockA->record_a = *src; }
GuestPtr<be_u32> GetSaveEnabledField() { return GuestPtrTo(&gSettingsBlockA->save_enabled); }
// A zero here makes SaveUserSettings skip block A when its flag argument is set.
void SetSaveEnabledField(GuestPtr<be_u32> src) { gSettingsBlockA->save_enabled = *src; }
GuestPtr<ResultRecord> GetSettingsRecordB() { return GuestPtrTo(&gSettingsBlockA->record_b); }
void SetSettingsRecordB(GuestPtr<ResultRecord> src) { gSettingsBlockA->record_b = *src; }
GuestPtr<SettingsRecordC> GetSettingsRecordC() { return GuestPtrTo(&gSettingsBlockA->record_c); }
void SetSettingsRecordC(GuestPtr<SettingsRecordC> src) { gSettingsBlockA->record_c = *src; }

void CopyImageFromSettings(uint32_t dst, uint32_t count) {
  std::memmove(GuestPtr<uint8_t>(dst).get(), &gSettingsBlockA->save_image, count);
}

// count must stay within the image: it is the last field of block A, and block B begins right
// after it.
void CopyImageToSettings(uint32_t src, uint32_t count) {
  std::memmove(&gSettingsBlockA->save_image, GuestPtr<uint8_t>(src).get(), count);
}

void InitSettingsBlock(GuestPtr<SettingsBlock> block) {
  block->award_bits = 0u;
  block->word_04 = 0u;
  block->record_a = 2u;
  block->word_0c = 0u;
  block->sound = SoundLevels{be_u32{0u}, be_i32{5}, be_i32{15}, be_i32{15}};
  block->save_enabled = 1u;
  block->input.preset = 0u;
  block->input.values[0] = 1u;
  block->input.values[1] = 0u;
  block->input.values[2] = 0u;
  block->input.values[3] = 1u;
  tasks::SetInputDefaults(GuestPtrTo(&block->input.mapping[0]), 0);
  ui::InitGameOptions(GuestPtrTo(&block->options));
  InitSettingsRecordB(GuestPtrTo(&block->record_b));
  services::InitSettingsRecordC(GuestPtrTo(&block->record_c).address());
}

void InitSettingsRecordB(GuestPtr<ResultRecord> record) {
  ResultRecord defaults{};
  // Covers indexes 6, 7 and 8; ~0u is 0xFFFFFFFF, which reads as -1 when taken as signed.
  for (int32_t value = kResultUnsetFirstValue; value < kResultValueCount; ++value) defaults.values[value] = ~0u;
  for (ResultEntry& entry : defaults.entries) entry.key = -1;
  *record = defaults;
}

uint32_t ResetAllSettings() {
  InitSettingsBlock(BlockA());
  ClearImage(*gSettingsBlockA);
  InitSettingsBlock(BlockB());
  ClearImage(*gSettingsBlockB);
  SettingsState& state = *gSettingsState;
  state.owner_a = kNoUser;
  state.owner_b = kNoUser;
  // A counts as loaded, yet AwardUserBit adds nothing until owner_a names a user, since it tests
  // both.
  state.a_loaded = 1;
  state.b_loaded = 0;
  state.word_0c = 0u;
  state.word_10 = 0u;
  state.soundtrack_flag = 0;
  // Runs after the soundtrack flag is cleared, so level B comes from the default level2 of 15.
  ApplySoundSettings();
  return 1;
}

void InitSettingsFromSystem() {
  // With no active pad, block A keeps what it holds.
  if (core::GetActivePadIndex() < 0) return;
  InitSettingsBlock(BlockA());
  ClearImage(*gSettingsBlockA);
  // The system's values go in after the defaults, which would otherwise overwrite them.
  gSettingsBlockA->record_a = RecordAFromSystem(core::GetProfileControlValue());
  gSettingsBlockA->input.values[3] = InputValue4FromSystem(core::GetProfileSecondValue());
  gSettingsBlockA->input.values[0] = core::GetProfileFlagByte();
  gSettingsState->word_0c = 0u;
  ApplyLoadedSettings(1, 1);
}

void RefreshSettingsOwner() {
  gSettingsState->owner_a = core::GetActivePadIndex();
  services::PollSystemUiRequest();
  uint8_t soundtrack = core::GetOptionSourceByte();
  if (soundtrack != gSettingsState->soundtrack_flag) {
    // Stored before the call because ApplySoundSettings reads this flag to choose level B.
    gSettingsState->soundtrack_flag = soundtrack;
    ApplySoundSettings();
  }
}

}  // namespace korvend::settings

/*
 * Picks one of two settings blocks for a user, merges an incoming input record into it word by
 * word and hands the result to the input sources. The merge settles the preset first, since both
 * the defaults and the words that are skipped depend on it.
 */
#include "game/settings/input_settings.h"

#include "game/tasks/input_map.h"

namespace korvend::settings {
namespace {

// Presets 0 and 3 fix mapping words 4 and 5: they are never merged and
// always count as empty.
bool IsFixedMappingWord(uint32_t preset, uint32_t index) {
  return (index == 4 || index == 5) && (preset == 0 || preset == 3);
}

// User 1 gets block B only while owner_b is not negative. Every other index, even one out of
// range, falls to block A.
SettingsBlock& BlockOf(int32_t user) {
  return user == 1 && gSettingsState->owner_b.get() >= 0 ? *gSettingsBlockB : *gSettingsBlockA;
}

void ResetMapping(UserInputRecord& record) {
  tasks::SetInputDefaults(GuestPtrTo(&record.mapping[0]), static_cast<int32_t>(record.preset.get()));
}

bool CopyIfDifferent(be_u32& dst, const be_u32& src) {
  if (dst.get() == src.get()) return false;
  dst = src.get();
  return true;
}

bool Merge(UserInputRecord& record, const UserInputRecord& src) {
  bool changed = false;
  if (CopyIfDifferent(record.preset, src.preset)) {
    changed = true;
    // The defaults go in before the word merge, so that words 4 and 5, which the loop skips for
    // presets 0 and 3, follow the new preset.
    ResetMapping(record);
  }
  uint32_t empty = 0;
  for (uint32_t i = 0; i < kInputMappingCount; ++i) {
    if (IsFixedMappingWord(record.preset.get(), i)) {
      ++empty;
      continue;
    }
    changed |= CopyIfDifferent(record.mapping[i], src.mapping[i]);
    // Under preset 0 or 3 the two fixed words already count, so eight zero words elsewhere make
    // the mapping empty.
    if (record.mapping[i].get() == 0u) ++empty;
  }
  // An all-empty mapping falls back to the preset's defaults.
  if (empty == kInputMappingCount) ResetMapping(record);
  for (uint32_t i = 0; i < kInputValueCount; ++i) changed |= CopyIfDifferent(record.values[i], src.values[i]);
  return changed;
}

}  // namespace

GuestPtr<UserInputRecord> GetUserSettingsRecord(int32_t user) { return GuestPtrTo(&BlockOf(user).input); }

uint32_t UpdateUserInputSettings(int32_t user, GuestPtr<UserInputRecord> src) {
  UserInputRecord& record = BlockOf(user).input;
  bool changed = user >= 0 && user <= 1 && src ? Merge(record, *src) : false;
  tasks::ApplyUserInputSettings(user, static_cast<int32_t>(record.preset.get()), GuestPtrTo(&record.mapping[0]),
                                record.values[0].get() != 0u, record.values[1].get() != 0u,
                                record.values[2].get() != 0u);
  return changed ? 1u : 0u;
}

}  // namespace korvend::settings

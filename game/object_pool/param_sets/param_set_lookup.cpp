/*
 * Resolves an (id, sub-id) pair to a set record, with an active override taking precedence over
 * the tables. LookupParamSet and GetParamSetClassBits both go through SelectedSet, so the body and
 * class bits agree for the same arguments and state. LookupParamSetEntry searches the tables alone
 * and does not see the override.
 */
#include "game/object_pool/param_sets/param_set_lookup.h"

#include "game/object_pool/param_sets/image_constants_param_tables.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"

#include <cstddef>

namespace korvend::object_pool {
namespace {

constexpr int32_t kNoPoolSceneKey = -1;
// A sub-table is walked at most this far: the authored ones end well within.
constexpr uint32_t kMaxSubEntries = 64;

GuestPtr<globals::ParamSet> DefaultSet() { return GuestPtr<globals::ParamSet>(globals::ParamSetAddress(0)); }

// Kind 1 stops at the sub-id or at -1 (which matches any); kind 2 stops at the
// sub-id with its set, at -1 without one.
GuestPtr<globals::ParamSet> ScanSubTable(uint32_t address, int32_t sub_id, bool wildcard_matches) {
  const ParamSetSubEntry* entry = GuestRecord<const ParamSetSubEntry>(address);
  for (uint32_t i = 0; i < kMaxSubEntries; ++i, ++entry) {
    const int32_t sub_key = entry->sub_key;
    // Tested before the wildcard, so a sub-id of -1 takes the -1 entry's own set in both kinds.
    if (sub_key == sub_id) return GuestPtr<globals::ParamSet>(entry->set.get());
    if (sub_key == kParamSetAnyKey) {
      return wildcard_matches ? GuestPtr<globals::ParamSet>(entry->set.get()) : DefaultSet();
    }
  }
  return DefaultSet();
}

GuestPtr<globals::ParamSet> SelectedSet(int32_t id, int32_t sub_id) {
  if (*gParamSetOverrideActive != 0) {
    // Not range-checked here; ForceParamSetIndex admits only 0..28, which the table's 29 entries
    // cover.
    const uint32_t index = static_cast<uint32_t>(gParamSetOverrideIndex->get());
    return GuestPtr<globals::ParamSet>((*kParamSetIndexTable)[index].get());
  }
  return LookupParamSetEntry(id, sub_id);
}

}  // namespace

GuestPtr<globals::ParamSet> LookupParamSetEntry(int32_t id, int32_t sub_id) {
  // The first usable match wins, so order matters: the -1 entry must follow the specific ones, and
  // it also stops the search before the zero-filled spare entries. For (4, 23) the first entry
  // leads to the playback sub-table, whose entry 23 gives set 7.
  for (const ParamSetKeyEntry& entry : *kParamSetKeyTable) {
    const int32_t key = entry.key;
    if (key != id && key != kParamSetAnyKey) continue;
    switch (entry.kind.get()) {
      case kParamSetKindSet:
        return GuestPtr<globals::ParamSet>(entry.value.get());
      case kParamSetKindSubId:
        return ScanSubTable(entry.value, sub_id, true);
      case kParamSetKindPoolKey:
        // Without the pool's scene key the entry is passed over.
        if (object_pool::GetTask11ParamKey() == kNoPoolSceneKey) continue;
        return ScanSubTable(entry.value, sub_id, false);
      default:
        continue;
    }
  }
  return DefaultSet();
}

GuestPtr<ParamSetBody> LookupParamSet(int32_t id, int32_t sub_id, GuestPtr<be_i32> key_out) {
  const GuestPtr<globals::ParamSet> set = SelectedSet(id, sub_id);
  // Under an override the key is the pinned index, not the record's own: index 28 stores 28
  // although the table gives set 12 there.
  if (key_out) {
    *key_out = *gParamSetOverrideActive != 0 ? gParamSetOverrideIndex->get() : static_cast<int32_t>(set->key.get());
  }
  return GuestPtr<ParamSetBody>(set.address() + uint32_t{offsetof(globals::ParamSet, body)});
}

uint32_t GetParamSetClassBits(int32_t id, int32_t sub_id) { return SelectedSet(id, sub_id)->class_word & 3u; }

}  // namespace korvend::object_pool

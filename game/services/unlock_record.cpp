/*
 * Sets and counts the item bits of a two-word settings record. Unlocking an item changes a copy,
 * stores it through the settings' setter and passes the new count on. The deleting destructor at
 * the end is separate and shares no state with the record.
 */
#include "game/services/unlock_record.h"

#include "game/core/service_object.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/services/menu_entry_locks.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::services {
namespace {

constexpr uint32_t kFirstSceneObject = 0x4C;
constexpr uint32_t kSecondSceneObject = 0x50;

}  // namespace

void InitSettingsRecordC(uint32_t record) {
  be_u32* words = GuestRecord<be_u32>(record);
  words[0] = 1;
  words[1] = 0;
}

void SetUnlockItem(int32_t item, int32_t use_second) {
  if (ui::GetFrontEndMode() != 0 || item < 0 || item > kLastMenuEntry) return;
  // The setter takes a guest pointer, so the copy lives on the guest stack.
  GuestStackScratch copy(sizeof(settings::SettingsRecordC));
  settings::SettingsRecordC& record = *copy.as<settings::SettingsRecordC>();
  record = *settings::GetSettingsRecordC();
  // An item of kind 0 goes to the first word whatever `use_second` says.
  uint32_t word = MenuEntryKind(item) != 0u && use_second != 0 ? 1 : 0;
  // Item 3 sets bit value 8. An item already set changes nothing here, but the count is still
  // passed on.
  record.words[word] = record.words[word] | 1u << static_cast<uint32_t>(item);
  settings::SetSettingsRecordC(GuestPtr<settings::SettingsRecordC>(copy.address()));
  ui::UnlockItemsByValue(CountProgressFlags(settings::GetSettingsRecordC().address()));
}

uint32_t CountProgressFlags(uint32_t record) {
  const be_u32* words = GuestRecord<be_u32>(record);
  const uint32_t first = words[0];
  const uint32_t second = words[1];
  uint32_t count = 0;
  for (int32_t item = 0; item <= kLastMenuEntry; ++item) {
    if (MenuEntryKind(item) != kMenuEntryCounted) continue;
    // An item set in both words counts twice: with words 5 and 4, and items 0 and 2 both of the
    // counted kind, the result is 3.
    count += (first >> item & 1u) + (second >> item & 1u);
  }
  return count;
}

// The two scene objects go before the base, the one at the higher offset first.
void DeleteTwoObjectScreen(uint32_t object, uint32_t flags) {
  scene::DestroySceneObject(scene::SceneHandlePtr(object + kSecondSceneObject));
  scene::DestroySceneObject(scene::SceneHandlePtr(object + kFirstSceneObject));
  core::DestructBaseObject(object);
  if ((flags & 1u) != 0) core::OperatorDelete(object);
}

}  // namespace korvend::services

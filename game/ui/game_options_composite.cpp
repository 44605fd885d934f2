/*
 * Runs the unlock list and the options screen as two child services in turn, moved on by a state
 * word. Open clears what the last visit left and starts the list; Run polls the child that is
 * showing, goes back and forth between the two, and enters the save state once the list ends
 * without a choice. The save_needed byte gathers changes from both sides, and Run returns 1 only
 * when the settings content is idle. Finish stops both children.
 */
#include "game/ui/game_options_composite.h"

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/services/user_presence.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_game_options.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<GameOptionsComposite> gGameOptionsComposite{"GameOptionsComposite", PinnedAt{0x825B20F8}};

namespace {

constexpr uint32_t kSaveFlag = 1;
constexpr int32_t kActiveUser = -1;

void StartList(GameOptionsCompositePtr composite) {
  core::StartService(CompositeList(composite).address(), kUnlockListName.address());
  composite->state = kGameOptionsInList;
}

// The seen bits catch up with the unlock bits; true when they differed.
bool SettleSeenBits() {
  const settings::GameOptions& options = *settings::GetGameOptions();
  // Both words are compared whole and then changed in a scratch copy, which goes back through
  // SetGameOptions. With unlocked_low 7 and seen_bits[0] 3, the seen word becomes 7 and the result
  // is true; a second call finds them equal and returns false.
  if (options.seen_bits[0] == options.unlocked_low && options.seen_bits[1] == options.unlocked_high) return false;
  GuestStackScratch scratch(sizeof(settings::GameOptions));
  const GuestPtr<settings::GameOptions> copy(scratch.address());
  *copy = options;
  copy->seen_bits[0] = copy->unlocked_low;
  copy->seen_bits[1] = copy->unlocked_high;
  settings::SetGameOptions(copy);
  return true;
}

uint32_t ActOnList(GameOptionsCompositePtr composite) {
  const UnlockListPtr list = CompositeList(composite);
  if (core::IsServiceBusy(list.address())) return 0;
  const int32_t row = list->screen.vertical_cursor;
  if (list->screen.confirmed != 0 && row >= 0) {
    // Items are numbered row by row across the grid, so row 2, column 1 is item 2 *
    // kUnlockGridColumns + 1.
    const int32_t item = kUnlockGridColumns * row + list->screen.horizontal_cursor;
    const bool known = item >= 0 && item < kListItemCount;
    // Set before the start, because the screen's open step keeps this cursor and only clamps it.
    // An item outside the list goes to row 0, which also keeps the table lookup in bounds.
    composite->options.screen.vertical_cursor = known ? int32_t{(*OptionsRowOfItem)[static_cast<size_t>(item)]} : 0;
    core::StartService(CompositeOptions(composite).address(), kGameOptionsScreenName.address());
    composite->state = kGameOptionsInScreen;
    return 0;
  }
  if (SettleSeenBits()) composite->save_needed = 1;
  composite->state = kGameOptionsSave;
  return 0;
}

}  // namespace

void GameOptionsCompositeConstruct(GameOptionsCompositePtr composite) {
  core::ConstructService(composite.address());
  // Written after the base construct, so the composite's own class table is the one that stays.
  composite->base.class_table = kGameOptionsCompositeClass.address();
  UnlockListScreenConstruct(CompositeList(composite));
  GameOptionsScreenConstruct(CompositeOptions(composite));
}

void GameOptionsCompositeDestruct(GameOptionsCompositePtr composite) {
  GameOptionsScreenDestruct(CompositeOptions(composite));
  UnlockListScreenDestruct(CompositeList(composite));
  core::DestructBaseObject(composite.address());
}

void GameOptionsCompositeDelete(GameOptionsCompositePtr composite, uint32_t flags) {
  GameOptionsCompositeDestruct(composite);
  if (flags & 1) core::OperatorDelete(composite.address());
}

uint32_t GameOptionsCompositeOpen(GameOptionsCompositePtr composite) {
  composite->save_needed = 0;
  composite->list.screen.vertical_cursor = 0;
  composite->list.screen.horizontal_cursor = 0;
  composite->list.celebrated = 0;
  StartList(composite);
  services::UpdateUserPresence(services::kAllSignedInUsers);
  return 1;
}

uint32_t GameOptionsCompositeRun(GameOptionsCompositePtr composite) {
  switch (composite->state) {
    case kGameOptionsInList:
      return ActOnList(composite);
    case kGameOptionsInScreen:
      if (core::IsServiceBusy(CompositeOptions(composite).address())) return 0;
      // Only raised here, never cleared, so a later visit that changes nothing cannot cancel the
      // save an earlier one asked for.
      if (composite->options.changed != 0) composite->save_needed = 1;
      StartList(composite);
      return 0;
    case kGameOptionsSave:
      // The state moves on with or without a save, so a save is requested once and later passes
      // only wait.
      if (composite->save_needed != 0) settings::SaveUserSettings(kSaveFlag, kActiveUser);
      composite->state = kGameOptionsAwaitSave;
      return 0;
    case kGameOptionsAwaitSave:
      return settings::IsSettingsContentIdle() ? 1u : 0u;
    default:
      return 0;
  }
}

uint32_t GameOptionsCompositeFinish(GameOptionsCompositePtr composite) {
  core::StopService(CompositeList(composite).address());
  core::StopService(CompositeOptions(composite).address());
  return 1;
}

void GameOptionsCompositeStart() {
  core::StartService(gGameOptionsComposite.address(), kGameOptionsCompositeName.address());
}

void GameOptionsCompositeStop() { core::StopService(gGameOptionsComposite.address()); }

uint32_t GameOptionsCompositeIsBusy() { return core::IsServiceBusy(gGameOptionsComposite.address()) ? 1u : 0u; }

void ConstructGameOptionsComposite() {
  GameOptionsCompositeConstruct(GameOptionsCompositePtr(gGameOptionsComposite.address()));
  crt::atexit(GuestAddressOf<&ExitGameOptionsComposite>());
}

void ExitGameOptionsComposite() {
  // Destructs without the delete step, since the pinned object did not come from the heap.
  GameOptionsCompositeDestruct(GameOptionsCompositePtr(gGameOptionsComposite.address()));
}

}  // namespace korvend::ui

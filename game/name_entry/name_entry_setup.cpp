/*
 * Fills the work area once the screen's assets and scene bank are in. Until then NameEntrySetUp
 * changes nothing and reports 1, which makes the update return early. On the frame the data is
 * ready it clears the record, reads the player's values, creates the first objects and sets set_up
 * last.
 */
#include "game/audio/sound_calls.h"
#include "game/draw/asset_slots.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/name_entry_models.h"
#include "game/name_entry/name_entry_task.h"
#include "game/name_entry/name_entry_wheel.h"
#include "game/player/player_records.h"
#include "game/score/record_accessors.h"
#include "game/scene/scene_bank.h"
#include "game/tasks/frame_timer.h"

#include <cstring>

namespace korvend::name_entry {
namespace {

constexpr int32_t kNameEntryMusic = 0x55014351;

// Backdrop, wheel and cursor, and the player's figure on one of two nodes.
void CreateSetUpObjects(NameEntryPtr work) {
  CreateSlotObject(NameEntrySlotHandle(work, 0), kBackdropNode.address(), false);
  CreateSlotObject(NameEntrySlotHandle(work, 9), kWheelNode.address(), false);
  const scene::SceneHandlePtr cursor = NameEntrySlotHandle(work, 10);
  CreateSlotObject(cursor, kCursorNode.address(), false);
  SetIntroAnimations(cursor);
  scene::SetSceneObjectLoop(cursor, 1);
  const scene::SceneHandlePtr player = NameEntrySlotHandle(work, 2);
  scene::CreateSceneObjectFromData(player, NameEntryModel(), *kSceneObjectCreationFloat);
  // Reads node_choice, so the player values must be stored before the objects are created.
  scene::SelectSceneObjectNode(player, work->node_choice != 0 ? kPlayerNodeB.address() : kPlayerNodeA.address());
  SetIntroAnimations(player);
  scene::SetSceneObjectLoop(player, 1);
}

}  // namespace

int32_t NameEntrySetUp(NameEntryPtr work) {
  NameEntryTask& w = *work;
  if (w.set_up != 0) return 0;
  // Both report 0 once their data is in.
  if (draw::IsAssetSlotLoading(kNameEntryAssetSlot) != 0 || scene::GetSceneBankSlotState(kNameEntrySceneBank) != 0) {
    return 1;
  }
  const int32_t id = player::PlayerGetId();
  // Wipes the handles and stages too, so it has to come before every assignment and object
  // creation below. A zero stage is what the slot updates take as "no object yet".
  std::memset(GuestRecord<uint8_t>(work.address()), 0, sizeof(NameEntryTask));
  w.state = kIntro;
  w.timer = tasks::ScaleByFrameFactorToInt(*EntryTimeLimit);
  w.wheel_position = WheelIndexOf('A');
  // Equal position and target mean a wheel at rest; the update reads wheel moves only then.
  w.wheel_target = w.wheel_position;
  w.wheel_speed = *WheelStartSpeed;
  w.node_choice = score::GetPlayerBlockFlag(id) != 0 ? 1 : 0;
  w.node_index = static_cast<uint32_t>(score::GetPlayerBlockValue(id));
  w.first_number = score::GetResultScoreTens(id);
  w.second_number = score::GetPlayerBlockWordC(id);
  // The call fills slot_values and its result is kept as a signed byte, so 0xFF becomes -1.
  w.block_byte = static_cast<int8_t>(
      score::CopyPlayerBlockBytes(id, GuestPtrTo(reinterpret_cast<uint8_t*>(w.slot_values))));
  CreateSetUpObjects(work);
  audio::PlayMusic(kNameEntryMusic);
  w.set_up = 1;
  // Still 1 on the successful frame: the first counted frame is the next update.
  return 1;
}

}  // namespace korvend::name_entry

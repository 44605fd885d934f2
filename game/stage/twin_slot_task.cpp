/*
 * Runs the launchers of the players' slots as one task whose work area holds the TwinSlot records.
 * CreateTwinSlotTask installs the handlers and has the area zeroed, ActivateTwinSlot fills a
 * slot's two launchers from the kind tables, and ClearTwinSlot releases their fire loops and scene
 * objects. In an update, a launcher of a slot in use has its delays counted down, its guest
 * handler called and its timed refill tried, in that order. Accessors that take a slot index go
 * through the task lookup, so slot records are reachable only while the task lives.
 */
#include "game/stage/twin_slot_task.h"

#include "game/actors/actor_accessors.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/settings/option_predicates.h"
#include "game/stage/image_constants_launchers.h"
#include "game/stage/launcher_display.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace korvend::stage {
namespace {

// Updates between two timed refill attempts. After an attempt in update N the timer reads 23 in
// N+1 and 0 in N+24, where the next attempt follows, provided FreePlay holds throughout.
constexpr int32_t kRefillTimerFrames = 24;
constexpr int32_t kTimedRefillAmount = 1;

// Launchers whose bad handler index was already logged (slot x 2 + launcher).
std::array<bool, kTwinSlotCount * kLaunchersPerSlot> gBadHandlerLogged{};

// Looks the task up on each call instead of caching the pointer, so a slot pointer never outlives
// its task through this path. A missing task and a zero work address both give null.
TwinSlot* Slots() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kTwinSlotTaskId);
  const uint32_t work = task ? tasks::GetTaskWorkArea(task) : 0u;
  return work != 0u ? GuestRecord<TwinSlot>(work) : nullptr;
}

bool IndexValid(int32_t i) { return i >= 0 && i < kTwinSlotCount; }

TwinSlot* InUseSlot(int32_t index) {
  TwinSlot* slot = GetTwinSlot(index);
  return slot != nullptr && slot->in_use != 0 ? slot : nullptr;
}

// Dereferences the stored address without a check, so InitLauncherStock must have filled the
// record first; the same holds for Sounds.
const LauncherKindParamsEntry& Params(const LauncherStock& stock) {
  return *GuestRecord<LauncherKindParamsEntry>(stock.kind_params);
}
const LauncherKindSoundsEntry& Sounds(const LauncherStock& stock) {
  return *GuestRecord<LauncherKindSoundsEntry>(stock.kind_sounds);
}

// Yields the guest address of the handle field inside the launcher, not the handle's value,
// because the scene calls take a pointer to the handle.
scene::SceneHandlePtr Handle(SlotLauncher& launcher, scene::SceneObjectHandle SlotLauncher::* field) {
  return GuestPtrTo(&(launcher.*field));
}

// Gates the auto-refill countdown only. While this is false a running timer stands still, which
// holds timed refills back.
bool FreePlay() {
  return player::PlayerTestTopFlag() != 0 && player::PlayerGetStatusFlag() == 0 && settings::OptionByteThreeIsTwo() == 0;
}

// A negative fire_sound means the kind has none, and a zero fire_loop_sound means no loop is
// marked as playing. Clearing the word makes a second call do nothing.
void StopFireLoop(SlotLauncher& launcher) {
  const int32_t fire = Sounds(launcher.stock).fire_sound;
  if (fire < 0 || launcher.fire_loop_sound == 0) return;
  audio::StopSoundById(static_cast<uint32_t>(fire));
  launcher.fire_loop_sound = 0;
}

void RunHandler(SlotLauncher& launcher) {
  const int32_t index = launcher.stock.handler_index;
  if (index < 0 || index >= kLauncherHandlerCount) {
    // The ids are clamped so that even a damaged record stays inside the four log flags: slot 1,
    // launcher 0 gives 1 x 2 + 0 = 2.
    const size_t which = static_cast<size_t>(std::clamp<int32_t>(launcher.owner_id, 0, 1) * kLaunchersPerSlot +
                                             std::clamp<int32_t>(launcher.launcher_index, 0, 1));
    if (!gBadHandlerLogged[which]) {
      gBadHandlerLogged[which] = true;
      VELA_LOG("stage", spdlog::level::warn,
               "UpdateSlotLauncher: slot {} launcher {} has handler index {} outside 0..{}; nothing fires",
               int32_t{launcher.owner_id}, int32_t{launcher.launcher_index}, index, kLauncherHandlerCount - 1);
    }
    return;
  }
  const uint32_t handler = (*LauncherHandlerTable)[static_cast<size_t>(index)];
  // A zero table entry is a handler that does nothing. The callee gets the launcher's guest
  // address and works on the live record.
  if (handler != 0u) CallGuest(handler, LauncherAddress(launcher));
}

}  // namespace

uint32_t CreateTwinSlotTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kTwinSlotTaskId, kTwinSlotWorkSize, kTwinSlotGroup);
  if (!task) {
    VELA_LOG("stage", spdlog::level::err, "CreateTwinSlotTask: no task record for task {}", kTwinSlotTaskId);
    return 0;
  }
  // Handlers and options have to be in place before RunTaskInitNow, which runs the init just
  // installed. That init zeroes the work area, so no slot counts as in use when the first update
  // comes.
  tasks::SetTaskHandlers(task, GuestAddressOf<&TwinSlotInit>(), GuestAddressOf<&TwinSlotUpdate>(),
                         GuestAddressOf<&TwinSlotExit>(), GuestAddressOf<&TwinSlotDraw>());
  tasks::SetTaskOptions(task, options);
  tasks::RunTaskInitNow(task);
  return 1;
}

void TwinSlotInit(uint32_t work) {
  std::memset(GuestRecord<uint8_t>(work), 0, static_cast<size_t>(kTwinSlotWorkSize));
  // Lets a new task log each bad handler index once more.
  gBadHandlerLogged = {};
}

void TwinSlotUpdate(uint32_t work) {
  TwinSlot* slots = GuestRecord<TwinSlot>(work);
  for (int32_t i = 0; i < kTwinSlotCount; ++i) {
    TwinSlot& slot = slots[i];
    if (slot.in_use == 0) continue;
    UpdateSlotLauncher(slot.launchers[0]);
    UpdateSlotLauncher(slot.launchers[1]);
    // Comes after both launcher updates, so the display step sees the second launcher as this
    // update left it.
    UpdateLauncherDisplay(slot.launchers[1]);
  }
}

void TwinSlotDraw(uint32_t work) {
  TwinSlot* slots = GuestRecord<TwinSlot>(work);
  for (int32_t i = 0; i < kTwinSlotCount; ++i) {
    SlotLauncher& second = slots[i].launchers[1];
    // The owner test limits the drawing to a slot whose owner id PlayerIdMatches accepts; the
    // other slot is still updated, just not drawn.
    if (slots[i].in_use != 0 && player::PlayerIdMatches(second.owner_id) != 0) DrawLauncherDisplay(second);
  }
}

void TwinSlotExit(uint32_t work) {
  const TwinSlot* slots = GuestRecord<TwinSlot>(work);
  for (int32_t i = 0; i < kTwinSlotCount; ++i) {
    // ClearTwinSlot finds the slots again through the task id instead of using `work`, so the
    // release depends on the task still being found during its exit.
    if (slots[i].in_use != 0) ClearTwinSlot(i);
  }
}

TwinSlot* GetTwinSlot(int32_t index) {
  if (!IndexValid(index)) return nullptr;
  TwinSlot* slots = Slots();
  return slots != nullptr ? &slots[index] : nullptr;
}

SlotLauncher* GetSlotLauncher(int32_t index, int32_t which) {
  if (which < 0 || which >= kLaunchersPerSlot) return nullptr;
  TwinSlot* slot = InUseSlot(index);
  return slot != nullptr ? &slot->launchers[which] : nullptr;
}

// Kind 0 is also within the range InitLauncherStock accepts, so the 0 given for a bad index does
// not make that call refuse.
int32_t GetLauncherKind(int32_t index, int32_t which) {
  if (!IndexValid(index) || which < 0 || which >= kLaunchersPerSlot) return 0;
  return which + 1;
}

LauncherStock* FindLauncherStock(int32_t index, int32_t which, int32_t kind) {
  SlotLauncher* launcher = GetSlotLauncher(index, which);
  if (launcher == nullptr) return nullptr;
  if (kind != -1 && kind != launcher->stock.kind) return nullptr;
  return &launcher->stock;
}

uint32_t ActivateTwinSlot(int32_t index) {
  TwinSlot* slot = GetTwinSlot(index);
  if (slot == nullptr) return 0;
  slot->in_use = 1;
  // Starts both launchers from zero, so the delays, the cooldown and the auto-refill timer are all
  // expired and the first update may already try a refill.
  std::memset(static_cast<void*>(slot->launchers), 0, sizeof(slot->launchers));
  for (int32_t w = 0; w < kLaunchersPerSlot; ++w) {
    SlotLauncher& launcher = slot->launchers[w];
    launcher.owner_id = index;
    launcher.launcher_index = w;
    InitLauncherStock(launcher, launcher.stock, GetLauncherKind(index, w));
    launcher.change_flags = 0u;
    launcher.display_entry = LauncherKindDisplayAt(launcher.stock.kind);
    scene::CreateSceneObject(Handle(launcher, &SlotLauncher::flash_object));
    scene::CreateSceneObject(Handle(launcher, &SlotLauncher::marker_object));
    launcher.last_target_id = -1;
    // With the latch set, fire mode 2 stays silent until mode 1 has answered once; see
    // TestLauncherInput.
    launcher.input_flags = launcher.input_flags | kLauncherReleaseLatch;
  }
  return 1;
}

uint32_t ClearTwinSlot(int32_t index) {
  TwinSlot* slot = GetTwinSlot(index);
  if (slot == nullptr) return 0;
  for (SlotLauncher& launcher : slot->launchers) {
    // A slot that was never activated has a zero kind_sounds, which StopFireLoop would
    // dereference. Sounds and objects are released before the memset below, since it wipes the
    // handles and the sound address needed to do so.
    if (launcher.stock.kind_sounds != 0u) StopFireLoop(launcher);
    scene::DestroySceneObject(Handle(launcher, &SlotLauncher::flash_object));
    scene::DestroySceneObject(Handle(launcher, &SlotLauncher::marker_object));
  }
  std::memset(static_cast<void*>(slot->launchers), 0, sizeof(slot->launchers));
  slot->in_use = 0;
  return 1;
}

uint32_t InitLauncherStock(SlotLauncher& /*launcher*/, LauncherStock& stock, int32_t kind) {
  if (kind < 0 || kind >= kLauncherKindCount) return 0;
  std::memset(static_cast<void*>(&stock), 0, sizeof(stock));
  stock.kind = kind;
  // Both table addresses must be stored before Params reads the cap and the handler index through
  // them.
  stock.kind_params = LauncherKindParamsAt(kind);
  stock.kind_sounds = LauncherKindSoundsAt(kind);
  stock.count = Params(stock).cap;
  stock.handler_index = Params(stock).handler_index;
  stock.side_toggle = -1;
  return 1;
}

// Example with a cap of 100 and 95 shots: room is 5, so an amount of 3 adds 3, while 10 or -1 adds
// 5. A refill starts the kind's refill delay, which blocks both the next refill and
// CanLauncherFire until it has run out.
uint32_t RefillLauncherStock(SlotLauncher& launcher, int32_t amount) {
  if (launcher.refill_delay > 0) return 0;
  LauncherStock& stock = launcher.stock;
  const int32_t cap = std::min<int32_t>(Params(stock).cap, kFreeStockCap);
  if (stock.count >= cap) return 0;
  const int32_t room = cap - stock.count;
  const int32_t n = amount >= 0 && amount < room ? amount : room;
  const int32_t sound = Sounds(stock).refill_sound;
  if (sound >= 0) audio::PlaySound(static_cast<uint32_t>(sound));
  launcher.change_flags = launcher.change_flags | kLauncherRefilled;
  stock.count = stock.count + n;
  launcher.refill_delay = Params(stock).refill_delay;
  return 1;
}

uint32_t TriggerTwinSlotEvent(int32_t index, int32_t amount) {
  SlotLauncher* second = GetSlotLauncher(index, 1);
  return second != nullptr ? RefillLauncherStock(*second, amount) : 0u;
}

// An empty stock blocks firing only when none of the status flag, multi_fire and the option lifts
// the need for shots. The refill delay blocks in every case. The cooldown is not looked at here.
uint32_t CanLauncherFire(const SlotLauncher& launcher) {
  if (player::PlayerTestTopFlag() == 0) return 0;
  if (player::PlayerGetStatusFlag() == 0 && launcher.multi_fire == 0 && settings::OptionByteThreeIsTwo() == 0 &&
      launcher.stock.count <= 0) {
    return 0;
  }
  return launcher.refill_delay > 0 ? 0u : 1u;
}

// While the latch is set, a successful mode 1 clears it and answers 1, mode 2 answers 0, and other
// modes pass through unchanged. Once it is cleared, every mode simply reports TestFireInput.
uint32_t TestLauncherInput(int32_t owner_id, int32_t mode, be_u32& input_flags) {
  if (player::PlayerIdMatches(owner_id) == 0) return 0;
  const uint32_t r = TestFireInput(mode);
  if ((input_flags & kLauncherReleaseLatch) == 0u) return r;
  if (mode == 1) {
    if (r == 0u) return 0;
    input_flags = input_flags & ~kLauncherReleaseLatch;
    return 1;
  }
  return mode == 2 ? 0u : r;
}

uint32_t TestFireInput(int32_t mode) {
  switch (mode) {
    case 1:
      // With this option on, mode 1 counts as pressed on every call, without reading the pad.
      if (settings::OptionByteSixIsOne() != 0) return 1;
      return tasks::TestPadButton(0, 0) != 0 ? 1u : 0u;
    case 2: return tasks::TestPadButton(0, 1) != 0 ? 1u : 0u;
    case 3:
      if (stage_events::IsStageEventTransitionRunning() != 0) return 0;
      return tasks::TestPadButton(0, 2) != 0 ? 1u : 0u;
    case 4: return tasks::TestPadButton(0, 3) != 0 ? 1u : 0u;
    default: return 0;
  }
}

uint32_t IsTwinSlotFiring(int32_t index, int32_t mask) {
  const TwinSlot* slot = InUseSlot(index);
  if (slot == nullptr) return 0;
  if ((mask & 0x1) != 0 && slot->launchers[0].fire_flag != 0) return 1;
  if ((mask & 0x2) != 0 && slot->launchers[1].fire_flag != 0) return 1;
  return 0;
}

// Lets CanLauncherFire pass the second launcher with an empty stock. Clearing or reactivating the
// slot wipes the flag with the rest of the record.
uint32_t SetTwinSlotMultiFire(int32_t index) {
  TwinSlot* slot = InUseSlot(index);
  if (slot == nullptr) return 0;
  slot->launchers[1].multi_fire = 1;
  return 1;
}

// Delays count down before the handler runs, so a refill delay of 1 is already 0 when the handler
// looks at it.
void UpdateSlotLauncher(SlotLauncher& launcher) {
  if (launcher.refill_delay > 0) launcher.refill_delay = launcher.refill_delay - 1;
  if (FreePlay() && launcher.auto_refill_timer > 0) launcher.auto_refill_timer = launcher.auto_refill_timer - 1;
  if (launcher.cooldown > *math::kZero) {
    // The second launcher always counts by 1. The first follows the actor time scale while the
    // status flag is set: at a scale of 0.5 a cooldown of 10 lasts 20 updates instead of 10.
    const float step = launcher.launcher_index != 0 || player::PlayerGetStatusFlag() == 0
                           ? float{math::kOne.value()}
                           : actors::ActorPoolTimeScaleA(GuestPtr<be_f32>());
    launcher.cooldown = launcher.cooldown - step;
  }
  RunHandler(launcher);
  if (Sounds(launcher.stock).auto_refill != 0 && settings::OptionByteThreeIsOne() == 0 &&
      launcher.auto_refill_timer == 0) {
    RefillLauncherStock(launcher, kTimedRefillAmount);
    // Restarts whether or not the refill added anything, so a full stock or a running refill delay
    // costs a whole period.
    launcher.auto_refill_timer = kRefillTimerFrames;
  }
}

// The launcher must be the record in guest memory, not a local copy, since handlers change it
// through this address. The cast only serves to take the address.
uint32_t LauncherAddress(const SlotLauncher& launcher) {
  return GuestPtrTo(const_cast<SlotLauncher*>(&launcher)).address();
}

}  // namespace korvend::stage

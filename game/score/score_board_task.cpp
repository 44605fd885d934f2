/*
 * Creates, updates, draws and ends the score board task and finds a player's entry in its work
 * area. CreateScoreBoardTask registers the four handlers, and InitScoreBoardTask links each entry
 * to the score block in the player's record. Update and draw then work through those entries,
 * while ChangeableRecord gives score operations the linked record as long as the work area exists.
 */
#include "game/score/score_board_task.h"

#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/score/chain_display.h"
#include "game/score/chain_timer.h"
#include "game/score/level_lamps.h"
#include "game/score/partner_import.h"
#include "game/score/level_requests.h"
#include "game/score/score_markers.h"
#include "game/score/score_overlay.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::score {
namespace {

// The front end's mode in which a stage starts at the level chosen in its menu.
constexpr int32_t kLevelChoiceFrontEndMode = 3;

scene::SceneHandlePtr Handle(scene::SceneObjectHandle& handle) { return GuestPtrTo(&handle); }

void DestroyEntryObjects(ScoreBoardEntry& entry) {
  for (scene::SceneObjectHandle& object : entry.chain_objects) scene::DestroySceneObject(Handle(object));
  for (LevelLamp& lamp : entry.lamps) scene::DestroySceneObject(Handle(lamp.object));
}

}  // namespace

uint32_t CreateScoreBoardTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kScoreBoardTaskId, sizeof(ScoreBoardWork), kScoreBoardTaskGroup);
  if (!task) {
    VELA_LOG("score", spdlog::level::err, "CreateScoreBoardTask: no task record for task {}", kScoreBoardTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitScoreBoardTask>(), GuestAddressOf<&UpdateScoreBoardTask>(),
                         GuestAddressOf<&ExitScoreBoardTask>(), GuestAddressOf<&DrawScoreBoardTask>());
  tasks::SetTaskOptions(task, options);
  return 1;
}

ScoreBoardEntryPtr GetScoreBoardEntry(int32_t player) {
  const uint32_t area = tasks::FindTaskWorkArea(kScoreBoardTaskId);
  if (area == 0u) return ScoreBoardEntryPtr();
  ScoreBoardWork& work = *GuestRecord<ScoreBoardWork>(area);
  // Tested before the range check, which would refuse -1. `current` holds the entry picked by
  // InitScoreBoardTask and is not looked up again here.
  if (player == kCurrentPlayer) return work.current;
  if (player != 0 && player != 1) return ScoreBoardEntryPtr();
  return GuestPtrTo(&work.entries[player]);
}

ScoreRecord* ChangeableRecord(int32_t player) {
  const ScoreBoardEntryPtr entry = GetScoreBoardEntry(player);
  // An entry alone is not enough: while player 0 is current, a call for player 1 finds its entry
  // but still gets null, so callers must test the result.
  if (!entry || player::PlayerIdMatches(player) == 0u) return nullptr;
  return entry->record ? entry->record.get() : nullptr;
}

void InitScoreBoardTask(ScoreBoardWorkPtr w) {
  ScoreBoardWork& work = *w;
  // Must come first, or it would wipe the links set below. Zero also serves as the idle state:
  // markers free, no level request, no chain count shown.
  std::memset(static_cast<void*>(&work), 0, sizeof(work));
  for (int32_t i = 0; i < kScoreBoardPlayers; ++i) {
    work.entries[i].player_number = i;
    work.entries[i].record = GuestPtr<ScoreRecord>(player::PlayerGetBlock(i));
  }
  // Any id other than 1 picks entry 0, so `current` is set in each case.
  ScoreBoardEntry& current = work.entries[player::PlayerGetId() == 1 ? 1 : 0];
  work.current = GuestPtrTo(&current);
  current.level_shown = 0;
  if (ui::GetFrontEndMode() == kLevelChoiceFrontEndMode) {
    // The chosen number is not set directly: the setting goes to 0, and both entries get a request
    // to raise by that number, left for a later update.
    flow::SetGameLevelSetting(0);
    for (ScoreBoardEntry& entry : work.entries) {
      entry.request_selector = kLevelRaise;
      entry.request_amount = ui::GetMenuResultNumber();
    }
  }
}

void UpdateScoreBoardTask(ScoreBoardWorkPtr w) {
  ScoreBoardWork& work = *w;
  for (ScoreBoardEntry& entry : work.entries) {
    const ScoreBoardEntryPtr e = GuestPtrTo(&entry);
    UpdateChainTimer(e);
    UpdateChainCounterDisplay(e);
    UpdateLevelLamps(e);
    // Displays are stepped for both entries, but a request is applied only for the player who is
    // current in this frame.
    if (player::PlayerGetId() == entry.player_number) ApplyLevelRequest(e);
  }
  // Markers belong to the work area, not to an entry; inside the loop they would be stepped twice
  // a frame.
  UpdateScoreMarkers(w);
  UpdatePartnerImport(w);
}

void ExitScoreBoardTask(ScoreBoardWorkPtr w) {
  ScoreBoardWork& work = *w;
  for (ScoreBoardEntry& entry : work.entries) DestroyEntryObjects(entry);
  for (ScoreMarker& marker : work.markers) {
    if (marker.in_use == 0) continue;
    scene::DestroySceneObject(Handle(marker.object));
    marker.in_use = 0;
    marker.style = 0;
  }
}

void DrawScoreBoardTask(ScoreBoardWorkPtr w) {
  ScoreBoardWork& work = *w;
  DrawScoreOverlay();
  // Both entries are updated, but only the current one's chain counter and lamps are drawn. The
  // markers below are drawn for both players.
  if (work.current) {
    DrawChainCounter(work.current);
    if (player::PlayerGetCountUnlessOption() < 1) {
      for (LevelLamp& lamp : work.current->lamps) {
        scene::SetSceneObjectAlpha(Handle(lamp.object), draw::GetSharedFactor());
        scene::DrawSceneObject(Handle(lamp.object));
      }
    }
  }
  for (ScoreMarker& marker : work.markers) {
    if (marker.in_use != 0) scene::DrawSceneObject(Handle(marker.object));
  }
}

}  // namespace korvend::score

// Runs the title from boot on the demo data folder (`scripts/write-demo-data`,
// passed in KORVEND_DEMO_DATA) with the OpenGL backend on a surfaceless
// software context, on a fixed frame clock: the blank source is stepped by
// hand, one blank per presented frame once the frame's file reads are done,
// and the game's clock reads the blank count. The test reads the game's
// records and changes its pads only while the game waits for a blank, so
// every run sees and presses at the same frames however the threads are
// scheduled. At each capture point the presented frame is compared with its
// reference PNG in tests/app/reference_images; then controller 0 walks the
// main menu that START opened over the title, starts the game and, in stage
// 0, submits each screen-effect composition in turn. A failing capture
// leaves the frame and a difference map in the build folder. With
// KORVEND_UPDATE_REFERENCES=1 the captures replace the references
// (`scripts/update-reference-images`); review them by eye before committing.

#include "game/app_modes/app_mode_record.h"
#include "game/audio/audio_front_end.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/camera/effects/burst_steering.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/flare_records.h"
#include "game/camera/effects/flares.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/camera/effects/group_records.h"
#include "game/data/file_layer.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/flow/game_state.h"
#include "game/flow/gsct_task.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/flow/gswt_work.h"
#include "game/camera/effects/captured_frame_sprite.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/player/player_tasks.h"
#include "game/settings/save_image.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_queue.h"
#include "game/models/model_entries.h"
#include "game/models/model_records.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_spawn.h"
#include "game/collision/transform_slots.h"
#include "game/actors/actor_records.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/models/model_registry.h"
#include "game/score/msel_model.h"
#include "game/score/msel_task.h"
#include "game/score/msel_work.h"
#include "game/score/sdcl_task.h"
#include "game/score/view_settings.h"
#include "game/score/shadow_slot_bank.h"
#include "game/render/gl/gl_device_state.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/brmv_points.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/figures/composer/composer_batches.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/flow/frame_draw_state.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/key_registry_records.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_manager_task.h"
#include "game/object_pool/ground/pool_effect_layers.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/globals/param_set_table.h"
#include "game/models/model_accessors.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_list_accessors.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_release.h"
#include "game/nodes/player_relative_motion.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/tracked_node.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/objectives/objective_kind2.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind4.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_track_records.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_states.h"
#include "game/nodes/stage_script_entry.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/image_constants_name_entry_draw.h"
#include "game/name_entry/name_entry_task.h"
#include "game/flow/step_handlers.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/settings/settings_block.h"
#include "game/stage/stage_director.h"
#include "game/scene/model_instance.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/twin_slot_task.h"
#include "game/scene/scene_object_records.h"
#include "game/score/level_requests.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/core/service_manager.h"
#include "game/tasks/task_manager.h"
#include "game/services/save/save_storage_machine.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/save/save_storage_task.h"
#include "game/memory/memory_api.h"
#include "game/score/slot_bank_operations.h"
#include "game/sprites/sprite_package_table.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/game_overlay.h"
#include "game/ui/ranking_service.h"
#include "game/ui/results_screen.h"
#include "game/ui/ui_panel.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/ui/options_composite.h"
#include "game/ui/game_options_composite.h"
#include "game/settings/sound_settings.h"
#include "tools/save_file_writer.h"
#include "game/ui/pause_menu.h"
#include "game/ui/cinematic_task.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/system/audio_system.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/input_system.h"
#include "platform/runtime/system/runtime.h"
#include "platform/xapi/file_records.h"
#include "platform/xapi/physical_memory.h"
#include "tests/app/frame_capture.h"
#include "tests/app/text_contrast.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/objects/position_cursors.h"
#include "soundengine/groups/sound_owners.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_step.h"
#include "streamplayer/stream_library_core.h"
#include "tests/support/disk_audio_capture.h"
#include "tests/support/heard_tune.h"
#include "tests/support/sound_bursts.h"
#include "tools/demo_sound_banks.h"
#include "game/audio/music_control.h"
#include "game/ui/active_user_setup.h"
#include "tools/demo_music_streams.h"
#include "tests/support/end_title_loop.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <thread>
#include <string_view>
#include <utility>
#include <vector>

namespace korvend::test {
namespace {

// Where a capture is taken: the given number of frames after the title
// first enters an application mode. Later screens add their rows here.
struct CapturePoint {
  const char* name;  // the reference is reference_images/<name>.png
  int32_t mode;
  uint32_t frames_in_mode;
};
constexpr CapturePoint kCapturePoints[] = {
    {"start_up_screen", 0, 90},
    // The start screen's prompt near the top of its pulse.
    {"start_screen", 13, 127},
    {"stage_playback", 4, 100},
    {"title_mode", 5, 90},
    {"main_menu", 5, 150},
    // The showcase's fade to white about 12 of its 31 frames in (it starts
    // once the intro has played, near frame 404), under the main menu that
    // START opened.
    {"showcase_fade", 5, 416},
};

// What is heard just after some captures: the music category's file (its
// tune, or its tone at its pitch) at its level under the music slot's
// volume, or silence (every sample below -60 dBFS from 0.1 s on).
struct ListeningPoint {
  const char* name;  // the capture it follows
  int32_t category;  // the category file heard, -1 silence
};
constexpr ListeningPoint kListeningPoints[] = {
    {"main_menu", -1},
    {"options_scene", 21},
    {"selection_scene", 11},
    {"options_scene_cancel", -1},  // the scene's cancel
    {"stage_gameplay", 1},
    {"pause_window", 1},  // the pause silences effects, not the music
    {"name_entry_result", 10},
};

// Controller 0 presses START for a few frames once a capture of the mode is
// taken: the start screen waits for it, and in the title it opens the main
// menu over the attract loop.
struct StartPress {
  int32_t mode;
  uint32_t from;  // frames after the title first entered the mode
};
constexpr StartPress kStartPresses[] = {{13, 160}, {5, 100}};
constexpr uint32_t kStartPressFrames = 6;

// One press of the menu walk: `buttons` are held for a few frames and let go,
// then the walk waits until the manager's state, the menu's cursor, the
// application mode and the sub-menu's cursor read as given (-1: any), and a
// little longer. In the options (manager state 9) the composite's state and
// its menu's cursor are waited for as well; a step with a capture name
// compares the frame after the wait with that reference.
constexpr uint32_t kStepFrameLimit = 240;
struct MenuStep {
  const char* name;
  uint16_t buttons;
  int32_t state;
  int32_t cursor;
  int32_t mode;
  int32_t options_state = -1;
  int32_t options_cursor = -1;
  int32_t sub_cursor = -1;
  const char* capture = nullptr;
  uint32_t frame_limit = kStepFrameLimit;
  bool in_control = false;  // the stage events give the player control
  int32_t pause_state = -1;
};
constexpr uint32_t kHoldFrames = 3;
// 'OPCR' loads, waits for its scene layer and plays its scene object.
constexpr uint32_t kSceneFrameLimit = 600;
constexpr int32_t kOptionsSceneMode = 14;
constexpr uint32_t kSettleFrames = 30;
// The stage's intro before the player has control.
constexpr uint32_t kPlayControlFrameLimit = 1800;

// After the captures the main menu is open over the title with the cursor on
// row 0: the walk visits the unlock list, the sub-menu, its results and collection screens
// (captured on the saved best record) and the quit question, leaves for the
// start screen, opens the menu again over the stage playback and starts the
// game from row 0.
constexpr int32_t kStartScreen = 13;
constexpr int32_t kGameplayMode = 7;
constexpr int32_t kStagePlaybackMode = 4;
// The presentations' capture frames, counted in their directors' ready frames.
constexpr int32_t kDemoStageFrame = 200;
constexpr int32_t kSceneLayerFigureFrame = 20;
constexpr int32_t kShowDepthFadeFrame = 50;
// The key registry's band, which the scene-layer show and 'OPCR' add: sprite
// 12 of the ground's package, descriptor 12.
constexpr int32_t kBandKey = 0x0018000C;
constexpr uint32_t kBandDescriptor = 12;
// A frame of a missile salvo during a main-gun burst of pad demo 0.
constexpr int32_t kDemoStageFireFrame = 385;
constexpr int32_t kFigureShowFrame = 1000;
// The ranking show: its task is made in the first frames; the top five come at
// its countdown's 400th frame from the end and are revealed 30 frames later.
constexpr int32_t kRankingShowStartFrame = 5;
constexpr int32_t kRankingShowTopFiveFrame = 2450;
const MenuStep kMenuWalk[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1, -1},
    {"row 1 opens the unlock list", vela::input::buttons::kA, ui::kFrontEndInGameOptions, -1, -1, -1, -1, -1,
     "unlock_list"},
    {"back from the unlock list", vela::input::buttons::kB, ui::kFrontEndInMenu, 1, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 2, -1},
    {"row 2 opens the sub-menu", vela::input::buttons::kA, ui::kFrontEndInSubMenu, -1, -1},
    {"down in the sub-menu", vela::input::buttons::kDpadDown, ui::kFrontEndInSubMenu, -1, -1, -1, -1, 1},
    {"its row 1 opens the results", vela::input::buttons::kA, ui::kFrontEndInResults, -1, -1, -1, -1, -1, "results_screen"},
    {"back from the results", vela::input::buttons::kB, ui::kFrontEndInSubMenu, -1, -1, -1, -1, 1},
    {"down in the sub-menu", vela::input::buttons::kDpadDown, ui::kFrontEndInSubMenu, -1, -1, -1, -1, 2},
    {"its row 2 opens the collection", vela::input::buttons::kA, ui::kFrontEndInCollection, -1, -1, -1, -1, -1, "collection"},
    {"back from the collection", vela::input::buttons::kB, ui::kFrontEndInSubMenu, -1, -1, -1, -1, 2},
    {"back from the sub-menu", vela::input::buttons::kB, ui::kFrontEndInMenu, 2, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 3, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 4, -1},
    {"row 4 opens the rankings: the read fails", vela::input::buttons::kA, ui::kFrontEndInRanking, -1, -1, -1, -1,
     -1, "ranking_read_failed"},
    {"right: the rows around the player", vela::input::buttons::kDpadRight, ui::kFrontEndInRanking, -1, -1},
    {"right: the top of the board", vela::input::buttons::kDpadRight, ui::kFrontEndInRanking, -1, -1},
    {"back from the rankings", vela::input::buttons::kB, ui::kFrontEndInMenu, 4, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 5, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 6, -1},
    {"down past the hidden row 7", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 8, -1},
    {"row 8 asks the quit question", vela::input::buttons::kA, ui::kFrontEndInQuitBox, -1, -1, -1, -1, -1,
     "quit_question"},
    {"the box's first choice goes back", vela::input::buttons::kA, ui::kFrontEndInMenu, 8, -1},
    {"up past the hidden row 7", vela::input::buttons::kDpadUp, ui::kFrontEndInMenu, 6, -1},
    {"row 6 opens the options", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 0,
     -1, "options_menu"},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 1},
    {"item 1 opens the controller presets", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1,
     ui::kOptionsInPresets, -1, -1, "controller_presets"},
    {"confirm commits the presets", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 2},
    {"item 2 opens the settings", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInSettings,
     -1, -1, "options_settings"},
    {"confirm leaves the settings", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 2},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 3},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 4},
    {"item 4 hands over to mode 14", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, kOptionsSceneMode,
     ui::kOptionsInScene},
};
// START in the stage playback opens the main menu over it.
const MenuStep kMenuOverThePlayback[] = {
    {"START in the stage playback", vela::input::buttons::kStart, ui::kFrontEndInMenu, 0, kStagePlaybackMode},
};
// While 'OPCR' plays its scene (captured in between), the cancel button
// skips it; then back to the start screen, the stage playback and the game.
const MenuStep kSceneCancelWalk[] = {
    {"cancel skips the scene and the options menu comes back", vela::input::buttons::kB, ui::kFrontEndInOptions, -1,
     -1, ui::kOptionsInMenu, 4, -1, nullptr, kSceneFrameLimit},
};
const MenuStep kMenuWalkAfterScene[] = {
    {"back from the options", vela::input::buttons::kB, ui::kFrontEndInMenu, 6, -1},
    {"back from the menu", vela::input::buttons::kB, -1, -1, kStartScreen},
    {"START on the start screen", vela::input::buttons::kStart, -1, -1, kStagePlaybackMode},
    {"START in the stage playback", vela::input::buttons::kStart, ui::kFrontEndInMenu, 0, kStagePlaybackMode},
    {"row 0 starts the game", vela::input::buttons::kA, -1, -1, kGameplayMode},
};

// From the main menu's row 0 down to its options, on their item 0.
const MenuStep kToTheOptions[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 2, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 3, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 4, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 5, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 6, -1},
    {"row 6 opens the options", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 0},
};

// From the options' item 0 down to item 3, the save / load list.
const MenuStep kToTheSaveLoadItem[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 2},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInOptions, -1, -1, ui::kOptionsInMenu, 3},
};

// In stage 0's play, once the stage events give control: START pauses with
// the window's six items, the last one asks the restart question, whose
// default answer (No) goes back to the window, and START resumes.
const MenuStep kPauseWalk[] = {
    {"the stage gives control", 0, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kPlayControlFrameLimit, true},
    {"START opens the pause window", vela::input::buttons::kStart, -1, -1, kGameplayMode, -1, -1, -1,
     "pause_window", kStepFrameLimit, true, ui::kPauseInMenu},
    {"down", vela::input::buttons::kDpadDown, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kStepFrameLimit, true,
     ui::kPauseInMenu},
    {"down", vela::input::buttons::kDpadDown, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kStepFrameLimit, true,
     ui::kPauseInMenu},
    {"down", vela::input::buttons::kDpadDown, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kStepFrameLimit, true,
     ui::kPauseInMenu},
    {"down", vela::input::buttons::kDpadDown, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kStepFrameLimit, true,
     ui::kPauseInMenu},
    {"down to the last item", vela::input::buttons::kDpadDown, -1, -1, kGameplayMode, -1, -1, -1, nullptr,
     kStepFrameLimit, true, ui::kPauseInMenu},
    {"the last item asks the restart question", vela::input::buttons::kA, -1, -1, kGameplayMode, -1, -1, -1,
     "restart_question", kStepFrameLimit, true, ui::kPauseRestartAnswer},
    {"the default answer, No, goes back to the window", vela::input::buttons::kA, -1, -1, kGameplayMode, -1, -1, -1,
     nullptr, kStepFrameLimit, true, ui::kPauseInMenu},
    {"START resumes", vela::input::buttons::kStart, -1, -1, kGameplayMode, -1, -1, -1, nullptr, kStepFrameLimit, true,
     ui::kPauseIdle},
};

// From the main menu's row 3 (front-end mode 3) the game flow's loading
// screen runs the entry selection: a locked entry is refused, entry 0 is
// confirmed and the stage load goes on with it.
const MenuStep kEntrySelectionWalk[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 2, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 3, -1},
    {"row 3 starts the game in front-end mode 3", vela::input::buttons::kA, -1, -1, kGameplayMode},
};

// From the main menu's row 0 to the Extras sub-menu and its row 0's game.
const MenuStep kToTheExtrasGameWalk[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1, -1},
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 2, -1},
    {"row 2 opens the sub-menu", vela::input::buttons::kA, ui::kFrontEndInSubMenu, -1, -1},
    {"its row 0 starts the game", vela::input::buttons::kA, -1, -1, kGameplayMode},
};
// Back in the sub-menu after its game: row 1 opens the results on the saved
// best record.
const MenuStep kExtrasResultsWalk[] = {
    {"down in the sub-menu", vela::input::buttons::kDpadDown, ui::kFrontEndInSubMenu, -1, -1, -1, -1, 1},
    {"its row 1 opens the results", vela::input::buttons::kA, ui::kFrontEndInResults, -1, -1, -1, -1, -1,
     "results_after_game"},
};

// From the main menu's row 0 straight into the game, as far as the stage
// start's ready phase.
const MenuStep kGameStartWalk[] = {
    {"row 0 starts the game", vela::input::buttons::kA, -1, -1, kGameplayMode},
};

// Frames of stage 0 run after the game is started from row 0, counted from
// the first one with a model registry.
constexpr uint32_t kStageZeroFrames = 100;

// The screen-effect compositions over stage 0 in play, each captured on the
// last of the frames its request lasts: the focus (5) with its defaults,
// the history trail (9) mixing three quarters towards the history images,
// the glow (10) at about a third of full intensity (at full the pale sky
// and the craft go white), the four-tap filter (13) with taps 12 pixels
// apart, the colour matrix (28) without saturation under a warm tint, and
// the trail-grade (36) with the pattern at full gain over a faded, warm
// grading. The trails run eight frames, so that each history image holds a
// frame of its own.
struct CompositionCapture {
  const char* name;
  int32_t kind;
  int32_t frames;
  struct Word {
    int index = -1;  // none
    float value = 0.0f;
  } words[6];
};
const CompositionCapture kCompositionCaptures[] = {
    {"effect_focus", 5, 3, {}},
    {"effect_history_trail", 9, 8, {{5, 0.75f}}},
    {"effect_glow", 10, 3, {{0, 0.35f}}},
    {"effect_four_tap", 13, 3, {{0, 12.0f}}},
    {"effect_colour_matrix", 28, 3, {{2, 0.0f}, {3, 1.0f}, {4, 0.8f}, {5, 0.55f}}},
    {"effect_trail_grade", 36, 8, {{0, 1.0f}, {7, 0.4f}, {8, 1.0f}, {9, 0.85f}, {10, 0.7f}}},
};

// Rasterisers differ a little at edges and in blending.
constexpr uint32_t kChannelTolerance = 16;
constexpr size_t kPixelsOverAllowed = 64;
constexpr size_t kMinimumColours = 16;
constexpr uint32_t kFrameLimit = 3000;
// The walk waits for each stepped frame to finish (and for the reads it
// started) however long a loaded machine takes; a frame still not done after
// this long has stalled, and the walk ends naming it.
constexpr auto kStallLimit = std::chrono::minutes(5);
// The game waits for each stepped blank longer than the walk waits for a
// frame, so it never runs on by itself.
constexpr auto kSteppedBlankWaitLimit = std::chrono::minutes(10);

// The game's clock: one blank period per stepped blank.
int64_t BlankClock() {
  return int64_t{kernel::SystemVblankSource().BlankCount()} * 16'667;
}

// The save storage task's millisecond clock on the same blanks.
uint32_t BlankMilliseconds() { return static_cast<uint32_t>(BlankClock() / 1000); }

// Polls until `done` holds. Past the stall limit the walk cannot go on
// (the game is stuck inside a frame), so it ends here, naming what it waited
// for and the last blank it stepped.
template <typename Done>
void AwaitStepped(Done done, const char* what) {
  const auto deadline = std::chrono::steady_clock::now() + kStallLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "the walk stalled after blank %u: %s not done after %d s\n",
                   kernel::SystemVblankSource().BlankCount(), what,
                   static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(kStallLimit).count()));
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Waits until the game has finished the frame the last stepped blank
// started and sleeps until the next one (at the frame's end, or before a
// swap while the one before it waits to be presented).
void AwaitParkedGame() {
  AwaitStepped([] { return kernel::SystemVblankSource().IsNextBlankAwaited(); }, "the stepped frame");
}

bool ReadInFlight() {
  for (data::FileLayerRecord& record : data::gFileLayerTable->records) {
    if (int32_t{record.state} == data::kFileReading && AtomicLoad(record.overlapped.internal) == xapi::kStatusPending) {
      return true;
    }
  }
  // The save storage task's data file, read or written on the I/O thread.
  const services::SaveStorageTask& task = *services::gSaveStorageTask;
  return task.file != 0u && AtomicLoad(GuestRecord<xapi::Overlapped>(
                                GuestPtrTo(&task.file_overlapped[0]).address())->internal) == xapi::kStatusPending;
}

// Waits until the reads (and a save's data-file write) the frame started
// have completed, so that the next frame's loader pass finds them done
// however loaded the machine is: a load or a save then takes the same number
// of frames in every run.
void AwaitReads() {
  AwaitStepped([] { return !ReadInFlight(); }, "the frame's file reads");
}

// The texts some captures show, by the box each line is drawn in: each reads
// against its backdrop at a luminance contrast of at least 4.5:1.
constexpr double kMinimumTextContrast = 4.5;
struct CaptureTexts {
  const char* capture;
  std::vector<TextBox> boxes;
};
// The hint strip's line under the menus and screens.
constexpr TextBox HintLine(const char* name, uint32_t width) { return {name, 156, 646, width, 28}; }
// A list's row label `index` of the given first row's top and row pitch.
constexpr TextBox RowLabel(const char* name, uint32_t top, uint32_t pitch, uint32_t index, uint32_t width) {
  return {name, 516, top + pitch * index, width, 26};
}
// The launchers' shot icons of the head-up display.
constexpr TextBox kShotIcons{"shot icons", 48, 420, 118, 24};
// The start screen's pulsing prompt.
constexpr TextBox PressStart() { return {"PRESS START", 700, 564, 200, 24}; }
// The main menu's description, rows and hint.
std::vector<TextBox> MainMenuTexts() {
  return {{"description", 208, 158, 262, 26},
          RowLabel("Start", 236, 38, 0, 80),
          RowLabel("Game options", 236, 38, 1, 176),
          RowLabel("Extras", 236, 38, 2, 96),
          RowLabel("Practice", 236, 38, 3, 120),
          RowLabel("Rankings", 236, 38, 4, 120),
          RowLabel("Awards", 236, 38, 5, 96),
          RowLabel("Options", 236, 38, 6, 104),
          RowLabel("Quit", 236, 38, 7, 64),
          HintLine("hint", 414)};
}
const std::vector<CaptureTexts>& CapturesTexts() {
  static const std::vector<CaptureTexts> texts = {
      {"main_menu", MainMenuTexts()},
      {"menu_over_ranking_show", MainMenuTexts()},
      {"options_menu",
       {{"description", 208, 158, 234, 26},
        RowLabel("How to play", 236, 46, 0, 160),
        RowLabel("Controller", 236, 46, 1, 144),
        RowLabel("Settings", 236, 46, 2, 120),
        RowLabel("Save / Load", 236, 46, 4, 160),
        RowLabel("Opening scene", 236, 46, 5, 190),
        HintLine("hint", 414)}},
      {"pause_window",
       {RowLabel("Resume", 196, 36, 0, 90),
        RowLabel("Options", 196, 36, 2, 104),
        RowLabel("Rankings", 196, 36, 3, 120),
        RowLabel("Awards", 196, 36, 4, 90),
        {"Restart", 516, 386, 104, 26},
        HintLine("hint", 484)}},
      {"options_settings",
       {{"Music volume", 256, 202, 180, 26},
        {"Effects volume", 256, 236, 210, 26},
        {"Voice volume", 256, 270, 180, 26},
        {"Autosave", 256, 304, 130, 26},
        {"Vibration", 256, 338, 140, 26},
        {"Invert up/down", 256, 372, 210, 26},
        {"Invert left/right", 256, 406, 250, 26},
        {"Camera speed", 256, 440, 180, 26},
        {"Brightness", 256, 474, 150, 26},
        HintLine("hint", 484)}},
      {"options_pages",
       {{"title", 236, 176, 170, 28},
        {"first subtitle", 236, 228, 100, 28},
        {"second subtitle", 656, 228, 130, 28},
        {"first box", 240, 254, 390, 136},
        {"page number", 240, 420, 170, 26},
        {"topic", 918, 420, 126, 26},
        HintLine("hint", 464)}},
      {"controller_presets",
       {{"preset name", 556, 14, 96, 26},
        {"Left trigger", 900, 50, 176, 26},
        {"description line 1", 270, 94, 740, 22},
        {"description line 2", 270, 122, 740, 22},
        {"A button row", 260, 198, 170, 22},
        {"Right trigger row", 260, 365, 270, 22},
        {"footer", 260, 492, 370, 22},
        HintLine("hint", 484)}},
      {"results_screen", {{"first value", 576, 178, 260, 36}, {"time", 558, 352, 190, 28}, HintLine("hint", 170)}},
      {"results_after_game",
       {{"first value", 576, 178, 260, 36}, {"time", 558, 352, 190, 28}, HintLine("hint", 170)}},
      {"stage_hud", {kShotIcons}},
      {"start_up_screen", {{"Now loading", 236, 610, 164, 26}}},
      {"start_screen", {PressStart()}},
      {"title_mode", {PressStart()}},
      {"demo_stage", {PressStart()}},
      {"demo_stage_fire", {PressStart()}},
      {"figure_show_ground", {PressStart()}},
      {"unlock_list",
       {{"description", 208, 158, 460, 26},
        {"item name", 256, 188, 250, 20},
        {"condition", 260, 208, 746, 20},
        {"progress", 700, 538, 62, 22},
        HintLine("hint", 540)}},
      {"collection",
       {{"description", 208, 158, 430, 26}, {"item description", 236, 488, 792, 24}, HintLine("hint", 170)}},
      {"ranking_read_failed",
       {{"view", 556, 176, 110, 26}, {"status", 236, 266, 500, 26}, HintLine("hint", 170)}},
      {"ranking_show",
       {{"first name", 276, 134, 140, 36},
        {"first entry", 446, 134, 50, 28},
        {"first score", 648, 130, 136, 26},
        {"first hits", 844, 130, 70, 26},
        {"fifth name", 276, 582, 140, 36},
        {"fifth score", 648, 578, 136, 26}}},
      {"name_entry_result", {{"score", 160, 446, 62, 24}, {"tally", 160, 526, 24, 24}}},
      {"selection_scene", {{"hint", 416, 684, 640, 24}}},
      {"entry_selection", {{"help line", 160, 128, 780, 26}, {"tip", 170, 572, 940, 34}}},
      {"loading_markers", {{"LOADING", 450, 24, 380, 70}, {"tip", 160, 128, 830, 26}, {"plate tip", 170, 572, 940, 34}}},
      {"game_options",
       {{"description", 208, 158, 330, 26},
        {"first row", 256, 188, 180, 26},
        {"first value", 844, 188, 122, 26},
        {"last row", 256, 622, 170, 26},
        {"help line", 156, 648, 500, 24}}},
      {"stage_result_board",
       {{"STAGE RESULT", 400, 248, 204, 28}, {"score", 774, 248, 120, 38}, {"hits", 670, 322, 126, 32}}},
      {"save_notice", {{"notice", 218, 194, 580, 24}}},
      {"save_load_question",
       {{"description", 208, 158, 360, 26},
        RowLabel("Save settings", 236, 46, 0, 190),
        RowLabel("Load settings", 236, 46, 1, 190),
        RowLabel("Save game data", 236, 46, 2, 200),
        {"question", 356, 398, 360, 24},
        {"Yes", 376, 452, 50, 24},
        {"No", 376, 484, 40, 24},
        HintLine("hint", 414)}},
      // The overlay message on its plate, the questions over the menu and
      // the pause window, and the scene-layer show's prompt and captions.
      {"stage_ready", {{"overlay message", 330, 188, 620, 96}}},
      {"quit_question", {{"question", 356, 394, 204, 28}, {"Yes", 376, 450, 52, 26}, {"No", 376, 482, 40, 26}}},
      {"restart_question",
       {{"question", 224, 178, 540, 26}, {"Yes", 516, 496, 52, 26}, {"No", 516, 528, 40, 26}}},
      {"show_depth_fade", {PressStart()}},
      {"options_scene", {{"title", 430, 190, 480, 76}, {"skip", 440, 506, 400, 38}}},
  };
  return texts;
}

// The captures of stage 0 in play whose head-up display shows the launchers'
// shot icons clear of the stage's objects and effects.
constexpr std::string_view kShotIconCaptures[] = {
    "stage_gameplay",         "stage_effects",          "stage_blend",
    "stage_boost_spin",       "stage_craft_spray",      "stage_emitters",
    "stage_event_choice",     "stage_flares",           "stage_formation_nodes",
    "stage_ground",           "stage_ground_contact",   "stage_gun_waves",
    "stage_knockdown",        "stage_knockdown_impact", "stage_node_destroyed",
    "stage_node_hit",         "stage_nodes",            "stage_objective_count",
    "stage_objective_countdown", "stage_objective_marker", "stage_pool_glow",
    "stage_ready",            "stage_result_board",     "stage_score_overlay",
    "stage_transition",       "shadow_slot_bank"};

void CheckTextBox(const RgbaImage& frame, const TextBox& box) {
  const double contrast = TextContrast(frame, box);
  EXPECT_GE(contrast, kMinimumTextContrast) << "text box \"" << box.name << "\" at (" << box.x << ", " << box.y
                                            << ") " << box.width << " x " << box.height << " reads at " << contrast
                                            << ":1";
}

// Every text box of the capture that reads too faintly, by name and contrast.
void CheckTextContrast(const char* capture, const RgbaImage& frame) {
  for (const CaptureTexts& texts : CapturesTexts()) {
    if (std::string_view(texts.capture) != capture) continue;
    for (const TextBox& box : texts.boxes) CheckTextBox(frame, box);
  }
  if (std::find(std::begin(kShotIconCaptures), std::end(kShotIconCaptures), capture) != std::end(kShotIconCaptures)) {
    CheckTextBox(frame, kShotIcons);
  }
}

std::filesystem::path ReferencePath(const CapturePoint& point) {
  return std::filesystem::path(KORVEND_REFERENCE_DIR) / (std::string(point.name) + ".png");
}

void CheckCapture(const CapturePoint& point, const RgbaImage& frame) {
  SCOPED_TRACE(point.name);
  ASSERT_GT(frame.width, 0u) << "no frame was presented";
  EXPECT_GE(CountColours(frame), kMinimumColours) << "the frame is too plain to tell anything";
  CheckTextContrast(point.name, frame);
  // scripts/stress-walks keeps every frame captured, to compare runs byte for byte.
  if (const char* keep = std::getenv("KORVEND_CAPTURE_DIR")) {
    EXPECT_EQ(WritePng(std::filesystem::path(keep) / (std::string(point.name) + ".png"), frame), "");
  }
  const char* update = std::getenv("KORVEND_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(ReferencePath(point).parent_path());
    EXPECT_EQ(WritePng(ReferencePath(point), frame), "");
    return;
  }
  std::string error;
  const RgbaImage reference = ReadPng(ReferencePath(point), &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(frame.width, reference.width);
  ASSERT_EQ(frame.height, reference.height);
  EXPECT_GE(CountColours(reference), kMinimumColours);
  const ImageDifference difference = CompareImages(frame, reference, kChannelTolerance);
  if (difference.pixels_over > kPixelsOverAllowed) {
    const std::filesystem::path out = std::filesystem::path(KORVEND_FAILURE_DIR);
    std::filesystem::create_directories(out);
    WritePng(out / (std::string(point.name) + ".png"), frame);
    WritePng(out / (std::string(point.name) + "-diff.png"), difference.map);
    ADD_FAILURE() << difference.pixels_over << " pixels differ by more than " << kChannelTolerance
                  << " (largest " << difference.largest << "); frame and difference map in " << out;
  }
}

// A frame of `backdrop` with a white bar over a fifth of the box, as a line
// of light glyphs covers it.
RgbaImage BarOver(uint8_t backdrop) {
  RgbaImage frame{40, 20, std::vector<uint8_t>(40 * 20 * 4, backdrop)};
  for (uint32_t y = 0; y < 20; ++y) {
    for (uint32_t x = 10; x < 18; ++x) std::fill_n(&frame.pixels[(size_t{y} * 40 + x) * 4], 4, uint8_t{255});
  }
  return frame;
}

TEST(TextContrastTest, LightGlyphsReadOnADarkBackdropAndNotOnALightOne) {
  const TextBox box{"line", 0, 0, 40, 20};
  EXPECT_NEAR(TextContrast(BarOver(0), box), 21.0, 0.01);
  EXPECT_NEAR(TextContrast(BarOver(0xF1), box), 1.05 / (0.8796 + 0.05), 0.01);
  EXPECT_EQ(TextContrast(BarOver(0), TextBox{"past the edge", 30, 0, 20, 20}), 0.0);
}

class ReferenceImageTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* demo = std::getenv("KORVEND_DEMO_DATA");
    ASSERT_NE(demo, nullptr) << "KORVEND_DEMO_DATA names no demo data folder";
    std::string error;
    context_ = d3d::opengl::EglHeadlessContext::Create(true, &error);
    ASSERT_NE(context_, nullptr) << error;
    auto reader = context_->CreateShared(&error);
    ASSERT_NE(reader, nullptr) << error;
    capture_ = std::make_unique<FrameCapture>(std::move(reader));
    backend_ = std::make_unique<d3d::opengl::GlBackend>(*context_, capture_.get());
    context_->ReleaseCurrent();
    d3d::SetD3DBackend(backend_.get());

    // What the game plays goes through SDL's disk driver into the capture.
    audio_ = std::make_unique<test::DiskAudioCapture>(kAudioChannels);
    runtime_ = std::make_unique<vela::Runtime>(demo, user_data_.path(), "", "", "");
    vela::RuntimeConfig config;
    config.kernel_initializer = vela::kernel::InitializeKernel;
    config.input_system_factory = vela::input::CreateDefaultInputSystem;
    config.audio_system_factory = vela::audio::sdl::SDLAudioSystem::Create;
    ASSERT_EQ(runtime_->Setup(vela::PPCImageInfo{}, std::move(config)), vela::kStatusSuccess);
    kernel::SystemVblankSource().Stop();
    kernel::SystemVblankSource().SetHandStepped(true);
    tasks::SetFrameTimeSource(&BlankClock);
    services::SetSaveStorageTickSource(&BlankMilliseconds);
    // The game waits for each stepped blank however long this test's thread
    // takes on a loaded machine, so every run steps the same frames.
    tasks::SetVblankWaitLimit(kSteppedBlankWaitLimit);
    ASSERT_EQ(runtime_->LoadXexImage("game:\\default.xex"), vela::kStatusSuccess);
    thread_ = runtime_->PrepareModuleLaunch();
    ASSERT_NE(thread_, nullptr);
  }

  void TearDown() override {
    // A clean run on the demo data, from boot to the walk's last frame, has
    // nothing to warn about.
    EXPECT_THAT(log_.TextsAtOrAbove(spdlog::level::warn), testing::IsEmpty());
    if (thread_) {
      StepOwedBlank();
      EndTitleLoop();
      // The title ends at the end of a frame, which may wait for a blank.
      const uint64_t poll_ms = 0;
      while (thread_->Wait(0, 0, 0, &poll_ms) != 0) {
        kernel::SystemVblankSource().StepVblank();
        capture_->Take(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      thread_->Release();
    }
    tasks::SetFrameTimeSource(nullptr);
    services::SetSaveStorageTickSource(nullptr);
    tasks::SetVblankWaitLimit(tasks::kVblankWaitLimit);
    kernel::SystemVblankSource().SetHandStepped(false);
    d3d::SetD3DBackend(nullptr);
  }

  korvend::test::LogRecorder log_;
  vela::testing_support::ScratchDir user_data_;
  std::unique_ptr<d3d::opengl::EglHeadlessContext> context_;
  std::unique_ptr<FrameCapture> capture_;
  std::unique_ptr<d3d::opengl::GlBackend> backend_;
  static constexpr uint32_t kAudioChannels = 6;
  std::unique_ptr<test::DiskAudioCapture> audio_;  // ends after the runtime's output closes
  std::unique_ptr<vela::Runtime> runtime_;
  vela::system::XThread* thread_ = nullptr;

  // Steps one frame on the fixed clock; returns the mode it runs in. The
  // blank that starts it is owed, not stepped: the game stays parked before
  // the frame, its records holding the frame before's values, until the
  // next step or wait steps the blank. So whatever the test reads or
  // changes between two steps, however long it takes, meets the game at
  // the same point.
  int32_t StepFrame() {
    AwaitSteppedFrame();
    AwaitSwap();
    const int32_t mode = app_modes::GetAppMode();
    if (keep_in_play_) ClimbWhileFlying();
    registry_frames_ = *models::gModelRegistryPointer != 0u ? registry_frames_ + 1 : 0;
    blank_owed_ = true;
    return mode;
  }
  uint32_t registry_frames_ = 0;  // frames stepped since the stage's model registry came
  bool blank_owed_ = false;

  // Steps the blank the game waits for, which presents the frame it queued
  // (into `image` when given); the game then runs the next frame.
  void StepBlank(RgbaImage* image = nullptr) {
    AwaitReads();
    kernel::SystemVblankSource().StepVblank();
    capture_->Take(image);
  }
  // Steps the blank owed, if any, and compares the frame it presents when
  // a capture point of the title's first frames waits for it.
  void StepOwedBlank() {
    if (!blank_owed_) return;
    blank_owed_ = false;
    if (owed_capture_ == nullptr) return StepBlank();
    const char* name = std::exchange(owed_capture_, nullptr);
    RgbaImage image;
    StepBlank(&image);
    CheckCapture(CapturePoint{name, -1, 0}, image);
  }
  const char* owed_capture_ = nullptr;

  // Waits until the game has queued a frame, once the blank owed is stepped.
  void AwaitSwap() {
    StepOwedBlank();
    AwaitParkedGame();
  }

  // The game runs the frame a blank starts on its own thread: what a test
  // reads of its records while it runs may be half of one update pass.
  // Steps the blank owed and waits until the frame stepped last is done and
  // the game sleeps until the next blank, so every record holds that
  // frame's values.
  void AwaitSteppedFrame() {
    StepOwedBlank();
    AwaitParkedGame();
  }

  // Controller 0 holds `buttons` from here on. The game reads the pads at
  // the end of each frame, for the next one; a change made while a frame
  // runs would reach the next frame or the one after, as the threads fall.
  // The steps, waits and captures here return only with the game parked
  // before a blank, so a change made between them is first seen by the
  // frame after that blank's frame: after a StepFrame, the frame the next
  // StepFrame steps; after a capture or a wait for the stepped frame or for
  // a swap, the one after that.
  void HoldButtons(uint16_t buttons) {
    auto* input = static_cast<vela::input::DefaultInputSystem*>(runtime_->input_system());
    vela::input::GamepadState state;
    state.buttons = buttons;
    input->SetScriptedController(0, state);
  }

  // Holds START on controller 0 while `frames_in_mode` lies in a press
  // window of the mode, and lets go after it.
  void PressStart(int32_t mode, uint32_t frames_in_mode) {
    uint16_t buttons = 0;
    for (const StartPress& press : kStartPresses) {
      if (press.mode == mode && frames_in_mode >= press.from && frames_in_mode < press.from + kStartPressFrames) {
        buttons = vela::input::buttons::kStart;
      }
    }
    HoldButtons(buttons);
  }

  // Listens to half a second from 0.1 s on and checks it against the
  // listening point `name`: both fronts play the category file's tune (its
  // bass notes the loudest of all the tunes') at its level under the music
  // slot's volume (± 4 dB, the span's notes against the whole tune's), or
  // the category file's tone at its pitch (± 2 Hz) and level (± 1 dB), or
  // are silent.
  void ListenAt(const char* name) {
    const ListeningPoint* point = nullptr;
    for (const ListeningPoint& p : kListeningPoints) point = std::string_view(p.name) == name ? &p : point;
    ASSERT_NE(point, nullptr) << name;
    SCOPED_TRACE(name);
    constexpr uint64_t kRate = vela::audio::kOutputSampleRate;
    constexpr uint64_t kFrames = kRate / 2;
    const int32_t music_slot = audio::gSoundPlayer->music_slot;
    const float volume = music_slot < 0 ? 0.0f : float{(*audio::gSoundSlotTable)[static_cast<uint32_t>(music_slot)].volume};
    const uint32_t ticks = streamplayer::StreamServiceRuns(2);
    const uint64_t first = audio_->frames_read() + kRate / 10;
    audio_->KeepWindow(first, kFrames);
    ASSERT_TRUE(audio_->WaitForFrames(first + kFrames, std::chrono::seconds(10)));
    // Worker A steps the multi-track players meanwhile; nothing opens one.
    EXPECT_EQ(streamplayer::StreamServiceHandler(2, 0), GuestAddressOf<&streamplayer::RunMultiTrackTickService>());
    EXPECT_GT(streamplayer::StreamServiceRuns(2), ticks);
    for (const streamplayer::MultiTrackPlayer& record : *streamplayer::gMultiTrackPlayers) EXPECT_EQ(record.in_use, 0u);
    for (uint32_t c = 0; c < 2; ++c) {
      SCOPED_TRACE(testing::Message() << "front " << c);
      const std::vector<float> kept = audio_->Kept(c);
      ASSERT_GE(kept.size(), kFrames);
      const std::vector<float> heard(kept.end() - static_cast<std::ptrdiff_t>(kFrames), kept.end());
      const ChannelMeasure measure = MeasureChannel(heard, kRate);
      if (point->category < 0) {
        EXPECT_EQ(measure.loud_frames, 0u) << "silent";
        continue;
      }
      ASSERT_GE(music_slot, 0) << "music plays";
      EXPECT_EQ(audio::GetMusicCategory(), point->category);
      const double under_volume = audio::VolumeToAttenuation(volume) / 10.0;
      const int32_t tune = tools::DemoCategoryTune(point->category);
      if (tune >= 0) {
        EXPECT_EQ(StrongestDemoTune(heard, kRate), tune);
        EXPECT_NEAR(measure.rms_dbfs, DemoTuneRmsDbfs(static_cast<uint32_t>(tune)) + under_volume, 4.0);
        continue;
      }
      EXPECT_NEAR(measure.pitch_hz, tools::DemoCategoryPitch(point->category), 2.0);
      EXPECT_NEAR(measure.rms_dbfs, CategoryFileLevel(point->category) + under_volume, 1.0);
    }
  }
  // The RMS level of a category file's tone, before any volume.
  static double CategoryFileLevel(int32_t category) {
    for (const tools::DemoMusicStream& stream : tools::DemoCategoryStreams()) {
      if (stream.tune >= 0 || stream.spec.pitch_hz != tools::DemoCategoryPitch(category)) continue;
      const std::vector<int16_t> tone = tools::DemoMusicFrames(stream);
      std::vector<float> left;
      for (size_t i = 0; i < tone.size(); i += stream.spec.channels) left.push_back(static_cast<float>(tone[i]) / 32768.0f);
      return MeasureChannel(left, stream.spec.rate).rms_dbfs;
    }
    return 0.0;
  }

  // Compares the next presented frame with the reference `name` (the game
  // runs the frame after it meanwhile) and waits for that frame.
  void CaptureWalkFrame(const char* name) {
    AwaitSteppedFrame();
    AwaitSwap();
    RgbaImage image;
    StepBlank(&image);
    CheckCapture(CapturePoint{name, -1, 0}, image);
    AwaitSteppedFrame();
  }

  // A best record as a save holds it, for the results and collection
  // screens: values, a play time of 5:07.3, two ranks, page 0's entry, and
  // ten items of which two are not yet seen.
  static void SeedBestRecord() {
    settings::ResultRecord& best = *settings::GetSettingsRecordB();
    best.values[2] = 123456u;
    best.values[3] = 78u;
    best.values[4] = 9u;
    best.values[5] = (5u * 60u + 7u) * 60u + 18u;
    best.values[6] = 0u;
    best.values[7] = 2u;
    best.entries[0] = settings::ResultEntry{be_i32{0}, be_u32{42}, be_u32{7}};
    best.item_mask = 0x000C03FFu & ~(1u << 9);
    best.second_mask = 0x000001FFu & ~(1u << 9);
  }

  // Presses through `kMenuWalk`, checking where each press leads.
  void WalkMainMenu() {
    SeedBestRecord();
    ListenAt("main_menu");
    ASSERT_NE(ui::FrontEndManagerIsListed(), 0u) << "the main menu is not open";
    ASSERT_EQ(ui::gFrontEndManager->state.get(), ui::kFrontEndInMenu);
    ASSERT_EQ(ui::gFrontEndManager->menu.screen.vertical_cursor.get(), 0);
    WalkSteps(kMenuWalk);
    CaptureOptionsScene();
    ListenAt("options_scene");
    WalkSteps(kSceneCancelWalk);
    ListenAt("options_scene_cancel");
    WalkSteps(kMenuWalkAfterScene);
    EXPECT_EQ(ui::GetFrontEndMode(), ui::kFrontEndMainGame) << "the game started from row 0";
    ConfirmTheSelection("selection_scene");
  }

  // Presses `buttons` once and steps until `reached` holds, then lets the
  // screen settle.
  template <typename Reached>
  void PressUntil(uint16_t buttons, Reached reached, const char* what) {
    SCOPED_TRACE(what);
    HoldButtons(buttons);
    for (uint32_t i = 0; i < kHoldFrames; ++i) StepFrame();
    HoldButtons(0);
    for (uint32_t i = 0; i < kStepFrameLimit && !reached(); ++i) StepFrame();
    ASSERT_TRUE(reached());
    for (uint32_t i = 0; i < kSettleFrames; ++i) StepFrame();
  }

  // With the options' cursor on item 3: the save / load list opens, its
  // second item asks the load question (captured as `save_load_question`),
  // the question's preselected second answer declines, and cancel leaves
  // the list for the options menu.
  void AskTheLoadQuestion() {
    const ui::OptionsCompositePtr options(ui::gOptionsComposite.address());
    const ui::SaveLoadPtr list = ui::CompositeSaveLoad(options);
    const uint32_t question = ui::SaveLoadQuestion(list).address();
    PressUntil(vela::input::buttons::kA, [&] { return options->state == ui::kOptionsInSaveLoad; },
               "item 3 opens the save / load list");
    PressUntil(vela::input::buttons::kDpadDown, [&] { return list->screen.vertical_cursor == 1; },
               "down to loading the settings");
    PressUntil(vela::input::buttons::kA, [&] { return core::IsServiceListed(question); },
               "loading the settings asks first");
    CaptureWalkFrame("save_load_question");
    PressUntil(vela::input::buttons::kA, [&] { return !core::IsServiceListed(question); },
               "the second answer declines");
    PressUntil(vela::input::buttons::kB,
               [&] { return options->state == ui::kOptionsInMenu && options->menu.screen.vertical_cursor == 3; },
               "cancel leaves the list");
  }

  // Steps until the selection scene of step 5 has opened its choice with
  // the starting type's model idling (captured as `capture` when given),
  // then confirms the choice with A.
  void ConfirmTheSelection(const char* capture = nullptr) {
    const auto idling = [] {
      const tasks::TaskPtr task = tasks::FindTaskByTag(score::kMselTag);
      if (!task) return false;
      const score::MselWork& w = *GuestRecord<score::MselWork>(tasks::GetTaskWorkArea(task));
      return (w.flags & score::kMselChoiceInput) != 0u && w.model_phase == score::kMselModelIdle;
    };
    uint32_t frames = 0;
    while (!idling() && frames++ < kSelectionFrameLimit) StepFrame();
    ASSERT_TRUE(idling()) << "the selection scene never opened its choice";
    if (capture != nullptr) CaptureWalkFrame(capture);
    for (const ListeningPoint& point : kListeningPoints) {
      if (capture != nullptr && std::string_view(point.name) == capture) ListenAt(capture);
    }
    PressOnce(vela::input::buttons::kA);
  }
  static constexpr uint32_t kSelectionFrameLimit = 600;

  // Options item 4's scene: 'OPCR' has loaded its resources, built its stage
  // and started scene bank 10's model once its scene layer ran long enough;
  // captured a set number of frames into the scene object.
  void CaptureOptionsScene() {
    const auto scene_time = [] {
      const tasks::TaskPtr task = tasks::FindTaskByTag(ui::kCinematicTaskTag);
      if (!task) return -1.0f;
      const uint32_t work = tasks::GetTaskWorkArea(task);
      const scene::SceneHandlePtr scene(work + offsetof(ui::OpcrWork, scene));
      return scene::IsSceneObjectActive(scene) != 0 ? scene::GetSceneObjectTime(scene) : -1.0f;
    };
    uint32_t frames = 0;
    AwaitSteppedFrame();
    while (scene_time() < kOptionsSceneCaptureTime && frames++ < kSceneFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_GE(scene_time(), kOptionsSceneCaptureTime) << "'OPCR' never played its scene";
    EXPECT_EQ(app_modes::GetAppMode(), kOptionsSceneMode);
    CaptureWalkFrame("options_scene");
  }
  static constexpr float kOptionsSceneCaptureTime = 60.0f;

  template <size_t N>
  void WalkSteps(const MenuStep (&steps)[N]) {
    for (const MenuStep& step : steps) {
      SCOPED_TRACE(step.name);
      HoldButtons(step.buttons);
      for (uint32_t i = 0; i < kHoldFrames; ++i) StepFrame();
      HoldButtons(0);
      bool reached = false;
      const ui::FrontEndMenuScreen& menu = ui::gFrontEndManager->menu;
      const ui::OptionsComposite& options = *ui::gOptionsComposite;
      const ui::FrontEndMenuScreen& sub_menu = ui::gFrontEndManager->sub_menu;
      for (uint32_t i = 0; i < step.frame_limit && !reached; ++i) {
        const int32_t mode = StepFrame();
        reached = (step.state < 0 || (ui::FrontEndManagerIsListed() != 0 && ui::gFrontEndManager->state == step.state)) &&
                  (step.cursor < 0 || menu.screen.vertical_cursor == step.cursor) &&
                  (step.mode < 0 || mode == step.mode) &&
                  (step.options_state < 0 || options.state == step.options_state) &&
                  (step.options_cursor < 0 || options.menu.screen.vertical_cursor == step.options_cursor) &&
                  (step.sub_cursor < 0 || sub_menu.screen.vertical_cursor == step.sub_cursor) &&
                  (!step.in_control || stage_events::IsStageEventModeBit() != 0u) &&
                  (step.pause_state < 0 || ui::gPauseMenu->state == step.pause_state);
      }
      ASSERT_TRUE(reached) << "state " << ui::gFrontEndManager->state.get() << ", cursor "
                           << menu.screen.vertical_cursor.get() << ", mode " << app_modes::GetAppMode()
                           << ", options state " << options.state.get() << ", options cursor "
                           << options.menu.screen.vertical_cursor.get();
      // Screens and boxes take presses once their panels have opened.
      for (uint32_t i = 0; i < kSettleFrames; ++i) StepFrame();
      if (step.capture) {
        CaptureWalkFrame(step.capture);
        for (const ListeningPoint& point : kListeningPoints) {
          if (std::string_view(point.name) == step.capture) ListenAt(step.capture);
        }
      }
    }
  }

  // Runs the title until the main menu that START opened is open.
  void RunToTheMainMenu() {
    vela::system::XThread::Resume(thread_, nullptr);
    std::map<int32_t, uint32_t> entered;
    for (uint32_t frame = 0; frame < kFrameLimit; ++frame) {
      const int32_t mode = StepFrame();
      entered.emplace(mode, frame);
      PressStart(mode, frame - entered[mode]);
      if (mode == kTitleMode && frame - entered[mode] > kMenuOpenFrames && ui::FrontEndManagerIsListed() != 0u &&
          ui::gFrontEndManager->state == ui::kFrontEndInMenu) {
        return;
      }
    }
    FAIL() << "the main menu never opened";
  }
  static constexpr int32_t kTitleMode = 5;
  static constexpr uint32_t kSelectionSettleFrames = 90;

  // Runs the title through the start screen's START until its title mode
  // has settled, with no menu opened.
  void RunToTheTitleMode() {
    vela::system::XThread::Resume(thread_, nullptr);
    std::map<int32_t, uint32_t> entered;
    for (uint32_t frame = 0; frame < kFrameLimit; ++frame) {
      const int32_t mode = StepFrame();
      entered.emplace(mode, frame);
      if (mode != kTitleMode) {
        PressStart(mode, frame - entered[mode]);
      } else if (frame - entered[mode] >= kSelectionSettleFrames) {
        return;
      }
    }
    FAIL() << "the title mode never came";
  }
  static constexpr uint32_t kMenuOpenFrames = 150;

  // Steps until the entry selection shows on the loading screen.
  void AwaitEntrySelection() {
    const ui::MenuSelectScreenPtr screen(ui::gMenuSelectScreen.address());
    uint32_t frames = 0;
    while (!(tasks::FindTaskByTag(flow::kGswtTag) && core::IsServiceBusy(screen.address())) &&
           frames++ < kStageFrameLimit) {
      StepFrame();
    }
    ASSERT_TRUE(core::IsServiceBusy(screen.address())) << "the entry selection never opened";
    // Its panels and the loading screen's objects have played their intros.
    for (uint32_t i = 0; i < kSelectionSettleFrames; ++i) StepFrame();
  }

  void PressOnce(uint16_t buttons) {
    HoldButtons(buttons);
    for (uint32_t i = 0; i < kHoldFrames; ++i) StepFrame();
    HoldButtons(0);
    for (uint32_t i = 0; i < kSettleFrames; ++i) StepFrame();
  }

  // Holds A on the loading screen 'GSWT' (its hold button) until its figure
  // has held for a while: its two hold effects then show their aura models,
  // placed by the figure's matrix, in front of the backdrop and panels of
  // the screen (captured as `gswt_hold`). After the button is let go they
  // end and take their models with them.
  void HoldOnTheLoadingScreen() {
    uint32_t frames = 0;
    while (!tasks::FindTaskByTag(flow::kGswtTag) && frames++ < kStageFrameLimit) StepFrame();
    const tasks::TaskPtr task = tasks::FindTaskByTag(flow::kGswtTag);
    ASSERT_TRUE(task) << "the loading screen never ran";
    const flow::GswtFigure& figure = GuestRecord<flow::GswtWork>(tasks::GetTaskWorkArea(task))->figures[0];
    // Its key-4 marker board: the markers set up and drawn in their order
    // around the centre (captured as `loading_markers`).
    constexpr int32_t kLoadingBoardKey = 4;
    AwaitSteppedFrame();
    const uint32_t board = figures::FindTask47Entry(kLoadingBoardKey);
    ASSERT_NE(board, 0u) << "the loading screen's marker board never started";
    const figures::ActivityBody& markers = GuestRecord<figures::Task47Entry>(board)->body;
    EXPECT_TRUE(markers.centre) << "the centre is shown";
    frames = 0;
    while (markers.markers[0].state.get() == 0 && frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    EXPECT_EQ(markers.draw_order[31].get(), 31);
    CaptureWalkFrame("loading_markers");
    HoldButtons(vela::input::buttons::kA);
    frames = 0;
    while (figure.hold_time.get() < kLoadingHoldFrames && frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_GE(figure.hold_time.get(), kLoadingHoldFrames) << "the loading screen's figure never held";
    CaptureWalkFrame("gswt_hold");
    AwaitSteppedFrame();  // the figure and its models as one update pass left them
    uint32_t keys[2] = {};
    for (int n = 0; n < 2; ++n) {
      const uint32_t effect = n == 0 ? figure.effect_a.get() : figure.effect_b.get();
      ASSERT_NE(effect, 0u) << n;
      keys[n] = GuestRecord<effects::EffectObject>(effect)->payload[0];
      EXPECT_EQ(keys[n] & 0xFFFF0000u, n == 0 ? 0x021F0000u : 0x02200000u);
      const models::ModelEntry* entry = models::LookupModelEntry(keys[n]);
      ASSERT_NE(entry, nullptr) << "aura model " << n;
      EXPECT_NEAR(entry->root.world[3].get(), figure.matrix[3].get(), kMatrixTolerance) << "placed by the figure";
      EXPECT_NEAR(entry->root.world[11].get(), figure.matrix[11].get(), kMatrixTolerance);
    }
    HoldButtons(0);
    frames = 0;
    while (figure.effect_a != 0u && frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    StepFrame();  // the purge after the detach
    AwaitSteppedFrame();
    for (uint32_t key : keys) EXPECT_EQ(models::LookupModelEntry(key), nullptr) << "released with its effect";
  }
  static constexpr float kLoadingHoldFrames = 40.0f;

  // Steps through the loading screen into stage 0 until its player task runs
  // and the player flies (state 2: a single player goes there from waiting,
  // the entry run is for shared play and restarts), then finds the player at
  // its start height and the craft's sprites queued at its world matrix in
  // the frame just drawn. The demo stage before it leaves the record flying,
  // so the flight only counts once stage 0's player task is there.
  void EnterStageZero() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    uint32_t frames = 0;
    while (!(tasks::IsTaggedTaskAlive(player::kPlayerControlTag) != 0 && record.play_state != 0 &&
             record.state == kFlightState) &&
           frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_NE(tasks::IsTaggedTaskAlive(player::kPlayerControlTag), 0u) << "stage 0's player task never ran";
    ASSERT_EQ(record.state.get(), kFlightState) << "the player never flew";
    for (uint32_t i = 0; i <= kSettleFrames; ++i) StepFrame();
    AwaitSwap();  // the frame is drawn: its queue stays until the next one
    EXPECT_EQ(record.position[1].get(), record.motion_params.words[player::kStartHeight].get());
    ASSERT_NE(record.model_instance, 0u);
    const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
    bool found = false;
    for (int32_t n = 0; n < queue.records_used && !found; ++n) {
      const be_f32* m = queue.records[n].matrices[0];
      found = std::fabs(m[3] - record.model_matrix[3]) < kMatrixTolerance &&
              std::fabs(m[7] - record.model_matrix[7]) < kMatrixTolerance &&
              std::fabs(m[11] - record.model_matrix[11]) < kMatrixTolerance;
    }
    EXPECT_TRUE(found) << queue.records_used.get() << " sprites queued, none at the craft's matrix";
  }
  static constexpr int32_t kFlightState = 2;
  static constexpr int32_t kNodesMarkerKind = 35;
  static constexpr int32_t kNodesBeamKind = 23;
  static constexpr int32_t kNodesCoupleLink = 5;
  static constexpr float kNodesCaptureDepth = -90.0f;
  static constexpr uint32_t kNodesLoopsTrack = 0x00200000;
  static constexpr float kNodesLoopFrames = 180.0f;   // the demo's looping node track
  static constexpr float kNodesSweepFrames = 300.0f;  // and its one-way sweep
  static constexpr int32_t kStageStartStep = 7;
  static constexpr uint32_t kStageFrameLimit = 1200;
  static constexpr int32_t kFuseA = 0x400;  // stage 0's fourth record, its first two nodes
  static constexpr int32_t kFuseB = 0x401;
  static constexpr uint32_t kFuseGroupFrames = 6;
  static constexpr uint32_t kObjectiveFrameLimit = 1200;
  static constexpr int32_t kCountedClass = 3;  // an objective node whose owner was placed not tallied
  static constexpr size_t kCountedTargets = 8;
  static constexpr int32_t kStageObjectiveKey = 0x80000;
  static constexpr uint32_t kClearedCaptureFrames = 30;
  static constexpr uint32_t kLossFrameLimit = 3200;
  static constexpr uint32_t kCountdownCaptureFrames = 90;
  static constexpr uint32_t kCountdownFrameLimit = 1200;
  static constexpr uint32_t kClearFrameLimit = 4000;
  static constexpr int32_t kRouteBStage = 13;
  static constexpr int32_t kStageClearKeyA = 1;
  static constexpr int32_t kStageClearKeyB = 2;
  static constexpr uint8_t kProgressCleared = 0x20;
  static constexpr int32_t kObjectiveRunningPhase = 20;
  static constexpr int32_t kFollowedTargetKey = 0x10000;
  static constexpr uint8_t kFollowedTargetKind = 8;
  static constexpr uint32_t kDistanceCueBit = 0x1;
  static constexpr int32_t kDistanceCues[2] = {0x5501330F, 0x55013310};
  // In stage 0: steps until its objective marks its counted targets, then
  // shoots each down as a hit of the player's shot does it (the destruction
  // with the player's credit, then the retirement that pays it); `index` is
  // the objective's slot.
  void ShootStageZerosCountedTargets(int32_t& index) {
    const auto counted = [] {
      std::vector<int32_t> ids;
      const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
      if (work == nullptr) return ids;
      nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
        if ((n.flags & (nodes::kNodeActive | nodes::kNodeMarked)) == (nodes::kNodeActive | nodes::kNodeMarked) &&
            nodes::GetTask7NodeClassCode(n.id) == kCountedClass) {
          ids.push_back(n.id);
        }
      });
      return ids;
    };
    uint32_t frames = 0;
    while (counted().size() < kCountedTargets && frames++ < kObjectiveFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(counted().size(), kCountedTargets) << "the objective never marked its targets";
    {
      GuestThreadContext context;
      index = objectives::StartObjectiveSlot(kStageObjectiveKey, 0.0f);  // a running key answers its slot
      nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
      nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
        if (nodes::GetTask7NodeClassCode(n.id) != kCountedClass || (n.flags & nodes::kNodeActive) == 0u) return;
        n.hitter_player = player::PlayerGetId();
        n.hit_amount = n.strength;
        nodes::ApplyNodeHitAmount(n, n.flags);
        nodes::RetireNode(n);
      });
    }
    ASSERT_GE(index, 0);
  }
  // Steps on from stage 0's cleared objective until the player flies stage 1.
  void FlyIntoStageOne() {
    const player::PlayerRecord& r = *player::CurrentPlayerRecord();
    uint32_t frames = 0;
    for (; !(flow::GetStageNumber() == 1 && r.state == kFlightState) && frames < kClearFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(flow::GetStageNumber(), 1) << "event row " << flow::GetGameValueC();
    EXPECT_EQ(r.state.get(), kFlightState) << "the player flies stage 1";
  }
  // Frames of play over which the ground scrolls by whole tiles.
  static constexpr uint32_t kGroundScrollFrames = 120;
  static constexpr uint32_t kGroundRefillFrameLimit = 600;
  static constexpr int32_t kClassGroundSlot = 40;
  static constexpr int32_t kTransitionFadeIn = 2;
  static constexpr float kMatrixTolerance = 1e-3f;
  // Steps into stage 0, which the game started from row 0 loads: its model
  // registry draws the placed models of the demo model file every frame,
  // their faded and shader-parameter parts each taking a shader record; the
  // flying craft advances meanwhile, so its shown distance grows.
  void RunStageZero() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    const float shown = record.scalar_a.get();
    uint32_t frames = 0;
    for (uint32_t i = 0; i < kFrameLimit && frames < kStageZeroFrames; ++i) {
      StepFrame();
      if (*models::gModelRegistryPointer != 0u) ++frames;
    }
    ASSERT_EQ(frames, kStageZeroFrames) << "stage 0's model registry never ran";
    const auto& registry = *GuestRecord<models::ModelRegistry>(*models::gModelRegistryPointer);
    EXPECT_GT(registry.entry_count.get(), 0u);
    EXPECT_GT(registry.shader_records_used.get(), 0u) << "the last draw pass drew no part with a record";
    EXPECT_GT(record.scalar_a.get(), shown) << "the travelled distance does not advance";
    // The actor pool runs over its empty pool, its level entry selected.
    const uint32_t actors = actors::FindActorPoolWork();
    ASSERT_NE(actors, 0u) << "no task 22 in stage 0";
    EXPECT_EQ(actors::PoolAt(actors).header.time_scale_a.get(), actors::ActorTimeScaleAInit->get());
    EXPECT_EQ(actors::PoolAt(actors).header.active_count.get(), 0);
    ExpectStageZeroNodes();
  }

  // Task 7 lists what is left of stage 0's first record: the held
  // objective waits; the two nodes activated after their delays stood
  // behind the view, so the per-node update finished them and the frame end
  // swept them. Every active node has a model instance and a light entry.
  static void ExpectStageZeroNodes() {
    const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    ASSERT_NE(work, nullptr) << "no task 7 in stage 0";
    std::vector<int32_t> first_record;
    nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
      if ((n.id & 0xFFFFFF00) == nodes::MakeNodeId(0, 0, 1, 0)) first_record.push_back(n.id);
      if ((n.flags & nodes::kNodeActive) == 0u) return;
      EXPECT_NE(n.model_instance.get(), 0u) << "node " << std::hex << n.id;
      EXPECT_NE(n.entry_id.get(), 255) << "node " << std::hex << n.id;
    });
    EXPECT_EQ(first_record, (std::vector<int32_t>{nodes::MakeNodeId(0, 0, 1, 0)}));
    EXPECT_GT(work->activated_count, 2);
  }

  // Stage 0's score overlay: the score the distance step paid in the
  // overlay's digits, the stage's icons and, after a raise of two levels
  // asked while the game waits for the blank after its present, two lamps
  // lit.
  void CaptureScoreOverlay() {
    EXPECT_GT(player::CurrentPlayerRecord()->score_block.total_score.get(), 0u) << "the flight paid no score";
    AwaitSteppedFrame();
    AwaitSwap();
    {
      GuestThreadContext context;
      ASSERT_EQ(score::SetScoreBoardLeadEntries(score::kLevelRaise, 2), 1u);
    }
    for (uint32_t i = 0; i < kLampFrames; ++i) StepFrame();
    EXPECT_EQ(flow::GetGameLevelSetting(), 2);
    CaptureWalkFrame("stage_score_overlay");
  }
  static constexpr uint32_t kLampFrames = 40;  // the lamps' appear animation and more

  // Queues the composition's request while the game waits for the blank
  // after its present; the frame after it runs the effect. The request
  // lives on a guest stack of the test's thread for the call.
  static void SubmitComposition(const CompositionCapture& capture) {
    GuestThreadContext context;
    GuestStackScratch scratch(sizeof(screen_effects::ScreenEffectRequest));
    std::memset(scratch.as<uint8_t>(), 0, sizeof(screen_effects::ScreenEffectRequest));
    screen_effects::InitScreenEffectRequest(capture.kind, scratch.address());
    auto& request = *scratch.as<screen_effects::ScreenEffectRequest>();
    request.frames = capture.frames;
    for (const CompositionCapture::Word& word : capture.words) {
      if (word.index >= 0) request.params[word.index] = std::bit_cast<uint32_t>(word.value);
    }
    ASSERT_EQ(screen_effects::SubmitScreenEffect(scratch.address()), 1) << "kind " << capture.kind;
  }
  // Each composition in turn: submitted, run for its frames and captured on
  // the last, then one frame without it.
  void CaptureCompositions() {
    for (const CompositionCapture& capture : kCompositionCaptures) {
      SCOPED_TRACE(capture.name);
      AwaitSteppedFrame();
      AwaitSwap();
      SubmitComposition(capture);
      StepFrame();
      for (int32_t i = 1; i < capture.frames; ++i) StepFrame();
      CaptureWalkFrame(capture.name);
      StepFrame();
    }
  }
  // Bursts of the four fixed-seed kinds around the player and a steady
  // emitter at it, spawned while the game waits for the blank after its
  // present, as a gameplay routine spawns them; captured on the next frame
  // with their particle sprites drawn, then released.
  void CaptureBursts() {
    AwaitSwap();
    const uint32_t block = xapi::XPhysicalAlloc(256, 0, 0, 0x20000404);
    ASSERT_NE(block, 0u);
    std::memset(GuestRecord<uint8_t>(block), 0, 256);
    const uint32_t handle = block;
    uint32_t bursts[4] = {};
    {
      GuestThreadContext context;
      const player::PlayerRecord& record = *player::CurrentPlayerRecord();
      for (int32_t kind = 0; kind < 4; ++kind) {
        const uint32_t point = block + 16 + 32 * static_cast<uint32_t>(kind);
        be_f32* p = GuestRecord<be_f32>(point);
        p[0] = record.position[0] + kBurstOffsets[kind][0];
        p[1] = record.position[1] + kBurstOffsets[kind][1];
        p[2] = record.position[2] + kBurstOffsets[kind][2];
        GuestRecord<be_u32>(point + 16)[0] = point;  // {position, no scale}
        bursts[kind] = camera::SpawnEffectByDescriptor(kind, -1, point + 16);
        ASSERT_NE(bursts[kind], 0u) << "burst kind " << kind;
      }
      const uint32_t at = block + 160;
      for (int i = 0; i < 3; ++i) GuestRecord<be_f32>(at)[i] = record.position[i];
      GuestRecord<be_u32>(block + 176)[0] = at;  // {position, no matrix, scale or lifetime}
      ASSERT_NE(camera::SpawnEmitterIntoHandle(1, -1, block + 176, handle), 0u);
    }
    StepFrame();
    CaptureWalkFrame("effect_bursts");
    AwaitSwap();
    {
      GuestThreadContext context;
      for (uint32_t burst : bursts) camera::ReleaseBurstRecord(burst);
      camera::ReleaseEmitterSlot(*GuestRecord<be_u32>(handle));
    }
    EXPECT_EQ(*GuestRecord<be_u32>(handle), 0u);
    StepFrame();
    StepFrame();  // the purge of the released objects
    xapi::XPhysicalFree(block);
  }
  // The stage start's ready phase: task 46 plays the ready model over stage
  // 0 with the stage banner showing stage 0's node, captured a set number
  // of updates into the ready model.
  void CaptureStageReady() {
    AwaitStageReady();
    CaptureWalkFrame("stage_ready");
  }
  // Steps to the frame after the one that reached the count.
  void AwaitStageReady() {
    const stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
    uint32_t frames = 0;
    while (!(status.mode == stage_events::StageEventMode::Ready && status.intro_frames >= kReadyCaptureFrames) &&
           frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    StepFrame();  // the capture is the frame after the one that reached the count
    ASSERT_EQ(status.mode.get(), stage_events::StageEventMode::Ready) << "task 46 never reached its ready phase";
    ASSERT_NE(status.intro_object.address(), 0u) << "no ready model";
    EXPECT_EQ(status.intro_object->model_id.get(), 0x2000Cu);
    ASSERT_NE(status.banner_object.address(), 0u) << "no stage banner";
    EXPECT_EQ(status.banner_object->model_id.get(), 0x20030u);
    EXPECT_EQ(flow::GetStageNumber(), 0);
  }
  static constexpr int32_t kReadyCaptureFrames = 30;

  // The first event's end starts key 0: after its delay the stage result's
  // panel comes up on bank 2's model 34 and, while it loops, shows the
  // player's numbers; captured a set number of frames into the loop. The
  // board ends by itself before the choice prompt opens.
  void CaptureStageResult() {
    const auto panel = []() -> uint32_t {
      const uint32_t entry = figures::FindTask47Entry(kStageResultKey);
      return entry == 0u ? 0u : figures::ActivityBodyOf(entry);
    };
    uint32_t frames = 0, looping = 0;
    while (looping < kStageResultLoopFrames && frames++ < kChoiceFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
      const uint32_t body = panel();
      if (body != 0u && figures::ResultSlotState(body, figures::kFirstPanelSlot) == kLoopingPanel) ++looping;
    }
    const uint32_t body = panel();
    ASSERT_NE(body, 0u) << "no stage result after the first event";
    ASSERT_EQ(figures::ResultSlotState(body, figures::kFirstPanelSlot), kLoopingPanel);
    const scene::SceneHandlePtr handle = figures::ResultSlotHandle(body, figures::kFirstPanelSlot);
    EXPECT_EQ((*handle)->model_id.get(), 0x20022u);
    StepFrame();
    CaptureWalkFrame("stage_result_board");
  }
  static constexpr int32_t kStageResultKey = 0;
  static constexpr uint32_t kLoopingPanel = 3;
  static constexpr uint32_t kStageResultLoopFrames = 10;

  // The stage start's intro: task 46 plays the first intro scene (scene
  // mode 28 for player type 0) before the ready phase; its timed records
  // fire streak actors of kinds 13 and 14 between the scene's points, and
  // that frame is captured.
  void AwaitStageIntro() {
    uint32_t frames = 0;
    const auto scene_time = [] {
      const stage::LayerWorkPtr work = stage::FindSceneLayerWork();
      return work ? float{work->time} : 0.0f;
    };
    while (!(stage::GetSceneLayerMode() == kFirstIntroMode && scene_time() >= kIntroCheckTime) &&
           frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(stage::GetSceneLayerMode(), kFirstIntroMode) << "task 46 never played the first intro scene";
    EXPECT_EQ(stage_events::gStageEventStatus->mode.get(), stage_events::StageEventMode::Opening);
    std::set<int32_t> kinds;
    const actors::ActorPool& pool = actors::PoolAt(actors::FindActorPoolWork());
    for (uint32_t node = pool.header.active_head; node != 0u; node = actors::NodeAt(node).next) {
      kinds.insert(actors::NodeAt(node).spawn.kind_index);
    }
    EXPECT_TRUE(kinds.count(13) != 0 && kinds.count(14) != 0) << "streaks of kinds 13 and 14 in flight";
  }
  static constexpr int32_t kFirstIntroMode = 28;
  static constexpr float kIntroCheckTime = 40.0f;
  // The first event ends when task 7's script does, a set number of frames
  // after the stage start; the transition to the choice row then shows the
  // branch prompt's six markers over the result show and counts down for the
  // player's answer. Captured a set number of frames after the stage's model
  // registry came, whose placed models turn from then on (the prompt opens
  // once the result show is ready, which may take a frame more or less).
  void CaptureEventChoice() {
    const stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
    uint32_t frames = 0;
    while (status.transition_step == 0 && frames++ < kChoiceFrameLimit) StepFrame();
    ASSERT_NE(status.transition_step.get(), 0) << "the first event never ended: mode " << status.mode.get();
    EXPECT_EQ(flow::GetGameValueC(), 0) << "the first event ended";
    EXPECT_EQ(status.next_row.get(), stage_events::StageEventRowAddress(1, "test")) << "the choice row is next";
    while (registry_frames_ < kChoiceCaptureFrames && frames++ < kChoiceFrameLimit) StepFrame();
    AwaitSteppedFrame();
    ASSERT_EQ(status.mode.get(), stage_events::StageEventMode::Running);
    ASSERT_NE(status.flags & stage_events::StageEventFlag::ChoiceShown, 0u) << "no choice shown";
    EXPECT_EQ(status.prompt_step.get(), kPromptWaiting) << "the prompt counts down";
    EXPECT_EQ(status.transition_step.get(), kChoiceStep) << "the transition waits for the choice";
    for (size_t k = 0; k < status.markers.size(); ++k) {
      EXPECT_NE(status.markers[k].object.address(), 0u) << "choice marker " << k;
    }
    CaptureWalkFrame("stage_event_choice");
  }
  static constexpr int32_t kPromptWaiting = 1;
  static constexpr int32_t kChoiceStep = 11;
  // The event ends some 3,020 frames after the stage's model registry came,
  // once the craft has flown past the last of the script's nodes, the beam
  // gates, which hold the script till then, and the prompt opens at about
  // 3,140; the capture comes about 20 frames into the 40 that the leader's
  // marker shows.
  static constexpr uint32_t kChoiceCaptureFrames = 3160;
  static constexpr uint32_t kChoiceFrameLimit = 3600;

  static constexpr float kBurstOffsets[4][3] = {{-8.0f, 2.0f, 0.0f}, {8.0f, 2.0f, 0.0f}, {-4.0f, 6.0f, -4.0f},
                                                {4.0f, 6.0f, -4.0f}};

  // How far the key registry's band has scrolled its first layer (the
  // offset's y; its x stays at rest while nothing steers).
  static float BandOffset() {
    GuestThreadContext context;
    const GuestPtr<object_pool::KeyRegistryEntry> entry = object_pool::FindKeyRegistryEntry(kBandKey);
    EXPECT_TRUE(entry) << "the band is in the registry";
    return entry ? float{entry->offsets[0][1]} : 0.0f;
  }

  // From boot to the stage playback that the start screen's START leads to,
  // its director given `code` (the playback mode's stage number is set while
  // the start screen runs). Returns once the director has run `ready_frames`
  // frames of its script, the game waiting for the blank that presents the
  // last of them.
  void RunToPresentationFrame(int32_t code, int32_t ready_frames) {
    vela::system::XThread::Resume(thread_, nullptr);
    std::map<int32_t, uint32_t> entered;
    int32_t mode = app_modes::kBootMode;
    for (uint32_t frame = 0; frame < kFrameLimit && mode != kStagePlaybackMode; ++frame) {
      mode = StepFrame();
      entered.emplace(mode, frame);
      if (mode == kStartScreen) {
        PressStart(mode, frame - entered[mode]);
        AwaitSteppedFrame();
        app_modes::gAppModeRecord->playback_stage = static_cast<uint8_t>(code);
      }
    }
    ASSERT_EQ(mode, kStagePlaybackMode) << "the stage playback never started";
    HoldButtons(0);
    for (uint32_t frame = 0; frame < kPresentationFrameLimit; ++frame) {
      AwaitSteppedFrame();
      const stage::StageDirectorWork* work = stage::FindStageDirector();
      ASSERT_NE(work, nullptr) << "the presentation ended at frame " << frame;
      ASSERT_EQ(work->code.get(), code);
      if (work->frame_counter >= ready_frames) break;
      StepFrame();
    }
    ASSERT_EQ(stage::FindStageDirector()->frame_counter.get(), ready_frames);
  }
  static constexpr uint32_t kPresentationFrameLimit = 4000;
  // The demo stage's pad demo fires from the flying player: the main gun's
  // held bursts launch streak shots toward the aim point and the missile
  // presses launch missiles, whose stock counts down in a salvo and refills
  // after it. Steps the director on to `frame` and captures a frame of a
  // salvo with shots of both launchers in flight.
  void CaptureDemoStageFire(int32_t frame) {
    const stage::SlotLauncher* missiles = stage::GetSlotLauncher(0, 1);
    ASSERT_NE(missiles, nullptr) << "the player's stage set-up started slot 0";
    const int32_t cap = missiles->stock.count;
    int32_t lowest = cap;
    bool refilled = false;
    while (stage::FindStageDirector()->frame_counter < frame) {
      const int32_t before = missiles->stock.count;
      StepFrame();
      AwaitSteppedFrame();
      ASSERT_NE(stage::FindStageDirector(), nullptr);
      lowest = std::min<int32_t>(lowest, missiles->stock.count);
      refilled = refilled || missiles->stock.count > before;
    }
    EXPECT_LT(lowest, cap) << "the salvos used missiles";
    EXPECT_TRUE(refilled) << "the stock refilled between salvos";
    // Missiles that reach a node end early: the capture waits, a salvo at
    // most, for one in flight beside the main gun's shots.
    const auto count_in_flight = [](int32_t* in_flight) {
      GuestThreadContext context;
      GuestStackScratch out(sizeof(be_u32));
      actors::FindFirstActorByMask(out.address(), kAllActors);
      for (uint32_t node = *out.as<be_u32>(); node != 0u; node = actors::FindActorByMask(node, kAllActors)) {
        const int32_t kind = GuestRecord<actors::ActorNode>(node)->spawn.kind_index;
        if (kind >= 0 && kind < 3) ++in_flight[kind];
      }
    };
    int32_t in_flight[3] = {};
    count_in_flight(in_flight);
    for (uint32_t i = 0; i < kSalvoFrames && !(in_flight[kMarkedMainGunKind] > 0 && in_flight[2] > 0); ++i) {
      StepFrame();
      AwaitSteppedFrame();
      in_flight[0] = in_flight[1] = in_flight[2] = 0;
      count_in_flight(in_flight);
    }
    EXPECT_GT(in_flight[kMarkedMainGunKind], 0) << "main-gun shots in flight";
    EXPECT_GT(in_flight[2], 0) << "missiles in flight";
    CaptureWalkFrame("demo_stage_fire");
  }
  static constexpr uint32_t kAllActors = 0xFFFFFFFFu;
  static constexpr uint32_t kSalvoFrames = 120;
  // Stage 0 is a marked stage: the main gun fires kind 1, not kind 0.
  static constexpr int32_t kMarkedMainGunKind = 1;
  // The node-destruction groups around the player: the trail bursts of
  // kinds 5, 8, 9, 14 and 15 and the spark cluster of kind 16, spawned while
  // the game waits for a blank and captured a few frames on, with their
  // trails, rings, scatter, sprays, debris and emitters out; then each group
  // is ended and its release frees its children and model entries.
  void CaptureGroups() {
    AwaitSwap();
    const uint32_t block = xapi::XPhysicalAlloc(256, 0, 0, 0x20000404);
    ASSERT_NE(block, 0u);
    std::memset(GuestRecord<uint8_t>(block), 0, 256);
    struct Spawned {
      uint32_t object, update;
    };
    std::vector<Spawned> groups;
    {
      GuestThreadContext context;
      const player::PlayerRecord& record = *player::CurrentPlayerRecord();
      for (size_t n = 0; n < std::size(kGroupKinds); ++n) {
        const uint32_t point = block + 16 * static_cast<uint32_t>(n);
        for (int a = 0; a < 3; ++a) GuestRecord<be_f32>(point)[a] = record.position[a] + kGroupOffsets[n][a];
        const uint32_t object = camera::SpawnEffectGroupDefault(kGroupKinds[n], point, 0);
        ASSERT_NE(object, 0u) << "group kind " << kGroupKinds[n];
        groups.push_back({object, GuestRecord<camera::SpawnFrame>(object)->update_routine});
      }
    }
    const auto& cluster = *GuestRecord<camera::ModelClusterObject>(groups.back().object);
    const std::array<uint32_t, 3> keys = {cluster.part_keys[0], cluster.part_keys[1], cluster.part_keys[2]};
    // A freed child's object may be taken by another effect at once: one
    // still running is the same type, and has aged by every frame since.
    struct Child {
      uint32_t object;
      uint32_t type;
      uint32_t age;
    };
    std::vector<Child> children;
    for (size_t n = 0; n + 1 < groups.size(); ++n) {
      const auto& burst = *GuestRecord<camera::TrailBurstObject>(groups[n].object);
      for (int32_t part = camera::kTrailChild; part <= camera::kRingChild; ++part) {
        if (burst.parts[part] == 0u) continue;
        const auto& f = *GuestRecord<camera::SpawnFrame>(burst.parts[part]);
        children.push_back({burst.parts[part], f.type, f.age});
      }
    }
    EXPECT_GT(children.size(), 20u) << "the bursts threw their children";
    StepFrame();
    for (uint32_t i = 0; i < kGroupFrames; ++i) StepFrame();
    CaptureWalkFrame("effect_groups");
    AwaitSwap();
    {
      GuestThreadContext context;
      for (const Spawned& g : groups) {
        const auto& f = *GuestRecord<camera::SpawnFrame>(g.object);
        if ((f.flags & effects::kEffectLive) != 0u && f.update_routine == g.update) effects::MarkInstanceUsed(g.object, 1);
      }
    }
    StepFrame();
    StepFrame();  // the purge runs the groups' releases
    StepFrame();  // and the next one frees the children they detached
    AwaitSwap();
    for (uint32_t key : keys) EXPECT_EQ(models::LookupModelEntry(key), nullptr) << "the cluster's parts are given back";
    for (const Child& child : children) {
      const auto& f = *GuestRecord<camera::SpawnFrame>(child.object);
      const bool runs =
          (f.flags & effects::kEffectLive) != 0u && f.type == child.type && f.age >= child.age + kGroupFrames;
      EXPECT_FALSE(runs) << "a child still runs";
    }
    xapi::XPhysicalFree(block);
  }
  // The fan bursts (kinds 7, 12, 13) and a four-child group (17) around the
  // player through their first stages; then ended as the groups above.
  void CaptureFans() {
    AwaitSwap();
    const uint32_t block = xapi::XPhysicalAlloc(256, 0, 0, 0x20000404);
    ASSERT_NE(block, 0u);
    std::memset(GuestRecord<uint8_t>(block), 0, 256);
    std::vector<uint32_t> groups;
    {
      GuestThreadContext context;
      const player::PlayerRecord& record = *player::CurrentPlayerRecord();
      for (size_t n = 0; n < std::size(kFanKinds); ++n) {
        const uint32_t point = block + 16 * static_cast<uint32_t>(n);
        for (int a = 0; a < 3; ++a) GuestRecord<be_f32>(point)[a] = record.position[a] + kFanOffsets[n][a];
        const uint32_t object = camera::SpawnEffectGroupDefault(kFanKinds[n], point, 0);
        ASSERT_NE(object, 0u) << "group kind " << kFanKinds[n];
        groups.push_back(object);
      }
    }
    const auto& four = *GuestRecord<camera::FourChildObject>(groups.back());
    EXPECT_NE(four.child_a | four.child_b | four.child_c | four.child_d, 0u) << "the four-child group's children";
    StepFrame();
    for (uint32_t i = 0; i < kFanFrames; ++i) StepFrame();
    CaptureWalkFrame("effect_fans");
    AwaitSwap();
    {
      GuestThreadContext context;
      for (uint32_t g : groups) {
        if ((GuestRecord<camera::SpawnFrame>(g)->flags & effects::kEffectLive) != 0u) effects::MarkInstanceUsed(g, 1);
      }
    }
    StepFrame();
    StepFrame();
    StepFrame();
    AwaitSwap();
    xapi::XPhysicalFree(block);
  }
  static constexpr int32_t kFanKinds[] = {7, 12, 13, 17};
  static constexpr float kFanOffsets[4][3] = {
      {-7.0f, 4.0f, -7.0f}, {7.0f, 4.0f, -7.0f}, {0.0f, 8.0f, -9.0f}, {0.0f, 2.0f, -4.0f}};
  static constexpr uint32_t kFanFrames = 8;
  static constexpr int32_t kGroupKinds[] = {5, 8, 9, 14, 15, 16};
  static constexpr float kGroupOffsets[6][3] = {{-9.0f, 3.0f, -6.0f}, {-4.0f, 6.0f, -8.0f}, {4.0f, 6.0f, -8.0f},
                                                {9.0f, 3.0f, -6.0f},  {0.0f, 9.0f, -10.0f}, {0.0f, 4.0f, -3.0f}};
  static constexpr uint32_t kGroupFrames = 6;

  // The emitter effects the craft does not carry, made beside it rising:
  // the streak, the separate trail, the segment ribbon, the wobbling haze and the four
  // oriented forms, drawn once they have emitted for a while.
  void CaptureEmitterEffects() {
    AwaitSwap();
    constexpr int32_t kEffects[] = {40, 41, 42, 43, 44, 45, 46, 47};
    constexpr int32_t kCount = static_cast<int32_t>(std::size(kEffects));
    const uint32_t block = xapi::XPhysicalAlloc(64 * kCount, 0, 0, 0x20000404);
    ASSERT_NE(block, 0u);
    std::memset(GuestRecord<uint8_t>(block), 0, 64 * kCount);
    uint32_t objects[kCount] = {};
    {
      GuestThreadContext context;
      const player::PlayerRecord& record = *player::CurrentPlayerRecord();
      for (int32_t k = 0; k < kCount; ++k) {
        const uint32_t at = block + 64 * static_cast<uint32_t>(k);
        be_f32* p = GuestRecord<be_f32>(at);
        p[0] = record.position[0] + 5.0f * static_cast<float>(k - kCount / 2);
        p[1] = record.position[1] + 3.0f;
        p[2] = record.position[2] - 4.0f;
        GuestRecord<be_f32>(at + 16)[1] = 0.4f;  // rising
        effects::EffectTransformSource& source = *GuestRecord<effects::EffectTransformSource>(at + 32);
        source.position = at;
        source.second = at + 16;
        objects[k] = effects::CreateEffectObject(static_cast<uint32_t>(kEffects[k]), -1, at + 32);
        ASSERT_NE(objects[k], 0u) << "effect " << kEffects[k];
      }
    }
    for (int32_t i = 0; i < kEmitterFrames; ++i) {
      StepFrame();
      PlaceAgain(objects, block + 32, 64);
    }
    CaptureWalkFrame("stage_emitters");
    AwaitSwap();
    {
      GuestThreadContext context;
      for (uint32_t object : objects) effects::MarkInstanceUsed(object, 1);
    }
    StepFrame();
    StepFrame();  // the purge of the released objects
    xapi::XPhysicalFree(block);
  }
  static constexpr int32_t kEmitterFrames = 24;
  // Each object's placement applied again, as the scene's creators do every
  // frame: the trails lay a point at each.
  template <size_t N>
  void PlaceAgain(const uint32_t (&objects)[N], uint32_t first_source, uint32_t stride) {
    AwaitSteppedFrame();
    AwaitSwap();
    GuestThreadContext context;
    for (size_t k = 0; k < N; ++k) {
      effects::ApplyObjectTransform(objects[k], first_source + stride * static_cast<uint32_t>(k));
    }
  }

  // The main gun held in stage 0 (pad 0's left stick click, the input
  // presets' fire): each shot fires the craft's gun emit point, whose
  // effect group plays a wave list at the muzzle beside the streak shots
  // flying to the aim point; captured with the waves out.
  void CaptureGunWaves() {
    const uint32_t actors = actors::FindActorPoolWork();
    ASSERT_NE(actors, 0u) << "no task 22 in stage 0";
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    StepFrame();  // the gun is held from the frame after the one that gave control
    HoldButtons(vela::input::buttons::kLeftThumb);
    for (uint32_t i = 0; i < kGunFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_GT(actors::PoolAt(actors).header.active_count.get(), 0) << "the main gun fired";
    const auto& craft = *GuestRecord<scene::ModelInstance>(player::CurrentPlayerRecord()->model_instance);
    EXPECT_NE(craft.countdown_slot, 0u) << "the gun point fired";
    CaptureWalkFrame("stage_gun_waves");
    HoldButtons(0);
    for (uint32_t i = 0; i < kWavesOutFrames; ++i) StepFrame();
  }
  static constexpr uint32_t kGunFrames = 30;
  static constexpr uint32_t kWavesOutFrames = 90;

  // An actor of the player class (kind 3, as the node manager's launches
  // are) just ahead of the craft, heading toward the camera; 0 when the
  // pool refuses it. Called while the game waits for a blank.
  static uint32_t SpawnActorAtNose() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    GuestThreadContext context;
    GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
    actors::InitActorNode(scratch.address());
    actors::ActorSpawnRecord& s = *scratch.as<actors::ActorSpawnRecord>();
    s.kind_index = kSprayHitKind;
    s.kind_mask = actors::kClassPlayer;
    s.spawn_flags = actors::kSpawnSphereTests;
    for (int i = 0; i < 3; ++i) s.spawn_position[i] = record.position[i];
    s.spawn_position[2] = s.spawn_position[2] - 1.0f;
    s.spawn_direction[2] = 1.0f;
    return actors::SpawnActor(scratch.address());
  }

  // A hit on the craft: an actor of the player class (kind 3, as the node
  // manager's launches will be; none launches yet) is set just ahead of the
  // craft while the game waits for a blank. From there the game's own
  // updates go on: the player's hit step finds the touch, takes its damage
  // and sets the hit-source bit, the model update starts the nose entry's
  // spray (model key 4: streaks, a haze tail, an oriented head and cones),
  // the pool lets the marked actor go, and the spray stays with the craft;
  // captured once its parts have emitted for a while.
  void CaptureCraftSpray() {
    AwaitSwap();
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    const auto craft = GuestPtr<scene::ModelInstance>(record.model_instance);
    ASSERT_TRUE(craft);
    ASSERT_EQ(craft->entry_slots[0], 0u) << "no spray before the hit";
    const int32_t meter = record.meter_target;
    const uint32_t actor = SpawnActorAtNose();
    ASSERT_NE(actor, 0u);
    const actors::ActorSpawnRecord spawned = GuestRecord<actors::ActorNode>(actor)->spawn;
    StepFrame();
    StepFrame();
    AwaitSteppedFrame();
    ASSERT_NE(craft->entry_slots[0], 0u) << "the nose entry's spray";
    EXPECT_EQ(record.hit_kind.get(), kSprayHitKind);
    EXPECT_LE(record.meter_target.get(), meter) << "a recovering craft takes no damage, else the actor's";
    // The launchers' actors may take the freed node at once.
    const actors::ActorNode& node = *GuestRecord<actors::ActorNode>(actor);
    const bool held = (node.node_flags & actors::kActorInUse) != 0u &&
                      std::memcmp(&node.spawn, &spawned, sizeof(spawned)) == 0;
    EXPECT_FALSE(held) << "the actor was let go";
    for (uint32_t i = 1; i < kSprayFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_NE(craft->entry_slots[0], 0u) << "held by the craft";
    CaptureWalkFrame("stage_craft_spray");
  }
  static constexpr int32_t kSprayHitKind = 3;
  static constexpr uint32_t kSprayFrames = 20;

  // Ground under the craft, once the nose spray has ended: group 7's floor
  // (mesh 0, code 0x1C0, mask 1) placed while the game waits for a blank,
  // half the body radius above the craft's lowest point, and pad 0's stick
  // held down. From there the game's own updates go on: the flight's
  // sphere queries push the craft up out of the floor whenever it sinks
  // into the height band, so it rides on the floor, with the contact bit
  // and the floor's normal (0, 1, 0) from the hit record in each frame
  // that meets it, and the model update starts the belly's mounted entry
  // (contact class 3): its spray under the craft; captured in a frame of
  // contact once the spray has emitted a while.
  void CaptureGroundContact() {
    AwaitSwap();
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    const auto craft = GuestPtr<scene::ModelInstance>(record.model_instance);
    ASSERT_TRUE(craft);
    for (uint32_t frames = 0; craft->entry_slots[0] != 0u && frames < kStageFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(craft->entry_slots[0], 0u) << "the nose spray ended";
    ASSERT_EQ(craft->entry_slots[kBellyEntry], 0u) << "no belly spray before the ground";
    const float radius = record.motion_params.words[player::kBodyRadius];
    const float top = record.position[1] - radius * 0.5f;
    {
      GuestThreadContext context;
      const uint32_t key = collision::AddTransformSlot(kFloorCode, 1, 0);
      ASSERT_NE(key, 0u) << "group 7's floor";
      GuestStackScratch matrix(64);
      be_f32* m = matrix.as<be_f32>();
      for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
      m[3] = record.position[0];
      m[7] = top;
      m[11] = record.position[2];
      ASSERT_EQ(collision::SetTransformSlotMatrix(key, GuestPtr<be_f32>(matrix.address())), 1);
    }
    HoldStick(kStickDown);
    for (uint32_t i = 0; i < kGroundFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    for (uint32_t frames = 0; (record.flags & player::kPlayerContact) == 0u && frames < kContactWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    EXPECT_NE(record.flags & player::kPlayerContact, 0u) << "riding on the floor";
    EXPECT_EQ(float{record.contact_normal[0]}, 0.0f);
    EXPECT_FLOAT_EQ(float{record.contact_normal[1]}, 1.0f) << "the floor's normal";
    EXPECT_GE(float{record.position[1]}, top + radius * 0.5f) << "held above the floor";
    EXPECT_NE(craft->entry_slots[kBellyEntry], 0u) << "the belly entry's spray";
    CaptureWalkFrame("stage_ground_contact");
    HoldStick(0);
  }
  // A knock-down in stage 0: with the controls on, the craft's energy is
  // set to one and an actor of the player class put at its nose while the
  // game waits for a blank. From there the game's own updates go on: the
  // hit step takes the actor's damage, which empties the meter and moves
  // the craft into state 4; the next motion step sets the knock-down's
  // roster flag, starts the knock sound and clip and throws the displayed
  // body, shedding debris (group 7) with its trail object behind it, until
  // the throw's time runs out and the impact (group 17, cue 0x10029, the
  // wreck object) follows, the craft hidden from then on; captured a while
  // into the throw and a few frames after the impact.
  void CaptureKnockdown() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    uint32_t frames = 0;
    AwaitSwap();
    {
      GuestThreadContext context;
      player::PlayerRecord& r = *player::CurrentPlayerRecord();
      r.meter_target = 1;
      r.meter_shown = 1;
      r.recovery_timer = 0;
    }
    ASSERT_NE(SpawnActorAtNose(), 0u);
    for (frames = 0; record.state != kKnockedDown && frames < kKnockWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(record.state.get(), kKnockedDown) << "the hit emptied the meter";
    EXPECT_EQ(record.meter_target.get(), 0);
    for (uint32_t i = 0; i < kThrowFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(record.sub_state.get(), 1) << "thrown";
    EXPECT_NE(record.trail_effect.get(), 0u) << "the trail behind the thrown body";
    CaptureWalkFrame("stage_knockdown");
    for (frames = 0; record.sub_state != kKnockSettle && frames < kStageFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(record.sub_state.get(), kKnockSettle) << "the throw ended in the impact";
    EXPECT_NE(record.wreck_effect.get(), 0u) << "the wreck";
    for (uint32_t i = 0; i < kImpactFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(record.state.get(), kKnockedDown) << "still settling";
    CaptureWalkFrame("stage_knockdown_impact");
  }
  static constexpr int32_t kKnockedDown = 4;
  static constexpr int32_t kKnockSettle = 3;
  static constexpr uint32_t kKnockWait = 4;
  static constexpr uint32_t kThrowFrames = 20;
  static constexpr uint32_t kImpactFrames = 6;

  // The launcher of stage 0's combat record turns and tilts its part and
  // launches a kind-6 actor at node time 480, about 270 frames into the
  // flight; the actor crosses the craft about 30 frames later. The game's
  // own hit step finds it: the energy falls, the hit-source bit and the
  // actor's kind are recorded, the indicator takes the actor hit's id and
  // the nose entry starts its spray; captured a few frames on, with the
  // hit's overlay and the fading edge band.
  void CaptureLauncherHit() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    const int32_t full = record.meter_target;
    uint32_t frames = 0;
    while (record.meter_target == full && frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_LT(record.meter_target.get(), full) << "the launched actor never hit the craft";
    EXPECT_NE(record.flags & player::kPlayerHitSourceB, 0u) << "the actor source's bit";
    EXPECT_EQ(record.hit_kind.get(), kLauncherHitKind);
    EXPECT_EQ(record.hit_mode.get(), kActorHitMode);
    EXPECT_EQ(record.indicator_id.get(), kActorHitIndicator);
    const auto craft = GuestPtr<scene::ModelInstance>(record.model_instance);
    ASSERT_TRUE(craft);
    for (uint32_t i = 0; i < kLauncherHitFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_NE(craft->entry_slots[0], 0u) << "the nose entry's spray";
    EXPECT_GT(record.indicator_timer.get(), 0.0f) << "the edge band still shows";
    EXPECT_LT(record.indicator_timer.get(), 1.0f) << "and fades";
    CaptureWalkFrame("stage_node_hit");
  }
  static constexpr int32_t kLauncherHitKind = 6;
  static constexpr int32_t kActorHitMode = 3;
  static constexpr int32_t kActorHitIndicator = 8;
  static constexpr uint32_t kLauncherHitFrames = 8;

  // Special mode in stage 0: with the controls on, the gauge is set just
  // below full while the game waits for a blank, and the running flight
  // fills the rest; then pad 0's A button (the special-mode button of the
  // default preset: button code 5) is held. The game clock slows to the stage's rate and the
  // boost sprite spins on the craft through the captured-frame pass;
  // captured a while into the mode, then the button is let go and the mode
  // ends once its shortest time has passed.
  void CaptureSpecialMode() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    AwaitSwap();
    {
      GuestThreadContext context;
      player::CurrentPlayerRecord()->fill_level = kNearlyFullGauge;
    }
    for (uint32_t frames = 0; record.fill_level < 1.0f && frames < kStageFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(float{record.fill_level}, 1.0f) << "the flight filled the gauge";
    HoldButtons(vela::input::buttons::kA);
    for (uint32_t frames = 0; (record.flags & player::kPlayerStatus) == 0u && frames < kSpecialStartWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_NE(record.flags & player::kPlayerStatus, 0u) << "the special-mode button started the mode";
    for (uint32_t i = 0; i < kSpecialFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_NE(record.flags & player::kPlayerStatus, 0u) << "still in the mode";
    EXPECT_LT(float{record.fill_level}, 1.0f) << "the mode drains the gauge";
    EXPECT_EQ(float{tasks::gGameClock->requested_rate}, float{record.motion_params.words[player::kSpecialClockRateWord]});
    AwaitSwap();  // the frame is drawn: its queue stays until the next one
    const uint32_t capture = GuestPtrTo(&player::CurrentPlayerRecord()->special_model).address();
    const sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
    int32_t boost_sprites = 0;
    for (int32_t n = 0; n < queue.records_used; ++n) {
      const sprites::SpriteRecord& q = queue.records[n];
      if (q.payload.callback.function == GuestAddressOf<&camera::DrawCapturedFrameEffect>() &&
          q.payload.callback.argument == capture) {
        ++boost_sprites;
      }
    }
    EXPECT_EQ(boost_sprites, 1) << "the boost sprite over the captured frame";
    CaptureWalkFrame("stage_boost_spin");
    HoldButtons(0);
    for (uint32_t frames = 0; (record.flags & player::kPlayerStatus) != 0u && frames < kStageFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    EXPECT_EQ(record.flags & player::kPlayerStatus, 0u) << "letting go ended the mode";
    StepFrame();  // the mode's rate holds through the update it ended in
    AwaitSteppedFrame();
    EXPECT_EQ(float{tasks::gGameClock->requested_rate}, 1.0f);
  }
  static constexpr float kNearlyFullGauge = 0.99f;
  static constexpr uint32_t kSpecialStartWait = 8;
  static constexpr uint32_t kSpecialFrames = 40;

  // The player's screen display in stage 0: once the controls are on, the
  // gauge is filled and the energy lowered below half while the game waits
  // for a blank; the game's own frames then raise the alert (the gauge
  // frame and fill swell and fall back), let the energy bar fall to its
  // target and start the low-energy warning. A hit's band is put on the
  // right edge by hand two frames before the capture, and the hit timers
  // fade it from there.
  void CaptureHud() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    AwaitSwap();
    {
      GuestThreadContext context;
      player::PlayerRecord& r = *player::CurrentPlayerRecord();
      r.fill_level = 1.0f;
      r.meter_target = r.meter_max * 2 / 5;
      r.meter_shown = r.meter_target + kMeterFall;
    }
    for (uint32_t i = 0; i < kHudFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(record.meter_shown.get(), record.meter_target.get()) << "the energy bar fell to its target";
    EXPECT_EQ(record.slots[1].step.get(), kDialOnNodeA) << "the dial follows the lever";
    EXPECT_EQ(record.slots[4].step.get(), kAlertHolding) << "the alert rose on the full gauge";
    EXPECT_EQ(float{record.fill_height}, 1.0f) << "and the gauge's height is back";
    EXPECT_EQ(record.slots[6].step.get(), kFillFull);
    EXPECT_EQ(record.slots[8].step.get(), 1);
    EXPECT_EQ(record.slots[10].step.get(), kWarningLevelOne) << "the low-energy warning";
    EXPECT_EQ(record.reticle.sub_state.get(), 1) << "the reticle idles ahead of the craft";
    EXPECT_GT(float{record.reticle.position[0]}, 0.0f);
    for (int k : {0, 1, 4, 5, 6, 8, 9, 10}) EXPECT_TRUE(record.slots[k].handle) << "slot " << k;
    AwaitSwap();
    {
      GuestThreadContext context;
      player::PlayerRecord& r = *player::CurrentPlayerRecord();
      r.indicator_id = kRightEdge;
      r.indicator_timer = kBandAlpha;
    }
    for (uint32_t i = 0; i < kBandFrames; ++i) StepFrame();
    CaptureWalkFrame("stage_hud");
  }
  static constexpr int32_t kMeterFall = 30;
  static constexpr uint32_t kHudFrames = 60;
  static constexpr int32_t kDialOnNodeA = 2;
  static constexpr int32_t kAlertHolding = 6;
  static constexpr int32_t kFillFull = 4;
  static constexpr int32_t kWarningLevelOne = 11;
  static constexpr int32_t kRightEdge = 2;
  static constexpr float kBandAlpha = 0.6f;
  static constexpr uint32_t kBandFrames = 2;

  // Fills the gauge while the game waits for a blank and holds the
  // special-mode button until the mode engages the reticle.
  void EngageTheReticle() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    AwaitSwap();
    {
      GuestThreadContext context;
      player::CurrentPlayerRecord()->fill_level = 1.0f;
    }
    HoldButtons(vela::input::buttons::kA);
    for (uint32_t frames = 0; record.reticle.sub_state != kReticleEngaged && frames < kEngageWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_EQ(record.reticle.sub_state.get(), kReticleEngaged) << "special mode engaged the reticle";
  }
  // A lock-on in stage 0's special mode: the gauge is filled and the
  // special-mode button held until the reticle is engaged; then a node with
  // one lock point is placed at the reticle's aim point while the game
  // waits for a blank. The node pass locks it under the reticle by the
  // reticle's offset, and presses of the missile button (the right stick)
  // fire the launchers at the locks, the first taken first, until a missile
  // is counted at this one; captured with the missiles on their way, with
  // task 9's lock marker on the node.
  void CaptureLockOn() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    ASSERT_NO_FATAL_FAILURE(EngageTheReticle());
    AwaitSwap();
    nodes::Task7Node* node = nullptr;
    {
      GuestThreadContext context;
      const be_f32* aim = record.aim_point;
      node = &nodes::test::PlaceLiveNode(kLockNodeId, {aim[0], aim[1], aim[2]});
      node->strength = kLockNodeStrength;
      node->display_scale = 1.0f;
      node->size_factor = 1.0f;
      for (int i = 0; i < 16; i += 5) node->world_matrix[i] = 1.0f;
      node->points = core::OperatorNew(2 * sizeof(nodes::NodeLockPoint));
      nodes::NodeLockPoint* points = GuestRecord<nodes::NodeLockPoint>(node->points);
      points[0] = nodes::NodeLockPoint{};
      points[0].radius = kLockPointRadius;
      points[1] = nodes::NodeLockPoint{};
      points[1].tag = -1;
    }
    for (uint32_t frames = 0; (node->flags & nodes::kNodeLocked) == 0u && frames < kLockWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_NE(node->flags & nodes::kNodeLocked, 0u) << "the node under the reticle locked";
    EXPECT_GT(node->aimed_shot_limit, 0);
    // Stage 0's own nodes under the reticle (the scoring node straight
    // ahead among them) may have locked before this one.
    for (uint32_t presses = 0; node->aimed_shot_count == 0 && presses < kMissilePresses; ++presses) {
      HoldButtons(vela::input::buttons::kA | vela::input::buttons::kRightThumb);
      StepFrame();
      AwaitSteppedFrame();
      HoldButtons(vela::input::buttons::kA);
      for (uint32_t i = 0; node->aimed_shot_count == 0 && i < kPressGapFrames; ++i) {
        StepFrame();
        AwaitSteppedFrame();
      }
    }
    for (uint32_t i = 0; i < kMissileFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(record.reticle.sub_state.get(), kReticleEngaged);
    EXPECT_GT(node->aimed_shot_count, 0) << "the missiles fired at the lock";
    CaptureWalkFrame("stage_lock_on");
    HoldButtons(0);
  }
  static constexpr int32_t kReticleEngaged = 4;
  static constexpr uint32_t kEngageWait = 120;
  static constexpr int32_t kLockNodeId = 0x7E000001;
  static constexpr int32_t kLockNodeStrength = 7;
  static constexpr float kLockPointRadius = 20.0f;
  static constexpr uint32_t kLockWait = 30;
  static constexpr uint32_t kMissileFrames = 12;
  static constexpr uint32_t kMissilePresses = 6;
  static constexpr uint32_t kPressGapFrames = 10;

  // The live stage-0 node of this kind, or none.
  static nodes::Task7Node* LiveNodeOfKind(int32_t kind) {
    const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    nodes::Task7Node* found = nullptr;
    if (work == nullptr) return found;
    nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
      if (n.kind == kind && (n.flags & nodes::kNodeActive) != 0u) found = &n;
    });
    return found;
  }
  // Stage 0's record of nodes with parts and children, down the course:
  // once the controls are on, the craft's distance is moved on to just
  // short of it while the game waits for a blank (the script then places
  // the records it passed, one a frame), and special mode engages the
  // reticle as for the lock-on. The carrier is moved under the reticle's
  // aim point; its first child, armed alone, locks there and leaves, then
  // the rest of its volley of three at once, fanned out to alternate sides,
  // each trailing the trail effect; captured a few frames after the volley
  // is out. The same record's launcher and tracking node have launched
  // from their mounts (the tracking node's lagging aim follows the craft),
  // and its marker poses along its path every frame.
  void CaptureNodeChildren() {
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    AwaitSwap();
    {  // stage 0 is a marked stage: its distance is the course depth flown
      GuestThreadContext context;
      player::CurrentPlayerRecord()->course_anchor[2] = -kPartsRecordDistance;
    }
    nodes::Task7Node* carrier = nullptr;
    for (uint32_t frames = 0; carrier == nullptr && frames < kPartsPlaceWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
      carrier = LiveNodeOfKind(kCarrierKind);
    }
    ASSERT_NE(carrier, nullptr) << "the carrier was never placed";
    EXPECT_EQ(carrier->attached_count, kCarrierChildren);
    ASSERT_NO_FATAL_FAILURE(EngageTheReticle());
    AwaitSwap();
    {
      GuestThreadContext context;
      for (int i = 0; i < 3; ++i) carrier->placement[i] = carrier->placement[i] + (record.aim_point[i] - carrier->position[i]);
    }
    int32_t first_out = 0;
    for (uint32_t frames = 0; carrier->released_count < kFirstVolley && frames < kVolleyWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
      if (first_out == 0) first_out = carrier->released_count;
    }
    ASSERT_GE(carrier->released_count, kFirstVolley) << "the first volley never left";
    EXPECT_EQ(first_out, 1) << "the first child leaves alone";
    for (uint32_t i = 0; i < kTrailFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    std::vector<const nodes::Task7Node*> flying;
    int32_t waiting = 0;
    nodes::ForEachNode(nodes::FindNodeManagerWork()->container, [&](nodes::Task7Node& n) {
      if (n.kind != kChildKind || n.link_target_id != carrier->id) return;
      if (n.child_state == kChildFlying) {
        flying.push_back(&n);
      } else {
        ++waiting;
      }
    });
    ASSERT_EQ(static_cast<int32_t>(flying.size()), carrier->released_count.get());
    EXPECT_EQ(waiting, carrier->attached_count.get()) << "the rest wait on the carrier";
    for (const nodes::Task7Node* c : flying) {
      EXPECT_NE(c->trail_effect, 0u) << "child " << std::hex << c->id.get() << " trails the trail effect";
      float apart = 0.0f;
      for (int i = 0; i < 3; ++i) apart += std::fabs(c->position[i] - carrier->position[i]);
      EXPECT_GT(apart, kFanOut) << "child " << std::hex << c->id.get() << " flew off";
    }
    EXPECT_LT(flying[0]->velocity[0] * flying[1]->velocity[0], 0.0f) << "the first two fan out to either side";
    const nodes::Task7Node* launcher = nullptr;
    nodes::ForEachNode(nodes::FindNodeManagerWork()->container, [&](nodes::Task7Node& n) {
      if (n.kind == kLauncherKind && (n.flags & nodes::kNodeAimsAtReference) != 0u) launcher = &n;
    });
    ASSERT_NE(launcher, nullptr) << "the record's aiming launcher";
    EXPECT_EQ(launcher->last_launch_kind, kLauncherActorKind) << "launched from its mount";
    const nodes::Task7Node* tracking = LiveNodeOfKind(kTrackingKind);
    ASSERT_NE(tracking, nullptr);
    EXPECT_FLOAT_EQ(tracking->pair_offset[2], nodes::FindNodeManagerWork()->reference_point[2] - tracking->position[2])
        << "the lagging aim's depth is the craft's";
    EXPECT_EQ(tracking->last_launch_kind, kTrackingActorKind) << "the tracking node launched from its mount";
    const nodes::Task7Node* marker = LiveNodeOfKind(kMarkerKind);
    ASSERT_NE(marker, nullptr);
    const int32_t marker_point = marker->path_index;
    CaptureWalkFrame("stage_node_children");
    HoldButtons(0);
    StepFrame();
    AwaitSteppedFrame();
    EXPECT_NE(marker->path_index.get(), marker_point) << "the marker poses along its path";
    ExpectMarkerBeamMarks(*marker);
    CaptureFormationNodes();
  }
  // Stage 0's ground lays the demo track: the craft's course point, as the
  // flight's collision step asks for it, finds its pool point there.
  static void ExpectTheCraftsCourseOnTheTrack() {
    GuestThreadContext context;
    GuestStackScratch scratch(3 * sizeof(be_f32));
    const GuestPtr<be_f32> out(scratch.address());
    for (int i = 0; i < 3; ++i) out[i] = 0.0f;
    const int32_t track =
        object_pool::ComputeTask11Vector(GuestPtrTo(&player::CurrentPlayerRecord()->course_anchor[0]), -1, out);
    EXPECT_EQ(track, 0) << "the craft's course point finds stage 0's one track";
  }
  static constexpr float kPartsRecordDistance = 59.0f;  // stage 0's parts record lies at 60, its trigger at 100
  static constexpr uint32_t kPartsPlaceWait = 30;
  static constexpr int32_t kCarrierKind = 20;
  static constexpr int32_t kCarrierChildren = 6;  // kind 20's child set
  static constexpr int32_t kFirstVolley = 3;
  static constexpr uint32_t kVolleyWait = 60;
  static constexpr uint32_t kTrailFrames = 20;
  static constexpr int32_t kChildKind = 34;
  static constexpr int32_t kChildFlying = 3;
  static constexpr float kFanOut = 5.0f;
  static constexpr int32_t kLauncherKind = 14;
  static constexpr int32_t kLauncherActorKind = 4;
  static constexpr int32_t kTrackingKind = 9;
  static constexpr int32_t kTrackingActorKind = 5;
  static constexpr int32_t kMarkerKind = 21;

  // The combat record's kind-19 marker tests its unposed beam at the world
  // origin, which holds the player's mark flag set from the start. With it
  // retired and the flag cleared while the game waits for a blank, the
  // craft flying down the kind-21 marker's beam (turned back along the
  // craft's line) is what sets the flag again.
  void ExpectMarkerBeamMarks(const nodes::Task7Node& marker) {
    AwaitSwap();
    {
      GuestThreadContext context;
      nodes::Task7Node* unposed = LiveNodeOfKind(kUnposedMarkerKind);
      ASSERT_NE(unposed, nullptr) << "the combat record's kind-19 marker";
      nodes::RetireNode(*unposed);
      player::PlayerSetMarkFlag(0);
    }
    StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(LiveNodeOfKind(kUnposedMarkerKind), nullptr);
    for (uint32_t frames = 0; player::PlayerGetMarkFlag() == 0u && frames < kBeamWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    EXPECT_EQ(player::PlayerGetMarkFlag(), 1u) << "the craft flew through the marker's beam";
    EXPECT_EQ((marker.flags & nodes::kNodeActive) != 0u, true) << "with the kind-21 marker live";
  }
  static constexpr int32_t kUnposedMarkerKind = 19;

  // The same record's two player-relative nodes (descriptor flag 0x4000),
  // a variant-form kind 30 and a standard kind 13: their update sets each
  // up beside the player with its screen marker and direction arrow, and
  // moves them from frame to frame; captured once both markers are up, the
  // standard node's marker over it ahead of the craft and its arrow on the
  // right edge of the screen (a node above the arrow's depth limit keeps its
  // arrow on the border). Then the standard node, the tracked one, is
  // followed through its call-outs, off the screen's side and out of play
  // and back.
  void CaptureFormationNodes() {
    const auto formation = [] {
      std::vector<nodes::Task7Node*> found;
      nodes::ForEachNode(nodes::FindNodeManagerWork()->container, [&](nodes::Task7Node& n) {
        if ((n.flags & nodes::kNodeInUse) != 0u &&
            (GuestRecord<nodes::NodeDescriptor>(n.descriptor)->flags & nodes::kDescriptorTracked) != 0u) {
          found.push_back(&n);
        }
      });
      return found;
    };
    const auto marked = [](nodes::Task7Node* n) {
      return scene::IsSceneObjectActive(GuestPtrTo(&n->scene_object_d)) != 0 &&
             scene::IsSceneObjectActive(GuestPtrTo(&n->scene_object_e)) != 0;
    };
    std::vector<nodes::Task7Node*> pair = formation();
    ASSERT_EQ(pair.size(), 2u) << "the record's player-relative nodes";
    for (uint32_t frames = 0; !(marked(pair[0]) && marked(pair[1])) && frames < kFormationWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    for (nodes::Task7Node* n : pair) {
      SCOPED_TRACE(n->kind.get());
      EXPECT_TRUE(marked(n)) << "marker and arrow set up";
      EXPECT_EQ((n->motion_block.motion_flags & nodes::kMotionVariant) != 0u, n->kind == kVariantFormKind);
    }
    const float before[2] = {pair[0]->position[0], pair[1]->position[0]};
    for (uint32_t i = 0; i < kFormationFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_TRUE(pair[0]->position[0] != before[0] || pair[1]->position[0] != before[1]) << "they fly";
    CaptureWalkFrame("stage_formation_nodes");
    const uint32_t tracked_address = nodes::FindNodeManagerWork()->tracked_node;
    nodes::Task7Node* tracked = GuestPtrTo(pair[0]).address() == tracked_address ? pair[0] : pair[1];
    ASSERT_EQ(GuestPtrTo(tracked).address(), tracked_address) << "one of the two is the tracked node";
    EXPECT_NE(tracked->kind, kVariantFormKind) << "the standard node reached activation last";
    ExpectFormationCallouts(*tracked);
    ExpectArrowPointsOut(*tracked);
    ExpectReentryBesideThePlayer(*tracked);
  }
  static constexpr uint32_t kFormationWait = 60;
  static constexpr uint32_t kFormationFrames = 20;
  static constexpr int32_t kVariantFormKind = 30;

  // Moved off the side of the screen (its formation offset and its target
  // both, as a sharp turn of the player would leave it), the node's marker
  // slides to the border and the arrow with it, pointing from there away
  // from the screen's centre (its angle turns the up axis (0, 1) to
  // (-sin, cos)).
  void ExpectArrowPointsOut(nodes::Task7Node& n) {
    AwaitSwap();
    {
      GuestThreadContext context;
      n.motion_block.offset[0] = n.motion_block.offset[0] + kMovedAside;
      n.motion_block.target_offset[0] = n.motion_block.target_offset[0] + kMovedAside;
    }
    StepFrame();
    AwaitSteppedFrame();
    const float w = score::GetViewWidth(), h = score::GetViewHeight(), border = *nodes::kArrowBorder;
    EXPECT_GT(std::fabs(n.screen_position[0]), w / 2.0f) << "the node is off screen at " << n.screen_position[0];
    const scene::SceneObject& marker = *GuestRecord<scene::SceneObject>(n.scene_object_d.address());
    const scene::SceneObject& arrow = *GuestRecord<scene::SceneObject>(n.scene_object_e.address());
    const float x = arrow.position[0], y = arrow.position[1], angle = arrow.rotation[2];
    EXPECT_EQ(x, marker.position[0]);
    EXPECT_EQ(y, marker.position[1]);
    EXPECT_NEAR(x, w - border, kOnTheBorder) << "the marker slid to the right border";
    EXPECT_GT(-std::sin(angle) * (x - w / 2.0f) + std::cos(angle) * (y - h / 2.0f), 0.0f)
        << "the arrow's angle " << angle << " points out of the screen";
    EXPECT_GT(arrow.alpha, 0.0f) << "the arrow shows";
  }
  static constexpr float kMovedAside = 150.0f;
  static constexpr float kOnTheBorder = 0.5f;

  // Call-out 0 started one of the standard form's messages on task 54 when
  // the node was set up; with its motion clock moved on to the first
  // threshold the next frame starts call-out 1 (either depth's pair).
  void ExpectFormationCallouts(nodes::Task7Node& n) {
    const auto started = [](std::initializer_list<uint32_t> ids) {
      const camera::OverlayEffectWork* overlay = camera::FindOverlayEffectWork();
      if (overlay == nullptr) return false;
      return std::find(ids.begin(), ids.end(), static_cast<uint32_t>(int32_t{overlay->effect_id})) != ids.end();
    };
    EXPECT_EQ(n.motion_block.callout_count, 1);
    EXPECT_TRUE(started({0x5501326B, 0x55013370, 0x55013262, 0x55013367})) << "call-out 0's message";
    AwaitSwap();
    {
      GuestThreadContext context;
      n.motion_block.motion_clock = (*nodes::kRelativeCalloutTimes)[0];
    }
    StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(n.motion_block.callout_count, 2);
    EXPECT_TRUE(started({0x55013264, 0x55013369, 0x55013263, 0x55013368})) << "call-out 1's message";
  }

  // The player's hold sends the tracked node into free flight without a
  // dive (the accessor the player's late update calls); with its height
  // blend done and moved far off, ahead and to the side, as its descent
  // and bank would carry it, it leaves, stays hidden for its
  // hidden time (cut short here) and re-enters beside the player on the
  // side of its last bank, announced again from call-out 0.
  void ExpectReentryBesideThePlayer(nodes::Task7Node& n) {
    nodes::NodeMotionBlock& m = n.motion_block;
    const auto has = [&m](uint32_t bits) { return (m.motion_flags & bits) == bits; };
    AwaitSwap();
    {
      GuestThreadContext context;
      nodes::SetTask7TrackedNodeBits60();
    }
    StepFrame();
    AwaitSteppedFrame();
    ASSERT_TRUE(has(nodes::kMotionFreeFlight)) << std::hex << m.motion_flags.get();
    ASSERT_FALSE(has(nodes::kMotionDive));
    AwaitSwap();
    {
      GuestThreadContext context;
      m.offset[0] = m.offset[0] + kMovedOff;
      m.offset[2] = m.offset[2] - kMovedOff;
      m.blend_timer = *nodes::kRelativeSpan;  // its height blend done
    }
    for (uint32_t frames = 0; !has(nodes::kMotionLeft) && frames < kLeaveWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_TRUE(has(nodes::kMotionLeft)) << "the node never left";
    EXPECT_EQ(m.hidden_timer, *nodes::kRelativeSpan);
    const float side = m.bank < 0.0f ? -1.0f : 1.0f;
    StepFrame();
    AwaitSteppedFrame();
    EXPECT_LT(m.hidden_timer, *nodes::kRelativeSpan) << "the hidden time runs";
    EXPECT_EQ(GuestRecord<scene::SceneObject>(n.scene_object_d.address())->alpha, 0.0f) << "the marker is hidden";
    EXPECT_EQ(GuestRecord<scene::SceneObject>(n.scene_object_e.address())->alpha, 0.0f) << "the arrow is hidden";
    AwaitSwap();
    {
      GuestThreadContext context;
      m.hidden_timer = kLastHiddenFrame;
    }
    for (uint32_t frames = 0; !has(nodes::kMotionReentered) && frames < kLeaveWait; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_TRUE(has(nodes::kMotionReentered)) << "the node never re-entered";
    EXPECT_FALSE(has(nodes::kMotionLeft));
    EXPECT_FALSE(has(nodes::kMotionFreeFlight));
    const player::PlayerRecord& record = *player::CurrentPlayerRecord();
    EXPECT_NEAR(n.position[0] - record.position[0], side * *nodes::kRelativeReentrySide, kBesideThePlayer);
    EXPECT_EQ(m.callout_count, 1) << "announced again";
    EXPECT_NE(scene::IsSceneObjectActive(GuestPtrTo(&n.scene_object_d)), 0);
  }
  static constexpr float kMovedOff = 2000.0f;  // beyond the side exit limit and the leave depth
  static constexpr uint32_t kLeaveWait = 5;
  static constexpr float kLastHiddenFrame = 0.01f;
  static constexpr float kBesideThePlayer = 8.0f;
  static constexpr uint32_t kBeamWait = 30;

  // Controller 0's left stick held at `y` (positive: down) from here on,
  // as HoldButtons holds buttons.
  void HoldStick(int16_t y) {
    auto* input = static_cast<vela::input::DefaultInputSystem*>(runtime_->input_system());
    vela::input::GamepadState state;
    state.thumb_ly = y;
    input->SetScriptedController(0, state);
  }
  // Stage 0's beam gates take a life every two gates from a craft that
  // keeps to its resting heights, and a lost game goes back to the menus.
  // A walk that plays on past them keeps its player in play as a player
  // would: from here on the left stick is held up whenever the craft flies
  // in play, which climbs it to the ceiling, above every beam, and let go
  // at other times, so that no menu or prompt sees it. (The options' damage
  // setting would not do: the extras game plays with the options closed,
  // and under it the beams' hits still shake and sound.)
  void KeepThePlayerInPlay() { keep_in_play_ = true; }
  void ClimbWhileFlying() {
    const bool flying = flow::GetGameStep() == flow::kStepPlay && player::CurrentPlayerRecord()->state == kFlightState;
    if (flying == climbing_) return;
    climbing_ = flying;
    HoldStick(flying ? kStickUp : int16_t{0});
  }
  bool keep_in_play_ = false;
  bool climbing_ = false;
  static constexpr int16_t kStickUp = -32000;
  // A kind-2 objective over stage 0: started by StartObjectiveSlot while the
  // game waits for a blank, with an objective node placed in task 7 as its
  // target. From there task 8's own updates go on: the start test passes
  // (a start value of 0), the objective races its target and the marker
  // (bank 2 entry 14, its markerAlt node) plays its start animation, then
  // loops; captured once the start has played. Then the player's destroyed
  // count is raised the same way: the clear pays the top grade's 50,000
  // into the score board and the marker plays its end with cue 0x10109
  // until task 8 lets the slot go.
  void CaptureObjectiveMarker() {
    AwaitSteppedFrame();
    AwaitSwap();
    int32_t index = -1;
    {
      GuestThreadContext context;
      ASSERT_NE(objectives::ObjectiveSlotTaskArea(), 0u) << "no task 8 in stage 0";
      nodes::test::PlaceLiveObjectiveNode(kObjectiveTargetId);
      index = objectives::StartObjectiveSlot(kObjectiveKey, 0.0f);
    }
    ASSERT_GE(index, 0);
    const objectives::ObjectiveSlot& slot = *objectives::GetObjectiveSlot(index);
    for (uint32_t i = 0; i < kMarkerStartFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(slot.phase.get(), 20) << "the race";
    EXPECT_EQ(slot.markerState.get(), 1) << "the marker shown";
    EXPECT_NE(slot.flags & objectives::kSlotMarkerAltShown, 0u);
    const auto& data = *GuestRecord<objectives::Kind2ObjectiveData>(slot.handlerData);
    EXPECT_EQ(data.targetFound.get(), 1);
    EXPECT_EQ(objectives::AnyObjectiveSlotActive(), 1u);
    CaptureWalkFrame("stage_objective_marker");
    const uint32_t score = player::CurrentPlayerRecord()->score_block.total_score;
    const size_t cues = TopGradeCues();
    AwaitSwap();
    nodes::FindNodeManagerWork()->player_destroyed_count = 1;
    for (uint32_t frames = 0; (slot.flags & objectives::kSlotInUse) != 0u && frames < kMarkerEndLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
    }
    EXPECT_EQ(slot.flags & objectives::kSlotInUse, 0u) << "the slot was let go";
    EXPECT_EQ(slot.resultValue.get(), objectives::kResultTopGrade);
    EXPECT_GE(player::CurrentPlayerRecord()->score_block.total_score.get() - score, 50000u);
    EXPECT_EQ(TopGradeCues(), cues + 1) << "the end cue";
  }
  // A kind-8 objective over stage 0: started by StartObjectiveSlot while
  // the game waits for a blank, with three of its counted nodes already
  // destroyed by the player. Task 8's own updates take it into its running
  // phase, and the marker shows the yellow required number and the white
  // running total at its "p_count" part.
  void CaptureObjectiveCount() {
    AwaitControls();
    AwaitSwap();
    int32_t index = -1;
    {
      GuestThreadContext context;
      ASSERT_NE(objectives::ObjectiveSlotTaskArea(), 0u) << "no task 8 in stage 0";
      nodes::FindNodeManagerWork()->player_flagged_destroyed_count = kCountedDestroyed;
      index = objectives::StartObjectiveSlot(kCountKey, 0.0f);
    }
    ASSERT_GE(index, 0);
    const objectives::ObjectiveSlot& slot = *objectives::GetObjectiveSlot(index);
    for (uint32_t i = 0; i < kMarkerStartFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(slot.phase.get(), 20) << "counting";
    EXPECT_EQ(slot.markerState.get(), 1) << "the marker shown";
    const auto& data = *GuestRecord<objectives::Kind8ObjectiveData>(slot.handlerData);
    EXPECT_EQ(data.total.get(), kCountedDestroyed);
    EXPECT_EQ(data.required.get(), 8);
    CaptureWalkFrame("stage_objective_count");
  }
  // Steps stage 0 until the player has control.
  void StepUntilControlsOn() {
    uint32_t frames = 0;
    while (player::PlayerTestTopFlag() == 0u && frames++ < kStageFrameLimit) {
      StepFrame();
      AwaitSteppedFrame();
    }
    ASSERT_NE(player::PlayerTestTopFlag(), 0u) << "the controls never came on";
  }
  // Steps stage 0 until the player has control and the stage's banners
  // have gone.
  void AwaitControls() {
    ASSERT_NO_FATAL_FAILURE(StepUntilControlsOn());
    for (uint32_t i = 0; i < kBannersOutFrames; ++i) StepFrame();
    AwaitSteppedFrame();
  }
  // A kind-4 objective over stage 0: three target nodes of node kind 35 on
  // task 7's list, started by StartObjectiveSlot while the game waits for a
  // blank, its record given the second wave a stage-22 start takes. Task 8
  // then runs the wave's clock; the countdown, set 3.5 s from its limit,
  // shows at the marker in seconds and hundredths, turned from white to the
  // yellow ramp.
  void CaptureObjectiveCountdown() {
    AwaitControls();
    AwaitSwap();
    int32_t index = -1;
    {
      GuestThreadContext context;
      ASSERT_NE(objectives::ObjectiveSlotTaskArea(), 0u) << "no task 8 in stage 0";
      for (int32_t k = 0; k < objectives::kTrackTargetCount; ++k) {
        nodes::test::PlaceLiveObjectiveNode(kCountdownTargetId + k).kind = objectives::kKind4TargetKind;
      }
      index = objectives::StartObjectiveSlot(objectives::kKind4Key, 0.0f);
    }
    ASSERT_GE(index, 0);
    const objectives::ObjectiveSlot& slot = *objectives::GetObjectiveSlot(index);
    StepFrame();
    AwaitSteppedFrame();
    ASSERT_EQ(slot.phase.get(), 1) << "waiting for the start";
    auto& data = *GuestRecord<objectives::ObjectiveTrackData>(slot.handlerData);
    data.wave = 1;
    StepFrame();
    AwaitSteppedFrame();
    ASSERT_EQ(slot.phase.get(), 20) << "the second wave runs";
    data.elapsedTime = data.timeLimit - kCountdownLeft;
    for (uint32_t i = 0; i < kMarkerStartFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    EXPECT_EQ(slot.markerState.get(), 1) << "the marker shown";
    const float left = data.timeLimit - data.elapsedTime;
    EXPECT_GT(left, 0.0f);
    EXPECT_LE(left, *objectives::kKind4WarningTime) << "near the limit: the yellow ramp";
    EXPECT_EQ(data.targets[2].nodeId.get(), kCountdownTargetId + 2);
    CaptureWalkFrame("stage_objective_countdown");
  }
  static constexpr int32_t kCountdownTargetId = 0x7E000000;
  static constexpr float kCountdownLeft = 3.5f;
  static constexpr uint32_t kBannersOutFrames = 60;
  static constexpr int32_t kCountKey = 0x80000;
  static constexpr int16_t kCountedDestroyed = 3;
  // The top grade's cue, pending or on an effect slot (an ended slot keeps
  // its cue until another cue takes it).
  static size_t TopGradeCues() {
    const audio::SoundPlayer& p = *audio::gSoundPlayer;
    size_t n = 0;
    for (int32_t i = 0; i < p.request_count; ++i) n += p.requests[i].cue == kTopGradeCue;
    for (const audio::EffectSlot& s : p.slots) n += s.cue == kTopGradeCue;
    return n;
  }
  static constexpr int32_t kObjectiveKey = 0x20000;
  static constexpr int32_t kObjectiveTargetId = 0x7F000000;
  static constexpr uint32_t kMarkerStartFrames = 30;  // the start's 20 frames and more
  static constexpr uint32_t kMarkerEndLimit = 240;
  static constexpr int32_t kTopGradeCue = 0x10109;
  static constexpr uint32_t kFloorCode = 0x1C0;
  static constexpr int32_t kBellyEntry = 1;
  static constexpr uint32_t kGroundFrames = 20;
  static constexpr uint32_t kContactWait = 16;
  static constexpr int16_t kStickDown = 20000;

  // Shortens stage `stage`'s script in the converted node data while the
  // game waits for a blank: no record lies further on than `frames` units
  // of distance (a relative record adds nothing), and task 7's next record
  // comes no later. Each event restarts the script, so each ends that far in.
  static void SetNodeScriptFrames(int32_t stage, int32_t frames) {
    GuestThreadContext context;
    const uint32_t entry = nodes::GetStageScriptEntry(stage);
    ASSERT_NE(entry, 0u) << "stage " << stage << " has no script";
    uint32_t record = GuestRecord<nodes::StageScriptEntry>(entry)->script;
    ASSERT_NE(record, 0u) << "stage " << stage << " has no script";
    for (;; record += sizeof(nodes::StageScriptRecord)) {
      nodes::StageScriptRecord& r = *GuestRecord<nodes::StageScriptRecord>(record);
      if (r.flags == nodes::kNodeDataEnd) break;
      const bool relative = (r.flags & nodes::kRecordAbsolute) == 0u && (r.flags & nodes::kRecordRelative) != 0u;
      r.threshold = relative ? 0 : std::min<int32_t>(r.threshold, frames);
    }
    nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    ASSERT_NE(work, nullptr) << "no task 7";
    work->next_threshold = std::min<int32_t>(work->next_threshold, frames);
  }
  static constexpr int32_t kShortScriptFrames = 20;

  // Empty ranking tables, so that a short flight's score takes place 0.
  static void EmptyTheRankingTables() {
    GuestThreadContext context;
    GuestStackScratch tables(sizeof(settings::SaveBlock2));
    std::memset(GuestRecord<uint8_t>(tables.address()), 0, sizeof(settings::SaveBlock2));
    settings::StoreSaveBlockB(tables.address());
  }

  // From stage 0 in play: the stage's script cut short, its score takes
  // place 0 of the empty tables; A picks the name's characters, and the
  // rank view, the end show and the save after the game lead back to the
  // main menu over the title.
  void PlayTheGameToItsEnd() {
    AwaitSwap();
    SetNodeScriptFrames(0, kShortScriptFrames);
    EmptyTheRankingTables();
    std::vector<int32_t> steps;
    AwaitGameStep(flow::kStepNameEntry, kEventTableFrameLimit, &steps);
    ASSERT_EQ(flow::GetGameStep(), flow::kStepNameEntry) << "the game never reached the name entry";
    for (uint32_t presses = 0; flow::GetGameStep() == flow::kStepNameEntry && presses < kNameEntryPresses; ++presses) {
      PressOnce(vela::input::buttons::kA);
    }
    const auto in_the_menu = [] {
      return app_modes::GetAppMode() == kTitleMode && ui::FrontEndManagerIsListed() != 0u &&
             ui::gFrontEndManager->state == ui::kFrontEndInMenu;
    };
    for (uint32_t frames = 0; !in_the_menu() && frames < kGameEndFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
      const int32_t now = flow::GetGameStep();
      if (steps.back() != now) steps.push_back(now);
    }
    ASSERT_TRUE(in_the_menu()) << "the game never went back to the main menu";
    EXPECT_THAT(steps, testing::IsSupersetOf({flow::kStepNameEntry, flow::kStepVariantDisplay, flow::kStepEndShow}));
    for (uint32_t i = 0; i < kSettleFrames; ++i) StepFrame();
  }
  static constexpr uint32_t kNameEntryPresses = 20;
  static constexpr uint32_t kGameEndFrameLimit = 3000;

  // The built-in effects' texture areas as the effect manager of the stage
  // in play wrote them from the effect images.
  static std::vector<float> EffectUvAreas() {
    const effects::EffectManagerWork* work = effects::ActiveEffectManager();
    EXPECT_NE(work, nullptr) << "no effect manager";
    std::vector<float> areas;
    if (work == nullptr) return areas;
    for (const effects::EffectUvArea& area : work->uv_areas) {
      for (const auto& set : area.set) {
        for (const be_f32& value : set) areas.push_back(value.get());
      }
    }
    return areas;
  }

  // Steps until the game flow reaches `step`, recording each step it runs.
  void AwaitGameStep(int32_t step, uint32_t limit, std::vector<int32_t>* steps) {
    for (uint32_t frames = 0; flow::GetGameStep() != step && frames < limit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
      const int32_t now = flow::GetGameStep();
      if (steps->empty() || steps->back() != now) steps->push_back(now);
    }
  }
  // Stage 0 in play with a receiver under the craft: the key registry (task
  // 12) draws package 21's flat square in sprite pass 1, inside the sprite
  // layer pass's receiver binds, a drop below slot 0's target (the craft),
  // at the receiver-plane height the soft shadow is built for; the shader
  // override sends the frame's materials to the "receiver" programs, whose
  // square's stages 4 and 5 read slot 0's depth and the soft shadow. Pass 1
  // is a background pass (no depth test or writes), so the ground, drawn
  // after it, is hidden for these frames: the square stands in for it.
  void CaptureShadowSlotBank() {
    ASSERT_NO_FATAL_FAILURE(AwaitControls());
    AwaitSwap();
    uint32_t name = 0;
    uint32_t ground_flags = 0;
    {
      GuestThreadContext context;
      score::SlotBank* bank = score::CurrentSlotBank();
      ASSERT_NE(bank, nullptr) << "stage 0 makes the bank";
      ASSERT_NE(tasks::IsTaskAlive(object_pool::kKeyRegistryTaskId), 0u) << "no task 12 in stage 0";
      // Every authored descriptor keys a ground sprite: the last one whose
      // entry is free takes the receiver's key.
      object_pool::KeyRegistryEntry* entries = object_pool::gKeyRegistryBlock->entries.get();
      ASSERT_NE(entries, nullptr);
      int32_t free = -1;
      for (uint32_t i = 0; i < object_pool::kKeyRegistryEntryCount; ++i) {
        if (entries[i].key.get() == object_pool::kKeyRegistryFreeKey) free = static_cast<int32_t>(i);
      }
      ASSERT_GE(free, 0) << "task 12 has a free entry";
      (*object_pool::kKeyRegistryDescriptorTable)[free].key = kReceiverKey;
      object_pool::FindOrAddTask12Entry(kReceiverKey);
      const GuestPtr<object_pool::KeyRegistryEntry> entry = object_pool::FindKeyRegistryEntry(kReceiverKey);
      ASSERT_TRUE(entry);
      entry->descriptor->flags = entry->descriptor->flags | object_pool::kKeyRegistryDrawnFlag;
      GuestStackScratch point(3 * sizeof(be_f32));
      flow::GetGamePointB(GuestPtr<be_f32>(point.address()));
      const be_f32* b = point.as<be_f32>();
      const be_f32* target = bank->slots[0].target;
      const float level = target[1].get() - kReceiverDrop;
      const float place[3] = {target[0].get() - b[0].get(), level, target[2].get() - b[2].get()};
      const float size[3] = {kReceiverHalfSize, 1.0f, kReceiverHalfSize};
      for (int i = 0; i < 3; ++i) {
        entry->position[i] = place[i];
        entry->scale[i] = size[i];
      }
      score::SetSlotBankEnabled(1);
      score::SelectSlotBankSlot(0);
      score::SetSlotBankLevel(level);
      name = core::OperatorNew(16);
      std::memcpy(vela::GuestMemory::HostAddress(name), "receiver", 9);
      sprites::SetSpriteShaderNameOverride(name);
      object_pool::PoolLayer& ground = GroundLayer();
      ground_flags = ground.flags;
      ground.flags = ground_flags & ~object_pool::kLayerDrawn;
    }
    for (uint32_t i = 0; i < kReceiverFrames; ++i) StepFrame();
    AwaitSteppedFrame();
    {
      GuestThreadContext context;
      const score::SlotBank& bank = *score::CurrentSlotBank();
      EXPECT_EQ(bank.selected_slot.get(), 0);
      EXPECT_NE(bank.soft_shadow_enabled, 0u);
      EXPECT_FLOAT_EQ(bank.receiver_plane_height.get(), bank.slots[0].target[1].get() - kReceiverDrop);
      // The key light lies above the craft: slot 0's eye looks down on it.
      EXPECT_GT(bank.slots[0].eye[1].get(), bank.slots[0].target[1].get());
    }
    CaptureWalkFrame("shadow_slot_bank");
    GuestThreadContext context;
    GroundLayer().flags = ground_flags;
    sprites::SetSpriteShaderNameOverride(0);
    core::OperatorDelete(name);
  }
  static object_pool::PoolLayer& GroundLayer() {
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    EXPECT_NE(work, 0u) << "task 11 lives";
    return GuestRecord<object_pool::PoolWorkArea>(work)->layers[0];
  }
  static constexpr int32_t kReceiverKey = 0x150015;
  static constexpr float kReceiverDrop = 4.0f;
  static constexpr float kReceiverHalfSize = 30.0f;
  static constexpr uint32_t kReceiverFrames = 3;
  // Stage 0's event table played to its ending on a script shortened while
  // the game waits for a blank, with empty ranking tables: the flow reaches
  // the name entry (step 14) with the result on place 0, and task 49 runs.
  // `each_frame` runs after every frame of the flight.
  void PlayStageZeroToTheNameEntry(tasks::TaskPtr* task, const std::function<void()>& each_frame = {}) {
    RunToTheMainMenu();
    WalkSteps(kGameStartWalk);
    ConfirmTheSelection();
    EnterStageZero();
    KeepThePlayerInPlay();
    AwaitSwap();
    SetNodeScriptFrames(0, kShortScriptFrames);
    EmptyTheRankingTables();
    std::vector<int32_t> steps;
    constexpr int32_t kStageClearPanelBoardKey = 1;  // keyed activity 1, the stage clear's panel board
    bool panel_board_ran = false;
    for (uint32_t frames = 0; flow::GetGameStep() != flow::kStepNameEntry && frames < kEventTableFrameLimit; ++frames) {
      StepFrame();
      AwaitSteppedFrame();
      if (each_frame) each_frame();
      const int32_t now = flow::GetGameStep();
      if (steps.empty() || steps.back() != now) steps.push_back(now);
      panel_board_ran = panel_board_ran || figures::FindTask47Entry(kStageClearPanelBoardKey) != 0u;
    }
    EXPECT_TRUE(panel_board_ran) << "the stage clear after the choice row's event never started its panel board";
    ASSERT_EQ(flow::GetGameStep(), flow::kStepNameEntry)
        << "event row " << flow::GetGameValueC() << ", event mode " << stage_events::gStageEventStatus->mode.get();
    EXPECT_THAT(steps, testing::IsSupersetOf({flow::kStepPlay, flow::kStepObjectiveGate, flow::kStepSceneLayerWait}));
    EXPECT_NE(flow::gGameState->flags & flow::kGameFlagStageEnd, 0u) << "the stage ended";
    const player::PlayerScoreBlock& result = player::CurrentPlayerRecord()->score_block;
    EXPECT_EQ(result.result_mode.get(), 0) << "one player";
    EXPECT_EQ(result.place.get(), 0) << "the empty table's first place";
    EXPECT_GT(result.result_score.get(), 0u) << "the flight paid a score";
    EXPECT_EQ(result.result_score % 10, 0u) << "in tens";
    uint32_t frames = 0;
    while (!(*task = tasks::FindTaskById(name_entry::kNameEntryTaskId)) && frames++ < kStageFrameLimit) StepFrame();
    ASSERT_TRUE(*task) << "task 49 never ran";
  }
  static constexpr uint32_t kEventTableFrameLimit = 6000;
  static constexpr int32_t kNameEntryCaptureFrame = name_entry::kFadeStartFrame + 40;
};

TEST_F(ReferenceImageTest, EachCapturePointMatchesItsReferenceAndTheMainMenuAnswers) {
  vela::system::XThread::Resume(thread_, nullptr);
  std::map<int32_t, uint32_t> entered;  // mode -> frame it was first seen
  std::set<std::string> captured;
  for (uint32_t frame = 0; frame < kFrameLimit && captured.size() < std::size(kCapturePoints); ++frame) {
    const int32_t mode = StepFrame();
    entered.emplace(mode, frame);
    PressStart(mode, frame - entered[mode]);
    for (const CapturePoint& point : kCapturePoints) {
      if (point.mode == mode && frame - entered[mode] == point.frames_in_mode) {
        owed_capture_ = point.name;  // the frame just stepped
        captured.insert(point.name);
      }
    }
  }
  for (const CapturePoint& point : kCapturePoints) {
    ASSERT_EQ(captured.count(point.name), 1u) << "the title never stayed " << point.frames_in_mode << " frames in mode "
                                              << point.mode << " for " << point.name;
  }
  WalkMainMenu();
  HoldOnTheLoadingScreen();
  EnterStageZero();
  // Stage 0 in play, seen from behind and above the player: the craft.
  CaptureWalkFrame("stage_gameplay");
  ListenAt("stage_gameplay");
  RunStageZero();
  // The craft's attachments' particles: puffs, sparks and a flame.
  CaptureWalkFrame("stage_effects");
  CaptureCompositions();
  CaptureBursts();
  CaptureGroups();
  CaptureEmitterEffects();
  CaptureFans();
  CaptureScoreOverlay();
  WalkSteps(kPauseWalk);
}

// The unlock list's first item opens the game options screen on its row:
// the row's value described above the list, its fourteen rows, the last on
// the help bar's upper edge, and its help line.
const MenuStep kToTheUnlockList[] = {
    {"down", vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1, -1},
    {"row 1 opens the unlock list", vela::input::buttons::kA, ui::kFrontEndInGameOptions, -1, -1},
};
TEST_F(ReferenceImageTest, TheUnlockListsFirstItemOpensTheGameOptionsScreen) {
  RunToTheMainMenu();
  WalkSteps(kToTheUnlockList);
  PressOnce(vela::input::buttons::kA);
  const ui::GameOptionsComposite& composite = *ui::gGameOptionsComposite;
  ASSERT_EQ(composite.state.get(), ui::kGameOptionsInScreen) << "the first item opens the game options screen";
  CaptureWalkFrame("game_options");
}

// The options' save / load list asks before it loads the settings: its
// question box stands below the list's rows, and declining it and then
// cancelling leaves the list.
TEST_F(ReferenceImageTest, TheLoadQuestionStandsBelowTheSaveLoadList) {
  RunToTheMainMenu();
  WalkSteps(kToTheOptions);
  WalkSteps(kToTheSaveLoadItem);
  AskTheLoadQuestion();
}

// The options' item 0 opens the information pages on page 0: its title,
// its two subtitles over their boxes, the page's number at the left of its
// line and its topic at the right; confirm turns to page 1.
const MenuStep kToTheInformationPages[] = {
    {"item 0 opens the information pages", vela::input::buttons::kA, ui::kFrontEndInOptions, -1, -1,
     ui::kOptionsInPages, -1, -1, "options_pages"},
};
TEST_F(ReferenceImageTest, TheOptionsFirstItemShowsTheInformationPagesFirstPage) {
  RunToTheMainMenu();
  WalkSteps(kToTheOptions);
  WalkSteps(kToTheInformationPages);
  const ui::OptionsPagesPtr pages = ui::CompositePages(ui::OptionsCompositePtr(ui::gOptionsComposite.address()));
  EXPECT_EQ(pages->page.get(), 0);
  PressUntil(vela::input::buttons::kA, [&] { return pages->page == 1; }, "confirm turns the page");
}

// START's sign-in on the fresh scratch profile finds no save and asks to
// create one; the headless box answers with its focus button, yes. The
// start screen then darkens under the saving notice while the package is
// written, and the run ends once the notice has stood its 3.5 seconds.
TEST_F(ReferenceImageTest, TheFirstSignInCreatesTheSaveUnderTheSavingNotice) {
  vela::system::XThread::Resume(thread_, nullptr);
  std::map<int32_t, uint32_t> entered;
  const ui::UiPanelPtr panel(GuestPtrTo(&services::gSaveStorageTask->progress_panel[0]).address());
  bool open = false;
  for (uint32_t frame = 0; frame < kFrameLimit && !open; ++frame) {
    const int32_t mode = StepFrame();
    entered.emplace(mode, frame);
    PressStart(mode, frame - entered[mode]);
    AwaitSteppedFrame();
    open = ui::UiPanelIsOpen(panel) != 0u;
  }
  ASSERT_TRUE(open) << "the saving notice never opened";
  HoldButtons(0);
  // The panel opens in the update pass and draws its text from the frame
  // after, which the blank after next presents.
  StepFrame();
  StepFrame();
  CaptureWalkFrame("save_notice");
  for (uint32_t frame = 0; frame < 400 && !services::IsContentTaskIdle(); ++frame) StepFrame();
  AwaitSteppedFrame();
  ASSERT_TRUE(services::IsContentTaskIdle());
  EXPECT_TRUE(std::filesystem::exists(user_data_.path() / "content/user0/00000001/KORVENDSAVE/files/game.sav"));
  for (int frame = 0; frame < 4; ++frame) StepFrame();
  AwaitSteppedFrame();
  EXPECT_EQ(core::gAppState->system_ui_showing, 0u) << "the selector's and the box's system screens are gone";
}

// The sound engine's clock: the frames its render has made.
int64_t EngineClock() {
  const uint32_t engine = audio::gSoundEngineGlobals->sound_engine;
  return soundengine::GetFirstCursorPosition(soundengine::GetSoundEngineClockList(engine));
}

// What the sound engine has rendered runs ahead of what was played by at most
// the three buffers queued on the stream voice and one device period.
constexpr int64_t kClockLead = 3 * 256 + 1024;

// The start screen plays silence through the whole chain: the sound engine's
// mix, the stream thread's voice, the engine's mixer and the SDL output,
// 48,000 frames a second without a gap; the sound engine's clock keeps pace
// with the frames played, so every one of them is the sound engine's.
TEST_F(ReferenceImageTest, TheStartScreenPlaysFiveSecondsOfExactSilence) {
  constexpr uint64_t kRate = vela::audio::kOutputSampleRate;
  constexpr uint64_t kFrames = 5 * kRate;
  vela::system::XThread::Resume(thread_, nullptr);
  int32_t mode = app_modes::kBootMode;
  for (uint32_t frame = 0; frame < kFrameLimit && mode != kStartScreen; ++frame) mode = StepFrame();
  ASSERT_EQ(mode, kStartScreen);
  ASSERT_NE(audio::gSoundEngineGlobals->stream_thread, 0u) << "the stream thread feeds the engine";
  const uint64_t first = audio_->frames_read() + kRate / 10;
  audio_->KeepWindow(first, kFrames);
  ASSERT_TRUE(audio_->WaitForFrames(first, std::chrono::seconds(10)));
  const auto start = std::chrono::steady_clock::now();
  const int64_t clock_at_start = EngineClock();
  const uint64_t read_at_start = audio_->frames_read();
  ASSERT_TRUE(audio_->WaitForFrames(first + kFrames, std::chrono::seconds(30)));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int64_t clock_grew = EngineClock() - clock_at_start;
  const auto read_grew = static_cast<int64_t>(audio_->frames_read() - read_at_start);
  EXPECT_LE(std::abs(clock_grew - read_grew), kClockLead)
      << "the engine's clock grew " << clock_grew << " frames while " << read_grew << " were played";
  EXPECT_NEAR(static_cast<double>(kFrames) / seconds, static_cast<double>(kRate), 0.05 * kRate);
  EXPECT_LT(audio_->longest_gap_seconds(), 0.1) << "the output never stalls";
  for (uint32_t c = 0; c < kAudioChannels; ++c) {
    const std::vector<float> kept = audio_->Kept(c);
    ASSERT_EQ(kept.size(), kFrames);
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](float s) { return std::bit_cast<uint32_t>(s) == 0u; }))
        << "channel " << c << " holds a sample that is not an exact zero";
  }
}

// Stage 0 in play with the main gun held: wave lists at the craft's gun;
// then a spray held in the craft's nose entry; then the craft resting on a
// floor with its belly's spray.
TEST_F(ReferenceImageTest, TheMainGunPlaysWaveListsAndAHitHoldsASprayOnTheCraft) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureGunWaves();
  CaptureCraftSpray();
  CaptureGroundContact();
}

// Stage 0 with a kind-2 objective racing its target: the marker shown
// once its start has played, then the clear's top grade. Started early in
// the stage, before the script's own objective trigger: once that one has
// finished, stage 0's progress entry is flagged and any later objective of
// this visit ends in its start test.
TEST_F(ReferenceImageTest, TheRaceObjectiveShowsItsMarkerAndPaysTheTopGrade) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureObjectiveMarker();
}

// Stage 0 with a kind-8 objective counting destroyed nodes: its marker
// with the required number and the running total.
TEST_F(ReferenceImageTest, TheCountedNodesObjectiveShowsItsCountAtTheMarker) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureObjectiveCount();
}

// Stage 0 with a kind-4 objective in its second wave: the countdown at
// its marker in seconds and hundredths, near its limit.
TEST_F(ReferenceImageTest, TheTargetGroupObjectiveShowsItsCountdownAtTheMarker) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureObjectiveCountdown();
}

// Stage 0's shadow slot bank on screen: the craft is slot 0's caster, and a
// receiver square under it shows slot 0's depth comparison and the selected
// slot's blurred soft shadow.
TEST_F(ReferenceImageTest, StageZerosCraftShadowsAReceiverThroughSlotZeroAndTheSoftShadow) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureShadowSlotBank();
}

// Stage 0 in special mode: the gauge filled in flight, the special-mode
// button held, the boost sprite spinning on the craft.
TEST_F(ReferenceImageTest, TheSpecialModeSpinsTheBoostSpriteOnTheCraft) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureSpecialMode();
}

// Stage 0's head-up display: the reticle ahead of the craft, the speed
// dial, the gauge frame and fill with the alert, the energy bar and its
// warning, the resident figures, the icons, lives and energy number, and a
// hit's band on the right edge.
TEST_F(ReferenceImageTest, TheStageShowsThePlayersScreenDisplay) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureHud();
}

// A hit that empties the craft's energy in stage 0: the knock-down throws
// the displayed body with its debris and trail, and the impact follows.
TEST_F(ReferenceImageTest, AHitThatEmptiesTheEnergyKnocksTheCraftDown) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureKnockdown();
}

// A lock-on in stage 0: the reticle engaged in special mode over a node
// it locks, with its counters, and missiles fired at the lock.
TEST_F(ReferenceImageTest, TheReticleLocksANodeUnderItInSpecialMode) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureLockOn();
}

TEST_F(ReferenceImageTest, TheStageStartPlaysTheIntroThenShowsTheReadyModelAndTheStageBanner) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  AwaitStageIntro();
  CaptureWalkFrame("stage_intro");
  CaptureStageReady();
}

// The same start played on to the end of stage 0's first event: the stage
// result's board, then the route choice.
TEST_F(ReferenceImageTest, StageZerosFirstEventEndsWithTheStageResultAndTheRouteChoice) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  AwaitStageIntro();
  AwaitStageReady();
  KeepThePlayerInPlay();
  CaptureStageResult();
  CaptureEventChoice();
}

// The walk's game never ends, so the decision screen is opened over the
// main menu as the game's step opens it: its key-3 board lights the markers
// along stage 0's three progress rows in its first update, the centre shown.
TEST_F(ReferenceImageTest, TheDecisionScreensBoardLightsItsMarkersAlongTheStageEventRows) {
  // In the title mode before START, so that no menu panel covers the board.
  RunToTheTitleMode();
  AwaitSwap();
  {
    GuestThreadContext context;
    stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
    block.completed = 2;
    for (size_t row = 0; row < 3; ++row) block.rows[row] = {0, 0x81};
    ASSERT_NE(flow::CreateGsctTask(), 0u);
  }
  StepFrame();
  AwaitSteppedFrame();
  const uint32_t entry = figures::FindTask47Entry(static_cast<int32_t>(flow::kGsctTask47Key));
  ASSERT_NE(entry, 0u) << "the decision screen started no board";
  const figures::ActivityBody& board = GuestRecord<figures::Task47Entry>(entry)->body;
  std::vector<int32_t> lit;
  for (int32_t k = 0; k < figures::kActivityMarkerCount; ++k) {
    if (board.markers[k].lit.get() != 0) lit.push_back(k);
  }
  EXPECT_EQ(lit, (std::vector<int32_t>{0, 20, 21}));
  EXPECT_EQ(board.centre_state.get(), 1);
  // The board is made in the update pass and drawn from the frame after.
  StepFrame();
  AwaitSteppedFrame();
  CaptureWalkFrame("gsct_markers");
}

TEST_F(ReferenceImageTest, TheLoadingScreenOfFrontEndModeThreeShowsTheEntrySelection) {
  RunToTheMainMenu();
  WalkSteps(kEntrySelectionWalk);
  ConfirmTheSelection();
  EXPECT_EQ(ui::GetFrontEndMode(), 3);
  AwaitEntrySelection();
  const ui::MenuSelectScreen& screen = *ui::gMenuSelectScreen;
  EXPECT_NE(screen.level_one.address(), 0u) << "the level-1 panel";
  EXPECT_NE(screen.cursor.address(), 0u) << "the cursor marker";
  CaptureWalkFrame("entry_selection");
  PressOnce(vela::input::buttons::kDpadRight);
  EXPECT_EQ(ui::GetMenuResultPrimary(), 1);
  PressOnce(vela::input::buttons::kA);
  EXPECT_EQ(ui::gMenuResult->state.get(), ui::kMenuResultChoosing) << "entry 1 is locked";
  PressOnce(vela::input::buttons::kDpadLeft);
  PressOnce(vela::input::buttons::kA);
  EXPECT_EQ(ui::gMenuResult->state.get(), ui::kMenuResultShowing) << "entry 0 has one number";
  uint32_t frames = 0;
  while (ui::MenuResultScreenBusy() != 0u && frames++ < kStageFrameLimit) StepFrame();
  EXPECT_EQ(ui::MenuResultScreenBusy(), 0u) << "the selection ended";
  frames = 0;
  while (flow::GetGameStep() < kStageStartStep && frames++ < kStageFrameLimit) StepFrame();
  EXPECT_GE(flow::GetGameStep(), kStageStartStep) << "the stage load read the choice and went on";
  EXPECT_EQ(flow::GetGameValueC(), 0) << "the chosen entry";
}

// The demo stage (code 1): stage 0 replaying its pad demo behind the
// looping backdrop, which the director draws; the replayed presses fire.
// The demo's stick sweeps the craft into a turn, so its part points make
// the wobbling mist; its pivot attachments carry the puffs.
TEST_F(ReferenceImageTest, TheDemoStageShowsItsBackdropOverStageZero) {
  RunToPresentationFrame(1, kDemoStageFrame);
  EXPECT_TRUE(stage::FindStageDirector()->backdrop) << "the backdrop object exists";
  const auto& craft = *GuestRecord<scene::ModelInstance>(player::CurrentPlayerRecord()->model_instance);
  EXPECT_NE(craft.part_point_handles[0], 0u) << "the turning craft's mist";
  EXPECT_NE(craft.pivot_second[0], 0u) << "the craft's puff";
  {
    // 'BRMV' moved its points with point A in this pass: point 0 of group 0
    // mirrors it about the vertical axis with its entry's factors, and A
    // moved since the last pass.
    GuestThreadContext context;
    GuestStackScratch a(12);
    flow::GetGamePointA(GuestPtr<be_f32>(a.address()));
    const be_f32* g = a.as<be_f32>();
    const figures::BrmvPoint& point = (*figures::gBrmvPointTable)[0];
    ASSERT_NE(point.params, 0u);
    const auto& e = *GuestRecord<figures::BrmvPointParams>(point.params);
    ASSERT_EQ(e.mode, 0u);
    EXPECT_EQ(point.position[0].get(), -(e.factor_x.get() * g[0].get()));
    EXPECT_EQ(point.position[1].get(), (1.0f - e.damp_y.get()) * g[1].get());
    EXPECT_EQ(point.position[2].get(), -(e.factor_z.get() * g[2].get()));
    EXPECT_FALSE(point.position[0].get() == point.previous_position[0].get() &&
                 point.position[2].get() == point.previous_position[2].get())
        << "the craft moves, and the point with it";
  }
  // 'SDCL' runs with the large pool task: it found package 21's texture and
  // the player's slot 0 has its shadow slot bank's texture matrix.
  EXPECT_NE(score::gSdclState->texture, 0u) << "the projected texture";
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(score::kSdclTag));
  ASSERT_NE(score::CurrentSlotBank(), nullptr);
  EXPECT_NE(score::CurrentSlotBank()->slots[0].texture_matrix[15], 0.0f) << "slot 0 was captured";
  CaptureWalkFrame("demo_stage");
  CaptureDemoStageFire(kDemoStageFireFrame);
}

// The figure show (code 2) at a frame where all four figures are on: the
// first on its node since frame 30, the second entered on its fourth node at
// 930, the third switched to its fourteenth at 900 and the fourth entered at
// 930 at its placed position.
TEST_F(ReferenceImageTest, TheFigureShowShowsItsFourFigures) {
  RunToPresentationFrame(2, kFigureShowFrame);
  for (int32_t n = 0; n < stage::kFigureCount; ++n) {
    EXPECT_TRUE(stage::FindStageDirector()->figures[n]) << "figure " << n;
  }
  CaptureWalkFrame("figure_show");
  // Twenty frames on, the ground's effect cells show their ring of blink
  // points in another phase of their pulses.
  for (int32_t n = 0; n < 20; ++n) {
    AwaitSteppedFrame();
    StepFrame();
  }
  AwaitSteppedFrame();
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    ASSERT_NE(work, 0u);
    int32_t groups = 0;
    for (const object_pool::PoolTile& tile : GuestRecord<object_pool::PoolWorkArea>(work)->layers[0].tiles) {
      if (tile.kindData[0] != 0u) ++groups;
    }
    EXPECT_GT(groups, 0) << "the shown effect cells made their blink-point groups";
  }
  CaptureWalkFrame("figure_show_ground");
}

// The ranking show (code 3, no roster: variant 2) in its top-five phase,
// the rows revealed, over the fresh save's one-player table.
TEST_F(ReferenceImageTest, TheRankingShowEndsOnTheTopFive) {
  RunToPresentationFrame(3, kRankingShowStartFrame);
  while (stage::FindStageDirector()->frame_counter.get() < kRankingShowTopFiveFrame) {
    StepFrame();
    AwaitSteppedFrame();
  }
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(figures::kVariantDisplayTaskId);
    ASSERT_NE(work, 0u);
    const figures::VariantDisplayWork& w = *GuestRecord<figures::VariantDisplayWork>(work);
    EXPECT_EQ(w.show_kind.get(), figures::kShowKindRankingShow);
    EXPECT_EQ(w.phase.get(), 14) << "the top five are shown";
    for (int32_t r = 0; r < figures::kScoreRowCount; ++r) {
      EXPECT_NE(w.rows[r].flags.get() & figures::kRowInUse, 0u) << "row " << r;
      EXPECT_EQ(w.rows[r].entry_index.get(), r);
    }
    EXPECT_EQ(w.rows[0].entry.score.get(), 10000u) << "the fresh save's first place";
  }
  CaptureWalkFrame("ranking_show");
}

// START in the stage playback opens the main menu while the ranking show
// (code 3) comes round behind it: the menu stays over the show's rows,
// captured once the top five are revealed.
TEST_F(ReferenceImageTest, TheMainMenuStaysOverTheRankingShowBehindIt) {
  RunToPresentationFrame(3, kRankingShowStartFrame);
  WalkSteps(kMenuOverThePlayback);
  while (stage::FindStageDirector()->frame_counter.get() < kRankingShowTopFiveFrame) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_EQ(ui::gFrontEndManager->state.get(), ui::kFrontEndInMenu) << "the menu is still open";
  ASSERT_NE(tasks::FindTaskWorkArea(figures::kVariantDisplayTaskId), 0u) << "the show runs";
  CaptureWalkFrame("menu_over_ranking_show");
}

// The scene-layer show (code 0) after its figure element's motion event at
// frame 5: the posed figure "rig_demo" walks "rig_walk" on its chain's
// placement, shown in this frame, with its ground sprite from package 33.
TEST_F(ReferenceImageTest, TheSceneLayerShowsItsPosedFigureWalking) {
  RunToPresentationFrame(0, kSceneLayerFigureFrame);
  {
    GuestThreadContext context;
    const uint32_t work = figures::SpriteRigWorkArea();
    ASSERT_NE(work, 0u) << "task 45 lives";
    const figures::SpriteRig& rig = *GuestRecord<figures::SpriteRig>(work);
    ASSERT_EQ(rig.in_use, 1u) << "the show's figure is the first";
    EXPECT_NE(rig.flags & figures::kSpriteRigShown, 0u) << "shown in this frame";
    EXPECT_EQ(rig.kind, 0u) << "rig_demo";
    const figures::RigPoseEntry& entry = figures::RigPoseEntryAt(rig.pose_entry);
    const figures::RigAnimPlayer& player = figures::RigAnimPlayerAt(entry.player_a);
    EXPECT_EQ(player.current_anim, 1u) << "rig_walk";
    EXPECT_GT(float{player.time}, 0.0f) << "the walk has started";
  }
  EXPECT_GT(BandOffset(), 0.0f) << "the registry's band has scrolled";
  CaptureWalkFrame("scene_layer_figure");
}

// The band fade's overlay patches are a vivid blue over the show's green
// ground: drawn full they are far bluer than anything else on screen, faded
// they tint the green under them blue. The caption strip's blue-grey plate
// (its 320x32 label at 640,560) is left out.
struct OverlayPixels {
  size_t full = 0;
  size_t faded = 0;
};
constexpr int kFullOverlayBlueness = 60;
constexpr int kFadedOverlayBlueness = 20;
constexpr size_t kShowOverlayPixels = 1000;

OverlayPixels CountOverlayPixels(const RgbaImage& frame) {
  OverlayPixels n;
  for (size_t y = 0; y < frame.height; ++y) {
    for (size_t x = 0; x < frame.width; ++x) {
      if (x >= 640 && x < 960 && y >= 560 && y < 592) continue;
      const uint8_t* p = &frame.pixels[(y * frame.width + x) * 4];
      const int blueness = int{p[2]} - std::max(int{p[0]}, int{p[1]});
      n.full += blueness > kFullOverlayBlueness;
      n.faded += blueness > kFadedOverlayBlueness && blueness <= kFullOverlayBlueness && p[1] > p[0];
    }
  }
  return n;
}

// The scene-layer show's ground under its camera: the band fade's overlays
// carry their depth fades, the window's first and last rows on the two
// ramps and the middle full, and every tile of the overlay window carries its
// overlay sprite, loaded, while the tiles outside it hold none of the fade.
// On screen the window's overlays show, full in the middle rows and faded
// over the ground in the outer ones.
TEST_F(ReferenceImageTest, TheSceneLayerShowFadesItsOverlaysWithDepth) {
  RunToPresentationFrame(0, kShowDepthFadeFrame);
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    ASSERT_NE(work, 0u) << "task 11 lives";
    object_pool::PoolLayer& layer = GuestRecord<object_pool::PoolWorkArea>(work)->layers[0];
    ASSERT_EQ(layer.callback.get(), GuestAddressOf<&object_pool::UpdateLayerFade>()) << "the band fade's layout";
    const object_pool::PoolOverlay& window = layer.overlays[1];
    const int32_t columns = window.columnLimit.get(), rows = window.rowLimit.get();
    ASSERT_GT(rows, 2);
    const auto fade = [&](int32_t c, int32_t r) { return object_pool::TileAt(layer, c, r).overlayFades[1].get(); };
    EXPECT_GT(fade(0, 0), 0.0f) << "the first row is on a ramp";
    EXPECT_LT(fade(0, 0), 1.0f) << "the first row is on a ramp";
    EXPECT_FLOAT_EQ(fade(0, rows / 2), 1.0f) << "the middle row is full";
    EXPECT_GT(fade(0, rows - 1), 0.0f) << "the last row is on the other ramp";
    EXPECT_LT(fade(0, rows - 1), 1.0f) << "the last row is on the other ramp";
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        const uint32_t sprite = static_cast<uint32_t>(object_pool::TileAt(layer, c, r).overlaySprites[1].get());
        EXPECT_NE(sprites::GetSpriteElementRect(sprite, 0), 0u) << "tile (" << c << ", " << r << ") overlay " << std::hex
                                                                << sprite << " is loaded";
      }
    }
    EXPECT_EQ(fade(columns, 0), 0.0f) << "outside the window";
    EXPECT_TRUE(object_pool::TileAt(layer, 0, 0).placed) << "the ground lies in the camera's view";
  }
  AwaitSteppedFrame();
  AwaitSwap();
  RgbaImage frame;
  StepBlank(&frame);
  CheckCapture(CapturePoint{"show_depth_fade", -1, 0}, frame);
  AwaitSteppedFrame();
  const OverlayPixels overlays = CountOverlayPixels(frame);
  EXPECT_GT(overlays.full, kShowOverlayPixels) << "the middle rows' overlays show in their own blue";
  EXPECT_GT(overlays.faded, kShowOverlayPixels) << "the outer rows' overlays show faded over the ground";
}

// The key registry's band (sprite 12, which the show adds every frame)
// scrolls its striped texture by the registry's layer offsets. The same
// frame as `scene_layer_figure`, with the band's layers halted from boot (its
// descriptor's velocities zeroed): it differs from that capture by the
// scroll alone, in many of the band's pixels and nowhere else.
TEST_F(ReferenceImageTest, TheSceneLayerShowsTheRegistrysBandScrolledByItsOffsets) {
  {
    GuestThreadContext context;
    object_pool::KeyRegistryDescriptor& band = (*object_pool::kKeyRegistryDescriptorTable)[kBandDescriptor];
    ASSERT_EQ(band.key.get(), kBandKey);
    for (object_pool::KeyRegistryLayer& layer : band.layers) {
      for (be_f32* velocity : {layer.low, layer.mid, layer.high}) velocity[0] = velocity[1] = 0.0f;
    }
  }
  RunToPresentationFrame(0, kSceneLayerFigureFrame);
  EXPECT_EQ(BandOffset(), 0.0f) << "halted, the band has not scrolled";
  AwaitSteppedFrame();
  AwaitSwap();
  RgbaImage halted;
  StepBlank(&halted);
  AwaitSteppedFrame();

  std::string error;
  const RgbaImage scrolled = ReadPng(ReferencePath(CapturePoint{"scene_layer_figure", -1, 0}), &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(halted.width, scrolled.width);
  ASSERT_EQ(halted.height, scrolled.height);
  // The band's pixels: its orange and the darker stripes, far from the
  // show's pale clear colour. The band is convex: in each row it spans from
  // its first to its last such pixel in either frame, with what the show
  // draws over it (the figure, the sparks) inside. The blinking caption
  // strip crosses the band's lower edge and tints the stripes seen through
  // it past the band's colours, so where it may lie (its 320x32 label at
  // 640,560) is left out of both the band's span and the comparison.
  const auto in_band = [](const RgbaImage& image, size_t i) {
    return image.pixels[4 * i] > 150 && image.pixels[4 * i + 2] < 120;
  };
  const auto under_caption = [](size_t x, size_t y) { return x >= 640 && x < 960 && y >= 560 && y < 592; };
  size_t band = 0, band_changed = 0, elsewhere_changed = 0;
  for (size_t y = 0; y < scrolled.height; ++y) {
    size_t first = scrolled.width, last = 0;
    for (size_t x = 0; x < scrolled.width; ++x) {
      const size_t i = y * scrolled.width + x;
      if (under_caption(x, y) || (!in_band(scrolled, i) && !in_band(halted, i))) continue;
      first = std::min(first, x);
      last = x;
    }
    for (size_t x = 0; x < scrolled.width; ++x) {
      if (under_caption(x, y)) continue;
      const size_t i = y * scrolled.width + x;
      bool differs = false;
      for (size_t c = 0; c < 3; ++c) {
        differs = differs || std::abs(halted.pixels[4 * i + c] - scrolled.pixels[4 * i + c]) > int{kChannelTolerance};
      }
      const bool banded = x >= first && x <= last;
      band += banded;
      band_changed += banded && differs;
      elsewhere_changed += !banded && differs;
    }
  }
  EXPECT_GT(band, size_t{scrolled.width} * scrolled.height / 4) << "the band covers much of the view";
  EXPECT_GT(band_changed, band / 4) << "the stripes have moved";
  EXPECT_LE(elsewhere_changed, kPixelsOverAllowed) << "nothing but the band's stripes differs";
  if (HasFailure()) {
    const std::filesystem::path out = std::filesystem::path(KORVEND_FAILURE_DIR);
    std::filesystem::create_directories(out);
    WritePng(out / "scene_layer_band_halted.png", halted);
  }
}

// The figure show, whose parameter set (1) asks for the mirrored layers,
// with its first placed model queued into sprite batch 1 as well (draw
// flags 0x3, set while the game waits for a blank): pass 1 draws
// batches 1 and 3 into render target 11, which pass 4 binds on unit 6 while
// it draws batch 1 with the model's records.
TEST_F(ReferenceImageTest, TheFigureShowWithTheMirroredLayersBindsTargetElevenInTheSpriteLayerPass) {
  RunToPresentationFrame(2, kFigureShowFrame);
  AwaitSwap();
  uint32_t mirror_texture = 0;
  {
    GuestThreadContext context;
    ASSERT_EQ(object_pool::gCurrentParamSet->body.scene_to_render_target.get(), 1) << "set 1 mirrors";
    ASSERT_NE(*models::gModelRegistryPointer, 0u);
    const auto& registry = *GuestRecord<models::ModelRegistry>(*models::gModelRegistryPointer);
    ASSERT_NE(registry.head, 0u) << "the figure show places models";
    const uint32_t key = GuestRecord<models::ModelEntry>(registry.head)->key;
    ASSERT_EQ(models::SetModelDrawFlags(key, 0x3), 1u);
    const uint32_t name = GuestRecord<screen_effects::RenderTargetEntry>(screen_effects::GetRenderTargetEntry(11))
                              ->texture_name;
    ASSERT_NE(name, 0u) << "render target 11 has a texture";
    mirror_texture = GuestPtrTo(&render::TextureState().records[name - 1]).address();
    figures::ClearComposerBatchDraws();
  }
  CaptureWalkFrame("figure_show_mirror");
  bool mirrored = false;
  bool bound = false;
  for (const figures::ComposerBatchDraw& draw : figures::GetComposerBatchDraws()) {
    if (draw.pass == 1 && draw.batch == 1 && draw.records > 0) mirrored = true;
    if (draw.pass == 4 && draw.batch == 1 && draw.records > 0 && draw.unit6_texture == mirror_texture) bound = true;
  }
  EXPECT_TRUE(mirrored) << "pass 1 drew batch 1 with records into render target 11";
  EXPECT_TRUE(bound) << "pass 4 drew batch 1 with records and render target 11 on unit 6";
}

// Stage 0 in play while a stage event fades towards stage 26: the fading
// flag, the event half way and the next stage 26, all set while the game
// waits for a blank (the authored events all stay on stage 0). Task 55
// blends stage 0's set (5) half way towards stage 26's (13).
TEST_F(ReferenceImageTest, AStageEventBlendsStageZerosSetHalfWayTowardsTheNextStages) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  {
    GuestThreadContext context;
    ASSERT_EQ(object_pool::gCurrentParamSet->key.get(), 5u) << "stage 0 in play with task 11 has set 5";
    stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
    status.flags = status.flags | stage_events::StageEventFlag::Fading;
    status.fade_level = 0.5f;
    flow::SetNextStageNumber(26);
  }
  CaptureWalkFrame("stage_blend");
  GuestThreadContext context;
  const object_pool::ParamSetBody& blended = object_pool::gCurrentParamSet->body;
  const object_pool::ParamSetBody& from = (*globals::kParamSetTable)[5].body;
  const object_pool::ParamSetBody& to = (*globals::kParamSetTable)[13].body;
  EXPECT_EQ(object_pool::gCurrentParamSet->key.get(), 5u) << "the blend keeps stage 0's key";
  ASSERT_NE(from.fog_end.get(), to.fog_end.get()) << "the two sets tell the blend apart";
  EXPECT_EQ(blended.fog_end.get(), from.fog_end + (to.fog_end - from.fog_end) * 0.5f);
  EXPECT_GT(blended.fog_end.get(), std::min(from.fog_end.get(), to.fog_end.get())) << "between the two sets";
  EXPECT_LT(blended.fog_end.get(), std::max(from.fog_end.get(), to.fog_end.get())) << "between the two sets";
  EXPECT_EQ(blended.vertex_block_index.get(), to.vertex_block_index.get());
}


// What a game plays, heard in quarter-second windows one after another
// from the flight to the name entry, each with the
// craft's engine as it was when the window was asked for: no sample of any
// channel above full scale, and while the craft flies the engine's hum at
// the pitch its lever gives (or its own, while the game has sent none: the
// first pitch goes out in the frame the hum's cue is asked for, before the
// cue has a slot to take it, and the next only once the lever moves).
struct GameListening {
  static constexpr uint64_t kRate = vela::audio::kOutputSampleRate;
  static constexpr uint64_t kWindowFrames = kRate / 4;
  static constexpr double kHumLevel = 0.01;  // -40 dB against a full-scale sine
  static constexpr double kFrqScale = 0.001;  // the game's pitch value to "frq"
  struct Window {
    uint64_t first;
    bool flying;
    int32_t pitch;
  };
  std::vector<Window> windows;
  uint64_t end = 0;

  // Asks for the next window once the output nears the last one's end.
  void Note(DiskAudioCapture& capture) {
    const uint64_t first = std::max(capture.frames_read() + kRate / 20, end);
    if (first > capture.frames_read() + kRate / 2) return;
    const player::PlayerRecord& r = *player::CurrentPlayerRecord();
    capture.KeepWindow(first, kWindowFrames);
    const bool flying = flow::GetGameStep() == flow::kStepPlay && r.state == kFlightState && r.engine_sound != 0u;
    windows.push_back({first, flying, r.engine_pitch});
    end = first + kWindowFrames;
  }

  // A busy machine may render the mix behind the output's pace, which then
  // plays a little silence: the hum must fill all but one in twenty of the
  // flying windows.
  void Check(DiskAudioCapture& capture, uint32_t channels) const {
    ASSERT_TRUE(capture.WaitForFrames(end, std::chrono::seconds(30)));
    size_t flying = 0;
    for (uint32_t c = 0; c < channels; ++c) {
      SCOPED_TRACE(testing::Message() << "channel " << c);
      const std::vector<float> kept = capture.Kept(c);
      ASSERT_EQ(kept.size(), windows.size() * kWindowFrames);
      EXPECT_LE(PeakDbfs(kept), 0.0) << "inside full scale";
      if (c >= 2) continue;
      flying = 0;
      size_t humming = 0;
      for (size_t n = 0; n < windows.size(); ++n) {
        if (!windows[n].flying) continue;
        ++flying;
        const std::vector<float> window(kept.begin() + static_cast<std::ptrdiff_t>(n * kWindowFrames),
                                        kept.begin() + static_cast<std::ptrdiff_t>((n + 1) * kWindowFrames));
        // The lever's pitch, or the hum's own before the game sends one.
        const double hz = tools::DemoEngineHumHz(windows[n].pitch * kFrqScale);
        const double own = tools::DemoEngineHumHz(0.0);
        humming += std::max(GoertzelLevel(window, kRate, hz), GoertzelLevel(window, kRate, own)) > kHumLevel ? 1u : 0u;
      }
      EXPECT_GE(humming * 20, flying * 19) << humming << " of " << flying << " flying windows hum";
    }
    EXPECT_GT(flying, windows.size() / 2) << "the craft flew through most of the game";
  }
  static constexpr int32_t kFlightState = 2;
};

// Stage 0's event table played to its ending on a script shortened while
// the game waits for a blank: the early-ending row ends the stage, and the
// flow goes from play through the objective gate and the scene-layer wait
// to the name entry (step 14), the result having reached place 0 of the
// demo's empty one-player table. The name entry shows place 0's node, the
// result score and the tally, and plays its tune; the game is heard
// throughout (GameListening).
TEST_F(ReferenceImageTest, TheEndOfStageZerosEventTableOpensTheNameEntryOnPlaceZero) {
  tasks::TaskPtr task;
  GameListening listening;
  PlayStageZeroToTheNameEntry(&task, [&] { listening.Note(*audio_); });
  listening.Check(*audio_, kAudioChannels);
  if (HasFatalFailure()) return;
  const player::PlayerScoreBlock& result = player::CurrentPlayerRecord()->score_block;
  // The name, the wheel and the numbers fade in once the panels are in.
  const name_entry::NameEntryTask& entry = *GuestRecord<name_entry::NameEntryTask>(tasks::GetTaskWorkArea(task));
  uint32_t frames = 0;
  while (entry.frame < kNameEntryCaptureFrame && frames++ < kStageFrameLimit) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_EQ(entry.set_up, 1) << "the name entry never set up";
  ASSERT_GE(entry.frame.get(), kNameEntryCaptureFrame);
  EXPECT_EQ(entry.state.get(), name_entry::kEntry) << "the player enters the name";
  EXPECT_EQ(entry.node_index.get(), 0u) << "place 0's node";
  EXPECT_NE(scene::IsSceneObjectActive(name_entry::NameEntrySlotHandle(name_entry::NameEntryPtr(tasks::GetTaskWorkArea(task)), 5)), 0)
      << "slot 5 shows the place's node";
  EXPECT_EQ(entry.first_number.get(), static_cast<int32_t>(result.result_score.get())) << "the score in tens";
  EXPECT_EQ(entry.second_number.get(), static_cast<int32_t>(result.result_tally.get()));
  CaptureWalkFrame("name_entry_result");
  ListenAt("name_entry_result");
}

// At the loudest settings a game stays inside full scale: START's sign-in
// loads a save whose three sound levels are 15, and the whole game of
// stage 0 to its name entry is heard as at the default levels.
TEST_F(ReferenceImageTest, AGameAtTheLoudestSettingsStaysInsideFullScale) {
  const std::filesystem::path save = user_data_.path() / "content/user0/00000001/KORVENDSAVE/files/game.sav";
  std::filesystem::create_directories(save.parent_path());
  const tools::SaveBytes bytes = tools::BuildSaveFile(tools::SaveFileKind::kLoudest);
  std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  tasks::TaskPtr task;
  GameListening listening;
  bool loud = false;
  PlayStageZeroToTheNameEntry(&task, [&] {
    listening.Note(*audio_);
    const settings::SoundLevels& levels = *settings::GetSoundLevels();
    loud = loud || (levels.level1 == 15 && levels.level2 == 15 && levels.level3 == 15);
  });
  EXPECT_TRUE(loud) << "the save's levels were in force";
  listening.Check(*audio_, kAudioChannels);
}

// The name entry after stage 0's event table, played with controller 0's
// d-pad as the keyboard's arrow keys hold it: right and left turn the wheel
// a character each, confirm takes the character under it, and the third
// one turns the wheel to the end mark, which confirm takes. The name spelled
// shows on the entry's characters (captured as `name_entry_spelled`) and is
// stored in the player's record.
TEST_F(ReferenceImageTest, TheNameEntrysWheelSpellsANameWithTheArrowKeys) {
  tasks::TaskPtr task;
  PlayStageZeroToTheNameEntry(&task);
  if (HasFatalFailure()) return;
  const name_entry::NameEntryTask& entry = *GuestRecord<name_entry::NameEntryTask>(tasks::GetTaskWorkArea(task));
  uint32_t frames = 0;
  while (entry.state != name_entry::kEntry && frames++ < kStageFrameLimit) StepFrame();
  ASSERT_EQ(entry.state.get(), name_entry::kEntry) << "the entry never opened";
  const auto character = [&] { return (*name_entry::NameWheelTable)[entry.wheel_position.get()]; };
  struct Key {
    uint16_t button;
    uint8_t under_the_cursor;  // after the press
  };
  constexpr Key kSpelling[] = {
      {vela::input::buttons::kDpadRight, 'B'}, {vela::input::buttons::kDpadRight, 'C'}, {vela::input::buttons::kA, 'C'},
      {vela::input::buttons::kDpadLeft, 'B'},  {vela::input::buttons::kDpadLeft, 'A'},  {vela::input::buttons::kA, 'A'},
      {vela::input::buttons::kDpadRight, 'B'}, {vela::input::buttons::kA, name_entry::kEndMark},
  };
  for (const Key& key : kSpelling) {
    PressOnce(key.button);
    EXPECT_EQ(character(), key.under_the_cursor) << "after the press of " << key.button << ", name " << entry.name;
  }
  EXPECT_STREQ(entry.name, "CAB");
  CaptureWalkFrame("name_entry_spelled");
  HoldButtons(vela::input::buttons::kA);
  for (uint32_t i = 0; i < kHoldFrames; ++i) StepFrame();
  HoldButtons(0);
  AwaitSteppedFrame();
  EXPECT_EQ(entry.state.get(), name_entry::kOutro) << "the end mark ends the entry";
  EXPECT_STREQ(player::CurrentPlayerRecord()->short_text, "CAB");
}

// The Extras sub-menu's game of stage 0, played to its end: the ending's
// result board hands the game's values to the game overlay, which shows
// them on the results screen; confirm leaves it and then the ranking
// screen, the values reach the saved best record, and the sub-menu's
// results show them.
TEST_F(ReferenceImageTest, AFinishedExtrasGameOfStageZeroShowsItsRecordInTheExtrasResults) {
  RunToTheMainMenu();
  WalkSteps(kToTheExtrasGameWalk);
  ASSERT_EQ(ui::GetFrontEndMode(), ui::kFrontEndSubGame) << "the game started from the sub-menu's row 0";
  ConfirmTheSelection();
  EnterStageZero();
  KeepThePlayerInPlay();
  AwaitSwap();
  SetNodeScriptFrames(0, kShortScriptFrames);
  uint32_t frames = 0;
  while (ui::GameOverlayShowsResults() == 0u && frames++ < kEventTableFrameLimit) StepFrame();
  ASSERT_NE(ui::GameOverlayShowsResults(), 0u)
      << "the game's results never came: step " << flow::GetGameStep() << ", overlay state "
      << ui::gGameOverlay->state.get();
  const settings::ResultRecord game = ui::gGameOverlay->record;
  EXPECT_GT(game.values[2].get(), 0u) << "the game paid a score";
  EXPECT_GT(game.values[5].get(), 0u) << "the game took time";
  const auto in_sub_menu = [] {
    return ui::FrontEndManagerIsListed() != 0u && ui::gFrontEndManager->state == ui::kFrontEndInSubMenu;
  };
  frames = 0;
  while (!in_sub_menu() && frames++ < kStageFrameLimit) {
    const bool screen_up = ui::ResultsScreenIsBusy() != 0u || ui::IsGlobalServiceBusy() != 0u;
    if (!screen_up) {
      StepFrame();
      continue;
    }
    for (uint32_t i = 0; i < kSettleFrames; ++i) StepFrame();
    PressOnce(vela::input::buttons::kA);  // confirm leaves the screens at a game's end
  }
  ASSERT_TRUE(in_sub_menu()) << "the sub-menu never came back";
  const settings::ResultRecord& best = *settings::GetSettingsRecordB();
  for (int32_t i = 0; i < settings::kResultValueCount; ++i) {
    EXPECT_EQ(best.values[i].get(), game.values[i].get()) << "value " << i + 1 << " is the game's";
  }
  WalkSteps(kExtrasResultsWalk);
}

// A game played to its end and a second one started in the same process:
// the second game's effect manager finds the effect images as the first
// one did, and the craft trails its plume again (captured as
// `second_game_effects`).
TEST_F(ReferenceImageTest, TheSecondGameOfAProcessDrawsTheCraftsPlume) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  KeepThePlayerInPlay();
  AwaitSteppedFrame();
  const std::vector<float> first_areas = EffectUvAreas();
  ASSERT_NO_FATAL_FAILURE(PlayTheGameToItsEnd());
  ASSERT_EQ(ui::gFrontEndManager->menu.screen.vertical_cursor.get(), 0);
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  for (uint32_t i = 0; i < kStageZeroFrames; ++i) StepFrame();
  AwaitSteppedFrame();
  EXPECT_EQ(EffectUvAreas(), first_areas) << "the second game's effects take other images";
  EXPECT_GT(effects::ActiveEffectManager()->object_count.get(), 0u) << "the craft's effects are live";
  CaptureWalkFrame("second_game_effects");
}

// Stage 0 in play with task 11 live: the ground's tint comes from set 5's
// fog, and the set asks for the glow while the pool lives.
TEST_F(ReferenceImageTest, TheGroundPoolTintsStageZeroAndItsSetAsksForTheGlow) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    ASSERT_NE(work, 0u) << "task 11 lives";
    const object_pool::PoolWorkArea& pool = *GuestRecord<object_pool::PoolWorkArea>(work);
    EXPECT_NE(pool.layers[0].flags & object_pool::kLayerInUse, 0u);
    EXPECT_EQ(pool.layers[0].layoutKind.get(), 0);
    EXPECT_EQ(pool.screenEffectEntry.get(), GuestPtrTo(&(*object_pool::kScreenEffectTable)[5]).address());
    EXPECT_EQ(*object_pool::gHeldPackageStage, 0);
  }
  CaptureWalkFrame("stage_pool_glow");
  // The frame clears with the ground's tint: set 5's pale grey fog gives a
  // light grey, which the glow lifts to the pale sky.
  GuestThreadContext context;
  const flow::FrameColour& clear = *flow::gFrameClearColor;
  EXPECT_GT(clear[0].get(), 0.8f);
  EXPECT_LT(clear[0].get(), 0.9f) << "the tint, not the neutral 0xFBFBFB";
  EXPECT_EQ(clear[1].get(), clear[0].get());
  EXPECT_EQ(clear[2].get(), clear[0].get());
}

// Stage 0's nodes in view: frame-relative nodes of kinds 16, 17, 18 and 35
// and a linked couple of beam nodes, placed in front of the view at the
// start, which the stage's travel brings towards the craft, and two track
// nodes flying their sprite-animation tracks about their placements (a
// circle at the lower right, a mirrored sweep at the top left). Captured once
// the kind-35 node is near enough to draw its full model; each is drawn as
// its kind's model at its place under its own light entry.
TEST_F(ReferenceImageTest, StageZerosNodesInViewDrawTheirKindsModels) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  const auto in_view = [](int32_t kind) {
    std::vector<const nodes::Task7Node*> found;
    const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    if (work == nullptr) return found;
    nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
      if (n.kind == kind && (n.flags & nodes::kNodeActive) != 0u && n.screen_position[2] < 0.0f) found.push_back(&n);
    });
    return found;
  };
  uint32_t frames = 0;
  const auto near_enough = [&] {
    const auto marker = in_view(kNodesMarkerKind);
    return marker.size() == 1u && marker[0]->position[2] > kNodesCaptureDepth;
  };
  while (!near_enough() && frames++ < kStageFrameLimit) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_TRUE(near_enough()) << "the kind-35 node never came near";
  for (int32_t kind : {16, 17, 18, 35}) {
    const auto found = in_view(kind);
    ASSERT_EQ(found.size(), 1u) << "kind " << kind;
    EXPECT_NE(found[0]->model_instance.get(), 0u) << "kind " << kind;
    EXPECT_NE(found[0]->entry_id.get(), 255) << "kind " << kind << " has a light entry";
    EXPECT_GT(found[0]->display_scale.get(), 0.0f) << "kind " << kind;
  }
  // The record's couple, not the beam gates' couples that stand in view too.
  std::vector<const nodes::Task7Node*> beams;
  for (const nodes::Task7Node* n : in_view(kNodesBeamKind)) {
    if (n->link_id == kNodesCoupleLink || n->link_target_id == kNodesCoupleLink) beams.push_back(n);
  }
  ASSERT_EQ(beams.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(beams[0]->pair_offset[i].get(), beams[1]->position[i] - beams[0]->position[i]) << "the couple is linked";
  }
  // The track nodes: the looping one has gone round its track at least
  // once, the mirrored one sweeps on the anchor's left past its track's
  // middle, where the plain track lies on the right.
  std::vector<const nodes::Task7Node*> tracks;
  nodes::ForEachNode(nodes::FindNodeManagerWork()->container, [&](nodes::Task7Node& n) {
    if ((n.flags & (nodes::kNodeActive | nodes::kNodeVectorRequired)) == (nodes::kNodeActive | nodes::kNodeVectorRequired) &&
        n.screen_position[2] < 0.0f) {
      tracks.push_back(&n);
    }
  });
  ASSERT_EQ(tracks.size(), 2u) << "the looping and the mirrored track node in view";
  for (const nodes::Task7Node* n : tracks) {
    EXPECT_NE(n->model_instance.get(), 0u) << "kind " << n->kind.get();
    EXPECT_NE(n->entry_id.get(), 255) << "kind " << n->kind.get() << " has a light entry";
    EXPECT_GT(n->display_scale.get(), 0.0f) << "kind " << n->kind.get();
  }
  const auto loops = [](const nodes::Task7Node* n) { return (n->flags & kNodesLoopsTrack) != 0u; };
  const nodes::Task7Node* looping = loops(tracks[0]) ? tracks[0] : tracks[1];
  const nodes::Task7Node* mirrored = loops(tracks[0]) ? tracks[1] : tracks[0];
  ASSERT_TRUE(loops(looping) && !loops(mirrored));
  EXPECT_GT(looping->age.get(), kNodesLoopFrames);
  EXPECT_LT(looping->post_release_timer.get(), looping->age.get() - kNodesLoopFrames) << "the track time restarted";
  EXPECT_GT(mirrored->post_release_timer.get(), 0.5f * kNodesSweepFrames);
  EXPECT_LT(mirrored->position[0].get(), mirrored->anchor_point[0].get());
  CaptureWalkFrame("stage_nodes");
}


// Stage 0's fuse pair: node A's event arms its link damage a few seconds
// in; node B, which names A's link target, then loses one unit a frame
// until it is destroyed: the registry marks it and its destruction group
// burns at its place, captured a few frames on. Later the launcher's actor
// hits the craft (CaptureLauncherHit).
TEST_F(ReferenceImageTest, StageZerosFuseNodeIsDestroyedWithItsGroupAndItsLauncherHitsTheCraft) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  const auto fuse = [](bool armed) -> const nodes::Task7Node* {
    const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    const nodes::Task7Node* found = nullptr;
    if (work == nullptr) return found;
    nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
      if (n.id == (armed ? kFuseA : kFuseB)) found = &n;
    });
    return found;
  };
  uint32_t frames = 0;
  while (fuse(false) == nullptr && frames++ < kStageFrameLimit) StepFrame();
  ASSERT_NE(fuse(false), nullptr) << "fuse node B was never placed";
  const int32_t full = fuse(false)->strength;
  while (fuse(false) != nullptr && (fuse(false)->strength == full) && frames++ < kStageFrameLimit) StepFrame();
  ASSERT_NE(fuse(true), nullptr);
  EXPECT_NE(fuse(true)->flags & nodes::kNodeLinkDamage, 0u) << "A's event armed the link damage";
  while (fuse(false) != nullptr && frames++ < kStageFrameLimit) StepFrame();
  ASSERT_EQ(fuse(false), nullptr) << "B was never destroyed";
  const nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
  ASSERT_NE(work, nullptr);
  const nodes::NodeStateEntry* mark = nodes::FindNodeState(*work, kFuseB);
  ASSERT_NE(mark, nullptr) << "no registry mark for B";
  EXPECT_EQ(mark->destroyed, 1u);
  EXPECT_EQ(mark->damage, -1);
  for (uint32_t i = 0; i < kFuseGroupFrames; ++i) StepFrame();
  AwaitSteppedFrame();
  CaptureWalkFrame("stage_node_destroyed");
  CaptureLauncherHit();
}

// The transition's extra layer keeps its scalar effect and carries ten lane
// effects on every tile (lanes 2 and 4 thinned on the sparse layout), each
// one the effect pool gave; the tiles drawn this frame bound theirs, whose
// particles draw.
void ExpectExtraLayerCarriesItsLaneEffects(const object_pool::PoolLayer& layer) {
  EXPECT_EQ(layer.callback.get(), GuestAddressOf<&object_pool::UpdateLayerScalarEffect>());
  EXPECT_NE(layer.linkedObject.get(), 0u) << "the layer's scalar effect";
  const bool sparse = (layer.flags.get() & object_pool::kLayerSpecialKindB) != 0u;
  uint32_t objects = 0;
  uint32_t drawn = 0;
  for (int32_t r = 0; r < layer.gridRows.get(); ++r) {
    for (int32_t c = 0; c < layer.gridColumns.get(); ++c) {
      const object_pool::PoolTile& tile = object_pool::TileAt(const_cast<object_pool::PoolLayer&>(layer), c, r);
      for (int32_t i = 0; i < object_pool::kLaneObjects; ++i) {
        const uint32_t object = tile.objects[i].get();
        const int32_t lane = i % object_pool::kLanes;
        if (!sparse || (lane != 2 && lane != 4)) {
          EXPECT_NE(object, 0u) << "tile (" << c << ", " << r << ") lane object " << i;
        }
        if (object == 0u) continue;
        ++objects;
        const camera::BurstRecord* record =
            camera::BurstRecordAt(camera::ObjectAs<camera::SpawnFrame>(object).record_index.get());
        drawn += record != nullptr && record->mode != 0u && record->particle_count.get() > 0;
      }
    }
  }
  EXPECT_GT(layer.gridRows.get() * layer.gridColumns.get(), 0);
  const auto tiles = static_cast<uint32_t>(layer.gridRows.get() * layer.gridColumns.get());
  if (!sparse) {
    EXPECT_EQ(objects, object_pool::kLaneObjects * tiles) << "ten lane effects a tile";
  }
  EXPECT_GT(drawn, 0u) << "no lane effect was bound to a drawn tile";
  const effects::EffectManagerWork* manager = effects::ActiveEffectManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_LT(manager->object_count.get(), static_cast<uint32_t>(effects::kEffectObjectCapacity))
      << "the effect pool stays below its capacity";
}

// Stage 0 in play draws its tiled ground: layer 0 laid out by the class
// pick over package 40, culled to the view, and scrolled tile by tile as
// game point A moves it, the wrapped rows refilled by their weighted
// classes. Then the stage set's spot hands flare slot 0 its source: the
// screen flare shines along the line through the screen centre. After the
// first event's end the transition fades the extra layer in over the old
// layout.
TEST_F(ReferenceImageTest, StageZeroDrawsItsClassPickedGroundAndItsSpotsFlare) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  const auto class_tiles = [](const object_pool::PoolLayer& layer) {
    uint32_t n = 0;
    for (const object_pool::PoolTile& tile : layer.tiles) n += tile.spriteId.get() >> 16 == kClassGroundSlot;
    return n;
  };
  int32_t rows_before = 0;
  float travel_before = 0.0f;
  uint32_t class_before = 0;
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    ASSERT_NE(work, 0u) << "task 11 lives";
    const object_pool::PoolLayer& layer = GuestRecord<object_pool::PoolWorkArea>(work)->layers[0];
    EXPECT_EQ(layer.callback.get(), GuestAddressOf<&object_pool::UpdateLayerRefillByClass>()) << "the routine ran";
    EXPECT_EQ(layer.registryKey.get(), 0x00180007);
    const int32_t sprite = object_pool::TileAt(const_cast<object_pool::PoolLayer&>(layer), 0, 0).spriteId.get();
    EXPECT_EQ(sprite >> 16, kClassGroundSlot) << std::hex << sprite << " is not one of package 40's tiles";
    uint32_t placed = 0;
    for (int32_t r = 0; r < layer.shownRows.get(); ++r) {
      for (int32_t c = 0; c < layer.shownColumns.get(); ++c) {
        placed += object_pool::TileAt(const_cast<object_pool::PoolLayer&>(layer), c, r).placed;
      }
    }
    EXPECT_GT(placed, 0u) << "tiles in view are placed";
    EXPECT_LT(placed, static_cast<uint32_t>(layer.shownRows.get() * layer.shownColumns.get())) << "the rest is culled";
    rows_before = layer.rowScroll.get() + layer.columnScroll.get();
    travel_before = std::fabs(layer.travel[0].get()) + std::fabs(layer.travel[2].get());
    class_before = class_tiles(layer);
  }
  ExpectTheCraftsCourseOnTheTrack();
  CaptureWalkFrame("stage_ground");
  // The rows that wrap first may hold class tiles already, so the scroll
  // goes on until the wrapped rows have brought more of them in.
  const auto live_class_tiles = [&] {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    return work == 0u ? 0u : class_tiles(GuestRecord<object_pool::PoolWorkArea>(work)->layers[0]);
  };
  for (uint32_t i = 0; i < kGroundScrollFrames || (live_class_tiles() <= class_before && i < kGroundRefillFrameLimit);
       ++i) {
    StepFrame();
  }
  AwaitSteppedFrame();
  {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    ASSERT_NE(work, 0u);
    const object_pool::PoolLayer& layer = GuestRecord<object_pool::PoolWorkArea>(work)->layers[0];
    EXPECT_NE(std::fabs(layer.travel[0].get()) + std::fabs(layer.travel[2].get()), travel_before)
        << "game point A moves it";
    EXPECT_NE(layer.rowScroll.get() + layer.columnScroll.get(), rows_before) << "whole tiles wrapped";
    EXPECT_GT(class_tiles(layer), class_before) << "the wrapped rows were refilled from the class table";
  }
  {
    GuestThreadContext context;
    const camera::FlareSlot& slot = camera::gFlareTable->slots[0];
    ASSERT_NE(slot.flags & camera::kFlareActive, 0u) << "slot 0 took a source in this update";
    EXPECT_LT(slot.screen_pos[2].get(), 0.0f) << "the source lies in front of the camera";
    EXPECT_GT(slot.intensity.get(), 0.0f) << "on the screen, the flare shines: (" << slot.screen_pos[0].get() << ", "
                                          << slot.screen_pos[1].get() << ")";
  }
  CaptureWalkFrame("stage_flares");
  // The first stage event's layout request runs the ground's transition:
  // the extra layer fades in over the old layout, captured half-way. The
  // event ends after the beam gates have passed.
  KeepThePlayerInPlay();
  const auto fading_in = [] {
    GuestThreadContext context;
    const uint32_t work = tasks::FindTaskWorkArea(object_pool::kPoolTaskId);
    if (work == 0u) return false;
    const object_pool::PoolWorkArea& pool = *GuestRecord<object_pool::PoolWorkArea>(work);
    return pool.phase == kTransitionFadeIn && pool.phaseTimer.get() >= 0.5f;
  };
  uint32_t frames = 0;
  while (!fading_in() && frames++ < kChoiceFrameLimit) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_TRUE(fading_in()) << "the ground's transition never faded its extra layer in";
  {
    GuestThreadContext context;
    const object_pool::PoolWorkArea& pool =
        *GuestRecord<object_pool::PoolWorkArea>(tasks::FindTaskWorkArea(object_pool::kPoolTaskId));
    EXPECT_NE(pool.layers[object_pool::kPoolExtraLayer].flags & object_pool::kLayerInUse, 0u) << "the extra layer";
    EXPECT_NE(pool.layers[object_pool::kPoolLiveLayer].flags & object_pool::kLayerInUse, 0u) << "the old layout";
    ExpectExtraLayerCarriesItsLaneEffects(pool.layers[object_pool::kPoolExtraLayer]);
  }
  CaptureWalkFrame("stage_transition");
}

// Stage 0's carrier down the course, locked in special mode: its first
// child leaves alone once locked, the rest of its volley follows at once,
// and the children fly off under drag and gravity trailing the trail
// effect; the tracking node and the animated launcher of the same record
// launch at the craft, and flying down the marker's beam marks the player.
TEST_F(ReferenceImageTest, StageZerosCarrierReleasesItsChildrenOnceLocked) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  CaptureNodeChildren();
}

// The front end's cues as heard. With the music at level 0 the walk presses
// START on the start screen and over the stage playback, then down, A on
// row 1 and B in the main menu. Each cue the sound player starts is one
// burst on the two fronts and nowhere else: a blip at 440 Hz for 150 ms, the
// cursor's chirp rising from 300 to 1,200 Hz over 200 ms, the cancel's blip
// at 440 or 660 Hz, each at its wave's level times the levels its voice got,
// with silence between them. The walk waits after each start until the
// burst has played, so that no two of them meet.
class HeardCueWalk : public ReferenceImageTest {
 protected:
  static constexpr uint64_t kRate = vela::audio::kOutputSampleRate;
  static constexpr uint64_t kWindowFrames = 60 * kRate;  // far more than the walk plays
  static constexpr uint64_t kQuietFrames = kRate * 4 / 10;  // a burst's play and its quiet after
  static constexpr uint64_t kJoinFrames = kRate / 100;     // a wave's own zero crossings
  static constexpr uint64_t kEdgeFrames = kRate / 200;     // the resampler's ringing at a burst's edges
  static constexpr double kLoudDbfs = -60.0;
  static constexpr double kQuietDbfs = -90.0;

  // A cue as the sound player started it, with the levels its instance
  // got, read when it started.
  struct StartedCue {
    int32_t cue;
    uint32_t object;
    float volume;
    float levels[2];
  };

  void NoteStarts(const audio::EffectSlot (&before)[audio::kEffectSlotCount]) {
    for (uint32_t n = 0; n < audio::kEffectSlotCount; ++n) {
      const audio::EffectSlot& now = audio::gSoundPlayer->slots[n];
      const bool started = now.active != 0u && (before[n].active == 0u || before[n].cue != now.cue);
      if (!started) continue;
      // The levels the instance got: its parameter block's volume scale
      // and the fronts' channel levels.
      const soundengine::CurveTarget& params = GuestRecord<soundengine::SoundInstance>(now.object)->pending;
      starts_.push_back({now.cue, now.object, params.volumeScale, {params.laneSums[0], params.laneSums[1]}});
    }
  }

  // Steps one frame; when it started cues, waits until they have played.
  int32_t StepHeardFrame() {
    audio::EffectSlot before[audio::kEffectSlotCount];
    std::copy(std::begin(audio::gSoundPlayer->slots), std::end(audio::gSoundPlayer->slots), before);
    const size_t known = starts_.size();
    const int32_t mode = StepFrame();
    AwaitSteppedFrame();
    NoteStarts(before);
    if (starts_.size() != known) AwaitQuiet();
    return mode;
  }
  // The cue plays out in the sound engine's mix, which a busy machine may
  // render behind the output's pace (the output then plays silence): the
  // wait ends once the mix has rendered a burst's play and quiet past now
  // and the output has read what was rendered, so no two cues' bursts meet.
  void AwaitQuiet() {
    const uint64_t heard = audio_->frames_read() + kQuietFrames;
    const int64_t rendered = EngineClock() + static_cast<int64_t>(kQuietFrames);
    AwaitStepped([&] { return EngineClock() >= rendered; }, "the sound engine's mix of the started cues");
    EXPECT_TRUE(audio_->WaitForFrames(std::max<uint64_t>(heard, audio_->frames_read() + kClockLead),
                                      std::chrono::seconds(60)));
  }

  // Holds `buttons` for a few frames, then steps until the front end's
  // manager is in `state` (with the menu's cursor on `cursor`, -1 any) and
  // a little longer.
  void PressHeard(uint16_t buttons, int32_t state, int32_t cursor) {
    HoldButtons(buttons);
    for (uint32_t i = 0; i < kHoldFrames; ++i) StepHeardFrame();
    HoldButtons(0);
    const auto reached = [&] {
      return ui::FrontEndManagerIsListed() != 0 && ui::gFrontEndManager->state == state &&
             (cursor < 0 || ui::gFrontEndManager->menu.screen.vertical_cursor == cursor);
    };
    for (uint32_t i = 0; i < kStepFrameLimit && !reached(); ++i) StepHeardFrame();
    ASSERT_TRUE(reached()) << "state " << ui::gFrontEndManager->state.get() << ", cursor "
                           << ui::gFrontEndManager->menu.screen.vertical_cursor.get();
    for (uint32_t i = 0; i < kSettleFrames; ++i) StepHeardFrame();
  }

  // Checks one burst of the fronts against the cue it plays.
  static void ExpectBurst(const StartedCue& cue, std::span<const float> burst, uint32_t channel) {
    SCOPED_TRACE(testing::Message() << "cue 0x" << std::hex << cue.cue << std::dec << ", front " << channel);
    const double seconds = static_cast<double>(burst.size()) / kRate;
    std::string wave = "blip";
    if (cue.cue == kCursorCue) {
      wave = "chirp";
      const ChirpMeasure chirp = MeasureChirp(burst, kRate);
      EXPECT_NEAR(chirp.start_hz, 300.0, 300.0 * 0.05);
      EXPECT_NEAR(chirp.end_hz, 1200.0, 1200.0 * 0.05);
      EXPECT_NEAR(chirp.seconds, 0.200, 0.010);
    } else {
      const double hz = ZeroCrossingHz(burst, kRate);
      if (cue.cue == kCancelCue && std::fabs(hz - 660.0) < 660.0 * 0.01) wave = "blip660";
      const double expected = wave == "blip660" ? 660.0 : 440.0;
      EXPECT_NEAR(hz, expected, expected * 0.01);
      EXPECT_NEAR(seconds, 0.150, 0.010);
    }
    const double gain = double{cue.volume} * cue.levels[channel];
    EXPECT_NEAR(RmsDbfs(burst), 20.0 * std::log10(tools::DemoCueWaveRms(wave) * gain), 1.0);
  }
  static constexpr int32_t kCursorCue = 0x10089;
  static constexpr int32_t kCancelCue = 0x1009F;

  std::vector<StartedCue> starts_;
};

TEST_F(HeardCueWalk, EachStartedCueIsOneBurstOnTheFrontsAtItsPitchLengthAndLevel) {
  vela::system::XThread::Resume(thread_, nullptr);
  std::map<int32_t, uint32_t> entered;
  bool listening = false;
  bool in_menu = false;
  uint32_t started_before = 0;
  uint64_t first = 0;
  for (uint32_t frame = 0; frame < kFrameLimit && !in_menu; ++frame) {
    const int32_t mode = StepHeardFrame();
    entered.emplace(mode, frame);
    if (!listening && mode == kStartScreen) {
      // The music at level 0 from here on: what the fronts hear is the cues.
      {
        GuestThreadContext context;
        audio::SetSoundLevelB(0.0f);
      }
      starts_.clear();
      started_before = audio::gSoundPlayer->started_count;
      first = audio_->frames_read();
      audio_->KeepWindow(first, kWindowFrames);
      listening = true;
    }
    PressStart(mode, frame - entered[mode]);
    in_menu = mode == kTitleMode && frame - entered[mode] > kMenuOpenFrames && ui::FrontEndManagerIsListed() != 0u &&
              ui::gFrontEndManager->state == ui::kFrontEndInMenu;
  }
  ASSERT_TRUE(in_menu) << "the main menu never opened";
  // Down to row 1, into the unlock list and back.
  ASSERT_NO_FATAL_FAILURE(PressHeard(vela::input::buttons::kDpadDown, ui::kFrontEndInMenu, 1));
  ASSERT_NO_FATAL_FAILURE(PressHeard(vela::input::buttons::kA, ui::kFrontEndInGameOptions, -1));
  ASSERT_NO_FATAL_FAILURE(PressHeard(vela::input::buttons::kB, ui::kFrontEndInMenu, 1));
  AwaitQuiet();

  const uint32_t started = audio::gSoundPlayer->started_count - started_before;
  ASSERT_EQ(starts_.size(), started) << "every start was seen on its slot";
  std::vector<int32_t> cues;
  for (const StartedCue& cue : starts_) cues.push_back(cue.cue);
  for (int32_t cue : {int32_t{ui::kStartPressCue}, kCursorCue, int32_t{0x1001A}, kCancelCue}) {
    EXPECT_THAT(cues, testing::Contains(cue)) << "cue 0x" << std::hex << cue;
  }
  for (uint32_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(testing::Message() << "front " << c);
    const std::vector<float> kept = audio_->Kept(c);
    const std::vector<SoundBurst> bursts = FindBursts(kept, kLoudDbfs, kJoinFrames);
    ASSERT_EQ(bursts.size(), starts_.size()) << "one burst per started cue";
    uint64_t quiet_from = 0;
    for (size_t n = 0; n < bursts.size(); ++n) {
      ExpectBurst(starts_[n], BurstSamples(kept, bursts[n]), c);
      const uint64_t quiet_to = bursts[n].first > kEdgeFrames ? bursts[n].first - kEdgeFrames : 0;
      if (quiet_to > quiet_from) {
        EXPECT_LT(PeakDbfs(std::span(kept).subspan(quiet_from, quiet_to - quiet_from)), kQuietDbfs)
            << "before burst " << n;
      }
      quiet_from = std::min<uint64_t>(bursts[n].first + bursts[n].frames + kEdgeFrames, kept.size());
    }
    EXPECT_LT(PeakDbfs(std::span(kept).subspan(quiet_from)), kQuietDbfs) << "after the last burst";
  }
  for (uint32_t c = 2; c < kAudioChannels; ++c) {
    EXPECT_LT(PeakDbfs(audio_->Kept(c)), kQuietDbfs) << "channel " << c << " hears nothing";
  }
}

// Stage 0's own data starts its objective: the trigger starts a kind-8
// objective over the eight counted targets placed with it, which it marks
// (the marker and its count show). Each target is shot down as a hit of the
// player's shot does it (the destruction with the player's credit, then the
// retirement that pays it), the count reaches the required eight, the
// nodes still in play leave, the script runs to its end and the event's
// transition grades the objective cleared: the next row is stage 1, which
// the player enters.
TEST_F(ReferenceImageTest, StageZeroIsClearedByItsObjectiveIntoStageOne) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  KeepThePlayerInPlay();
  int32_t index = -1;
  ASSERT_NO_FATAL_FAILURE(ShootStageZerosCountedTargets(index));
  const objectives::ObjectiveSlot& slot = *objectives::GetObjectiveSlot(index);
  for (uint32_t i = 0; i < kClearedCaptureFrames; ++i) StepFrame();
  AwaitSteppedFrame();
  EXPECT_EQ(slot.phase.get(), 20) << "counting";
  EXPECT_EQ(slot.count.get(), static_cast<int32_t>(kCountedTargets));
  CaptureWalkFrame("stage_zero_cleared");
  ASSERT_NO_FATAL_FAILURE(FlyIntoStageOne());
  EXPECT_NE(stage_events::gStageEventStatus->progress.rows[0].flags & kProgressCleared, 0) << "stage 0's entry marks the clear";
}

// Stage 1's own data starts two objectives: its triggers start kind 1 over
// the followed target (node kind 8) and kind 4 over the group of three
// (node kind 35), both running with their markers, and kind 4's distance
// cue starts once the flight is far enough in (captured as
// `stage_one_objectives`). The player then shoots every target down: both
// objectives are cleared, the script ends with no node left, and stage 1's
// event takes the sequence on.
TEST_F(ReferenceImageTest, StageOnesDataStartsItsFollowedTargetAndTargetGroupObjectives) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  KeepThePlayerInPlay();
  int32_t index = -1;
  ASSERT_NO_FATAL_FAILURE(ShootStageZerosCountedTargets(index));
  ASSERT_NO_FATAL_FAILURE(FlyIntoStageOne());
  const auto slot_of = [](int32_t key) {
    const int32_t i = objectives::FindObjectiveSlotByKey(key);
    return i >= 0 ? objectives::GetObjectiveSlot(i).get() : nullptr;
  };
  const auto running = [&](int32_t key) {
    const objectives::ObjectiveSlot* s = slot_of(key);
    return s != nullptr && s->phase == kObjectiveRunningPhase && s->markerState == 1;
  };
  uint32_t frames = 0;
  while (!(running(kFollowedTargetKey) && running(objectives::kKind4Key)) && frames++ < kObjectiveFrameLimit) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_TRUE(running(kFollowedTargetKey)) << "kind 1 never ran from stage 1's data";
  ASSERT_TRUE(running(objectives::kKind4Key)) << "kind 4 never ran from stage 1's data";
  const objectives::ObjectiveSlot& followed = *slot_of(kFollowedTargetKey);
  const objectives::ObjectiveSlot& group = *slot_of(objectives::kKind4Key);
  EXPECT_EQ(followed.kind.get(), 1);
  EXPECT_EQ(group.kind.get(), 4);
  const auto& followed_data = *GuestRecord<objectives::ObjectiveTrackData>(followed.handlerData);
  const auto& group_data = *GuestRecord<objectives::ObjectiveTrackData>(group.handlerData);
  EXPECT_GE(followed_data.targets[0].nodeId.get(), 0) << "the followed target is the stage's kind-8 node";
  for (int32_t t = 0; t < objectives::kTrackTargetCount; ++t) {
    EXPECT_GE(group_data.targets[t].nodeId.get(), 0) << "group target " << t;
  }
  frames = 0;
  while ((group_data.cueBits & kDistanceCueBit) == 0u && frames++ < kObjectiveFrameLimit) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_NE(group_data.cueBits & kDistanceCueBit, 0u) << "kind 4's distance cue never started";
  const int32_t cue = group.scriptEffectId;
  EXPECT_TRUE(cue == kDistanceCues[0] || cue == kDistanceCues[1]) << "cue effect 0x" << std::hex << cue;
  EXPECT_EQ(camera::GetOverlayEffectId(), cue) << "the cue plays";
  EXPECT_EQ(followed.phase.get(), kObjectiveRunningPhase);
  EXPECT_EQ(group.phase.get(), kObjectiveRunningPhase);
  CaptureWalkFrame("stage_one_objectives");
  {
    GuestThreadContext context;
    nodes::NodeManagerWork* work = nodes::FindNodeManagerWork();
    nodes::ForEachNode(work->container, [&](nodes::Task7Node& n) {
      const bool target = n.kind == kFollowedTargetKind || n.kind == objectives::kKind4TargetKind;
      if ((n.flags & nodes::kNodeActive) == 0u || !target) return;
      n.hitter_player = player::PlayerGetId();
      n.hit_amount = n.strength;
      nodes::ApplyNodeHitAmount(n, n.flags);
      nodes::RetireNode(n);
    });
  }
  const int32_t row = flow::GetGameValueC();
  for (frames = 0; flow::GetStageNumber() == 1 && frames < kClearFrameLimit; ++frames) {
    StepFrame();
    AwaitSteppedFrame();
  }
  EXPECT_NE(flow::GetStageNumber(), 1) << "stage 1's event never came: event row " << row;
  EXPECT_NE(stage_events::gStageEventStatus->progress.rows[1].flags & kProgressCleared, 0)
      << "stage 1's entry marks the clear";
}

// The choice after stage 0's first event taken on its second column: D-pad
// right moves the prompt's cursor there and the countdown confirms it, so
// the next stage is 13. Its short script flies past and ends, and its event
// takes the sequence to the row whose first detour is the stage clear,
// which for stage 13 starts keyed activity 2 and never 1: key 2's panel
// board, its pattern from the progress rows of stage 0 and stage 13, drawn
// over the clear's scene (captured as `stage_thirteen_clear`).
TEST_F(ReferenceImageTest, TheChoicesSecondColumnLeadsToStageThirteenWhoseClearShowsKeyTwosBoard) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  KeepThePlayerInPlay();
  AwaitSwap();
  SetNodeScriptFrames(0, kShortScriptFrames);
  const stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
  const auto prompting = [&] {
    return (status.flags & stage_events::StageEventFlag::ChoiceShown) != 0u && status.prompt_step == kPromptWaiting;
  };
  uint32_t frames = 0;
  while (!prompting() && frames++ < kEventTableFrameLimit) StepFrame();
  AwaitSteppedFrame();
  ASSERT_TRUE(prompting()) << "the choice never opened: event row " << flow::GetGameValueC();
  PressOnce(vela::input::buttons::kDpadRight);
  AwaitSteppedFrame();
  EXPECT_EQ(status.cursor.get(), 1) << "right takes the second column";
  const player::PlayerRecord& r = *player::CurrentPlayerRecord();
  for (frames = 0; !(flow::GetStageNumber() == kRouteBStage && r.state == kFlightState) && frames < kClearFrameLimit;
       ++frames) {
    StepFrame();
    AwaitSteppedFrame();
  }
  ASSERT_EQ(flow::GetStageNumber(), kRouteBStage) << "event row " << flow::GetGameValueC();
  EXPECT_EQ(status.choice.get(), 1);
  EXPECT_EQ(r.state.get(), kFlightState) << "the player flies stage 13";
  uint32_t entry = 0;
  bool key_one_ran = false;
  for (frames = 0; entry == 0u && frames < kClearFrameLimit; ++frames) {
    StepFrame();
    AwaitSteppedFrame();
    key_one_ran = key_one_ran || figures::FindTask47Entry(kStageClearKeyA) != 0u;
    entry = figures::FindTask47Entry(kStageClearKeyB);
  }
  ASSERT_NE(entry, 0u) << "stage 13's clear never started key 2's board: event row " << flow::GetGameValueC()
                       << ", stage " << flow::GetStageNumber();
  EXPECT_EQ(status.stage.get(), kRouteBStage) << "the clear is stage 13's";
  const figures::ActivityBody& board = GuestRecord<figures::Task47Entry>(entry)->body;
  EXPECT_EQ(board.key.get(), kStageClearKeyB);
  // The pattern: a record a progress row, stage 13's followed by its
  // inserted -3; no -2 record, so key 2 lights none at once.
  const stage_events::StageProgressBlock& progress = status.progress;
  const std::vector<std::pair<int32_t, uint32_t>> expected = {
      {0, progress.rows[0].flags}, {kRouteBStage, progress.rows[1].flags}, {-3, 1}};
  ASSERT_EQ(board.record_count.get(), static_cast<int32_t>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(board.records[k].code, expected[k].first) << "record " << k;
    EXPECT_EQ(board.records[k].flags, expected[k].second) << "record " << k;
    EXPECT_EQ(board.records[k].extra, 0u) << "record " << k;
  }
  EXPECT_NE(expected[1].second, 1u) << "stage 13's row is marked past its visit";
  EXPECT_EQ(board.centre_pair[0].get(), (*figures::kLayoutAnimKey2)[0].get()) << "key 2's centre animation";
  EXPECT_EQ(board.centre_pair[1].get(), (*figures::kLayoutAnimKey2)[1].get());
  EXPECT_GT(board.hold_timer.get(), 0);
  // The board lives as long as the clear's scene: it counts down its five
  // seconds and shows its panel from three and a half seconds left, a
  // second of which is captured.
  const int32_t shown_from = tasks::ScaleByFrameFactorToInt(figures::kPanelBoardLeadTime->get());
  const int32_t capture_at = shown_from - tasks::ScaleByFrameFactorToInt(1.0f);
  for (frames = 0; board.lifetime.get() > capture_at && frames < kClearFrameLimit; ++frames) {
    StepFrame();
    AwaitSteppedFrame();
    ASSERT_EQ(figures::FindTask47Entry(kStageClearKeyB), entry) << "key 2's board ended with " << board.lifetime.get()
                                                                << " frames left, scene mode " << stage::GetSceneLayerMode();
  }
  EXPECT_NE(stage::GetSceneLayerMode(), 0) << "the clear's scene still plays";
  CaptureWalkFrame("stage_thirteen_clear");
  EXPECT_FALSE(key_one_ran) << "stage 13's clear is key 2's, not key 1's";
}

// A game of stage 0 in which the player does nothing: the beam gates take
// a life every two gates, and once the last one is lost the player is out
// (the continue countdown, captured), the countdown runs out and the game
// is over.
TEST_F(ReferenceImageTest, AGameOfStageZeroIsLostByDamageWhenThePlayerDoesNothing) {
  RunToTheMainMenu();
  WalkSteps(kGameStartWalk);
  ConfirmTheSelection();
  EnterStageZero();
  const player::PlayerRecord& r = *player::CurrentPlayerRecord();
  const int32_t lives = r.count_a;
  int32_t knockdowns = 0;
  int32_t state = r.state;
  uint32_t frames = 0;
  for (; (r.play_state & player::kPlayOut) == 0u && frames < kLossFrameLimit; ++frames) {
    StepFrame();
    AwaitSteppedFrame();
    if (r.state != state && r.state == kKnockedDown) ++knockdowns;
    state = r.state;
  }
  ASSERT_NE(r.play_state & player::kPlayOut, 0u) << "still in play after " << frames << " frames";
  EXPECT_EQ(knockdowns, lives) << "a knock-down for every life";
  EXPECT_EQ(r.count_a.get(), 0);
  EXPECT_EQ(r.meter_target.get(), 0);
  for (uint32_t i = 0; i < kCountdownCaptureFrames; ++i) StepFrame();
  AwaitSteppedFrame();
  CaptureWalkFrame("stage_zero_lost");
  for (; (r.play_state & player::kPlayOver) == 0u && frames < kLossFrameLimit + kCountdownFrameLimit; ++frames) {
    StepFrame();
    AwaitSteppedFrame();
  }
  EXPECT_NE(r.play_state & player::kPlayOver, 0u) << "the countdown ran out and ended the game";
}

}  // namespace
}  // namespace korvend::test

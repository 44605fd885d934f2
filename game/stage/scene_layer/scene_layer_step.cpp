// The per-update state machine of task 39 and its run step.

#include "game/audio/sound_calls.h"
#include "game/draw/shared_factor.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/layer_skip_keys.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object_animation.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_load.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/key_curve.h"

#include <algorithm>
#include <cstddef>

namespace korvend::stage {
namespace {

constexpr uint32_t kInterruptSound = 0x100F1;
constexpr uint32_t kChainNextKeeps = 0x01090010;
constexpr uint32_t kChainAlternateKeeps = 0x00080010;

float Base() { return *math::kZero; }
float Unit() { return *math::kOne; }

const SceneModeEntry* ModeEntry(int32_t mode) {
  const uint32_t entry = SceneModeEntryAddress(mode);
  return entry != 0u ? GuestRecord<SceneModeEntry>(entry) : nullptr;
}

// Stops the scene and starts `mode` in its place, keeping `keep` of the old
// flags, the animate bit only when the old scene had it, and the mode
// parameter.
void ChainTo(LayerWorkPtr work, int32_t mode, uint32_t keep) {
  // The flags and the parameter are read before the stop, because StopSceneLayer strips the flags
  // down to kLayerLevelFade.
  const uint32_t f = work->flags;
  const float p = work->mode_parameter;
  StopSceneLayer(work);
  SetSceneLayerMode(mode);
  uint32_t flags = (work->flags | (f & keep)) | kLayerChained;
  // The animate bit is replaced, not merged: if the new mode set it but the old scene lacked it,
  // it is cleared again.
  flags = (flags & ~kLayerAnimateObject) | (f & kLayerAnimateObject);
  work->flags = flags;
  work->mode_parameter = p;
}

// Finds the table entry that supplies the scene's data. An alias entry's data points at the index
// of the real mode. If mode 7 is an alias for 12, requested_entry stays at entry 7, while
// mode_entry, file_entry and data_file come from entry 12. Only one alias step is followed.
void ResolveModeEntry(LayerWorkPtr work) {
  work->alias_index = 0;
  work->alias_record = 0;
  const uint32_t requested = SceneModeEntryAddress(work->mode_id);
  work->requested_entry = requested;
  work->mode_entry = requested;
  work->file_entry = requested;
  const SceneModeEntry* entry = ModeEntry(work->mode_id);
  work->data_file = entry != nullptr ? uint32_t{entry->data} : 0u;
  if (entry != nullptr && entry->kind == kModeKindAlias && entry->data != 0u) {
    const int32_t index = *GuestRecord<be_i32>(entry->data);
    work->alias_index = index;
    work->alias_record = entry->data;
    const uint32_t target = SceneModeEntryAddress(index);
    work->mode_entry = target;
    work->file_entry = target;
    entry = ModeEntry(index);
    work->data_file = entry != nullptr ? uint32_t{entry->data} : 0u;
  }
  // A file mode, or a mode without an entry, has no data in memory yet, so the state moves on to
  // kLayerLoad and RunStateStep loads it in the same update.
  if (entry == nullptr || entry->kind == kModeKindFile) {
    work->data_file = 0;
    work->state = kLayerLoad;
  }
}

// Rewinds the clock, the speeds and each element's event cursor without rebuilding anything. It
// expects a set elements pointer whenever element_count is above 0; FreeSceneLayerElements clears
// the two together.
void RestartTiming(LayerWorkPtr work) {
  work->channel_time = Base();
  work->time = Base();
  work->previous_time = Base();
  work->flags = work->flags & ~(kLayerEndReached | kLayerEdge);
  work->frame_counter = 0;
  work->speed_a = Unit();
  work->speed_b = Unit();
  work->speed_c = Unit();
  for (int32_t i = 0; i < work->element_count; ++i) {
    SceneElement* element = SceneElementAt(work, i);
    element->event_cursor = element->events;
  }
}

// The first run follows in the same update only if the build moved the state to kLayerRunning.
void BuildAndRun(LayerWorkPtr work) {
  BuildSceneLayer(work);
  if (work->state == kLayerRunning) RunSceneLayer(work);
}

void RunStateStep(LayerWorkPtr work) {
  switch (work->state) {
    case kLayerModeSelected:
      BuildAndRun(work);
      break;
    case kLayerRestart:
      RestartTiming(work);
      work->state = kLayerRunning;
      RunSceneLayer(work);
      break;
    case kLayerLoad:
      // The state is advanced before the load. If BuildSceneLayer then leaves it at kLayerLoaded,
      // the next update tries the build again without loading a second time.
      work->state = kLayerLoaded;
      if (LoadSceneLayerData(work) == 0) {
        BuildAndRun(work);
      } else {
        work->state = kLayerStop;
      }
      break;
    case kLayerLoaded:
      BuildAndRun(work);
      break;
    case kLayerRunning:
    case kLayerHolding:
      RunSceneLayer(work);
      break;
    case kLayerStop:
      StopSceneLayer(work);
      work->state = kLayerIdle;
      break;
    default:
      break;
  }
}

void StepLetterboxLevel(LayerWorkPtr work) {
  const uint32_t flags = work->flags;
  float level = work->letterbox_level;
  if ((flags & kLayerLevelFade) == 0u) {
    level = Base();
  } else if ((flags & kLayerFadeUp) == 0u) {
    if (level > Base()) level = std::max(level - float{*kLevelStepDown}, Base());
  } else {
    if (level < Unit()) level = std::min(level + float{*kLevelStepUp}, Unit());
    // A chained scene skips the fade-in, so the level does not dip between two scenes.
    if ((flags & kLayerChained) != 0u) level = Unit();
  }
  work->letterbox_level = level;
  flow::SetSceneLayerFloat(level);
  if (level > Base()) {
    const float rest = Unit() - level;
    draw::MulSharedFactor((flags & kLayerFadeUp) != 0u ? rest * float{*kSharedFactorScale} : rest);
  }
}

// A curve whose low 16 header bits are 0 is not evaluated; the fallback stands in for it.
float ChannelValue(uint32_t channel, float t, float fallback) {
  const tasks::KeyCurve* curve = GuestRecord<tasks::KeyCurve>(channel);
  if ((curve->header & 0xFFFFu) == 0u) return fallback;
  return tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(channel), t);
}

// Works out the rate that RunSceneLayer uses as its time step. A speed element supplies two curves
// 8 bytes apart: the first gives speed_b, the second speed_a, which falls back to speed_b. With
// speed_b 0.5 and speed_c 2 the rate is 1. speed_a scales only the game clock, not the scene's own
// time.
void StepSpeed(LayerWorkPtr work) {
  float rate = Unit() * float{work->speed_c};
  if (work->speed_element != 0u) {
    const uint32_t channels = GuestRecord<SceneElement>(work->speed_element)->kind_data;
    if (channels != 0u) {
      const float t = work->channel_time;
      const float b = ChannelValue(channels, t, work->speed_b);
      work->speed_b = b;
      work->speed_a = ChannelValue(channels + 8u, t, b);
    }
    rate = float{work->speed_b} * float{work->speed_c};
  }
  work->rate = rate;
  if ((work->flags & kLayerClockLeftAlone) == 0u) tasks::SetGameClockRate(rate * float{work->speed_a});
}

// Follows the follow-up links from `mode` to the entry whose link is 0.
int32_t LastFollowUp(int32_t mode) {
  // The hop limit ends the walk when links form a loop. With 5 linking to 9 and 9 to 0, the result
  // is 9.
  for (int32_t hops = 0; hops < kSceneModeCount; ++hops) {
    const SceneModeEntry* entry = ModeEntry(mode);
    if (entry == nullptr || entry->follow_up == 0) return mode;
    mode = entry->follow_up;
  }
  return mode;  // a loop of links: stop where the walk stands
}

// Calls the frame handler and, once the end is reached, picks the next state. Later choices
// override earlier ones: hold or stop, then chaining, then repeating.
void FinishRun(LayerWorkPtr work) {
  if (work->frame_handler != 0u) CallGuest<void>(work->frame_handler, work.address());
  work->flags = work->flags & ~kLayerFirstRun;
  if ((work->flags & kLayerEndReached) == 0u) return;
  work->state = (work->flags & kLayerHoldAtEnd) != 0u ? kLayerHolding : kLayerStop;
  if ((work->flags & kLayerChainAtEnd) != 0u && work->next_mode != 0) work->state = kLayerChainNext;
  if (work->repeat_count != 0) {
    // A negative count is never lowered and so repeats without end. A count of 2 gives two
    // restarts, three passes in all.
    if (work->repeat_count > 0) work->repeat_count = work->repeat_count - 1;
    work->state = kLayerRestart;
    if (work->end_handler != 0u) CallGuest<void>(work->end_handler, work.address());
    if (work->start_handler != 0u) CallGuest<void>(work->start_handler, work.address());
  }
}

}  // namespace

void StepSceneLayer(LayerWorkPtr work) {
  if (!work) return;
  // Cleared first because StopSceneLayer may fill it later in this same update; a mode stopped
  // earlier does not linger here.
  work->last_mode = 0;
  work->flags = (work->flags & ~kLayerOneUpdate) | work->pending_flags;
  work->pending_flags = 0;
  work->update_count = work->update_count + 1;
  PrepareSceneLayerStep(work);
  // Checked after the preparation, so a pending stop also overrides a mode that was just selected
  // or is about to load.
  if ((work->flags & kLayerStopRequest) != 0u) work->state = kLayerStop;
  RunStateStep(work);
  work->flags = work->flags & ~kLayerStepMark;
  StepLetterboxLevel(work);
  // Tested again after the state step, since a stop in this update has cleared kLayerActive.
  if ((work->flags & kLayerActive) != 0u) {
    if ((work->flags & kLayerAnimateObject) != 0u && (work->flags & kLayerObjectNotAnimated) == 0u) {
      scene::AdvanceSceneObjectAnimation(
          scene::SceneHandlePtr(work.address() + offsetof(SceneLayerWork, layer_object)));
    }
    if (work->hold_countdown > 0) work->hold_countdown = work->hold_countdown - 1;
  }
}

int32_t PrepareSceneLayerStep(LayerWorkPtr work) {
  // The state is read afresh after each chain, so a mode that SetSceneLayerMode leaves selected is
  // resolved in this call and needs no extra update.
  if (work->state == kLayerChainNext) ChainTo(work, work->next_mode, kChainNextKeeps);
  if (work->state == kLayerChainAlternate) ChainTo(work, work->alternate_mode, kChainAlternateKeeps);
  if (work->state != kLayerModeSelected) return 0;
  ResolveModeEntry(work);
  return 1;
}

// Advances scene time by one step, updates the elements at the new time and then decides whether
// the scene goes on.
void RunSceneLayer(LayerWorkPtr work) {
  const uint32_t f0 = work->flags;
  // Read before StepSpeed runs, so a rate computed in this update moves the time only in the next
  // one.
  float step = work->rate;
  if (scene::CheckSceneLayerSkip(work) != 0u) {
    audio::PlaySound(kInterruptSound);
    if (work->alternate_mode == 0) {
      const SceneModeEntry* requested =
          work->requested_entry != 0u ? GuestRecord<SceneModeEntry>(work->requested_entry) : nullptr;
      const bool skips = (work->flags & kLayerInterruptSkips) != 0u ||
                         (requested != nullptr && (requested->options & kModeOptionInterruptSkips) != 0u);
      work->flags = work->flags | (skips ? kLayerSkipToEnd : kLayerStopRequest);
    } else {
      work->state = kLayerChainAlternate;
    }
    work->flags = work->flags | kLayerClockLeftAlone;
  }
  if ((work->flags & kLayerHalted) == 0u) StepSpeed(work);
  if ((work->flags & kLayerSkipToEnd) != 0u) {
    if (work->next_mode == 0) {
      // Lands one frame short of the end, so the last frame is still played normally: at time 40
      // of 100 the step is 59. The lower bound of one frame keeps time moving when less than that
      // is left.
      step = std::max(float{work->end_frame} - float{work->time} - Unit(), Unit());
    } else {
      work->next_mode = LastFollowUp(work->next_mode);
      work->flags = work->flags | kLayerEndReached;
    }
  }
  // A halted or holding scene still updates its elements, but at an unchanged time.
  if ((work->flags & kLayerHalted) != 0u || work->state == kLayerHolding) step = Base();
  work->previous_time = work->time;
  // Only the time is clamped to the end. At 99.5 of 100 with a step of 1, time becomes 100, while
  // mode_parameter, frame_step and step still use the full 1.
  const float time = std::min(float{work->time} + step, float{work->end_frame});
  work->time = time;
  work->mode_parameter = float{work->mode_parameter} + step;
  work->frame_step = step;
  work->step = step;
  work->step_count = scene::TruncateToInt32(step);
  work->frame_counter = scene::TruncateToInt32(time);
  work->channel_time = time * float{*kLayerTimeScale};
  if (time >= work->end_frame) work->flags = work->flags | kLayerEndReached;

  // The edge flag marks the single run in which the end or a stop request first appears, found by
  // comparing with the flags saved at entry. It must be settled before the element routines below
  // run.
  uint32_t flags = work->flags & ~kLayerEdge;
  if ((flags & kLayerEndReached) != 0u) {
    if ((f0 & kLayerEndReached) == 0u) flags |= kLayerEdge;
  } else if ((flags & kLayerStopRequest) != 0u && (f0 & kLayerStopRequest) == 0u) {
    flags |= kLayerEdge;
  }
  work->flags = flags;

  const uint32_t cue = work.address() + offsetof(SceneLayerWork, screen_effect_cue);
  work->request_byte = scene::FindModeTimeWindow(work->mode_id, cue, time) != 0u ? work->screen_effect_cue[8] : 0;

  UpdateScenePathPoint(work);
  DispatchSceneElements(work);
  UpdateSceneEffects(work);
  UpdateScreenFadeSlots(work);
  UpdateTimedSceneRecords(work);

  if ((work->flags & kLayerHalted) == 0u) FinishRun(work);
}

}  // namespace korvend::stage

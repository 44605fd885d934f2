#pragma once
// Task 15: one of four scene models chosen at random plays its intro and then
// a looping animation, with two groups of spinning sprites drawn through the
// captured-frame effect over it. Application mode 13 runs the plain
// presentation; mode 5 runs a timed sequence (screen effects, optional tally
// steps on the roster counter, a fade) and then reports that it is done.

#include "game/scene/scene_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr uint32_t kShowcaseTaskId = 15;
inline constexpr int32_t kShowcaseTaskGroup = 6;
inline constexpr int32_t kShowcaseSceneBank = 3;
inline constexpr uint32_t kShowcaseAssetSlot = 4;

// States: the timed sequence and the presentation; others do nothing.
inline constexpr int32_t kShowcaseTimedSequence = 0;
inline constexpr int32_t kShowcasePresentation = 2;

// Steps of the scene.
inline constexpr int32_t kShowcaseStepIntro = 0;
inline constexpr int32_t kShowcaseStepLoop = 1;
inline constexpr int32_t kShowcaseStepTallyStart = 10;
inline constexpr int32_t kShowcaseStepFadeStart = 20;
inline constexpr int32_t kShowcaseStepFading = 21;

// The parameter block the captured-frame effect reads.
struct ShowcaseEffectParams {
  be_u32 kind;  // 0x00150014
  be_f32 progress;
  be_f32 effect;
  be_u32 flags;  // bit 31: the mirrored sprite
};
KORVEND_RECORD_SIZE(ShowcaseEffectParams, 16);

struct ShowcaseWork {
  be_i32 state;
  be_i32 frame_count;  // drives the sprite spin
  be_i32 start_argument;
  be_i32 restart_request;
  be_i32 active;
  be_i32 step;
  be_i32 unused_24;
  be_i32 fade_timer;
  scene::SceneObjectHandle scene;
  be_i32 unused_36;
  be_i32 tally_timer;
  ShowcaseEffectParams effect[2];
  be_i32 music_started;  // the intro's music cue, once per scene restart
};
KORVEND_RECORD_SIZE(ShowcaseWork, 80);
KORVEND_FIELD_AT(ShowcaseWork, restart_request, 12);
KORVEND_FIELD_AT(ShowcaseWork, active, 16);
KORVEND_FIELD_AT(ShowcaseWork, step, 20);
KORVEND_FIELD_AT(ShowcaseWork, fade_timer, 28);
KORVEND_FIELD_AT(ShowcaseWork, scene, 32);
KORVEND_FIELD_AT(ShowcaseWork, tally_timer, 40);
KORVEND_FIELD_AT(ShowcaseWork, effect, 44);
KORVEND_FIELD_AT(ShowcaseWork, music_started, 76);

using ShowcasePtr = GuestPtr<ShowcaseWork>;

void CreateShowcaseTask();
// Creates the task when it is not alive, then sets the state (mode 5: the
// timed sequence, 13: the presentation, others keep it) and asks for a scene
// restart.
void StartShowcase(int32_t mode, int32_t argument);
// 1 when task 15 does not exist or its sequence has ended.
int32_t IsShowcaseDone();

void ShowcaseInit(ShowcasePtr work);
void ShowcaseUpdate(ShowcasePtr work);
void ShowcaseExit(ShowcasePtr work);
void ShowcaseDraw(ShowcasePtr work);

void RestartShowcaseScene(ShowcasePtr work);
void StepShowcaseSequence(ShowcasePtr work);
void DrawShowcaseEffects(ShowcasePtr work);

}  // namespace korvend::tasks

/*
 * Runs a small state machine for each lamp of a score-board entry. An update first takes over the
 * game level, then passes on the flash signal left by the previous update, and last steps every
 * lamp and its animation. The lamps influence each other only through the entry's lamp_lit flag.
 */
#include "game/score/level_lamps.h"

#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/score/image_constants_score.h"
#include "game/score/score_objects.h"
#include "generated/default/guest_thread.h"

namespace korvend::score {
namespace {

scene::SceneHandlePtr Object(LevelLamp& lamp) { return GuestPtrTo(&lamp.object); }

void LightLamp(LevelLamp& lamp, size_t k) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SetupSceneObject(Object(lamp), FreshScoreObjectDesc(scratch, kLevelLampModel, 0));
  scene::SelectSceneObjectNode(Object(lamp), NameAt(kLevelLampNodes, k));
  SetAnimationPair(Object(lamp), kAppearPair);
  lamp.state = kLampLighting;
}

void StepLamp(ScoreBoardEntry& entry, LevelLamp& lamp, int32_t k) {
  const int32_t level = entry.level_shown;
  switch (lamp.state.get()) {
    case kLampDark:
      // A dark lamp starts only in an update where the level changed, not merely because it is
      // within the level.
      if (level != entry.previous_level_shown && k <= level) lamp.state = kLampLight;
      break;
    case kLampLight:
      LightLamp(lamp, static_cast<size_t>(k));
      [[fallthrough]];
    case kLampLighting:
      // The level is not looked at here, so a lamp finishes lighting before a lowered level can
      // remove it.
      if (scene::IsSceneObjectAnimationDone(Object(lamp)) != 0) {
        entry.lamp_lit = 1;
        lamp.state = kLampLit;
      }
      break;
    case kLampLit:
      if (lamp.retrigger != 0) {
        scene::SetSceneObjectLoop(Object(lamp), 1);
        SetAnimationPair(Object(lamp), kLoopPair);
        lamp.retrigger = 0;
      }
      // Checked after the flash, so a lamp above the level vanishes even if it was just told to
      // loop.
      if (k > level) {
        scene::SetSceneObjectLoop(Object(lamp), 0);
        SetAnimationPair(Object(lamp), kVanishPair);
        lamp.state = kLampVanishing;
      }
      break;
    case kLampVanishing:
      if (scene::IsSceneObjectAnimationDone(Object(lamp)) != 0) {
        scene::DestroySceneObject(Object(lamp));
        lamp.state = kLampDark;
      }
      // A level raised again during the vanishing restarts the lamp from its appear animation.
      if (k <= level) {
        scene::DestroySceneObject(Object(lamp));
        lamp.state = kLampLight;
      }
      break;
    default:
      break;
  }
  scene::AdvanceSceneObjectAnimation(Object(lamp));
}

}  // namespace

void UpdateLevelLamps(ScoreBoardEntryPtr e) {
  ScoreBoardEntry& entry = *e;
  entry.previous_level_shown = entry.level_shown.get();
  // Turns the level into the highest lit index: level 3 gives 2, so lamps 0 to 2 are lit, and
  // level 0 gives -1, so none is.
  entry.level_shown = flow::GetGameLevelSetting() - 1;
  // Runs before the steps, so the lamp that finished last time is already lit and flashes in time
  // with the others.
  if (entry.lamp_lit != 0) {
    for (LevelLamp& lamp : entry.lamps) {
      if (lamp.state == kLampLit) lamp.retrigger = 1;
    }
    entry.lamp_lit = 0;
  }
  for (int32_t k = 0; k < kLevelLampCount; ++k) StepLamp(entry, entry.lamps[k], k);
}

}  // namespace korvend::score

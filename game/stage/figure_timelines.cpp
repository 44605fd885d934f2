// The figure show's four timelines. Each owns one figure handle and acts on
// its key frames by exact equality with the frame counter, which takes each
// value once, so a key is never replayed; every run then destroys the
// figure once its animation is done.

#include "game/audio/sound_calls.h"
#include "game/flow/key_table.h"
#include "game/scene/scene_object.h"
#include "game/stage/figure_timeline_keys.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"
#include "game/stage/stage_script.h"

namespace korvend::stage {

// Outlives any single run of the show: once filled, the position is reused and not copied again.
GuestGlobal<FourthFigurePlacement> gFourthFigurePlacement{"FourthFigurePlacement"};

namespace {

// The four timelines create their figures from this one model key and differ only in the node they
// name.
constexpr uint32_t kShowModel = 0x70002u;

scene::SceneHandlePtr Handle(scene::SceneObjectHandle& handle) { return GuestPtrTo(&handle); }

void SetMarkerAnimations(scene::SceneHandlePtr handle) {
  scene::SetSceneObjectAnimations(handle, MarkerAnimationName(0), MarkerAnimationName(1), MarkerAnimationName(2),
                                  MarkerAnimationName(3));
}

void Place(scene::SceneHandlePtr handle, int32_t node) {
  scene::CreateSceneObjectWithNode(handle, flow::LookupKeyTable(kShowModel), ShowNodeName(node), *kFigureCreateValue);
}

// Copies the constant position on the first call and returns the address of the copy, since
// SetSceneObjectPosition is given a pointer to writable floats.
GuestPtr<be_f32> FourthFigurePosition() {
  FourthFigurePlacement& placement = *gFourthFigurePlacement;
  if (placement.filled == 0u) {
    for (size_t i = 0; i < placement.position.size(); ++i) placement.position[i] = (*kFourthFigurePosition)[i];
    placement.filled = 1;
  }
  // The record's own address serves as the float pointer, so position has to stay its first
  // member.
  return GuestPtr<be_f32>(gFourthFigurePlacement.address());
}

// Applies one key to the figure and then plays its sound. kSwitch, kLeave, kPause and kResume
// ignore the key's node, which is why the tables give 0 there.
void RunKey(scene::SceneHandlePtr handle, const TimelineKey& key) {
  switch (key.action) {
    case TimelineAction::kEnter:
    case TimelineAction::kEnterPlaced:
      Place(handle, key.node);
      // The figure has to exist before it can be positioned, and it is positioned before its
      // animations are set.
      if (key.action == TimelineAction::kEnterPlaced) scene::SetSceneObjectPosition(handle, FourthFigurePosition());
      SetMarkerAnimations(handle);
      scene::SetSceneObjectLoop(handle, 1);
      break;
    case TimelineAction::kPlace:
      Place(handle, key.node);
      break;
    case TimelineAction::kPlaceLoop:
      Place(handle, key.node);
      scene::SetSceneObjectLoop(handle, 1);
      break;
    case TimelineAction::kSelect:
      scene::SelectSceneObjectNode(handle, ShowNodeName(key.node));
      break;
    case TimelineAction::kSelectLoop:
      scene::SelectSceneObjectNode(handle, ShowNodeName(key.node));
      scene::SetSceneObjectLoop(handle, 1);
      break;
    case TimelineAction::kLoopOffSelect:
      scene::SetSceneObjectLoop(handle, 0);
      scene::SelectSceneObjectNode(handle, ShowNodeName(key.node));
      break;
    case TimelineAction::kSelectMarkerLoop:
      scene::SelectSceneObjectNode(handle, ShowNodeName(key.node));
      SetMarkerAnimations(handle);
      scene::SetSceneObjectLoop(handle, 1);
      break;
    case TimelineAction::kSwitch:
      scene::SetSceneObjectAnimations(handle, FigureAltAnimationName(0), FigureAltAnimationName(1),
                                      FigureAltAnimationName(2), FigureAltAnimationName(3));
      break;
    case TimelineAction::kLeave:
      // Looping goes off first so that the exit animation can come to an end; that end is what
      // lets RunTimeline destroy the figure.
      scene::SetSceneObjectLoop(handle, 0);
      scene::SetSceneObjectAnimation(handle, ExitAnimationName(0), ExitAnimationName(1));
      break;
    case TimelineAction::kPause:
      scene::PauseSceneObject(handle);
      break;
    case TimelineAction::kResume:
      scene::ResumeSceneObject(handle);
      break;
  }
  if (key.sound != 0u) audio::PlaySound(key.sound);
}

// Runs once per frame for one figure. On the second timeline, frame 620 starts the exit animation,
// frames 621 to 649 match no key and only test for its end, and frame 650 creates the next figure
// on the same handle.
void RunTimeline(StageDirectorWork& work, int32_t figure, std::span<const TimelineKey> keys) {
  const scene::SceneHandlePtr handle = Handle(work.figures[figure]);
  for (const TimelineKey& key : keys) {
    if (key.frame == work.frame_counter) {
      RunKey(handle, key);
      // At most one key acts per frame.
      break;
    }
  }
  // The test follows the key, so it sees the animation the key has just set. It also runs on
  // frames without a key, including those before the first figure is created.
  if (scene::IsSceneObjectAnimationDone(handle) != 0) scene::DestroySceneObject(handle);
}

}  // namespace

// The figure index and the timeline index have to agree, because the tables assume that the handle
// holds what their own earlier keys created.
void RunFirstFigureTimeline(StageDirectorWork& work) { RunTimeline(work, 0, FigureTimeline(0)); }
void RunSecondFigureTimeline(StageDirectorWork& work) { RunTimeline(work, 1, FigureTimeline(1)); }
void RunThirdFigureTimeline(StageDirectorWork& work) { RunTimeline(work, 2, FigureTimeline(2)); }
void RunFourthFigureTimeline(StageDirectorWork& work) { RunTimeline(work, 3, FigureTimeline(3)); }

}  // namespace korvend::stage

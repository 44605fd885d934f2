#pragma once
// The front-end task 'OPCR': the scene the options' fifth item plays in
// application mode 14. It loads its resources, builds a small stage of its
// own, starts music, plays one scene object to its end (awarding user bit 12
// then) or until the player cancels, fades out and kills itself; its exit
// releases everything and kills the stage tasks it made. It runs while the
// game is paused.

#include "game/scene/scene_object_records.h"
#include "game/ui/ui_icon.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::ui {

inline constexpr uint32_t kCinematicTaskTag = 0x5243504F;  // 'OPCR'
inline constexpr int32_t kCinematicTaskGroup = 6;

// The resources the task holds while it lives, the packages requested and
// released in this order.
inline constexpr int32_t kOpcrSceneBank = 10;
inline constexpr uint32_t kOpcrAssetSlot = 12;
inline constexpr std::array<int32_t, 11> kOpcrSpritePackages = {3, 20, 24, 22, 21, 31, 39, 6, 7, 8, 9};
// Scene bank 10's model 0.
inline constexpr uint32_t kOpcrSceneModel = 0xA0000;
inline constexpr int32_t kOpcrStageNumber = 23;
inline constexpr int32_t kOpcrSceneLayerMode = 9;
inline constexpr int32_t kOpcrEndingFrames = 60;
inline constexpr uint32_t kOpcrAwardBit = 12;

enum OpcrState : uint32_t {
  kOpcrLoading = 0,
  kOpcrStarting = 1,
  kOpcrPlaying = 2,
  kOpcrEnding = 3,
  kOpcrFinished = 4,
};

struct OpcrWork {
  be_u32 state;
  be_i32 countdown;     // frames left while ending
  uint8_t music_faded;  // the music's fade-out has been asked for
  uint8_t pad_9[3];
  scene::SceneObjectHandle scene;
  UiIcon icon;  // the loading icon
};
KORVEND_RECORD_SIZE(OpcrWork, 24);
KORVEND_FIELD_AT(OpcrWork, state, 0);
KORVEND_FIELD_AT(OpcrWork, countdown, 4);
KORVEND_FIELD_AT(OpcrWork, music_faded, 8);
KORVEND_FIELD_AT(OpcrWork, scene, 12);
KORVEND_FIELD_AT(OpcrWork, icon, 16);

using OpcrPtr = GuestPtr<OpcrWork>;

// Creates 'OPCR' (runs while paused, work zeroed) as a child of the current task.
void CreateOpcrTask();
// 'OPCR' exists, is not killed, and is in use or waits for its init.
uint32_t IsCinematicTaskAlive();

// Creates both objects, shows the loading icon and asks for the resources.
void OpcrTaskInit(OpcrPtr work);
void OpcrTaskUpdate(OpcrPtr work);
// Kills the stage tasks, then releases the packages, the objects, the image
// bank and the scene bank, fades in and stops every sound.
void OpcrTaskExit(OpcrPtr work);

}  // namespace korvend::ui

#pragma once
// What the scene layer's own update and script ask of the mode module: the
// skip test run first in every update, the running mode's time window, the
// camera item's keyed channels and the event code table.

#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cstdint>

namespace korvend::scene {

// The mode option of a descriptor's halfword +2: a skip needs confirmation
// through the roster.
inline constexpr uint16_t kModeSkipNeedsConfirmation = 0x80;
// The kind of a camera item.
inline constexpr uint32_t kCameraItemKind = 8;

struct CameraItem {
  uint8_t pad_0[4];
  be_f32 lens;
  be_u32 kind;
  be_u32 channels;  // eight KeyCurves of 8 bytes, channels 0..7
};
KORVEND_RECORD_SIZE(CameraItem, 16);
KORVEND_FIELD_AT(CameraItem, lens, 4);
KORVEND_FIELD_AT(CameraItem, channels, 12);

// 1 when the running mode is to be skipped now. Also sets or clears the
// first-update flag. A mode without descriptor has no options.
uint32_t CheckSceneLayerSkip(GuestPtr<stage::SceneLayerWork> work);
// 1 with the first of the mode's windows covering t (ends included) copied to
// dest; 0 for a null dest, a mode outside 0..59 or no covering window.
uint32_t FindModeTimeWindow(int32_t mode, uint32_t dest, float t);
// The camera item's two points (through the layer matrix), angle and
// channel-6 value into work +492..+523; nothing without a camera item.
void EvaluateLayerCameraKeys(GuestPtr<stage::SceneLayerWork> work);
// Entry n of the event code table, n clamped to 0..11.
uint32_t LookupLayerEventCode(int32_t n);

}  // namespace korvend::scene

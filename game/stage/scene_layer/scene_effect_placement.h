#pragma once
// What the scene effects' spawn and update share: their locals on the guest
// stack (effect calls take them by address), the placement of an effect at
// its point with a z offset, its orientation and the placement descriptor.

#include "game/effects/effect_objects.h"
#include "game/stage/scene_layer/scene_layer_work.h"
#include "generated/default/guest_thread.h"

#include <cstdint>

namespace korvend::stage {

// Effect kinds of SceneEffectRecord::kind.
enum SceneEffectKind : int32_t {
  kSceneEffectGroup = 1,
  kSceneEffectGroupB = 2,
  kSceneEffectGroupC = 5,
  kSceneEffectBack = 32,
  kSceneEffectBackTurned = 33,
  kSceneEffectPresetFirst = 34,
  kSceneEffectPresetLast = 37,
  kSceneEffectHandledFirst = 38,
  kSceneEffectHandledLast = 41,
  kSceneEffectPointed = 42,
  kSceneEffectPresetBFirst = 43,
  kSceneEffectPresetBLast = 46,
  kSceneEffectModel = 100,
  kSceneEffectScatter = 101,
};

struct SceneEffectLocals {
  be_f32 p[3];  // the point's position
  be_f32 a[3];  // its angles
  be_f32 s[3];  // the spare vector
  be_f32 d[3];  // a direction
  be_f32 w[3];  // kind 101's scatter vector
  be_f32 q[4];  // a view-space point
  be_f32 scale[3];
  be_f32 block[10];  // position, angles, scale, the scene-effect value
  be_f32 fade;
  be_f32 m[16];  // an orientation
  be_f32 t[16];  // a stored placement
  effects::EffectTransformSource desc;
};

// The locals, zeroed, on the guest stack for one spawn or one update.
class SceneEffectScratch {
 public:
  SceneEffectScratch();
  SceneEffectLocals& l() const { return *scratch_.as<SceneEffectLocals>(); }

 private:
  GuestStackScratch scratch_;
};

template <typename T>
uint32_t GuestAt(T* field) {
  return GuestPtrTo(field).address();
}

bool IsPresetKind(int32_t kind);
bool IsHandledKind(int32_t kind);
// The current parameter set's scene-effect value (zero without one).
float SceneEffectValue();
// P = top x T(P) x Rzyx(A) x T(0, 0, z) read back; with store_top the whole
// top is kept in t.
void PlaceWithOffset(SceneEffectLocals& l, float z, bool store_top);
// m = T(P) x Rz(A.z) x Ry(A.y + yaw) x Rx(A.x).
void BuildOrientation(SceneEffectLocals& l, float yaw);
// The descriptor {position, direction, 0, matrix, 0, 0}; 0 leaves a pointer out.
void SetPlacement(SceneEffectLocals& l, uint32_t position, uint32_t direction, uint32_t matrix);
// The preset objects' block: P, A, the scale vector and value.
void FillPresetBlock(SceneEffectLocals& l, float scale, float value);

}  // namespace korvend::stage

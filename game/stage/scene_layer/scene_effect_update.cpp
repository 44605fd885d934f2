// The scene effects' frame: each record's objects follow its reference
// point, drift with the path's step, and are finished and let go when the
// record's time is up.

#include "game/effects/effect_objects.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/linked_objects.h"
#include "game/effects/object_flags.h"
#include "game/flow/ltet_points.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/stage/scene_layer/scene_effect_placement.h"
#include "game/stage/scene_layer/scene_layer_elements.h"

#include <array>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr int32_t kNearLightList = 0;

// Records share reference points, and neither the layer's time nor the
// base matrix changes during the frame: each point is resolved once, with
// its angles (zero where it has none), and the records copy it.
class ResolvedPoints {
 public:
  // Three records on point 12 cost one lookup. A missing point is remembered too and not retried,
  // and an index outside the cache is looked up on every call. On failure the outputs are left
  // untouched.
  bool Get(LayerWorkPtr work, int32_t index, be_f32* position, be_f32* angles) {
    if (index < 0 || index >= kCachedPoints) return Resolve(work, index, position, angles);
    Entry& e = entries_[static_cast<size_t>(index)];
    // Angles are stored even when this caller wants only the position, because a later record may
    // ask the same entry for them.
    if (e.state == kUnknown) e.state = Resolve(work, index, e.position, e.angles) ? kFound : kMissing;
    if (e.state == kMissing) return false;
    std::memcpy(position, e.position, sizeof(e.position));
    if (angles != nullptr) std::memcpy(angles, e.angles, sizeof(e.angles));
    return true;
  }

 private:
  // The size is borrowed from the record count; it does not limit which point indices are valid.
  static constexpr int32_t kCachedPoints = kSceneEffectRecords;
  enum State : uint8_t { kUnknown, kFound, kMissing };
  struct Entry {
    State state = kUnknown;
    be_f32 position[3];
    be_f32 angles[3];
  };

  // The point as GetSceneReferencePoint gives it, through guest-stack
  // scratch; the angles start at zero.
  bool Resolve(LayerWorkPtr work, int32_t index, be_f32* position, be_f32* angles) {
    GuestStackScratch scratch(sizeof(be_f32) * 6);
    be_f32* p = scratch.as<be_f32>();
    for (int c = 0; c < 6; ++c) p[c] = *math::kZero;
    if (GetSceneReferencePoint(work, index, GuestPtrTo(p), GuestPtrTo(p + 3)) == 0u) return false;
    std::memcpy(position, p, 3 * sizeof(be_f32));
    if (angles != nullptr) std::memcpy(angles, p + 3, 3 * sizeof(be_f32));
    return true;
  }

  std::array<Entry, kCachedPoints> entries_{};
};

struct FrameContext {
  LayerWorkPtr work;
  SceneEffectLocals& l;
  float value;
  // This is the guest address of l.s, which is filled once per frame and shared by every record,
  // so no kind's update may use s as scratch.
  uint32_t drift;  // the path step times kDriftScale, a vec3 of l
  ResolvedPoints& points;
};

bool Resolve(const FrameContext& f, const SceneEffectRecord& r, bool angles) {
  return f.points.Get(f.work, r.point, f.l.p, angles ? f.l.a : nullptr);
}

// F = the orientation's 3x3 part applied to (0, 0, -1).
void BuildForward(SceneEffectLocals& l) {
  const float base = *math::kZero;
  // m has to be built first. An identity orientation gives (0, 0, -1).
  for (int i = 0; i < 3; ++i) l.d[i] = (float{l.m[4 * i]} + float{l.m[4 * i + 1]}) * base - float{l.m[4 * i + 2]};
}

// The orientation is built after the placement because it takes its translation from the moved p.
// A turned effect drifts every frame, an unturned one only beyond a view depth.
void UpdateBack(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  PlaceWithOffset(l, *kEffectOffsetFar, false);
  BuildOrientation(l, *kYawOffset);
  BuildForward(l);
  const bool turned = r.kind == kSceneEffectBackTurned;
  FillPresetBlock(l, turned ? float{*kBackScale} : float{*math::kOne}, f.value);
  effects::SetEffectStateParams(r.handles[0], 0, GuestAt(l.block), GuestPtr<be_f32>());
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  effects::ApplyObjectTransform(r.handles[1], GuestAt(&l.desc));
  if (!turned) {
    for (int c = 0; c < 3; ++c) l.q[c] = l.p[c];
    // The fourth component makes the view matrix's translation count, so q[2] becomes a depth in
    // view space rather than a rotated offset.
    l.q[3] = *math::kOne;
    math::TransformVectorByMatrix(GuestPtrTo(f.work->view_matrix_b), GuestPtrTo(l.q), GuestPtrTo(l.q));
    // Written as a negated greater-than, the test skips the drift at exactly the limit and also
    // for NaN.
    if (!(float{l.q[2]} > *kDriftDepthLimit)) return;
  }
  effects::SetInstancePosition(r.handles[1], f.drift);
}

void UpdatePreset(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  PlaceWithOffset(l, *kEffectOffsetNear, false);
  BuildOrientation(l, *kYawOffset);
  BuildForward(l);
  // The light is offered only while the preset object exists; the body in handles[1] is moved
  // either way.
  if (r.handles[0] != 0u) {
    FillPresetBlock(l, *math::kOne, f.value);
    effects::SetEffectStateParams(r.handles[0], 0, GuestAt(l.block), GuestPtr<be_f32>());
    flow::OfferLtetLight(kNearLightList, GuestPtrTo(l.p));
  }
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  effects::ApplyObjectTransform(r.handles[1], GuestAt(&l.desc));
  effects::SetInstancePosition(r.handles[1], f.drift);
}

void UpdateHandled(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  PlaceWithOffset(l, *kEffectOffsetNear, true);
  if (r.handles[0] != 0u) {
    // The handled object follows through the full matrix in t instead of a parameter block, so
    // this placement has to store the top.
    effects::SetEffectStateParams(r.handles[0], 0, 0, GuestPtrTo(l.t));
    flow::OfferLtetLight(kNearLightList, GuestPtrTo(l.p));
  }
  BuildOrientation(l, *kYawOffset);
  BuildForward(l);
  SetPlacement(l, GuestAt(l.p), GuestAt(l.d), 0);
  effects::ApplyObjectTransform(r.handles[1], GuestAt(&l.desc));
  effects::SetInstancePosition(r.handles[1], f.drift);
}

void UpdateModel(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  const double h = float{l.p[1]};
  double t = float{*math::kZero};
  // Below the height limit the fade falls linearly with height and is then clamped. Were the
  // maximum 1, the base 10 and the slope 0.25, a height of 12 would give 0.5 and a height of 8
  // would give 1.5, cut to 1. At or above the limit it stays at kZero. The sum is done in double
  // and narrowed once, so moving it to float could change the last bits.
  if (h < float{*kFadeHeightLimit}) t = double{*kFadeMax} - (h - double{*kFadeBase}) * double{*kFadeSlope};
  double v = t >= 0.0 ? t : double{*kFadeMin};
  if (v >= double{*kFadeMax}) v = *kFadeMax;
  l.fade = static_cast<float>(v);
  BuildOrientation(l, *math::kZero);
  effects::SetEffectStateParams(r.handles[0], 0, GuestAt(&l.fade), GuestPtrTo(l.m));
}

void DrawScatter(SceneEffectLocals& l) {
  l.w[1] = math::RandomFloatRange(*kScatterYMin, *kScatterYMax);
  l.w[2] = math::RandomFloatRange(*kDriftScale, *kScatterZMax);
}

void UpdateScatter(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  l.p[1] = *math::kZero;
  l.w[0] = *math::kZero;
  l.w[1] = *kScatterYMax;
  l.w[2] = *kScatterZMax;
  SetPlacement(l, GuestAt(l.p), GuestAt(l.w), 0);
  // Each object is transformed twice, first with the w left by the previous step (the fixed maxima
  // for the first object) and then with a fresh draw. The last draw is skipped, so a frame makes
  // five DrawScatter calls per record; changing that changes how many random numbers are used.
  for (int h = 1; h <= 3; ++h) {
    effects::ApplyObjectTransform(r.handles[h], GuestAt(&l.desc));
    DrawScatter(l);
    effects::ApplyObjectTransform(r.handles[h], GuestAt(&l.desc));
    if (h != 3) DrawScatter(l);
  }
}

void UpdateByKind(const FrameContext& f, SceneEffectRecord& r) {
  SceneEffectLocals& l = f.l;
  const int32_t kind = r.kind;
  if (kind == kSceneEffectGroup) {
    if (r.handles[0] == 0u || !Resolve(f, r, false)) return;
    effects::SetEffectStateParams(r.handles[0], 0, GuestAt(l.p), GuestPtr<be_f32>());
    // The lifetime test has already passed this frame, so a zero duration makes the next frame
    // release the record.
    if (effects::IsObjectFlagSet(r.handles[0]) != 0u) r.duration = *math::kZero;
    return;
  }
  const bool known = kind == kSceneEffectBack || kind == kSceneEffectBackTurned || IsPresetKind(kind) ||
                     IsHandledKind(kind) || kind == kSceneEffectPointed || kind == kSceneEffectModel ||
                     kind == kSceneEffectScatter;
  if (!known) return;
  for (int c = 0; c < 3; ++c) l.p[c] = l.a[c] = *math::kZero;
  if (!Resolve(f, r, true)) return;
  if (kind == kSceneEffectBack || kind == kSceneEffectBackTurned) {
    UpdateBack(f, r);
  } else if (IsPresetKind(kind)) {
    UpdatePreset(f, r);
  } else if (IsHandledKind(kind)) {
    UpdateHandled(f, r);
  } else if (kind == kSceneEffectPointed) {
    SetPlacement(l, GuestAt(l.p), 0, 0);
    effects::ApplyObjectTransform(r.handles[1], GuestAt(&l.desc));
  } else if (kind == kSceneEffectModel) {
    UpdateModel(f, r);
  } else {
    UpdateScatter(f, r);
  }
}

// 1 for the kinds whose body ends at once, 0 for those whose particles run
// out; -1 for kinds without a body to finish.
int32_t BodyRelease(int32_t kind) {
  // Scatter falls to the default because its three bodies are finished separately by
  // ReleaseRecord.
  switch (kind) {
    case 32: case 33: case 34: case 35: case 38: case 39: case 42: case 43: case 44: return 0;
    case 36: case 37: case 40: case 41: case 45: case 46: return 1;
    default: return -1;
  }
}

void FinishBody(be_u32& handle, int32_t release) {
  if (handle == 0u) return;
  effects::MarkInstanceUsed(handle, release);
  // Clearing the handle keeps the loop at the end of ReleaseRecord from detaching the same object
  // again.
  handle = 0;
}

// Bodies are finished first, and whatever handles remain are then detached. For kind 34,
// handles[1] is marked with 0 and handles[0] is detached.
void ReleaseRecord(SceneEffectRecord& r) {
  if (r.kind == kSceneEffectScatter) {
    for (int h = 1; h <= 3; ++h) FinishBody(r.handles[h], 0);
  } else if (const int32_t release = BodyRelease(r.kind); release >= 0) {
    FinishBody(r.handles[1], release);
  }
  for (be_u32& handle : r.handles) {
    if (handle == 0u) continue;
    // The call takes the address of the handle's slot in the record, not the handle's value.
    effects::DetachLinkedObject(GuestAt(&handle));
    handle = 0;
  }
}

}  // namespace

// The base matrix is pushed once for all records, since PlaceWithOffset multiplies by the stack's
// top, and popped after the loop. An early return inside the loop would leave the stack
// unbalanced.
void UpdateSceneEffects(LayerWorkPtr work) {
  SceneEffectScratch scratch;
  SceneEffectLocals& l = scratch.l();
  const float value = SceneEffectValue();
  math::MatrixPushLoadUnchecked(GuestPtrTo(work->base_matrix));
  for (int c = 0; c < 3; ++c) l.s[c] = float{work->path_step[c]} * float{*kDriftScale};
  ResolvedPoints points;
  const FrameContext f{work, l, value, GuestAt(l.s), points};
  for (SceneEffectRecord& r : work->effects) {
    if (r.in_use == 0u) continue;
    r.timer = float{r.timer} + float{work->frame_step};
    // The timer advances before the test, so with a duration of 61 and a step of 1 a record is
    // updated 60 times and released on the 61st frame.
    if (r.timer < r.duration) {
      UpdateByKind(f, r);
    } else {
      r.timer = r.duration;
      r.in_use = 0;
      ReleaseRecord(r);
    }
  }
  math::MatrixPop();
}

}  // namespace korvend::stage

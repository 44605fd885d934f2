#pragma once
// The transforms scene-object drawing puts on the matrix stack: key-framed
// Hermite curves, the object's placement and each node's animated transform,
// and a point moved by a stored matrix. Main thread only, inside the draw pass.

#include "game/data/scene_package_records.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

// The curve's value at t: zero without keys, the one stored value for a
// single key, the end values outside the key range (NaN gives the last), and
// the Hermite segment that starts at the last key at or before t.
float EvaluateAnimCurve(GuestPtr<data::AnimCurve> curve, float t);

// Replaces the top of the matrix stack by the object's own transform, built
// from the identity: placement, mirror flags, pivot and the model's offset
// curves at the object's time.
void ApplySceneObjectTransform(GuestPtr<SceneObject> object);

// Post-multiplies the top by node `desc`'s transform at time t, after the
// transform of the node it links to. Nothing for a null desc.
void ApplySceneNodeTransform(GuestPtr<SceneObject> object, GuestPtr<data::ModelNodeDesc> desc, float t);

// Replaces the three floats at `point` by their image under the row-major
// 4x4 matrix at `matrix` (row 3 unread).
void TransformPointInPlace(GuestPtr<be_f32> matrix, GuestPtr<be_f32> point);

}  // namespace korvend::scene

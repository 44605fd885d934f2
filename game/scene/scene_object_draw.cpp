// Drawing one scene object: the part table is rebuilt from scratch at every
// draw, and the object's own transform replaces whatever the caller left on
// the matrix stack, so the draw depends on nothing but the object.

#include "game/scene/scene_object_draw.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_masks.h"
#include "game/scene/scene_transform.h"

#include <cmath>

namespace korvend::scene {

namespace {

bool BelowThreshold(float value) { return std::fabs(value) < math::kEpsilon->get(); }

bool Drawable(const SceneObject& object) {
  if ((object.flags & kSceneObjectSetUp) == 0 || object.root_group.address() == 0) return false;
  if (BelowThreshold(object.alpha)) return false;
  return !(BelowThreshold(object.scale[0]) && BelowThreshold(object.scale[1]) && BelowThreshold(object.scale[2]));
}

float MirrorProduct(uint32_t flags) {
  float product = (flags & kSceneObjectMirrorX) != 0 ? kMirrorFactor->get() : math::kOne->get();
  if ((flags & kSceneObjectMirrorY) != 0) product = kMirrorFactor->get() * product;
  return product;
}

}  // namespace

void DrawSceneObject(SceneHandlePtr handle) {
  if (!handle || !*handle) return;
  RenderSceneObject(*handle);
}

void RenderSceneObject(GuestPtr<SceneObject> object) {
  SceneObject& o = *object;
  if (o.parts) ClearScenePartTable(o.parts);
  if (!Drawable(o)) return;
  o.mirror = MirrorProduct(o.flags);
  ResetSceneObjectMask(o);
  math::MatrixPush();
  ApplySceneObjectTransform(object);
  // A model without nodes still gets a (zero-length) buffer: it holds no record.
  const GuestPtr<SceneNode> first = o.node_count > 0 ? o.node_buffer : GuestPtr<SceneNode>();
  const GuestPtr<SceneNode> start = o.scene_node ? o.scene_node : first;
  if (start) DrawSceneNodeList(object, start, o.time, o.alpha);
  math::MatrixPop();
  if (o.parts && o.parts->records.end - o.parts->records.begin >= 2 * sizeof(ScenePartRecord)) {
    SortScenePartTable(o.parts);
  }
}

}  // namespace korvend::scene

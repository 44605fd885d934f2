/*
 * Runs a marker element through request, active and finished on each call to UpdateMarkerElement,
 * with the state held in the flags and lifetime of its MarkerElementObject. A request builds the
 * scene object at the anchor's stored translation, and later steps move it along the anchor's
 * curves. Both positions are transformed by the current matrix stack top before projection, so the
 * caller must have the right matrix there.
 */
#include "game/stage/scene_layer/marker_element.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/view_projection.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/tasks/key_curve.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr uint32_t kMarkerDescFlags = 0x04010000;

// The anchor: the first node of the element's chain, 0 for none.
uint32_t AnchorOf(const SceneElement& element) {
  if (element.kind_data == 0u) return 0;
  return GuestRecord<FigureChainHeader>(element.kind_data)->first;
}

// `point` (guest, three floats) moved by the stack top and projected on
// the layer's view, in place.
void ProjectOnLayerView(LayerWorkPtr work, uint32_t point) {
  const auto p = GuestPtr<be_f32>(point);
  math::MatrixTransformPointAlt(p, p);
  // With no view pushed there is nothing to pop, and the point stays transformed but unprojected.
  if (views::PushView(work->view_id) == 0u) return;
  math::ScreenProjectPoint(p, p);
  views::PopView();
}

void StartMarker(LayerWorkPtr work, MarkerElementObject& marker, scene::SceneHandlePtr handle, uint32_t anchor) {
  // Clearing the request while setting the active bit makes one request start the object once.
  marker.flags = (marker.flags & ~kMarkerStartRequested) | kMarkerActive;
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::InitSceneObjectDescFull(scratch.address());
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& desc = *scratch.as<scene::SceneObjectDesc>();
  desc.flags = desc.flags | kMarkerDescFlags;
  desc.model_id = kMarkerModelKey;
  const uint32_t position = scratch.address() + static_cast<uint32_t>(offsetof(scene::SceneObjectDesc, position));
  // Without an anchor the position the descriptor's set-up left is projected instead.
  if (anchor != 0u) {
    std::memcpy(GuestRecord<uint8_t>(position), GuestRecord<FigureNodeRecord>(anchor)->translation, 12);
  }
  ProjectOnLayerView(work, position);
  scene::SetupSceneObject(handle, GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  scene::SelectSceneObjectNode(handle, kMarkerNodeName.address());
  scene::SetSceneObjectAnimations(handle, MarkerAnimationName(0), MarkerAnimationName(1), MarkerAnimationName(2),
                                  MarkerAnimationName(3));
}

void FollowAnchor(LayerWorkPtr work, scene::SceneHandlePtr handle, uint32_t anchor) {
  // An anchor without channels leaves the marker where it was last placed.
  const uint32_t channels = anchor != 0u ? uint32_t{GuestRecord<FigureNodeRecord>(anchor)->channels} : 0u;
  if (channels == 0u) return;
  GuestStackScratch scratch(12);
  be_f32* point = scratch.as<be_f32>();
  for (uint32_t c = 0; c < 3; ++c) {
    point[c] = tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(channels + kChannelSize * c), work->channel_time);
  }
  ProjectOnLayerView(work, scratch.address());
  // Depth is zeroed only after the projection, which needs the real third component.
  point[2] = *math::kZero;
  scene::SetSceneObjectPosition(handle, GuestPtr<be_f32>(scratch.address()));
}

}  // namespace

void UpdateMarkerElement(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  if (element->object == 0u) return;
  MarkerElementObject& marker = *GuestRecord<MarkerElementObject>(element->object);
  const auto handle = scene::SceneHandlePtr(element->object + static_cast<uint32_t>(offsetof(MarkerElementObject, handle)));
  const uint32_t anchor = AnchorOf(*element);
  // The starting call also spends a step: a lifetime of 3 with a step of 1 is 2 after the start,
  // then 1, and the third call destroys the object.
  if ((marker.flags & kMarkerStartRequested) != 0u) StartMarker(work, marker, handle, anchor);
  if ((marker.flags & kMarkerActive) == 0u || !(float{marker.lifetime} > *math::kZero)) return;
  marker.lifetime = float{marker.lifetime} - float{work->step};
  // Expiry returns before the follow and animation calls, which would otherwise act on a destroyed
  // object.
  if (!(float{marker.lifetime} > *math::kZero)) {
    marker.flags = marker.flags & ~kMarkerActive;
    marker.lifetime = *math::kZero;
    scene::DestroySceneObject(handle);
    return;
  }
  FollowAnchor(work, handle, anchor);
  scene::AdvanceSceneObjectAnimation(handle);
}

}  // namespace korvend::stage

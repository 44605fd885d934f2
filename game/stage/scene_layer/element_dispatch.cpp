// The per-frame walk over the scene's elements: each enabled element's
// timeline, then its kind's routine, under the layer's base matrix.

#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/figure_element.h"
#include "game/stage/scene_layer/layer_camera.h"
#include "game/stage/scene_layer/marker_element.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_layer_elements.h"

#include <cstddef>

namespace korvend::stage {
namespace {

// The kind is read only after the element's events have run, so a change they made to the object
// is seen in the same frame.
void RunKindRoutine(LayerWorkPtr work, GuestPtr<SceneElement> element) {
  switch (element->kind) {
    case kElementModel:
      if (element->object == 0u) return;
      AnimateModelTree(work, GuestPtr<ModelTreeNode>(GuestRecord<ModelElementObject>(element->object)->root));
      UpdateModelElement(work, element);
      return;
    case kElementFigure:
      UpdateFigureElement(work, element);
      return;
    case kElementMarker:
      UpdateMarkerElement(work, element);
      return;
    default:
      return;  // the element only carries its timeline
  }
}

}  // namespace

void DispatchSceneElements(LayerWorkPtr work) {
  if (!work) return;
  UpdateLayerCamera(work);
  // Loaded once for the whole walk, so a kind routine must leave the stack as deep as it found it.
  // UpdateFigureElement does so by pushing a copy of its own.
  math::MatrixPushLoad(math::MatrixPtr(work.address() + offsetof(SceneLayerWork, base_matrix)));
  for (int32_t i = 0; i < work->element_count; ++i) {
    SceneElement* element = SceneElementAt(work, i);
    // Tested before the events run: an element that its own event ends still gets its kind routine
    // this frame. One ended by an earlier element is skipped at once, one ended by a later element
    // from the next frame.
    if (element == nullptr || (element->flags & kElementEnabled) == 0u) continue;
    // A skipped element keeps its event cursor, so events that fall due meanwhile fire when it
    // next runs.
    if ((work->flags & kLayerHalted) != 0u && (element->flags & kElementRunsHalted) == 0u) continue;
    const GuestPtr<SceneElement> at = GuestPtrTo(element);
    RunElementEvents(work, at);
    RunKindRoutine(work, at);
  }
  math::MatrixPop();
}

}  // namespace korvend::stage

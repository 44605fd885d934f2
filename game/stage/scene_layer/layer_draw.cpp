// The layer's draw pass: letterbox bars, the model elements and active
// markers under the base matrix, the screen fades, the scene's draw hook
// and, in application mode 7, the layer's own scene object.

#include "game/app_modes/app_mode_record.h"
#include "game/draw/draw_screen.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/scene/scene_object.h"
#include "game/stage/scene_layer/element_events.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/screen_fades.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cstddef>

namespace korvend::stage {
namespace {

constexpr uint32_t kLetterboxColour = 0xFF000000u;
constexpr int32_t kLayerObjectAppMode = 7;
constexpr uint32_t kLayerObjectDrawFlags = 0x40000 | kLayerLevelFade;

bool DrawsLayerObject(uint32_t flags) {
  // The object needs a layer that is neither halted nor in its one update, at least one of the two
  // draw bits, the animate bit set and the not-animated bit clear.
  return (flags & (kLayerHalted | kLayerOneUpdate)) == 0u && (flags & kLayerObjectDrawFlags) != 0u &&
         (flags & kLayerAnimateObject) != 0u && (flags & kLayerObjectNotAnimated) == 0u;
}

void DrawElements(LayerWorkPtr work) {
  for (int32_t i = 0; i < work->element_count; ++i) {
    SceneElement* element = SceneElementAt(work, i);
    // An empty slot or a disabled element is skipped, and the kinds not named below draw nothing
    // in this pass.
    if (element == nullptr || (element->flags & kElementEnabled) == 0u) continue;
    if (element->kind == kElementModel) {
      DrawModelElement(work, GuestPtrTo(element));
    } else if (element->kind == kElementMarker && element->object != 0u) {
      MarkerElementObject* marker = GuestRecord<MarkerElementObject>(element->object);
      if ((marker->flags & kMarkerActive) != 0u) {
        // The scene handle is embedded in the marker's object record, so its address is the
        // object's plus the field offset.
        scene::DrawSceneObject(
            scene::SceneHandlePtr(element->object + static_cast<uint32_t>(offsetof(MarkerElementObject, handle))));
      }
    }
  }
}

}  // namespace

void DrawSceneLayerContent(LayerWorkPtr work) {
  if (!work) return;
  // The bars come before the active test, so a fading letterbox is still drawn for a layer that is
  // inactive or has no data file.
  if ((work->flags & kLayerLevelFade) != 0u && float{work->letterbox_level} > *math::kZero) {
    draw::DrawViewBars(kLetterboxColour, work->letterbox_level);
  }
  if ((work->flags & kLayerActive) == 0u || work->data_file == 0u) return;
  work->draw_word = 0;
  // The base matrix is on the stack for the elements only. It is popped before the fades, the hook
  // and the layer object, and a return added in between would leave the stack one level too deep.
  math::MatrixPushLoad(math::MatrixPtr(work.address() + offsetof(SceneLayerWork, base_matrix)));
  DrawElements(work);
  math::MatrixPop();
  DrawScreenFadeSlots(work);
  // The hook is a guest function address that receives the work record's address; 0 means no hook.
  if (work->draw_hook != 0u) CallGuest<void>(work->draw_hook, work.address());
  if (app_modes::GetAppMode() == kLayerObjectAppMode && DrawsLayerObject(work->flags)) {
    scene::DrawSceneObject(scene::SceneHandlePtr(work.address() + offsetof(SceneLayerWork, layer_object)));
  }
}

}  // namespace korvend::stage

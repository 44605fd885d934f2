// The selection scene's draw: the items, the shown type's model under its
// shadow slot request and light set, and the caption placed on the first
// backdrop object's caption part.

#include "game/core/system_state.h"
#include "game/flow/light_set_stack.h"
#include "game/math/matrix_stack.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_task.h"
#include "game/score/msel_work.h"
#include "game/score/slot_bank_operations.h"
#include "game/text/draw_state.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::score {
namespace {

constexpr int32_t kCaptionFont = 5;
constexpr int32_t kCaptionText = 6;
constexpr int32_t kCaptionItem = 1;
constexpr int32_t kCaptionItemState = 1;
constexpr size_t kPartAlpha = 4;

// Pushes the matrix, the slot request and the light context, then pops them in reverse order, so
// that the caption drawn afterwards does not inherit them.
void DrawModel(MselWork& w) {
  // Uses the shown type, not the selection: during a switch out the old model is still on screen
  // and keeps its own light set. The clamp holds the table index to 0..2.
  const size_t type = static_cast<size_t>(std::clamp(w.shown_type.get(), 0, kMselTypeCount - 1));
  math::MatrixPush();
  RefreshSlotBank(0, GuestPtrTo(&w.model_position[0]).address());
  flow::ContextStackPush();
  flow::ContextStackSet((*MselContextCodes)[type]);
  math::MatrixLoadUnchecked(GuestPtrTo(&w.model_matrix[0]));
  math::MatrixSubmitTop();
  scene::RenderModelInstanceByType(GuestPtr<scene::ModelInstance>(w.model_instance), 0);
  flow::ContextStackPop();
  PopSlotBankRequest();
  math::MatrixPop();
}

void DrawCaption(MselWork& w) {
  const MselItem& item = w.items[kCaptionItem];
  // UpdateMselBackdrop gives this item state 1 when it makes the object and state 2 once variant 2
  // is chosen, so the caption is drawn only between those two points.
  if (item.state != kCaptionItemState) return;
  const uint32_t part = scene::FindSceneObjectPart(GuestPtrTo(&w.items[kCaptionItem].object), kMselCaptionPart.address());
  if (part == 0u) return;
  // The part's first two values place the pen and the fifth scales the alpha, so the caption
  // follows the part as it changes.
  const be_f32* values = GuestRecord<be_f32>(part);
  text::DrawSelectFont(kCaptionFont);
  text::CurrentDrawState().scale_y = *kMselCaptionScale;  // the vertical text scale
  const float scaled = *kMselCaptionAlpha * values[kPartAlpha].get();
  // Only the low eight bits are kept, so 256 would wrap to 0. They become the top byte of the
  // colour with the other three bytes full: 128 gives 0x80FFFFFF.
  const uint32_t alpha = static_cast<uint32_t>(scene::TruncateToInt32(scaled)) & 0xFFu;
  text::DrawSwapColor(alpha * 0x1000000u + 0xFFFFFFu);
  text::DrawSetPen(values[0], values[1]);
  text::DrawTextFormat(kMselCaptionFormat.address(), text::FormatArg::String(core::GetLocalizedText(kCaptionText)));
}

}  // namespace

void DrawMselTask(uint32_t work) {
  MselWork& w = *GuestRecord<MselWork>(work);
  for (MselItem& item : w.items) scene::DrawSceneObject(GuestPtrTo(&item.object));
  DrawModel(w);
  DrawCaption(w);
}

}  // namespace korvend::score

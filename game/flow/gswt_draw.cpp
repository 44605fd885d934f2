// 'GSWT' draw: the fourteen objects, each figure under its light entry and
// slot bank with its hold marker, and the caption at slot 10's text part.

#include "game/camera/effects/captured_frame_sprite.h"
#include "game/core/system_state.h"
#include "game/flow/gswt_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/light_set_stack.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/score/slot_bank_operations.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_requests.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kHoldMarkerImage = 0x26001500;
constexpr uint32_t kMarkerOn = 0x80000000;
constexpr uint32_t kMarkerSpriteByte = 31;
constexpr uint32_t kDefaultSpriteByte = 16;
constexpr int32_t kCaptionFont = 5;
constexpr int32_t kMenuFrontEndMode = 3;
constexpr int32_t kMenuCaptionText = 10;
constexpr int32_t kLoadingCaptionText = 7;

// What the sprite queue's callback kind reads: the routine with its
// parameter record, translucency and depth.
struct SpriteCallbackBlock {
  be_u32 routine;
  be_u32 params;
  be_u32 translucent;
  be_f32 depth;
};
// The block is built in guest memory and handed over by address, so its size and field order are
// fixed.
KORVEND_RECORD_SIZE(SpriteCallbackBlock, 16);

// Queues the marker as a sprite callback placed by the figure's matrix. The parameter record is
// part of the figure itself and starts at marker_image, so the marker fields are filled in before
// the block takes that address.
void DrawHoldMarker(GswtFigure& f) {
  f.marker_image = kHoldMarkerImage;
  f.marker_scale = *math::kOne;
  f.marker_ramp = f.effect_ramp;
  f.marker_flags = f.marker_flags | kMarkerOn;
  GuestStackScratch scratch(sizeof(SpriteCallbackBlock));
  auto* block = scratch.as<SpriteCallbackBlock>();
  block->routine = GuestAddressOf<&camera::DrawCapturedFrameEffect>();
  block->params = GuestPtrTo(&f.marker_image).address();
  block->translucent = 1;
  block->depth = *kHoldMarkerSpriteValue;
  math::MatrixPushIdentity();
  math::MatrixMultiply(GuestPtrTo(&f.matrix[0]));
  // hold_time grows by one step per update while the hold lasts, which makes the marker turn
  // steadily; a new hold starts again from zero.
  math::MatrixRotateZ(f.hold_time * *kHoldMarkerTurnScale);
  math::MatrixSubmitTop();
  // Byte A applies to this request and is then set to 16, not to whatever it held before.
  sprites::SpriteSetParamByteA(kMarkerSpriteByte);
  sprites::QueueSpriteCallback(scratch.address());
  sprites::SpriteSetParamByteA(kDefaultSpriteByte);
  math::MatrixPop();
}

// Loads the figure's matrix over the top of the stack without pushing; the push and pop in
// GswtDraw protect the entry below.
void DrawFigure(GswtFigure& f, int32_t index) {
  math::MatrixLoadUnchecked(GuestPtrTo(&f.matrix[0]));
  GuestStackScratch translation(3 * sizeof(be_f32));
  auto* xyz = translation.as<be_f32>();
  // Elements 3, 7 and 11 are the translation column of the row-major matrix, so the slot bank is
  // refreshed for the place where the figure stands.
  xyz[0] = f.matrix[3];
  xyz[1] = f.matrix[7];
  xyz[2] = f.matrix[11];
  ContextStackPush();
  ContextStackSet(f.light_entry);
  score::RefreshSlotBank(index, translation.address());
  math::MatrixSubmitTop();
  scene::RenderModelInstanceByType(f.model, 0);
  // The slot bank request and the light entry are undone in reverse order, and before the marker,
  // which is therefore drawn outside both.
  score::PopSlotBankRequest();
  ContextStackPop();
  if ((f.flags & kGswtHoldFlag) != 0u) DrawHoldMarker(f);
}

void DrawCaption(GswtWork& w) {
  const uint32_t part = scene::FindSceneObjectPart(SlotHandle(w.slots[kGswtMenuSlot]), kCaptionPart.address());
  if (part == 0u) return;
  // The part is read as big-endian floats: 0 and 1 give the pen position, 4 the alpha.
  const auto* values = GuestRecord<be_f32>(part);
  text::DrawSelectFont(kCaptionFont);
  text::DrawSetLayerOnce(*kGswtTextLayer);
  const float scaled = values[4] * *kAlphaScale;
  // The low byte becomes the top byte of a white colour: 128 gives 0x80FFFFFF.
  const uint32_t alpha = static_cast<uint32_t>(scene::TruncateToInt32(scaled)) & 0xFFu;
  text::DrawSwapColor(alpha << 24 | 0xFFFFFFu);
  text::DrawSetPen(values[0], values[1]);
  // Front-end mode 3 is not enough for the menu text; the result screen must be busy too.
  const bool menu = ui::GetFrontEndMode() == kMenuFrontEndMode && ui::MenuResultScreenBusy() != 0u;
  text::DrawTextFormat(kCaptionFormat.address(), text::FormatArg::String(kCaptionPrefix.address()),
                       text::FormatArg::String(core::GetLocalizedText(menu ? kMenuCaptionText : kLoadingCaptionText)));
}

}  // namespace

void GswtDraw(GswtWorkPtr work) {
  GswtWork& w = *work;
  DrawSequenceSlots(w.slots, kGswtSlotCount);
  math::MatrixPush();
  for (int32_t index = 0; index < kGswtFigureCount; ++index) {
    GswtFigure& f = w.figures[index];
    // A shown figure can still lack its model, because creation may fail and is retried by the
    // update.
    if (f.hidden == 0u && f.model) DrawFigure(f, index);
  }
  math::MatrixPop();
  DrawCaption(w);
}

}  // namespace korvend::flow

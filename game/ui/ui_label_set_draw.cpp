// The label set's open step, which measures the message and picks one of six
// box sizes, and its draw step: the frame, the wrapped message and the
// answer rows with the highlight on the current one.

#include "game/core/float_truncation.h"
#include "game/core/system_state.h"
#include "game/scene/scene_object.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/panel_points.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kTextFont = 5;
// Indexed by layout, with a message and a question kind for each size class: layout 3, the medium
// question, takes kind 5.
constexpr int32_t kPanelKindByLayout[6] = {1, 2, 4, 5, 7, 8};

using text::FormatArg;

// The width of the boxes' text area, from the measuring object's corners;
// `fallback` when it has no lower-right corner.
float MeasureTextAreaWidth(float fallback) {
  // The scene calls take guest addresses, so the temporary handle has to live in guest stack
  // memory.
  GuestStackScratch scratch(sizeof(scene::SceneObjectHandle));
  const scene::SceneHandlePtr handle(scratch.address());
  *handle = scene::SceneObjectHandle();
  scene::CreateSceneObject(handle);
  scene::CreateSceneObjectWithNode(handle, kLabelSetMeasureModel, kLabelSetMeasureNode.address(),
                                   *kLabelSetMeasureLayer);
  // All nodes are hidden before the advance and draw, so the object can be measured without
  // showing on screen.
  scene::SetSceneObjectNodeFlag(handle, 0, 1);
  scene::AdvanceSceneObjectAnimation(handle);
  scene::DrawSceneObject(handle);
  float width = fallback;
  // Corners at x 420 and 100 give a width of 320. Without an upper-left part, the lower-right x
  // itself is the width.
  if (const uint32_t lower_right = scene::FindSceneObjectPart(handle, kLowerRightPart.address())) {
    width = *GuestRecord<be_f32>(lower_right);
    if (const uint32_t upper_left = scene::FindSceneObjectPart(handle, kUpperLeftPart.address())) {
      width -= float(*GuestRecord<be_f32>(upper_left));
    }
  }
  scene::PauseSceneObject(handle);
  // The handle is gone when this function returns, so the object must be destroyed first.
  scene::DestroySceneObject(handle);
  return width;
}

int32_t SizeClass(const UiLabelSet& box) {
  const int32_t request = box.size_request;
  // A request of 1..3 becomes class 0..2 and overrules the measured height; any other value, such
  // as the reset's 0, leaves the choice to the height.
  if (request >= 1 && request <= 3) return request - 1;
  // Both comparisons are strict: a height equal to a limit does not reach the class above it.
  if (box.text_height > float(*kLabelSetLargeLimit)) return 2;
  if (box.text_height > float(*kLabelSetSmallLimit)) return 1;
  return 0;
}

// A layout point of the box's frame into a buffer that starts at the
// default value.
using Point = UiPoint;
Point PanelPoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *kDefaultPointValue); }

// An answer row; a row without a text draws nothing.
void DrawAnswer(uint32_t format, int32_t id) {
  const uint32_t answer = core::GetLocalizedText(id);
  if (answer) text::DrawTextFormat(format, FormatArg::String(kLabelSetAnswerPrefix.address()), FormatArg::String(answer));
}

}  // namespace

uint32_t UiLabelSetOpen(UiLabelSetPtr box) {
  const float fallback = *kDefaultPointValue;
  // Without a message this default stays, and the size class is picked from it unless a size was
  // requested.
  box->text_height = fallback;
  box->text_width = MeasureTextAreaWidth(fallback);
  // Selected before measuring, and again in UiLabelSetDraw, so that the measured height belongs to
  // the font that is drawn.
  text::DrawSelectFont(kTextFont);
  if (box->message != 0u) {
    float height = box->text_height;
    text::MeasureWrappedText(GuestPtr<char>(box->message), &height, box->text_width);
    box->text_height = height;
  }
  // A small message gives 0, a large question 2 x 2 + 1 = 5. Message, mode and size request must
  // therefore be set before this step; later changes do not alter the frame.
  box->layout = 2 * SizeClass(*box) + (box->mode != 0 ? 1 : 0);
  const UiPanelPtr panel = LabelSetPanel(box);
  // Has to come before the depth and the open request: it resets the depth to 12 and sets the idle
  // state that UiPanelOpen demands.
  UiPanelInit(panel);
  panel->depth = kLabelSetDepth;
  if (panel->state == kPanelIdle) UiPanelOpen(panel, kPanelKindByLayout[box->layout], 0);
  return 1;
}

void UiLabelSetDraw(UiLabelSetPtr box) {
  const UiPanelPtr panel = LabelSetPanel(box);
  // Runs in every state, so the frame is also drawn during intro and outro, while the text waits
  // for the open state. The highlight drawn here is the one placed by the previous draw step; the
  // placing below is for the next one.
  UiPanelRefresh(panel);
  if (panel->state != kPanelOpen || box->message == 0u) return;
  const Point corner = PanelPoint(panel, kUpperLeftPart.address());
  text::DrawSelectFont(kTextFont);
  const float line_height = text::DrawGetCellHeight();
  GuestStackScratch scratch(sizeof(text::TextBoxRect));
  const GuestPtr<text::TextBoxRect> rect(scratch.address());
  rect->left = core::TruncateSaturating<int32_t>(corner.x);
  rect->top = core::TruncateSaturating<int32_t>(corner.y);
  // The sum is truncated, not its parts: x 100.6 and width 320.6 give left 100 and right 421.
  rect->right = core::TruncateSaturating<int32_t>(corner.x + box->text_width);
  rect->bottom = core::TruncateSaturating<int32_t>(corner.y + box->text_height);
  text::DrawSetTextBox(rect);
  text::DrawSetLayer(*kLabelSetTextLayer);
  text::DrawSwapColor(kOpaqueWhite);
  text::DrawTextFormat(kLabelSetFormat.address(), FormatArg::String(box->message));
  const Point answers = PanelPoint(panel, kLabelSetAnswerPart.address());
  if (box->mode == 0) {
    // The highlight and the pen share this y, so the bar stays on the acknowledgement row.
    const float y = answers.y - line_height * float(*kLabelSetRowFactor);
    UiPanelDrawAtPoint(panel, y, line_height, kLabelSetHighlightDepth, 0);
    text::DrawSetPen(answers.x, y);
    DrawAnswer(kLabelSetAnswerFormat.address(), kLabelSetAcknowledgeText);
    return;
  }
  // The pen is set only for the first row; the second row starts wherever the first one's text
  // output leaves it.
  text::DrawSetPen(answers.x, answers.y - line_height);
  // With the answer point at y 200 and a line height of 24, value 0 puts the highlight at 176 and
  // any other value at 200.
  const float row_y = box->value == 0 ? answers.y - line_height : answers.y;
  UiPanelDrawAtPoint(panel, row_y, line_height, kLabelSetHighlightDepth, 0);
  DrawAnswer(kLabelSetAnswerFormat.address(), kLabelSetFirstAnswerText);
  DrawAnswer(kLabelSetAnswerFormat.address(), kLabelSetSecondAnswerText);
}

}  // namespace korvend::ui

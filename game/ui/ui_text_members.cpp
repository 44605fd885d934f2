/*
 * Runs two small services that draw a screen's texts, one inside a panel frame and the other over
 * a looping scene object. The owner fills in the text, depth and show bytes and then starts the
 * service. The open step passes the depth and show settings on to the panel or object, run
 * advances the animation, draw reads the text anew, and finish removes what open made. A changed
 * text therefore shows at the next draw, but a changed depth moves only the text until the member
 * is opened again.
 */
#include "game/ui/ui_text_members.h"

#include "game/core/float_truncation.h"
#include "game/core/service_manager.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_scene_desc.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kTextFont = 5;
constexpr int32_t kTextPanelKind = 9;
constexpr uint32_t kAllNodes = 0;

using text::FormatArg;

// A corner part of the frame into a point that starts at the default value.
void CornerPoint(UiPanelPtr panel, GuestPtr<be_f32> point, uint32_t key) {
  // All three parts are filled first so that the point holds defined values whatever the lookup by
  // key does.
  const float value = *kDefaultPointValue;
  for (int i = 0; i < 3; ++i) point.get()[i] = value;
  UiPanelGetPoint(panel, point, key);
}

}  // namespace

void ConstructUiTextPanel(UiTextPanelPtr member) {
  core::ConstructService(member.address());
  member->base.class_table = kUiTextPanelClass.address();
  member->panel.frame = scene::SceneObjectHandle();
  member->panel.highlight = scene::SceneObjectHandle();
}

void ConstructUiTextStrip(UiTextStripPtr member) {
  core::ConstructService(member.address());
  member->base.class_table = kUiTextStripClass.address();
  member->object = scene::SceneObjectHandle();
}

// The scene objects go before the base is destructed. Bit 0 of flags also frees the memory, so an
// owner that embeds the member passes 0.
void UiTextPanelDelete(UiTextPanelPtr member, uint32_t flags) {
  scene::DestroySceneObject(PanelHighlight(TextPanelPanel(member)));
  scene::DestroySceneObject(PanelFrame(TextPanelPanel(member)));
  core::DestructBaseObject(member.address());
  if (flags & 1) core::OperatorDelete(member.address());
}

// The depth is handed over before the panel opens, and a panel that is not idle after UiPanelInit
// is not opened again. The node flag is 1 to hide the frame and 0 to show it, the reverse of
// panel_show.
uint32_t UiTextPanelOpen(UiTextPanelPtr member) {
  const UiPanelPtr panel = TextPanelPanel(member);
  UiPanelInit(panel);
  panel->depth = member->depth;
  member->spare_126 = 0;
  member->run_frames = 0;
  if (panel->state == kPanelIdle) UiPanelOpen(panel, kTextPanelKind, 0);
  panel->show = member->panel_show;
  scene::SetSceneObjectNodeFlag(PanelFrame(panel), kAllNodes, member->panel_show == 0 ? 1u : 0u);
  return 1;
}

uint32_t UiTextPanelRun(UiTextPanelPtr member) {
  UiPanelUpdate(TextPanelPanel(member));
  member->run_frames = member->run_frames + 1;
  return 0;
}

uint32_t UiTextPanelFinish(UiTextPanelPtr member) {
  UiPanelReset(TextPanelPanel(member));
  return 1;
}

void UiTextPanelDraw(UiTextPanelPtr member) {
  const UiPanelPtr panel = TextPanelPanel(member);
  UiPanelRefresh(panel);
  // A visible panel holds its text back until its state is kPanelOpen. With panel_show 0 there is
  // nothing to wait for, so the text is drawn at once.
  if (member->panel_show != 0 && panel->state != kPanelOpen) return;
  if (member->text == 0u || member->text_show != 1) return;
  text::DrawSelectFont(kTextFont);
  text::DrawSetLayer(static_cast<float>(member->depth + 1));
  text::DrawSwapColor(member->colour);
  // One guest block holds two points of three floats and the rectangle: bytes 0 to 11 are the
  // lower right point, 12 to 23 the upper left one, and the rectangle starts at 24.
  GuestStackScratch scratch(6 * sizeof(be_f32) + sizeof(text::TextBoxRect));
  const GuestPtr<be_f32> lower_right(scratch.address());
  const GuestPtr<be_f32> upper_left(scratch.address() + 3 * sizeof(be_f32));
  CornerPoint(panel, lower_right, kLowerRightPart.address());
  CornerPoint(panel, upper_left, kUpperLeftPart.address());
  const GuestPtr<text::TextBoxRect> rect(scratch.address() + 6 * sizeof(be_f32));
  // Truncation drops the fraction, so 120.8 becomes 120. The third part of each point is not used.
  rect->left = core::TruncateSaturating<int32_t>(upper_left.get()[0]);
  rect->top = core::TruncateSaturating<int32_t>(upper_left.get()[1]);
  rect->right = core::TruncateSaturating<int32_t>(lower_right.get()[0]);
  rect->bottom = core::TruncateSaturating<int32_t>(lower_right.get()[1]);
  text::DrawSetTextBox(rect);
  text::DrawTextFormat(kTextPanelFormat.address(), FormatArg::String(member->text));
}

// Restores only what the owner sets; the panel's state and run_frames stay as they are.
void UiTextPanelResetParams(UiTextPanelPtr member) {
  member->text = 0;
  member->depth = kPanelDefaultDepth;
  member->colour = kOpaqueWhite;
  member->text_show = 1;
  member->panel_show = 1;
  member->spare_127 = 0;
}

void UiTextPanelCloseNow(UiTextPanelPtr member) {
  UiPanelReset(TextPanelPanel(member));
  core::StopService(member.address());
}

void UiTextStripDelete(UiTextStripPtr member, uint32_t flags) {
  scene::DestroySceneObject(TextStripObject(member));
  core::DestructBaseObject(member.address());
  if (flags & 1) core::OperatorDelete(member.address());
}

uint32_t UiTextStripOpen(UiTextStripPtr member) {
  const scene::SceneHandlePtr object = TextStripObject(member);
  member->run_frames = 0;
  scene::CreateSceneObject(object);
  {
    // The set-up record lives only until this block ends, so the set-up call has to be inside it.
    DefaultSceneDesc desc;
    desc->model_id = kTextStripModel;
    desc->layer = static_cast<float>(member->depth.get());
    scene::SetupSceneObject(object, desc.ptr());
  }
  scene::SelectSceneObjectNode(object, kTextStripNode.address());
  scene::SetSceneObjectAnimation(object, flow::kLoopStartMarker.address(), flow::kLoopEndMarker.address());
  scene::SetSceneObjectLoop(object, 1);
  // Only the value 1 clears the flag here. With other values the flag is left as it is, whereas
  // the text panel writes its flag both ways.
  if (member->object_show == 1) scene::SetSceneObjectNodeFlag(object, kAllNodes, 0);
  return 1;
}

uint32_t UiTextStripRun(UiTextStripPtr member) {
  scene::AdvanceSceneObjectAnimation(TextStripObject(member));
  member->run_frames = member->run_frames + 1;
  return 0;
}

uint32_t UiTextStripFinish(UiTextStripPtr member) {
  scene::DestroySceneObject(TextStripObject(member));
  return 1;
}

// The object is drawn even when there is no text. The caption takes its position and alpha from a
// part of the object, read again at each draw, so it can follow the animation.
void UiTextStripDraw(UiTextStripPtr member) {
  scene::DrawSceneObject(TextStripObject(member));
  if (member->text == 0u || member->text_show != 1) return;
  const uint32_t values = scene::FindSceneObjectPart(TextStripObject(member), flow::kCaptionPart.address());
  // Without that part there is no position to draw at, so the caption is left out.
  if (values == 0u) return;
  const be_f32* part = GuestRecord<const be_f32>(values);
  text::DrawSelectFont(kTextFont);
  text::DrawSetLayer(static_cast<float>(member->depth + 1));
  // Only the low byte of the scaled alpha counts.
  const int64_t alpha = core::TruncateSaturating<int64_t>(part[4] * float(*flow::kAlphaScale));
  // Alpha goes in the top byte above white: 128 gives 0x80FFFFFF. Larger values wrap rather than
  // stop at full, so 300 leaves 0x2C in that byte.
  text::DrawSwapColor((static_cast<uint32_t>(alpha & 0xFF) << 24) | 0xFFFFFFu);
  text::DrawSetPen(part[0], part[1]);
  text::DrawTextFormat(flow::kCaptionFormat.address(), FormatArg::String(flow::kCaptionPrefix.address()),
                       FormatArg::String(member->text));
}

void UiResetDisplayParams(UiTextStripPtr member) {
  member->text = 0;
  member->depth = kPanelDefaultDepth;
  member->text_show = 1;
  member->object_show = 1;
}

}  // namespace korvend::ui

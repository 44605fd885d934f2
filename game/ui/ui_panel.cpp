/*
 * Drives an animated frame through a state machine, with a highlight object beside it. Opening and
 * closing only record a request, if the state allows it; UiPanelUpdate starts the matching
 * animation on its next step and moves on when the frame's animation is done. UiPanelDrawAtPoint
 * makes the highlight visible, and UiPanelRefresh draws it and hides it again, so owners place it
 * anew for each draw. UiPanelInit must run before the panel is used, and UiPanelReset destroys
 * both objects.
 */
#include "game/ui/ui_panel.h"

#include "game/flow/image_constants_sequence_screens.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_object.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_scene_desc.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::ui {
namespace {

constexpr int32_t kHelpBoxKind = 9;
constexpr uint32_t kAllNodes = 0;

// An animation is the stretch between two markers, plus the flags that make it loop or play once.
struct PanelAnimation {
  uint32_t flags;
  const ImageConstant<core::ImageText<8>>* first;
  const ImageConstant<core::ImageText<8>>* second;
};

constexpr uint32_t kPlayOnce = 0x80000;

const PanelAnimation& AnimationOf(int32_t mode) {
  // Indexed by UiPanelAnimation, so the order must match that enum. The alternative intro uses the
  // outro's markers swapped, running from its end marker to its start marker.
  static const PanelAnimation animations[] = {
      {kPlayOnce, &flow::kIntroStartMarker, &flow::kIntroEndMarker},       // C, E
      {scene::kSceneObjectLoop, &flow::kLoopStartMarker, &flow::kLoopEndMarker},  // B, A
      {kPlayOnce, &flow::kOutroStartMarker, &flow::kOutroEndMarker},       // F, D
      {kPlayOnce, &flow::kOutroEndMarker, &flow::kOutroStartMarker},       // D, F
  };
  // A mode outside the table takes the nearest entry: -1 plays the intro, 7 the alternative intro.
  return animations[std::clamp(mode, 0, 3)];
}

// Null for a kind outside the table; UiPanelPlayAnimation then uses model 0 and node address 0.
const PanelKindEntry* KindEntry(int32_t kind) {
  if (kind < 0 || kind >= kPanelKindCount) return nullptr;
  return &(*PanelKindTable)[static_cast<size_t>(kind)];
}

// The frame's part record values for `key`, or null for kind 30 and a
// missing part.
const be_f32* FramePart(UiPanelPtr panel, uint32_t key) {
  if (panel->kind == kPanelNoKind) return nullptr;
  const uint32_t values = scene::FindSceneObjectPart(PanelFrame(panel), key);
  return values ? GuestRecord<const be_f32>(values) : nullptr;
}

}  // namespace

uint32_t UiPanelInit(UiPanelPtr panel) {
  panel->state = kPanelIdle;
  panel->kind = kPanelNoKind;
  panel->depth = kPanelDefaultDepth;
  panel->show = 1;
  panel->flag_b = 0;
  panel->open_parameter = 0;
  panel->init_constant = *kPanelInitConstant;
  // The frame gets no model yet, as the kind is still unknown; UiPanelPlayAnimation supplies it.
  scene::CreateSceneObject(PanelFrame(panel));
  scene::CreateSceneObject(PanelHighlight(panel));
  scene::CreateSceneObjectWithNode(PanelHighlight(panel), kPanelHighlightModel, kPanelHighlightNodes.address(),
                                   static_cast<float>(kPanelDefaultDepth + 1));
  scene::SetSceneObjectLoop(PanelHighlight(panel), 1);
  scene::SetSceneObjectNodeFlag(PanelHighlight(panel), kAllNodes, 1);
  // Matches the node set up above, entry 0 of the node names. UiPanelDrawAtPoint selects a node
  // only when the variant differs from this field, so the two must agree.
  panel->highlight_variant = 0;
  return 1;
}

uint32_t UiPanelOpen(UiPanelPtr panel, int32_t kind, int32_t parameter) {
  // Refusing a busy panel keeps its kind unchanged, which the loop and outro still need to find
  // their model.
  if (panel->state != kPanelIdle) return 0;
  panel->kind = kind;
  panel->open_parameter = parameter;
  if (kind == kHelpBoxKind) panel->flag_b = 0;
  panel->state = kPanelOpenRequested;
  return 1;
}

uint32_t UiPanelUpdate(UiPanelPtr panel) {
  // Advancing comes before the state is looked at, so the done tests see this frame's progress,
  // and an animation started below is first advanced by the next update.
  scene::AdvanceSceneObjectAnimation(PanelFrame(panel));
  scene::AdvanceSceneObjectAnimation(PanelHighlight(panel));
  switch (panel->state) {
    case kPanelOpenRequested:
      UiPanelPlayAnimation(panel, panel->open_parameter != 0 ? kPanelAltIntro : kPanelIntro);
      panel->state = kPanelOpening;
      return 1;
    case kPanelOpening:
      if (scene::IsSceneObjectAnimationDone(PanelFrame(panel))) {
        UiPanelPlayAnimation(panel, kPanelLoop);
        panel->state = kPanelOpen;
      }
      return 1;
    case kPanelOpenWithoutIntro:
      UiPanelPlayAnimation(panel, kPanelLoop);
      panel->state = kPanelOpen;
      return 1;
    case kPanelOpen:
      return 1;
    case kPanelCloseRequested:
      UiPanelPlayAnimation(panel, kPanelOutro);
      panel->state = kPanelClosing;
      return 1;
    case kPanelClosing:
      if (!scene::IsSceneObjectAnimationDone(PanelFrame(panel))) return 1;
      // Only the nodes are freed and the object stays, so the panel can be opened again without
      // another UiPanelInit.
      scene::ResetSceneObject(PanelFrame(panel));
      panel->state = kPanelIdle;
      return 0;
    default:
      return 0;
  }
}

// Sets the frame up afresh for each animation: model and layer first, then the node of the kind,
// then the marker range, and last the show byte.
void UiPanelPlayAnimation(UiPanelPtr panel, int32_t mode) {
  const PanelAnimation& animation = AnimationOf(mode);
  const PanelKindEntry* entry = KindEntry(panel->kind);
  DefaultSceneDesc desc;
  desc->flags = animation.flags;
  desc->model_id = entry ? entry->model_id.get() : 0u;
  // The depth is read only here, so a value from UiPanelSetValue reaches the frame when the next
  // animation starts.
  desc->layer = static_cast<float>(panel->depth.get());
  scene::SetupSceneObject(PanelFrame(panel), desc.ptr());
  scene::SelectSceneObjectNode(PanelFrame(panel), entry ? entry->node_name.get() : 0u);
  scene::SetSceneObjectAnimation(PanelFrame(panel), animation.first->address(), animation.second->address());
  scene::SetSceneObjectNodeFlag(PanelFrame(panel), kAllNodes, panel->show == 0 ? 1u : 0u);
}

uint32_t UiPanelClose(UiPanelPtr panel) {
  // A close during the intro is refused and not remembered, so the caller has to ask again once
  // the panel is open.
  if (panel->state != kPanelOpen) return 0;
  panel->state = kPanelCloseRequested;
  return 1;
}

uint32_t UiPanelReset(UiPanelPtr panel) {
  scene::DestroySceneObject(PanelFrame(panel));
  scene::DestroySceneObject(PanelHighlight(panel));
  // The state alone would let UiPanelOpen accept a request, but the objects are gone: UiPanelInit
  // has to come first.
  panel->state = kPanelIdle;
  return 1;
}

void UiPanelRefresh(UiPanelPtr panel) {
  scene::DrawSceneObject(PanelFrame(panel));
  scene::DrawSceneObject(PanelHighlight(panel));
  // A placement thus lasts for one draw; the highlight disappears by itself when the owner stops
  // placing it.
  scene::SetSceneObjectNodeFlag(PanelHighlight(panel), kAllNodes, 1);
}

uint32_t UiPanelIsOpen(UiPanelPtr panel) { return panel->state == kPanelOpen ? 1u : 0u; }

uint32_t UiPanelIsIdle(UiPanelPtr panel) { return panel->state == kPanelIdle ? 1u : 0u; }

void UiPanelSetValue(UiPanelPtr panel, int32_t value) { panel->depth = value; }

void UiPanelSetFlagB(UiPanelPtr panel, uint32_t value) { panel->flag_b = static_cast<uint8_t>(value); }

uint32_t UiPanelGetPoint(UiPanelPtr panel, GuestPtr<be_f32> out, uint32_t key) {
  const be_f32* part = FramePart(panel, key);
  if (!part) return 0;
  be_f32* point = out.get();
  point[0] = part[0];
  point[1] = part[1];
  // Entry 4, at byte 16, is the same value that UiPanelGetPartColor hands out as alpha, not a z
  // coordinate.
  point[2] = part[4];
  return 1;
}

uint32_t UiPanelGetPartColor(UiPanelPtr panel, GuestPtr<uint8_t> colour, GuestPtr<be_f32> alpha, uint32_t key) {
  const be_f32* part = FramePart(panel, key);
  if (!part) return 0;
  // Entry 3 is read as single bytes, offsets 12 to 14 of the part, so no float conversion may be
  // applied to it.
  if (colour) std::copy_n(reinterpret_cast<const uint8_t*>(part + 3), 3, colour.get());
  if (alpha) *alpha = part[4];
  return 1;
}

void UiPanelDrawAtPoint(UiPanelPtr panel, float y, float /*line_height*/, int32_t depth, int32_t variant) {
  if (panel->state != kPanelOpen) return;
  GuestStackScratch scratch(3 * sizeof(be_f32));
  GuestPtr<be_f32> point(scratch.address());
  const float zero = *math::kZero;
  for (int i = 0; i < 3; ++i) point.get()[i] = zero;
  if (!UiPanelGetPoint(panel, point, kPanelAnchorPart.address())) return;
  // Only x is kept from the anchor part. The third value is cleared as well, because it is the
  // part's alpha and the point is used as a position next.
  point.get()[1] = y;
  point.get()[2] = zero;
  // Variant 5 becomes 3; variant 2 selects the name two UiName sizes into the table.
  const int32_t index = std::clamp(variant, 0, 3);
  if (index != panel->highlight_variant) {
    scene::SelectSceneObjectNode(PanelHighlight(panel),
                                 kPanelHighlightNodes.address() + static_cast<uint32_t>(index) * sizeof(UiName));
    panel->highlight_variant = index;
  }
  scene::SetSceneObjectPosition(PanelHighlight(panel), point);
  // Replaces the layer 13 set by UiPanelInit. The depth must not be negative: through the unsigned
  // cast, -1 would become about 4.29 billion.
  scene::SetSceneObjectLayer(PanelHighlight(panel), static_cast<float>(static_cast<uint32_t>(depth)));
  scene::SetSceneObjectNodeFlag(PanelHighlight(panel), kAllNodes, 0);
}

}  // namespace korvend::ui

#pragma once
// The animated frame element of the front end: a frame object whose model
// and node come from the panel kind, playing intro, loop and outro, and a
// highlight object that owners place on layout points of the frame. Owners
// embed it, request open and close, and step it once per frame.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

enum UiPanelState : int32_t {
  kPanelIdle = 0,
  kPanelOpenRequested = 1,
  kPanelOpening = 2,
  kPanelOpenWithoutIntro = 3,
  kPanelOpen = 4,
  kPanelCloseRequested = 5,
  kPanelClosing = 6,
};

inline constexpr int32_t kPanelNoKind = 30;
inline constexpr int32_t kPanelDefaultDepth = 12;

enum UiPanelAnimation : int32_t {
  kPanelIntro = 0,
  kPanelLoop = 1,
  kPanelOutro = 2,
  kPanelAltIntro = 3,
};

struct UiPanel {
  be_i32 state;
  be_i32 kind;
  be_i32 depth;  // of the frame; the highlight's is depth + 1
  uint8_t show;  // 0: every frame node hidden whenever an animation starts
  uint8_t flag_b;
  uint8_t pad_14[2];
  be_i32 open_parameter;  // non-zero: the alternative intro
  be_f32 init_constant;
  scene::SceneObjectHandle frame;
  scene::SceneObjectHandle highlight;
  be_i32 highlight_variant;  // 0..3
};
KORVEND_RECORD_SIZE(UiPanel, 36);
KORVEND_FIELD_AT(UiPanel, state, 0);
KORVEND_FIELD_AT(UiPanel, kind, 4);
KORVEND_FIELD_AT(UiPanel, depth, 8);
KORVEND_FIELD_AT(UiPanel, show, 12);
KORVEND_FIELD_AT(UiPanel, flag_b, 13);
KORVEND_FIELD_AT(UiPanel, open_parameter, 16);
KORVEND_FIELD_AT(UiPanel, init_constant, 20);
KORVEND_FIELD_AT(UiPanel, frame, 24);
KORVEND_FIELD_AT(UiPanel, highlight, 28);
KORVEND_FIELD_AT(UiPanel, highlight_variant, 32);

using UiPanelPtr = GuestPtr<UiPanel>;

inline scene::SceneHandlePtr PanelFrame(UiPanelPtr panel) {
  return scene::SceneHandlePtr(panel.address() + offsetof(UiPanel, frame));
}
inline scene::SceneHandlePtr PanelHighlight(UiPanelPtr panel) {
  return scene::SceneHandlePtr(panel.address() + offsetof(UiPanel, highlight));
}

// Idle, no kind, depth 12, shown; both objects created, the highlight set up
// looping and hidden on its first node. Always 1.
uint32_t UiPanelInit(UiPanelPtr panel);
// Accepted (1) only when idle: kind and parameter stored (kind 9 clears flag
// B), open requested.
uint32_t UiPanelOpen(UiPanelPtr panel, int32_t kind, int32_t parameter);
// The per-frame step: advances both objects, runs the state machine; 1
// while the panel is busy or open, 0 when idle.
uint32_t UiPanelUpdate(UiPanelPtr panel);
void UiPanelPlayAnimation(UiPanelPtr panel, int32_t mode);
// Accepted (1) only when open: close requested.
uint32_t UiPanelClose(UiPanelPtr panel);
// Destroys both objects; idle. Always 1.
uint32_t UiPanelReset(UiPanelPtr panel);
// Draws both objects and hides the highlight again.
void UiPanelRefresh(UiPanelPtr panel);
uint32_t UiPanelIsOpen(UiPanelPtr panel);
uint32_t UiPanelIsIdle(UiPanelPtr panel);
void UiPanelSetValue(UiPanelPtr panel, int32_t value);
void UiPanelSetFlagB(UiPanelPtr panel, uint32_t value);
// The frame's layout part `key`: out {x, y, value +16}; 0 and out untouched
// for kind 30 or a missing part.
uint32_t UiPanelGetPoint(UiPanelPtr panel, GuestPtr<be_f32> out, uint32_t key);
// The part's colour bytes and alpha through the pointers that are not null.
uint32_t UiPanelGetPartColor(UiPanelPtr panel, GuestPtr<uint8_t> colour, GuestPtr<be_f32> alpha, uint32_t key);
// While open: shows the highlight at the anchor's x and the given y for one
// frame, on the node of the variant (clamped to 0..3). The line height is
// not used.
void UiPanelDrawAtPoint(UiPanelPtr panel, float y, float line_height, int32_t depth, int32_t variant);

}  // namespace korvend::ui

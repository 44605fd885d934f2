#pragma once
// The two member services of every screen that show its texts: the text
// panel, the main text inside an animated panel frame, and the text strip, a
// second text line over one looping object. Other front-end objects embed
// them on their own and drive them with the same operations.

#include "game/core/service_object.h"
#include "game/scene/scene_object_records.h"
#include "game/ui/ui_panel.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

struct UiTextPanel {
  core::ServiceObject base;
  be_u32 text;  // guest address of the text; 0: none
  UiPanel panel;
  be_i32 depth;  // the panel's; the text is drawn at depth + 1
  be_u32 colour;
  uint8_t text_show;
  uint8_t panel_show;  // 1: the text only while the panel is open
  uint8_t spare_126;
  uint8_t spare_127;
  be_i32 run_frames;
};
KORVEND_RECORD_SIZE(UiTextPanel, 132);
KORVEND_FIELD_AT(UiTextPanel, text, 76);
KORVEND_FIELD_AT(UiTextPanel, panel, 80);
KORVEND_FIELD_AT(UiTextPanel, depth, 116);
KORVEND_FIELD_AT(UiTextPanel, colour, 120);
KORVEND_FIELD_AT(UiTextPanel, text_show, 124);
KORVEND_FIELD_AT(UiTextPanel, panel_show, 125);
KORVEND_FIELD_AT(UiTextPanel, spare_126, 126);
KORVEND_FIELD_AT(UiTextPanel, spare_127, 127);
KORVEND_FIELD_AT(UiTextPanel, run_frames, 128);

struct UiTextStrip {
  core::ServiceObject base;
  be_u32 text;
  be_i32 depth;  // the object's; the text is drawn at depth + 1
  uint8_t text_show;
  uint8_t object_show;  // 1: every node of the object shown at open
  uint8_t spare_86[2];
  be_i32 run_frames;
  scene::SceneObjectHandle object;  // bank 2, entry 23
};
KORVEND_RECORD_SIZE(UiTextStrip, 96);
KORVEND_FIELD_AT(UiTextStrip, text, 76);
KORVEND_FIELD_AT(UiTextStrip, depth, 80);
KORVEND_FIELD_AT(UiTextStrip, text_show, 84);
KORVEND_FIELD_AT(UiTextStrip, object_show, 85);
KORVEND_FIELD_AT(UiTextStrip, run_frames, 88);
KORVEND_FIELD_AT(UiTextStrip, object, 92);

using UiTextPanelPtr = GuestPtr<UiTextPanel>;
using UiTextStripPtr = GuestPtr<UiTextStrip>;

inline UiPanelPtr TextPanelPanel(UiTextPanelPtr member) {
  return UiPanelPtr(member.address() + offsetof(UiTextPanel, panel));
}
inline scene::SceneHandlePtr TextStripObject(UiTextStripPtr member) {
  return scene::SceneHandlePtr(member.address() + offsetof(UiTextStrip, object));
}

// ConstructService, the class, the handles emptied.
void ConstructUiTextPanel(UiTextPanelPtr member);
void ConstructUiTextStrip(UiTextStripPtr member);

// The text panel's class steps.
void UiTextPanelDelete(UiTextPanelPtr member, uint32_t flags);
uint32_t UiTextPanelOpen(UiTextPanelPtr member);
uint32_t UiTextPanelRun(UiTextPanelPtr member);
uint32_t UiTextPanelFinish(UiTextPanelPtr member);
void UiTextPanelDraw(UiTextPanelPtr member);
void UiTextPanelResetParams(UiTextPanelPtr member);
// Removes the box at once (no outro) and stops the member.
void UiTextPanelCloseNow(UiTextPanelPtr member);

// The text strip's class steps.
void UiTextStripDelete(UiTextStripPtr member, uint32_t flags);
uint32_t UiTextStripOpen(UiTextStripPtr member);
uint32_t UiTextStripRun(UiTextStripPtr member);
uint32_t UiTextStripFinish(UiTextStripPtr member);
void UiTextStripDraw(UiTextStripPtr member);
void UiResetDisplayParams(UiTextStripPtr member);

}  // namespace korvend::ui

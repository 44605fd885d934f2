#pragma once
// The front end's message-and-choice box: a service that owners embed,
// reset, start when they have something to show or ask, and poll until it
// has gone; they then read the answer. A box in mode 0 shows a message with
// one acknowledgement row, one in mode 1 two answer rows.

#include "game/core/service_object.h"
#include "game/ui/short_string.h"
#include "game/ui/ui_panel.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kLabelSetDepth = 15;
inline constexpr int32_t kLabelSetHighlightDepth = 16;
// The rows' messages.
inline constexpr int32_t kLabelSetAcknowledgeText = 261;
inline constexpr int32_t kLabelSetFirstAnswerText = 257;
inline constexpr int32_t kLabelSetSecondAnswerText = 258;

struct UiLabelSet {
  core::ServiceObject base;
  be_i32 size_request;  // 1..3 force the small, medium or large box
  be_i32 layout;        // 2 x size class + (mode not 0)
  be_i32 mode;          // 0 message, 1 question
  be_i32 value;         // the highlighted row; the answer once closed
  uint8_t answered;
  uint8_t pad_93[3];
  be_u32 message;  // guest address of the text; 0: nothing drawn
  be_f32 text_width;
  be_f32 text_height;
  uint8_t flag;
  uint8_t pad_109[3];
  UiPanel panel;
  ShortString lines[3];
};
KORVEND_RECORD_SIZE(UiLabelSet, 232);
KORVEND_FIELD_AT(UiLabelSet, size_request, 76);
KORVEND_FIELD_AT(UiLabelSet, layout, 80);
KORVEND_FIELD_AT(UiLabelSet, mode, 84);
KORVEND_FIELD_AT(UiLabelSet, value, 88);
KORVEND_FIELD_AT(UiLabelSet, answered, 92);
KORVEND_FIELD_AT(UiLabelSet, message, 96);
KORVEND_FIELD_AT(UiLabelSet, text_width, 100);
KORVEND_FIELD_AT(UiLabelSet, text_height, 104);
KORVEND_FIELD_AT(UiLabelSet, flag, 108);
KORVEND_FIELD_AT(UiLabelSet, panel, 112);
KORVEND_FIELD_AT(UiLabelSet, lines, 148);

using UiLabelSetPtr = GuestPtr<UiLabelSet>;

inline UiPanelPtr LabelSetPanel(UiLabelSetPtr box) { return UiPanelPtr(box.address() + offsetof(UiLabelSet, panel)); }
inline ShortStringPtr LabelSetLine(UiLabelSetPtr box, uint32_t line) {
  return ShortStringPtr(box.address() + offsetof(UiLabelSet, lines) + line * sizeof(ShortString));
}

void UiLabelSetConstruct(UiLabelSetPtr box);
// Lines 3, 2, 1 emptied; the panel's objects destroyed; the root class.
void UiLabelSetDestruct(UiLabelSetPtr box);
void UiLabelSetDelete(UiLabelSetPtr box, uint32_t flags);
// Before each use: no request, mode 0, value 0, no answer, no message, the
// default lines.
void UiLabelSetReset(UiLabelSetPtr box);
// A question with `value` highlighted.
void UiLabelSetSetValue(UiLabelSetPtr box, int32_t value);
// The answer once the box is answered and no longer listed, else -1.
int32_t UiLabelSetGetResult(UiLabelSetPtr box);

// Class steps.
uint32_t UiLabelSetOpen(UiLabelSetPtr box);
uint32_t UiLabelSetRun(UiLabelSetPtr box);
uint32_t UiLabelSetFinish(UiLabelSetPtr box);
void UiLabelSetDraw(UiLabelSetPtr box);

}  // namespace korvend::ui

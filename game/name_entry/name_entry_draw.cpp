/*
 * Draws one frame of the name entry from the task's work area. Task49Draw works out one overlay
 * alpha, draws some scene objects, then the name, wheel, numbers, time and slot marks, and then
 * further scene objects. The sprite helpers share a single scratch item, so each one initialises
 * it, fills it and hands it on before the next may use it. They take their places from named parts
 * of slot 1's object and fall back to constants when a part is missing.
 */
#include "game/core/system_state.h"
#include "game/data/text_format.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/image_constants_name_entry_draw.h"
#include "game/name_entry/name_entry_task.h"
#include "game/tasks/frame_timer.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::name_entry {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPartNameSize = 32;
constexpr int32_t kDrawnSlotCount = 5;

// Alpha from the frames passed since `from`. With from = 110, frame 110 still gives kFadeDefault,
// frame 111 gives 8, frame 141 gives 248 and frame 142 reaches the cap of 255. The clamps keep the
// result in one byte, which FadedWhite relies on, and keep a negative float away from the unsigned
// conversion.
uint32_t FadeAlpha(int32_t frame, int32_t from) {
  if (frame <= from) return static_cast<uint32_t>(std::clamp<float>(*kFadeDefault, 0.0f, 255.0f));
  const float factor = std::min<float>(static_cast<float>(frame - from) * *kFadeStep, *kFadeMax);
  return static_cast<uint32_t>(std::clamp(factor, 0.0f, 255.0f));
}

// Alpha goes in the top byte above the RGB value: 8 gives 0x08FFFFFF. A value over 255 would lose
// its upper bits in the shift.
uint32_t FadedWhite(uint32_t alpha) { return alpha << 24 | kWhite; }

// Everything one draw needs in guest memory: the item and a part name.
class DrawScratch {
 public:
  DrawScratch() : item_scratch_(sizeof(draw::DrawItem)), name_scratch_(kPartNameSize) {}

  GuestPtr<draw::DrawItem> item() const { return GuestPtr<draw::DrawItem>(item_scratch_.address()); }
  // The values of the part of `handle` whose name `format` gives with `n`;
  // null when the object has no such part.
  const be_f32* FindPart(scene::SceneHandlePtr handle, uint32_t format, int32_t n) const {
    // Overwrites the name left by the previous call; the lookup on the next line uses it at once,
    // so one buffer is enough.
    data::FormatToBuffer(name_scratch_.address(), kPartNameSize, format, n);
    return Part(handle, name_scratch_.address());
  }
  static const be_f32* Part(scene::SceneHandlePtr handle, uint32_t name) {
    const uint32_t part = scene::FindSceneObjectPart(handle, name);
    return part != 0 ? GuestRecord<be_f32>(part) : nullptr;
  }

 private:
  GuestStackScratch item_scratch_;
  GuestStackScratch name_scratch_;
};

// A part replaces both coordinates together; its first two floats are x and y.
void Place(draw::DrawItem& item, float x, float y, const be_f32* part) {
  item.position[0] = part != nullptr ? part[0].get() : x;
  item.position[1] = part != nullptr ? part[1].get() : y;
}

void DrawName(const NameEntryTask& w, NameEntryPtr work, const DrawScratch& scratch, uint32_t alpha) {
  const auto& wheel = *NameWheelTable;
  // Ends at the first zero byte. The length limit also keeps k inside kNameCharX, which has three
  // entries.
  for (int32_t k = 0; k < kMaxNameLength && w.name[k] != 0; ++k) {
    draw::InitDrawItem(scratch.item());
    draw::DrawItem& item = *scratch.item();
    // The whole table is searched; a byte not in it draws entry 0.
    const auto found = std::find(wheel.begin(), wheel.end(), static_cast<uint8_t>(w.name[k]));
    const size_t index = found != wheel.end() ? static_cast<size_t>(found - wheel.begin()) : 0;
    // The search may match past the last wheel entry; the cap then draws the last sprite instead
    // of reading beyond the table.
    item.image_id = (*kNameCharSprites)[std::min<size_t>(index, kWheelSize - 1)];
    Place(item, (*kNameCharX)[k], *kNameCharY,
          scratch.FindPart(NameEntrySlotHandle(work, 1), kNameCharPartFormat.address(), k));
    item.colour = FadedWhite(alpha);
    draw::SubmitDrawItem(scratch.item());
  }
}

void DrawWheel(const NameEntryTask& w, NameEntryPtr work, const DrawScratch& scratch, uint32_t alpha) {
  const int32_t value = w.wheel_position;
  // The window's sprite lies five entries behind the position, and adding the wheel size keeps the
  // index from going negative: position 5 gives entry 0, position 3 gives 3 - 5 + 57 = 55.
  const int32_t entry = value < 5 ? value - 5 + kWheelSize : value - 5;
  draw::InitDrawItem(scratch.item());
  draw::DrawItem& item = *scratch.item();
  item.image_id = (*kWheelSprites)[entry];
  const be_f32* part = DrawScratch::Part(NameEntrySlotHandle(work, 1), kWheelPart.address());
  // The offset applies only to a part's x, as the default already is a final place: a part at 640
  // gives 440.
  float x = part != nullptr ? part[0] - *kWheelPartOffsetX : kWheelDefaultX->get();
  // Slides the window while it is between two characters: direction -1 with a wheel_step of 0.25
  // moves it 20 to the left.
  x += static_cast<float>(w.wheel_direction.get()) * w.wheel_step * *kWheelTurnScale;
  item.position[0] = x;
  item.position[1] = part != nullptr ? part[1].get() : kWheelDefaultY->get();
  item.colour = FadedWhite(alpha);
  const scene::SceneHandlePtr waiting = NameEntrySlotHandle(work, 4);
  // Once the waiting object of slot 4 is active, the wheel sprite moves to that object's position
  // and fades in anew, counted from the frame the entry ended. This must follow the normal
  // placing, which it overwrites.
  if (scene::IsSceneObjectActive(waiting) != 0) {
    const scene::SceneObject& object = *GuestRecord<scene::SceneObject>(scene::GetSceneObject(waiting));
    item.position[0] = object.position[0].get();
    item.position[1] = object.position[1].get();
    item.colour = FadedWhite(FadeAlpha(w.frame, w.end_frame));
  }
  draw::SubmitDrawItem(scratch.item());
}

// `step` carries only a sign, which is multiplied by the digit width: -1 gives -28 in the wide
// layout and -19 in the narrow one. The layout follows node_choice, so both numbers of a screen
// share it.
void DrawNumber(NameEntryPtr work, const DrawScratch& scratch, int32_t value, const ImageConstant<PartText>& part_name,
                const ImageConstant<std::array<be_f32, 2>>& place, int32_t step, uint32_t alpha) {
  const bool wide = work->node_choice != 0;
  draw::InitDrawItem(scratch.item());
  draw::DrawItem& item = *scratch.item();
  Place(item, (*place)[0], (*place)[1], DrawScratch::Part(NameEntrySlotHandle(work, 1), part_name.address()));
  item.colour = FadedWhite(alpha);
  draw::DrawFormattedItem(scratch.item(), value, wide ? kWideNumberFormat.address() : kNarrowNumberFormat.address(),
                          step * (wide ? kWideDigitStep : kNarrowDigitStep),
                          GuestPtr<be_u32>(kDigitSprites.address()));
}

// The whole seconds the entry has left, as the timer's beeps count them.
void DrawTimeLeft(const NameEntryTask& w, NameEntryPtr work, const DrawScratch& scratch, uint32_t alpha) {
  // The same unit as in StepEntry, so the number shown changes on the frame of the beep. The
  // division drops the remainder: with a unit of 60, a timer of 179 shows 2.
  const int32_t unit = tasks::ScaleByFrameFactorToInt(*WheelUnit);
  if (unit <= 0) return;  // no frame rate yet: no seconds to count
  draw::InitDrawItem(scratch.item());
  draw::DrawItem& item = *scratch.item();
  Place(item, (*kTimePlace)[0], (*kTimePlace)[1], DrawScratch::Part(NameEntrySlotHandle(work, 1), kTimePart.address()));
  item.colour = FadedWhite(alpha);
  draw::DrawFormattedItem(scratch.item(), w.timer / unit, kNarrowNumberFormat.address(), kNarrowDigitStep,
                          GuestPtr<be_u32>(kDigitSprites.address()));
}

void DrawSlots(const NameEntryTask& w, NameEntryPtr work, const DrawScratch& scratch, uint32_t alpha) {
  for (int32_t j = 0; j < kDrawnSlotCount; ++j) {
    const int32_t value = w.slot_values[j];
    // Slot values come from the player block, which saved data may have
    // filled: a value without a sprite draws nothing.
    if (value < 0 || value >= static_cast<int32_t>(kSlotSpriteCount)) continue;
    draw::InitDrawItem(scratch.item());
    draw::DrawItem& item = *scratch.item();
    item.image_id = (*kSlotSprites)[value];
    // The x values come out as 480, 544, 608, 704 and 768 for slots 0 to 4.
    const float x = *kSlotBaseX + static_cast<float>(j) * *kSlotStepX + (j >= 3 ? kSlotSplitX->get() : 0.0f);
    // These part names count from 1, p_sl1 to p_sl5, while those of the name characters count from
    // 0.
    Place(item, x, *kSlotY, scratch.FindPart(NameEntrySlotHandle(work, 1), kSlotPartFormat.address(), j + 1));
    item.colour = FadedWhite(alpha);
    draw::SubmitDrawItem(scratch.item());
  }
}

void DrawClosingText(NameEntryPtr work, uint32_t alpha) {
  const be_f32* part = DrawScratch::Part(NameEntrySlotHandle(work, 10), kClosingTextPart.address());
  // This text has no default place, so without the part nothing is drawn.
  if (part == nullptr) return;
  // Font, scale, colour and pen are set ahead of the text call, which takes none of them as
  // arguments.
  text::DrawSelectFont(kClosingFont);
  text::DrawSetLayerOnce(*kClosingTextScale);
  text::DrawSwapColor(FadedWhite(alpha));
  text::DrawSetPen(part[0], part[1]);
  text::DrawTextFormat(kClosingTextFormat.address(), text::FormatArg::String(kClosingTextString.address()),
                       text::FormatArg::String(core::GetLocalizedText(0)));
}

}  // namespace

void Task49Draw(NameEntryPtr work) {
  const NameEntryTask& w = *work;
  const DrawScratch scratch;
  draw::InitDrawItemFull(scratch.item());
  // Shared by all the helpers so that the overlay fades in as one; only the wheel replaces it
  // while slot 4 is active.
  const uint32_t alpha = FadeAlpha(w.frame, kFadeStartFrame);
  for (int32_t i : {0, 1, 2}) scene::DrawSceneObject(NameEntrySlotHandle(work, i));
  DrawName(w, work, scratch, alpha);
  DrawWheel(w, work, scratch, alpha);
  DrawNumber(work, scratch, w.first_number, kFirstNumberPart, kFirstNumberPlace, +1, alpha);
  DrawNumber(work, scratch, w.second_number, kSecondNumberPart, kSecondNumberPlace, -1, alpha);
  DrawTimeLeft(w, work, scratch, alpha);
  DrawSlots(w, work, scratch, alpha);
  // Objects are created at different frames, so some of these handles may have none yet; the calls
  // are made whatever the slot's stage.
  for (int32_t i : {5, 3, 4, 6, 7, 8, 10, 11, 12}) scene::DrawSceneObject(NameEntrySlotHandle(work, i));
  // Leaves with the entry state, so the text is gone on the first frame drawn in the outro.
  if (w.state == kEntry) DrawClosingText(work, alpha);
}

}  // namespace korvend::name_entry

// The entry selection screen's draw: the objects, the entry's item (free or
// locked) and its row label on the panel of the current level, the arrows
// around the number while level 2 shows, and each entry's marker: the
// cursor marker moved onto the chosen one, a lock mark on locked ones.

#include "game/core/float_truncation.h"
#include "game/data/text_format.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/flow/gswt_task.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "game/services/menu_entry_locks.h"
#include "game/stage_events/stage_event_query.h"
#include "game/ui/image_constants_menu_select.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

using scene::SceneHandlePtr;

constexpr uint32_t kNameBufferSize = 32;
constexpr int32_t kArrowAlignment = 1;
constexpr int32_t kArrowDepth = 14;

SceneHandlePtr Handle(MenuSelectScreenPtr s, size_t offset) { return MenuSelectHandle(s, offset); }

// The (entry, variant) row: one row per entry before it, two for those with
// a second variant, plus the variant; -1 for an entry outside 0..14.
int32_t RowLabel(const MenuResultRecord& r) {
  const int32_t primary = r.primary;
  if (primary < 0 || primary > services::kLastMenuEntry) return -1;
  // If entry 0 has one variant and entry 1 has two, entry 2 with variant 1 is row 1 + 2 + 1 = 4.
  // MenuRowTable must keep this order.
  int64_t row = r.secondary;
  for (int32_t e = 0; e < primary; ++e) row += services::MenuEntryKind(e) == services::kMenuEntrySingle ? 1 : 2;
  // Guards the table index against a variant outside its range, which the entry test above does
  // not catch.
  if (row < 0 || row >= kMenuRowCount) return -1;
  return (*MenuRowTable)[static_cast<size_t>(row)];
}

// An item at a part; the part's alpha (0 when the part is missing). A
// missing part draws nothing.
float DrawItemAtPart(SceneHandlePtr object, uint32_t part_name, uint32_t image, uint32_t extra_flags) {
  const uint32_t part = scene::FindSceneObjectPart(object, part_name);
  if (part == 0u) return 0.0f;
  // The part is read as floats: 0 and 1 are the position, 4 is the alpha.
  const GuestPtr<be_f32> values(part);
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItem(item);
  item->image_id = image;
  item->position[0] = values.get()[0].get();
  item->position[1] = values.get()[1].get();
  const float alpha = values.get()[4].get();
  // The scaled alpha is cut to a whole number and then to its low 8 bits: 127.5 becomes 127, which
  // gives the colour 0x7FFFFFFF.
  const uint32_t byte = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(alpha * float(*kMenuSelectAlphaScale))) & 0xFFu;
  item->colour = byte << 24 | 0xFFFFFFu;
  item->flags = item->flags.get() | extra_flags;
  draw::SubmitDrawItem(item);
  return alpha;
}

// The result is the alpha of the last item tried: the label's when there is one to draw, else that
// of the free or locked item. A label whose part is missing thus gives 0 even though the item was
// drawn. The number level uses the result to fade the number display.
float DrawChoice(SceneHandlePtr panel, uint32_t item_part, uint32_t label_part, bool locked, int32_t label) {
  float alpha = DrawItemAtPart(panel, item_part, locked ? kMenuSelectLockedItem : kMenuSelectFreeItem, 0);
  if (!locked && label != -1) alpha = DrawItemAtPart(panel, label_part, static_cast<uint32_t>(label), 0);
  return alpha;
}

void DrawArrows(MenuSelectScreenPtr screen, SceneHandlePtr panel) {
  const uint32_t left = scene::FindSceneObjectPart(panel, kMenuSelectArrowLeftPart.address());
  const uint32_t right = scene::FindSceneObjectPart(panel, kMenuSelectArrowRightPart.address());
  // Both parts are needed, as the distance between them is passed on: left at x 100 and right at x
  // 180 give 80. The right part's y is not used.
  if (left == 0u || right == 0u) return;
  const float lx = GuestPtr<be_f32>(left).get()[0].get();
  const float ly = GuestPtr<be_f32>(left).get()[1].get();
  const float rx = GuestPtr<be_f32>(right).get()[0].get();
  UiArrowPairPlace(MenuSelectArrows(screen), lx, ly, rx - lx, kArrowAlignment, kArrowDepth);
  UiArrowPairDraw(MenuSelectArrows(screen));
}

// The marker part of entry e's variant v.
uint32_t MarkerPart(MenuSelectScreenPtr screen, uint32_t buffer, int32_t entry, int32_t variant) {
  // Marker names count from 1, so entry 3 with variant 1 uses 4 and the second suffix. An entry
  // with one variant has no suffix.
  const uint32_t kind = services::MenuEntryKind(entry);
  if (kind != services::kMenuEntrySingle && variant >= 0 && variant <= 1) {
    const uint32_t suffix = kMenuSelectMarkerSuffixes.address() + static_cast<uint32_t>(variant) * sizeof(MenuSelectSuffix);
    data::FormatToBuffer(buffer, kNameBufferSize, kMenuSelectMarkerVariantFormat.address(), entry + 1,
                         data::FormatArg::String(suffix));
  } else {
    data::FormatToBuffer(buffer, kNameBufferSize, kMenuSelectMarkerFormat.address(), entry + 1);
  }
  return scene::FindSceneObjectPart(Handle(screen, offsetof(MenuSelectScreen, number)), buffer);
}

void DrawMarkers(MenuSelectScreenPtr screen, MenuResultPtr record) {
  GuestStackScratch scratch(2 * sizeof(be_i32) + kNameBufferSize);
  const GuestPtr<be_i32> out(scratch.address());
  const uint32_t buffer = scratch.address() + 2 * sizeof(be_i32);
  for (int32_t k = 0; k < kMenuRowCount; ++k) {
    // The result addresses go in with the higher one first: the query's first result lands in word
    // 1, read as the variant, and its second in word 0, read as the entry. A row for which the
    // query gives 0 is skipped.
    if (stage_events::QueryStageEventSwapped(k, scratch.address() + sizeof(be_i32), scratch.address()) == 0u) continue;
    const int32_t entry = out.get()[0];
    const int32_t variant = out.get()[1];
    const uint32_t part = MarkerPart(screen, buffer, entry, variant);
    if (part == 0u) continue;
    // The cursor keeps its last position when no marker matches the chosen entry and variant.
    if (entry == record->primary && variant == record->secondary) {
      scene::SetSceneObjectPosition(Handle(screen, offsetof(MenuSelectScreen, cursor)), GuestPtr<be_f32>(part));
    }
    // Entry 0 gets no lock mark, whatever the lock test says. The buffer still holds the part name
    // that MarkerPart formatted for this row.
    if (entry != 0 && IsMenuEntryLocked(record, entry, variant) != 0u) {
      DrawItemAtPart(Handle(screen, offsetof(MenuSelectScreen, number)), buffer, kMenuSelectLockMark,
                     kMenuSelectLockMarkFlag);
    }
  }
}

}  // namespace

void MenuSelectScreenDraw(MenuSelectScreenPtr screen) {
  if (flow::IsGswtTaskAlive() == 0u) return;
  const MenuResultPtr record(gMenuResult.address());
  const MenuResultRecord& r = *record;
  const bool locked = IsMenuEntryLocked(record, r.primary, r.secondary) != 0u;
  const SceneHandlePtr level_one = Handle(screen, offsetof(MenuSelectScreen, level_one));
  const SceneHandlePtr level_two = Handle(screen, offsetof(MenuSelectScreen, level_two));
  const SceneHandlePtr number = Handle(screen, offsetof(MenuSelectScreen, number));
  scene::DrawSceneObject(Handle(screen, offsetof(MenuSelectScreen, base_object)));
  scene::DrawSceneObject(level_one);
  scene::DrawSceneObject(level_two);
  const int32_t label = RowLabel(r);
  // Set first as the value for the other states; the number state replaces it below with the alpha
  // from level two's panel, so the display fades with that panel.
  scene::SetSceneObjectAlpha(number, *kMenuSelectRestingAlpha);
  // In states 2 and 4 the leaving panels are drawn without item or label.
  if (r.state == kMenuResultChoosing) {
    DrawChoice(level_one, kMenuSelectItemPartA.address(), kMenuSelectLabelPartA.address(), locked, label);
  } else if (r.state == kMenuResultNumber) {
    const float alpha =
        DrawChoice(level_two, kMenuSelectItemPartB.address(), kMenuSelectLabelPartB.address(), locked, label);
    scene::SetSceneObjectAlpha(number, alpha);
    // The arrows are left out while the alpha equals the resting value.
    if (alpha != float(*kMenuSelectRestingAlpha)) DrawArrows(screen, level_two);
  }
  // Must come before the cursor is drawn, since it moves the cursor onto the chosen marker.
  DrawMarkers(screen, record);
  scene::DrawSceneObject(number);
  scene::DrawSceneObject(Handle(screen, offsetof(MenuSelectScreen, cursor)));
}

}  // namespace korvend::ui

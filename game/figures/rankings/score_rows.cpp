/*
 * Fills, steps and releases the five row slots inside the display's work area. BuildScoreRows
 * copies a window of table entries into the slots and marks them in use, UpdateScoreRows then
 * steps the scene objects of those slots once a pass, and ReleaseScoreRows puts them back to state
 * 0 so that a later build gets fresh objects. Each object's state word decides what a pass does
 * with it. The entry indexes kept in row_state outlive a release, which lets a rebuilt window tell
 * entries that only moved from entries that have just come in.
 */
#include "game/figures/rankings/score_rows.h"

#include "game/audio/sound_calls.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/rankings/image_constants_rankings.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstddef>

namespace korvend::figures {
namespace {

constexpr int32_t kLastPlace = score::kRankingEntries - 1;
constexpr int32_t kBottomRow = kScoreRowCount - 1;
constexpr int32_t kAltRow = 1;
constexpr int32_t kAltShifts = 2;
constexpr uint32_t kLoopFlag = 0x10000;

VariantDisplayWork& Work(uint32_t work) { return *GuestRecord<VariantDisplayWork>(work); }

scene::SceneHandlePtr Handle(uint32_t work, const RowObject& object) { return RowObjectHandle(work, object); }

uint32_t Label(int32_t k) { return kResultPanelLabels.address() + static_cast<uint32_t>(k) * sizeof(core::ImageText<8>); }
constexpr int32_t kInLabel = 0;
constexpr int32_t kOutLabel = 4;

void SetUp(scene::SceneHandlePtr handle, uint32_t model, uint32_t node) {
  SetUpRankingObject(handle, model, node, kPanelBankD->get(), true);
}

void Place(scene::SceneHandlePtr handle, float x, float y, float z) {
  GuestStackScratch at(3 * sizeof(be_f32));
  be_f32* xyz = at.as<be_f32>();
  xyz[0] = x;
  xyz[1] = y;
  xyz[2] = z;
  scene::SetSceneObjectPosition(handle, GuestPtr<be_f32>(at.address()));
}

void InThenIdle(scene::SceneHandlePtr handle, uint32_t first) {
  scene::SetSceneObjectAnimations(handle, first, Label(kInLabel + 1), (*kMarkerAnimIdle)[0].get(),
                                  (*kMarkerAnimIdle)[1].get());
}
void Idle(scene::SceneHandlePtr handle) {
  scene::SetSceneObjectAnimation(handle, (*kMarkerAnimIdle)[0].get(), (*kMarkerAnimIdle)[1].get());
}

// Looks through all five entries of the previous pass, not just the same slot: after a shift by
// one, an entry that went from slot 0 to slot 1 is still found and does not come in again. The
// task's init fills row_state with -1, so every entry of the first build counts as new.
bool IsNew(const VariantDisplayWork& w, int32_t entry) {
  for (const be_i32& previous : w.row_state) {
    if (previous.get() == entry) return false;
  }
  return true;
}

// The figure; answers whether it started its in-animation.
bool StepFigure(uint32_t work, int32_t i, bool is_new, float bottom_fade) {
  VariantDisplayWork& w = Work(work);
  ScoreRowSlot& row = w.rows[i];
  const scene::SceneHandlePtr figure = Handle(work, row.figure);
  bool started = false;
  switch (row.figure.state.get()) {
    case 0:
      SetUp(figure, kRankingFigureModel, kVariantRowNode.address());
      if (is_new) {
        InThenIdle(figure, Label(kInLabel));
        started = true;
      } else if (w.scroll_steps.get() >= kAltShifts && i == kAltRow) {
        // Reached only by an entry that was already on show and now sits in row 1, once
        // scroll_steps has come to 2.
        InThenIdle(figure, kVariantRowAnimAlt.address());
      } else {
        Idle(figure);
      }
      row.figure.state = 1;
      break;
    case 1: {
      const float fade = i == kBottomRow ? bottom_fade : w.fade.get();
      // The pass that sees the fade drop below 1 only changes the state; the out-animation starts
      // on the next one. The bottom row can get here before the others, since its fade also falls
      // with the scroll.
      if (fade < math::kOne->get()) row.figure.state = 2;
      break;
    }
    case 2:
      scene::SetSceneObjectLoop(figure, 0);
      scene::SetSceneObjectAnimation(figure, Label(kOutLabel), Label(kOutLabel + 1));
      row.figure.state = 3;
      break;
    default:
      break;
  }
  // Done in every state, so the figure keeps following the scroll after its set-up and during its
  // out-animation.
  Place(figure, row.row_position[0].get(), row.row_position[1].get(), row.row_position[2].get());
  return started;
}

void StepBadge(uint32_t work, int32_t i, bool is_new, float bottom_fade) {
  VariantDisplayWork& w = Work(work);
  ScoreRowSlot& row = w.rows[i];
  const scene::SceneHandlePtr badge = Handle(work, row.badge);
  const float x = row.row_position[0].get() - (*kVariantRankOffset)[0].get();
  const float y = row.row_position[1].get() + (*kVariantRankOffset)[1].get();
  const float z = row.row_position[2].get();
  if (row.badge.state.get() == 0) {
    const int32_t place = row.entry_index.get();
    // An index without a badge node of its own gives node 0 instead of an address outside the name
    // table.
    const uint32_t node = place >= 0 && place < kRankingPlaces
                              ? kVariantRankNodes.address() + static_cast<uint32_t>(place) * sizeof(RankingName)
                              : 0u;
    SetUp(badge, kRankingBadgeModel, node);
    if (is_new) {
      InThenIdle(badge, Label(kInLabel));
    } else {
      Idle(badge);
    }
    // The set-up pass leaves the alpha alone; the fade is applied from the second pass on.
    Place(badge, x, y, z);
    row.badge.state = 1;
    return;
  }
  Place(badge, x, y, z);
  scene::SetSceneObjectAlpha(badge, i == kBottomRow ? bottom_fade : w.fade.get());
}

void StepFrame(uint32_t work, int32_t i) {
  ScoreRowSlot& row = Work(work).rows[i];
  // The state test lets the frame through once, so it is placed at its set-up only and does not
  // follow the scroll as the figure and badge do.
  if (row.frame.state.get() != 0 || (row.flags.get() & kRowHighlighted) == 0u) return;
  const scene::SceneHandlePtr frame = Handle(work, row.frame);
  SetUp(frame, kRankingFigureModel, kVariantSelectNode.address());
  Place(frame, row.row_position[0].get(), row.row_position[1].get(), row.row_position[2].get());
  row.frame.state = 1;
}

}  // namespace

scene::SceneHandlePtr RowObjectHandle(uint32_t work, const RowObject& object) {
  const auto* base = reinterpret_cast<const uint8_t*>(&Work(work));
  // The object must lie inside this very work record, because its host offset is carried over to
  // the guest address. For rows[1].figure that is 1708 + 120 + 4, so the handle is work + 1832.
  return scene::SceneHandlePtr(work + static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&object) - base));
}

void SetUpRankingObject(scene::SceneHandlePtr handle, uint32_t model, uint32_t node, float layer, bool looping) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SceneObjectDesc& d = *scratch.as<scene::SceneObjectDesc>();
  d = scene::SceneObjectDesc{};  // the defaults keep the depth and pivot: no stack garbage in them
  scene::InitSceneObjectDesc(scratch.address());
  // Added to the flags the init call left, so it has to come after that call.
  if (looping) d.flags = d.flags.get() | kLoopFlag;
  d.model_id = model;
  d.layer = layer;
  scene::SetupSceneObject(handle, GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  scene::SelectSceneObjectNode(handle, node);
}

void BuildScoreRows(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  if (w.first_row.get() < 0) {
    w.first_row = 0;
    w.last_row = kScoreRowCount;
  } else if (w.last_row.get() > kLastPlace) {
    w.first_row = score::kRankingEntries - kScoreRowCount;
    w.last_row = kLastPlace;
  }
  const score::RankingTable& table = ShownTable(w);
  const int32_t first = w.first_row.get();
  // Both limits are needed: a window of 0..5 stops at entry 4 because there are five slots, while
  // a window shorter than five leaves the remaining slots as they were.
  for (int32_t i = 0; i < kScoreRowCount && first + i <= w.last_row.get(); ++i) {
    const int32_t index = first + i;
    ScoreRowSlot& row = w.rows[i];
    row.entry = table.entries[index];
    row.entry_index = index;
    uint32_t flags = row.flags.get() | kRowInUse;
    if (w.show_kind.get() == kShowKindRankView && index == w.highlight_entry.get()) flags |= kRowHighlighted;
    row.flags = flags;
  }
}

void ReleaseScoreRows(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  for (ScoreRowSlot& row : w.rows) {
    if ((row.flags.get() & kRowInUse) == 0u) continue;
    scene::DestroySceneObject(Handle(work, row.figure));
    scene::DestroySceneObject(Handle(work, row.frame));
    scene::DestroySceneObject(Handle(work, row.badge));
    row.figure.state = 0;
    row.frame.state = 0;
    row.badge.state = 0;
    // The next update copies this -1 into row_state, unless the slot has been filled again by
    // then.
    row.entry_index = -1;
    row.flags = row.flags.get() & ~kRowInUse;
  }
}

void UpdateScoreRows(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  const float step = std::ceil(kVariantRowStepD->get());
  // The bottom row fades out as the rows move down by one step: with fade 1 and the scroll at a
  // quarter of a step it is 0.75, and at a full step 0.
  const float bottom_fade = w.fade.get() * (math::kOne->get() - w.scroll.get() / step);
  const float coord = kVariantRowCoord->get();
  bool cue = false;
  for (int32_t i = 0; i < kScoreRowCount; ++i) {
    ScoreRowSlot& row = w.rows[i];
    if ((row.flags.get() & kRowInUse) == 0u) continue;
    row.row_position[0] = coord;
    // Row 2 with the scroll at half a step stands at 2.5 steps.
    row.row_position[1] = std::fma(static_cast<float>(i), step, w.scroll.get());
    row.row_position[2] = coord;
    const bool is_new = IsNew(w, row.entry_index.get());
    // The call stands left of the || so that every row's figure is stepped even when the cue is
    // already due.
    cue = StepFigure(work, i, is_new, bottom_fade) || cue;
    StepBadge(work, i, is_new, bottom_fade);
    StepFrame(work, i);
    scene::AdvanceSceneObjectAnimation(Handle(work, row.figure));
    scene::AdvanceSceneObjectAnimation(Handle(work, row.frame));
    scene::AdvanceSceneObjectAnimation(Handle(work, row.badge));
  }
  if (cue) audio::PlaySound(kCueVariantNewRow);
  // Written only after all rows are stepped, since each row's newness is judged against the whole
  // previous pass. Free slots are copied too.
  for (int32_t i = 0; i < kScoreRowCount; ++i) w.row_state[i] = w.rows[i].entry_index.get();
}

}  // namespace korvend::figures

/*
 * Holds the starting data of the marker boards and their centre, and the table that leads from an
 * activity key to its start function. Names and labels are laid down as text tables; descriptors
 * and animation pairs store addresses into those tables instead of text, so they are filled by
 * functions that ask the tables for their address. The marker number, 0 to 31, is the shared index
 * of the descriptors and the centre animations, and times three it finds a marker's node names.
 * Reordering one of these tables therefore means reordering the others.
 */
#include "game/figures/activities/image_constants_markers.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/panel_board_activity.h"
#include "game/figures/activities/score_rank_activity.h"
#include "game/figures/activities/stage_result_activity.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::figures {
namespace {

// Label names: idle, lighting, lit, the replay's alternative, the centre's
// reaction and final, start and end each.
enum AnimLabel : uint32_t { kIdle = 0, kLighting = 2, kLit = 4, kAlt = 6, kReaction = 8, kFinal = 10 };

// Steps by whole label slots, so label is an index into kActivityAnimLabels and not a byte offset:
// 8 reaches the ninth entry, "rc_s".
uint32_t LabelAddress(uint32_t label) {
  return kActivityAnimLabels.address() + label * static_cast<uint32_t>(sizeof(MarkerLabel));
}
// An end label stands right after its start label, so first + 1 finds it: kLit gives entries 4 and
// 5, "lit_s" and "lit_e".
AnimPair Pair(AnimLabel first) { return {be_u32{LabelAddress(first)}, be_u32{LabelAddress(first + 1)}}; }

// Writes exactly two digits, so k must lie in 0..99: 7 becomes "07" between head and tail. The
// zeroed array supplies the terminator, which leaves room for at most 11 characters in all.
constexpr MarkerName Digits(const char* head, int32_t k, const char* tail) {
  MarkerName name{};
  size_t n = 0;
  for (const char* c = head; *c != 0; ++c) name[n++] = *c;
  name[n++] = static_cast<char>('0' + k / 10);
  name[n++] = static_cast<char>('0' + k % 10);
  for (const char* c = tail; *c != 0; ++c) name[n++] = *c;
  return name;
}

// "mk_NN" with no predecessor record, "mk_NNd" after a done one, "mk_NNa"
// after an active one.
constexpr std::array<MarkerName, 96> MarkerNodeNames() {
  // A marker's three names lie side by side at 3k, 3k + 1 and 3k + 2, the layout the descriptor
  // table relies on: "mk_05a" is entry 17.
  std::array<MarkerName, 96> names{};
  for (int32_t k = 0; k < 32; ++k) {
    names[static_cast<size_t>(k * 3)] = Digits("mk_", k, "");
    names[static_cast<size_t>(k * 3 + 1)] = Digits("mk_", k, "d");
    names[static_cast<size_t>(k * 3 + 2)] = Digits("mk_", k, "a");
  }
  return names;
}

// Markers 0..26 carry the pattern codes 0..26; the first few and 7..12 follow
// their forerunner, the others only the record order; 20..23 carry code 0
// after code 0, so a run of stage-0 rows lights 0, 20, 21, ... in turn.
// 27..31 carry the inserted codes after 5, 13/14, 19, 16 and 22.
struct MarkerCodes {
  // Signed because the inserted codes run from -2 to -6; the predecessor is unsigned, so 0xFF can
  // mean none without meeting a code from 0 to 26.
  int8_t own;
  uint8_t predecessor;
};
// The special ranges are tested before the general rule. Marker 8 gives own 8 after 7, marker 13
// gives 13 with no predecessor, marker 21 gives 0 after 0, and marker 28 gives -3 with no
// predecessor. k must stay below 32, as kInserted has five rows.
constexpr MarkerCodes Codes(int32_t k) {
  constexpr MarkerCodes kInserted[5] = {{-2, 5}, {-3, kNoPredecessor}, {-4, 19}, {-5, 16}, {-6, 22}};
  if (k >= 27) return kInserted[k - 27];
  if (k >= 20 && k <= 23) return {0, 0};
  const bool chained = (k >= 1 && k <= 4) || (k >= 7 && k <= 12);
  return {static_cast<int8_t>(k), chained ? static_cast<uint8_t>(k - 1) : kNoPredecessor};
}

constexpr bool DrawnAbove(int32_t k) { return k == 5 || k == 13; }
constexpr bool NeedsComplete(int32_t k) { return k == 26; }
// Marker 28's reaction ends the centre's show: it has no final animation.
constexpr bool HasFinal(int32_t k) { return k != 28; }

// One run of 15 names over all types and variants, "ctr_v00" to "ctr_v14".
constexpr std::array<MarkerName, kCentreTypeCount * kCentreVariantCount> CentreVariantNames() {
  std::array<MarkerName, kCentreTypeCount * kCentreVariantCount> names{};
  for (int32_t i = 0; i < kCentreTypeCount * kCentreVariantCount; ++i) names[static_cast<size_t>(i)] = Digits("ctr_v", i, "");
  return names;
}

// Entry e, variant v: marker (2e + v) mod 27, a marker with a node of its
// own; the last entry's second variant selects marker 28.
constexpr std::array<be_i32, kMenuSelectionCount> MenuSelections() {
  // The index is already 2e + v, so the remainder wraps past the last plain marker: entry 13's
  // second variant has index 27 and selects marker 0 again.
  std::array<be_i32, kMenuSelectionCount> table{};
  for (int32_t i = 0; i < kMenuSelectionCount; ++i) table[static_cast<size_t>(i)] = be_i32{i % 27};
  // Replaces the 2 that the loop left at index 29 (29 mod 27), so it has to follow the loop.
  table[kMenuSelectionCount - 1] = be_i32{28};
  return table;
}

}  // namespace

// The position in the table is the activity key, so the order of the rows must not change. The
// words are guest addresses of functions, obtained when the table is written.
void ActivityHandlerTableImage::WriteInitialValue(uint8_t* host) const {
  const std::array<be_u32, kActivityKeyCount> table = {
      be_u32{GuestAddressOf<&StartStageResultActivity>()},
      be_u32{GuestAddressOf<&StartPanelBoardActivity>()},
      be_u32{GuestAddressOf<&StartPanelBoardActivity>()},
      be_u32{GuestAddressOf<&StartTimedItemBoardActivity>()},
      be_u32{GuestAddressOf<&StartItemBoardActivity>()},
      be_u32{GuestAddressOf<&StartScoreRankActivity>()},
  };
  // Copies all six words in one go, so host must have room for the whole table.
  std::memcpy(host, &table, sizeof(table));
}
ActivityHandlerTableImage kActivityHandlerTable{"kActivityHandlerTable"};

ImageConstant<std::array<MarkerName, 96>> kActivityMarkerNodeNames{"kActivityMarkerNodeNames", MarkerNodeNames()};
// Filled by a function because each descriptor holds addresses into kActivityMarkerNodeNames,
// which must be able to give its address when the function runs.
text::LinkedImageConstant<std::array<ActivityMarkerDescriptor, 32>> kActivityMarkerDescriptors{
    "kActivityMarkerDescriptors", [](std::array<ActivityMarkerDescriptor, 32>& table) {
      for (int32_t k = 0; k < 32; ++k) {
        ActivityMarkerDescriptor& d = table[static_cast<size_t>(k)];
        // i is the predecessor's state in the order none, done, active, so marker 5 gets the
        // addresses of entries 15, 16 and 17.
        for (uint32_t i = 0; i < 3; ++i) {
          d.node_names[i] =
              kActivityMarkerNodeNames.address() + (static_cast<uint32_t>(k) * 3 + i) * static_cast<uint32_t>(sizeof(MarkerName));
        }
        d.own_code = Codes(k).own;
        d.predecessor_code = Codes(k).predecessor;
        d.draw_above = DrawnAbove(k) ? 1u : 0u;
        d.needs_complete = NeedsComplete(k) ? 1u : 0u;
      }
    }};

// The order must match AnimLabel, whose values are indices into this table; an entry inserted in
// the middle would shift the pairs after it to wrong labels.
ImageConstant<std::array<MarkerLabel, 12>> kActivityAnimLabels{
    "kActivityAnimLabels",
    {MakeImageText<8>("idle_s"), MakeImageText<8>("idle_e"), MakeImageText<8>("lt_s"), MakeImageText<8>("lt_e"),
     MakeImageText<8>("lit_s"), MakeImageText<8>("lit_e"), MakeImageText<8>("alt_s"), MakeImageText<8>("alt_e"),
     MakeImageText<8>("rc_s"), MakeImageText<8>("rc_e"), MakeImageText<8>("fin_s"), MakeImageText<8>("fin_e")}};
text::LinkedImageConstant<std::array<ActivityCentreAnims, 32>> ActivityCentreAnimTable{
    "ActivityCentreAnimTable", [](std::array<ActivityCentreAnims, 32>& table) {
      for (int32_t k = 0; k < 32; ++k) {
        table[static_cast<size_t>(k)].reaction = Pair(kReaction);
        // For marker 28 nothing is stored here, so its final_pair gets no label addresses.
        if (HasFinal(k)) table[static_cast<size_t>(k)].final_pair = Pair(kFinal);
      }
    }};

text::LinkedImageConstant<AnimPair> kMarkerAnimIdle{"kMarkerAnimIdle", [](AnimPair& p) { p = Pair(kIdle); }};
text::LinkedImageConstant<AnimPair> kMarkerAnimLighting{"kMarkerAnimLighting", [](AnimPair& p) { p = Pair(kLighting); }};
text::LinkedImageConstant<AnimPair> kMarkerAnimLit{"kMarkerAnimLit", [](AnimPair& p) { p = Pair(kLit); }};
text::LinkedImageConstant<AnimPair> kMarkerAnimReplayAlt{"kMarkerAnimReplayAlt", [](AnimPair& p) { p = Pair(kAlt); }};
// Uses the same labels as kMarkerAnimLit, just as the two layout pairs below share the idle and
// alt labels; a change to one of those labels reaches each pair that uses it.
text::LinkedImageConstant<AnimPair> kMarkerAnimReplay30{"kMarkerAnimReplay30", [](AnimPair& p) { p = Pair(kLit); }};
text::LinkedImageConstant<AnimPair> kLayoutAnimDefault{"kLayoutAnimDefault", [](AnimPair& p) { p = Pair(kIdle); }};
text::LinkedImageConstant<AnimPair> kLayoutAnimKey2{"kLayoutAnimKey2", [](AnimPair& p) { p = Pair(kAlt); }};

ImageConstant<MarkerName> kCentreNodeName{"kCentreNodeName", MakeImageText<12>("act_ctr")};
ImageConstant<std::array<MarkerName, 2>> kCentreShownNodes{
    "kCentreShownNodes", {MakeImageText<12>("ctr_ring"), MakeImageText<12>("ctr_core")}};
ImageConstant<std::array<MarkerName, kCentreTypeCount * kCentreVariantCount>> kCentreVariantNodeNames{
    "kCentreVariantNodeNames", CentreVariantNames()};
ImageConstant<MarkerName> kMenuMarker30Node{"kMenuMarker30Node", MakeImageText<12>("mk_30")};
// The form marker 30 takes after a done predecessor, entry 91 of kActivityMarkerNodeNames; the
// menu's name above is the plain form, entry 90.
ImageConstant<MarkerName> kReplayMarker30Node{"kReplayMarker30Node", MakeImageText<12>("mk_30d")};

// The boards, and the ranking display that shares this layer, draw on layers
// 8-11: over the stage, under the front end's screens (panels from layer 12),
// which open over the stage playback.
ImageConstant<be_f32> kPanelBankD{"kPanelBankD", be_f32{10.0f}};
// Level with the centre's layer and one above the result boards' items, which draw on 9.
ImageConstant<be_f32> kMarkerDescLastFloat{"kMarkerDescLastFloat", be_f32{10.0f}};
ImageConstant<be_f32> kReplayMarkerDescLastFloat{"kReplayMarkerDescLastFloat", be_f32{10.0f}};
ImageConstant<be_f32> kActivityHoldTime{"kActivityHoldTime", be_f32{1.0f}};
ImageConstant<be_f32> kCentreVolumeMasked{"kCentreVolumeMasked", be_f32{0.25f}};
ImageConstant<be_f32> kCentreVolumeNormal{"kCentreVolumeNormal", be_f32{1.0f}};

ImageConstant<std::array<be_i32, kMenuSelectionCount>> kMenuSelectionTable{"kMenuSelectionTable", MenuSelections()};

}  // namespace korvend::figures

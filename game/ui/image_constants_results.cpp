/*
 * Defines the data of the game overlay, the results screen and the collection screen. Plain lists
 * of names and numbers come first, in an unnamed namespace; Names and Words turn them into the
 * element types of the exported arrays. Most of those arrays are lookup tables, so the position of
 * an entry carries its meaning. The collection uses two of them in a chain, from cell to flag and
 * from flag to sprite. The class tables at the end bind each screen's handlers to its slots.
 */
#include "game/ui/image_constants_results.h"

#include "game/ui/collection_screen.h"
#include "game/ui/game_overlay.h"
#include "game/ui/results_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

namespace {

// Converts a list of C strings to twelve-character names. N comes from the argument, so the result
// has the list's length, and consteval confines the conversion to compile time.
template <size_t N>
consteval std::array<UiName, N> Names(const char* const (&names)[N]) {
  std::array<UiName, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = MakeImageText<12>(names[i]);
  return out;
}

// Converts a list of numbers to an array of T, which the caller names while N is deduced. The
// int64_t input holds both unsigned 32-bit ids and the -1 of kFlagSprites, so one helper serves
// be_u32 and be_i32 tables.
template <typename T, size_t N>
constexpr std::array<T, N> Words(const int64_t (&values)[N]) {
  std::array<T, N> out{};
  // The decltype only asks for the type that get() returns and calls nothing. Casting to it makes
  // the narrowing from 64 bits explicit before T stores the value: -1 stays -1 for a signed T.
  for (size_t i = 0; i < N; ++i) out[i] = static_cast<decltype(out[i].get())>(values[i]);
  return out;
}

// The number in a name is one more than its index: "p_res07" is entry 6.
constexpr const char* kPartKeyNames[kResultsPartCount] = {
    "p_res01", "p_res02", "p_res03", "p_res04", "p_res05", "p_res06", "p_res07", "p_res08",
    "p_res09", "p_res10", "p_res11", "p_res12", "p_res13", "p_res14", "p_res15"};
// Feeds both kResultsObjectAnimations and kCollectionCursorAnimations, so an edit here reaches the
// objects of both screens. The order is intro start, intro end, loop start, loop end.
constexpr const char* kAnimationNames[4] = {"in_s", "in_e", "loop_s", "loop_e"};

// One kind per results column entry. Entries 2, 7 and 12 hold 2, the wrapping second row; entries
// 1, 5 and 9 hold 1, a second row without the wrap; the rest have a single row.
constexpr int64_t kColumnKinds[15] = {0, 1, 2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 0, 0};
// Indexed by digit. The ids are not consecutive, so they can't be computed from the first one:
// digit 2 is 0x20385, but digit 3 is 0x202FE and digit 4 is 0x20386.
constexpr int64_t kLargeDigits[10] = {0x20383, 0x20384, 0x20385, 0x202FE, 0x20386,
                                      0x202FF, 0x20300, 0x20301, 0x20387, 0x20302};
// These ids are consecutive: digit 7 is 0x200CF + 7 = 0x200D6.
constexpr int64_t kMediumDigits[10] = {0x200CF, 0x200D0, 0x200D1, 0x200D2, 0x200D3,
                                       0x200D4, 0x200D5, 0x200D6, 0x200D7, 0x200D8};
// Consecutive as well, ending at 0x201E3 for digit 9; kResultsDashSprite, 0x201E4, is the id right
// after.
constexpr int64_t kSmallDigits[10] = {0x201DA, 0x201DB, 0x201DC, 0x201DD, 0x201DE,
                                      0x201DF, 0x201E0, 0x201E1, 0x201E2, 0x201E3};
// Indexed by rank. The first three ids run downwards, the next two upwards and the last stands
// apart, so a rank has to go through the table rather than be added to a base id.
constexpr int64_t kRankSprites[kResultsRankCount] = {0x2037B, 0x2037A, 0x20379, 0x2037C, 0x2037D, 0x20382};
// Indexed by row, and pieced together from several id runs: row 0 is 0x202B5, rows 1 to 3 start at
// 0x202A2, rows 4 and 5 at 0x202BE, rows 6 to 12 at 0x202A5 and rows 13 to 20 at 0x202B6.
// Inserting a row shifts the title of each later one.
constexpr int64_t kRowTitles[kResultsRowCount] = {0x202B5, 0x202A2, 0x202A3, 0x202A4, 0x202BE, 0x202BF, 0x202A5,
                                                  0x202A6, 0x202A7, 0x202A8, 0x202A9, 0x202AA, 0x202AB, 0x202B6,
                                                  0x202B7, 0x202B8, 0x202B9, 0x202BA, 0x202BB, 0x202BC, 0x202BD};
// The two ids directly after the medium digits.
constexpr int64_t kSeparators[2] = {0x200D9, 0x200DA};

// Maps a collection cell to its flag number, which in turn indexes kFlagSprites. Cell 9 holds flag
// 18, whose sprite is 0x203CF. The 30 cells use each flag from 0 to 31 once, except 9 and 26, the
// two without a sprite; a new entry must keep clear of those unless they get one.
constexpr int64_t kFlagOrder[kCollectionCellCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  18, 25, 31, 15, 22, 28,
                                                      16, 23, 29, 17, 24, 30, 14, 21, 27, 13, 20, 19, 10, 11, 12};
// Indexed by flag number, not by cell. The -1 at 9 and 26 means no sprite, which is why the
// exported table is signed.
constexpr int64_t kFlagSprites[32] = {
    0x203CA, 0x203CB, 0x20365, 0x20369, 0x2036A, 0x2036B, 0x203CC, 0x203CD,  // 0..7
    0x203CE, -1,      0x203DD, 0x2036C, 0x203DE, 0x203DA, 0x203D7, 0x202EA,  // 8..15
    0x203D1, 0x203D4, 0x203CF, 0x203DC, 0x203DB, 0x203D8, 0x20367, 0x203D2,  // 16..23
    0x203D5, 0x203D0, -1,      0x203D9, 0x20368, 0x203D3, 0x203D6, 0x20366,  // 24..31
};

}  // namespace

ImageConstant<be_f32> kOverlayPointPreset{"kOverlayPointPreset", be_f32{0.0f}};
ImageConstant<UiName> kOverlayMessagePartA{"kOverlayMessagePartA", MakeImageText<12>("p_msg_a")};
ImageConstant<UiName> kOverlayMessagePartB{"kOverlayMessagePartB", MakeImageText<12>("p_msg_b")};
ImageConstant<be_f32> kOverlayMessagePlacement{"kOverlayMessagePlacement", be_f32{0.5f}};
ImageConstant<ImageText<4>> kOverlayMessageFormat{"kOverlayMessageFormat", MakeImageText<4>("%s")};

ImageConstant<std::array<UiName, kResultsPartCount>> kResultsPartKeys{"kResultsPartKeys", Names(kPartKeyNames)};
ImageConstant<ResultsFormat> kResultsFormatA{"kResultsFormatA", MakeImageText<12>("%d")};
ImageConstant<ResultsFormat> kResultsNumberFormat{"kResultsNumberFormat", MakeImageText<12>("%d")};
ImageConstant<ResultsFormat> kResultsFormatB{"kResultsFormatB", MakeImageText<12>("%02d")};
ImageConstant<ResultsFormat> kResultsFormatC{"kResultsFormatC", MakeImageText<12>("%d")};
// The row number is padded to two digits: row 7 gives "p_row07".
ImageConstant<ResultsFormat> kResultsFormatD{"kResultsFormatD", MakeImageText<12>("p_row%02d")};
// Adds a suffix string to the row's name: row 7 with "a" gives "p_row07a". The format's 11
// characters and its terminator fill the 12 exactly, so it can't grow without a larger
// ResultsFormat.
ImageConstant<ResultsFormat> kResultsFormatE{"kResultsFormatE", MakeImageText<12>("p_row%02d%s")};
ImageConstant<std::array<ResultsRowName, 2>> kResultsRowNamesA{
    "kResultsRowNamesA", std::array<ResultsRowName, 2>{MakeImageText<4>("a"), MakeImageText<4>("b")}};
ImageConstant<std::array<ResultsRowName, 2>> kResultsRowNamesB{
    "kResultsRowNamesB", std::array<ResultsRowName, 2>{MakeImageText<4>("u"), MakeImageText<4>("d")}};
ImageConstant<be_f32> kResultsItemLayer{"kResultsItemLayer", be_f32{14.0f}};
ImageConstant<be_f32> kResultsCursorDepth{"kResultsCursorDepth", be_f32{0.0f}};
// 1/60 turns seconds into minutes, and 1/6 below turns sixtieths of a second into tenths: 30
// sixtieths make 5 tenths. Neither fraction is exact in binary, so dividing instead of multiplying
// by these floats can change the last bit, and with it a truncated digit.
ImageConstant<be_f32> kResultsMinutesFactor{"kResultsMinutesFactor", be_f32{1.0f / 60.0f}};
ImageConstant<be_f32> kResultsTenthsFactor{"kResultsTenthsFactor", be_f32{1.0f / 6.0f}};
ImageConstant<be_f32> kResultsObjectLayer{"kResultsObjectLayer", be_f32{13.0f}};
ImageConstant<UiName> kResultsBackgroundNode{"kResultsBackgroundNode", MakeImageText<12>("res_back")};
ImageConstant<UiName> kResultsCursorNode{"kResultsCursorNode", MakeImageText<12>("res_cursor")};
ImageConstant<UiName> kResultsBadgeNode{"kResultsBadgeNode", MakeImageText<12>("res_badge")};
ImageConstant<std::array<UiName, 4>> kResultsObjectAnimations{"kResultsObjectAnimations", Names(kAnimationNames)};

ImageConstant<std::array<be_u32, 15>> ResultsColumnTable{"ResultsColumnTable", Words<be_u32>(kColumnKinds)};
ImageConstant<std::array<be_u32, 10>> kResultsLargeDigits{"kResultsLargeDigits", Words<be_u32>(kLargeDigits)};
ImageConstant<std::array<be_u32, 10>> kResultsMediumDigits{"kResultsMediumDigits", Words<be_u32>(kMediumDigits)};
ImageConstant<std::array<be_u32, 10>> kResultsSmallDigits{"kResultsSmallDigits", Words<be_u32>(kSmallDigits)};
ImageConstant<std::array<be_u32, kResultsRankCount>> kResultsRankSprites{"kResultsRankSprites",
                                                                          Words<be_u32>(kRankSprites)};
// Signed, unlike the digit and rank tables, though no row title is negative.
ImageConstant<std::array<be_i32, kResultsRowCount>> kResultsRowTitles{"kResultsRowTitles", Words<be_i32>(kRowTitles)};
ImageConstant<std::array<be_u32, 2>> kResultsSeparators{"kResultsSeparators", Words<be_u32>(kSeparators)};

ImageConstant<UiName> kCollectionGridPart{"kCollectionGridPart", MakeImageText<12>("p_grid")};
ImageConstant<be_f32> kCollectionCellWidth{"kCollectionCellWidth", be_f32{80.0f}};
ImageConstant<be_f32> kCollectionCellHeight{"kCollectionCellHeight", be_f32{80.0f}};
ImageConstant<be_f32> kCollectionHighlightOffsetY{"kCollectionHighlightOffsetY", be_f32{-8.0f}};
ImageConstant<be_f32> kCollectionDepth{"kCollectionDepth", be_f32{0.0f}};
ImageConstant<be_f32> kCollectionItemLayer{"kCollectionItemLayer", be_f32{14.0f}};
ImageConstant<UiName> kCollectionTextPartA{"kCollectionTextPartA", MakeImageText<12>("p_desc_ul")};
ImageConstant<UiName> kCollectionTextPartB{"kCollectionTextPartB", MakeImageText<12>("p_desc_lr")};
ImageConstant<UiName> kCollectionMessagePartA{"kCollectionMessagePartA", MakeImageText<12>("p_msg_a")};
ImageConstant<UiName> kCollectionMessagePartB{"kCollectionMessagePartB", MakeImageText<12>("p_msg_b")};
ImageConstant<be_f32> kCollectionCentring{"kCollectionCentring", be_f32{0.5f}};
ImageConstant<be_f32> kCollectionDimLayer{"kCollectionDimLayer", be_f32{16.0f}};
ImageConstant<be_f32> kCollectionObjectLayer{"kCollectionObjectLayer", be_f32{13.0f}};
ImageConstant<UiName> kCollectionHighlightNode{"kCollectionHighlightNode", MakeImageText<12>("coll_new")};
ImageConstant<UiName> kCollectionCursorNode{"kCollectionCursorNode", MakeImageText<12>("coll_cursor")};
ImageConstant<std::array<UiName, 4>> kCollectionCursorAnimations{"kCollectionCursorAnimations",
                                                                 Names(kAnimationNames)};

// Read this table first, then AwardFlagSprites with its result; indexing the sprites by cell would
// go wrong from cell 9 on.
ImageConstant<std::array<be_i32, kCollectionCellCount>> AwardFlagOrder{"AwardFlagOrder", Words<be_i32>(kFlagOrder)};
ImageConstant<std::array<be_i32, 32>> AwardFlagSprites{"AwardFlagSprites", Words<be_i32>(kFlagSprites)};

// A plain service with six slots; it has no move, cancel or confirm handlers.
GuestClassTable<core::kServiceClassSlotCount> kGameOverlayClass{
    "kGameOverlayClass", PinnedAt{0x82002354},
    {GuestSlot<&GameOverlayDelete>(), GuestSlot<&GameOverlayInit>(), GuestSlot<&GameOverlayRun>(),
     GuestSlot<&GameOverlayFinish>(), GuestSlot<&GameOverlayDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

// A screen with ten slots, where slots 6 to 9 take vertical move, horizontal move, cancel and
// confirm.
GuestClassTable<kScreenClassSlotCount> kResultsScreenClass{
    "kResultsScreenClass", PinnedAt{0x820022F0},
    {GuestSlot<&ResultsScreenDelete>(), GuestSlot<&ResultsScreenInit>(), GuestSlot<&ResultsScreenRun>(),
     GuestSlot<&ResultsScreenFinish>(), GuestSlot<&ResultsScreenDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&ResultsScreenMoveVertical>(), GuestSlot<&ResultsScreenMoveHorizontal>(),
     GuestSlot<&ResultsScreenCancel>(), GuestSlot<&ResultsScreenConfirm>()}};

// Slots 6 and 9 reuse the handlers that kUiScreenClass has there, so a change to
// UiScreenMoveAccepted or UiScreenConfirm also changes this screen's vertical move and confirm.
GuestClassTable<kScreenClassSlotCount> kCollectionScreenClass{
    "kCollectionScreenClass", PinnedAt{0x820022C4},
    {GuestSlot<&CollectionScreenDelete>(), GuestSlot<&CollectionScreenInit>(), GuestSlot<&CollectionScreenRun>(),
     GuestSlot<&CollectionScreenFinish>(), GuestSlot<&CollectionScreenDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&CollectionScreenMoveHorizontal>(),
     GuestSlot<&CollectionScreenCancel>(), GuestSlot<&UiScreenConfirm>()}};

}  // namespace korvend::ui

/*
 * Holds the stage director's constants and turns one-based or zero-based selectors into guest
 * addresses of names. The four lookup functions all go through NameAt, which checks the range and
 * steps through a table in fixed-size rows.
 */
#include "game/stage/image_constants_stage_director.h"

namespace korvend::stage {
namespace {

// Every name fills a 16-byte row padded with zeros, so it can have at most 15 characters; a longer
// literal does not compile.
constexpr uint32_t kNameSize = sizeof(ImageName);

// The range test comes before the cast to unsigned, so a negative index returns 0 instead of a
// huge offset. Index 2 lies 32 bytes past the table's address.
template <typename Table>
uint32_t NameAt(const ImageConstant<Table>& table, int32_t index, int32_t count) {
  if (index < 0 || index >= count) return 0;
  return table.address() + kNameSize * static_cast<uint32_t>(index);
}

}  // namespace

ImageConstant<std::array<be_i32, kDirectorStartupStateCount>> kDirectorStartupStates{
    "kDirectorStartupStates", {be_i32{0}, be_i32{1}, be_i32{2}, be_i32{3}}};
// Stage 0 with each player type, variant and pad demo once.
ImageConstant<std::array<DemoStageEntry, kDemoStageCount>> kDemoStageTable{
    "kDemoStageTable",
    {{{be_i32{0}, be_i32{0}, be_i32{0}, be_i32{0}},
      {be_i32{0}, be_i32{1}, be_i32{1}, be_i32{1}},
      {be_i32{0}, be_i32{2}, be_i32{2}, be_i32{2}},
      {be_i32{0}, be_i32{0}, be_i32{3}, be_i32{3}},
      {be_i32{0}, be_i32{1}, be_i32{0}, be_i32{4}},
      {be_i32{0}, be_i32{2}, be_i32{1}, be_i32{5}}}}};
// At sixty frames a second this comes to 1,800 frames.
ImageConstant<be_f32> kDemoStageDuration{"kDemoStageDuration", be_f32{30.0f}};
// 3,300 frames: the figure timelines' last key is at frame 3,250.
ImageConstant<be_f32> kFigureShowDuration{"kFigureShowDuration", be_f32{55.0f}};
// The launcher display also takes the layer of its icons, flash and marker from this value, so a
// change here moves them too.
ImageConstant<be_f32> kDisplayLevel{"kDisplayLevel", be_f32{2.0f}};
ImageConstant<be_f32> kBackdropCreateValue{"kBackdropCreateValue", be_f32{1.0f}};
ImageConstant<be_f32> kFigureCreateValue{"kFigureCreateValue", be_f32{8.0f}};
ImageConstant<be_f32> kRestoredMusicVolume{"kRestoredMusicVolume", be_f32{1.0f}};
ImageConstant<be_f32> kDisplayShowMusicVolume{"kDisplayShowMusicVolume", be_f32{0.7f}};
ImageConstant<be_f32> kFigureShowEffectValue{"kFigureShowEffectValue", be_f32{0.5f}};
// Fill level per frame: full (1) at frame 2,560.
ImageConstant<be_f32> kFigureShowScalarRate{"kFigureShowScalarRate", be_f32{1.0f / 2560.0f}};
ImageConstant<std::array<be_f32, 3>> kFourthFigurePosition{"kFourthFigurePosition",
                                                           {be_f32{320.0f}, be_f32{-96.0f}, be_f32{0.0f}}};
// Rows are found by position, not by text, so the order must follow the numbers. If kShowNodeCount
// grows without a new name here, the extra row is all zeros but still gets a nonzero address.
ImageConstant<ShowNodeNameTable> kShowNodeNames{
    "kShowNodeNames",
    ShowNodeNameTable{{{"show01"}, {"show02"}, {"show03"}, {"show04"}, {"show05"}, {"show06"}, {"show07"},
                       {"show08"}, {"show09"}, {"show10"}, {"show11"}, {"show12"}, {"show13"}, {"show14"},
                       {"show15"}, {"show16"}, {"show17"}, {"show18"}, {"show19"}, {"show20"}, {"show21"},
                       {"show22"}, {"show23"}, {"show24"}, {"show25"}}}};
ImageConstant<CaptionNodeNameTable> kCaptionNodeNames{
    "kCaptionNodeNames", CaptionNodeNameTable{{{"caption_join"}, {"caption_press"}, {"caption_last"}}}};
ImageConstant<FigureAnimationNames> kFigureAltAnimations{
    "kFigureAltAnimations", FigureAnimationNames{{{"alt_in"}, {"alt_in_end"}, {"alt_loop"}, {"alt_loop_end"}}}};
ImageConstant<ExitAnimationNames> kExitAnimations{"kExitAnimations", ExitAnimationNames{{{"exit"}, {"exit_end"}}}};

// Numbers start at 1: node 1 is row 0, "show01", and node 25 is row 24, at byte 384. Nodes 0 and
// 26 return 0.
uint32_t ShowNodeName(int32_t n) { return NameAt(kShowNodeNames, n - 1, kShowNodeCount); }
uint32_t CaptionNodeName(int32_t kind) { return NameAt(kCaptionNodeNames, kind - 1, kCaptionNodeCount); }
// Counts from 0, unlike the two functions above: index 3 is "alt_loop_end" and index 4 returns 0.
uint32_t FigureAltAnimationName(int32_t index) { return NameAt(kFigureAltAnimations, index, kFigureAnimationCount); }
uint32_t ExitAnimationName(int32_t index) { return NameAt(kExitAnimations, index, kExitAnimationCount); }

}  // namespace korvend::stage

/*
 * Builds, at compile time, the fixed-size node and label names of the stage banner, the branch
 * prompt and the choice markers, and defines the timings that go with them. Two helpers turn plain
 * strings into guest texts of equal size, so that a name can be reached by its index from the
 * start of its array. Users of these arrays pick names by position, which makes the order inside
 * each list part of its meaning. The banner's per-stage names pass through a second table that
 * turns them into guest addresses, with 0 for a stage without a name.
 */
#include "game/stage_events/image_constants_stage_event_show.h"

#include <string_view>

namespace korvend::stage_events {
namespace {

// N cannot be deduced from a braced list, so callers state it. A list longer than N does not
// compile, but a shorter one does and leaves the remaining texts empty.
template <size_t N>
consteval ShowTexts<N> Texts(const std::array<std::string_view, N>& names) {
  ShowTexts<N> texts{};
  for (size_t k = 0; k < N; ++k) texts[k] = core::MakeImageText<sizeof(ShowText)>(names[k]);
  return texts;
}

// Stages 0..5 have a banner node of their own; the others show only the
// fixed nodes.
consteval ShowTexts<kBannerStageCount> BannerStageNames() {
  // Value-initialised, so stages 6 to 37 keep empty texts. The address table turns those into 0,
  // which the banner code reads as no node of its own.
  ShowTexts<kBannerStageCount> texts{};
  constexpr std::string_view names[] = {"bn_st00", "bn_st01", "bn_st02", "bn_st03", "bn_st04", "bn_st05"};
  for (size_t s = 0; s < std::size(names); ++s) texts[s] = core::MakeImageText<sizeof(ShowText)>(names[s]);
  return texts;
}

}  // namespace

ImageConstant<be_f32> kStagePresentationSpeed{"kStagePresentationSpeed", be_f32{3.0f}};
ImageConstant<be_f32> kStageReadyDuration{"kStageReadyDuration", be_f32{1.0f}};

ImageConstant<ShowTexts<2>> kBannerFixedNodes{"kBannerFixedNodes", Texts<2>({"bn_frame", "bn_title"})};
ImageConstant<ShowTexts<kBannerStageCount>> kBannerStageNodeTexts{"kBannerStageNodeTexts", BannerStageNames()};
// Keeps a reference to the texts and takes their addresses when its initial value is written. With
// 12-byte texts, word 3 is the start address plus 36.
StageTextTable<kBannerStageCount> BannerStageNodeTable{"BannerStageNodeTable", kBannerStageNodeTexts};

// Ten seconds to choose; an answer counts from half a second on.
ImageConstant<be_f32> kBranchPromptCountdown{"kBranchPromptCountdown", be_f32{10.0f}};
// Tied to the countdown above: 10.0 - 9.5 gives the half second, so a change to one value shifts
// that delay unless the other follows.
ImageConstant<be_f32> kBranchPromptAnswerDelay{"kBranchPromptAnswerDelay", be_f32{9.5f}};
ImageConstant<ShowTexts<4>> kButtonHighlightLabels{"kButtonHighlightLabels",
                                                   Texts<4>({"hi_in_s", "hi_in_e", "hi_lp_s", "hi_lp_e"})};
ImageConstant<ShowTexts<2>> kButtonPlainLabels{"kButtonPlainLabels", Texts<2>({"plain_s", "plain_e"})};
ImageConstant<ShowTexts<2>> kButtonChosenLabels{"kButtonChosenLabels", Texts<2>({"chosen_s", "chosen_e"})};
ImageConstant<ShowTexts<2>> kButtonAutoOtherLabels{"kButtonAutoOtherLabels", Texts<2>({"auto_s", "auto_e"})};
ImageConstant<ShowTexts<2>> kButtonInteractiveOtherLabels{"kButtonInteractiveOtherLabels",
                                                          Texts<2>({"other_s", "other_e"})};

ImageConstant<ShowTexts<2>> kMarkerCursorNodes{"kMarkerCursorNodes", Texts<2>({"mk_left", "mk_right"})};
// Index 0 is the default, 1 is for stage 8 and 2 for stage 15. The B list below keeps the same
// order.
ImageConstant<ShowTexts<3>> kMarkerOutcomeNodesA{"kMarkerOutcomeNodesA", Texts<3>({"mk_out_a", "mk_out_a8", "mk_out_a15"})};
ImageConstant<ShowTexts<3>> kMarkerOutcomeNodesB{"kMarkerOutcomeNodesB", Texts<3>({"mk_out_b", "mk_out_b8", "mk_out_b15"})};
ImageConstant<ShowTexts<1>> kMarkerLeaderNode{"kMarkerLeaderNode", Texts<1>({"mk_lead"})};
// At 11 characters, mk_frame_ld is the longest name here and leaves just one of the 12 bytes for a
// terminating zero.
ImageConstant<ShowTexts<2>> kMarkerFrameNodes{"kMarkerFrameNodes", Texts<2>({"mk_frame", "mk_frame_ld"})};
ImageConstant<ShowTexts<4>> kMarkerSetA{"kMarkerSetA", Texts<4>({"a_in_s", "a_in_e", "a_lp_s", "a_lp_e"})};
ImageConstant<ShowTexts<4>> kMarkerSetB{"kMarkerSetB", Texts<4>({"b_in_s", "b_in_e", "b_lp_s", "b_lp_e"})};
ImageConstant<ShowTexts<1>> kMarkerLeaderLabel{"kMarkerLeaderLabel", Texts<1>({"lead_s"})};
ImageConstant<ShowTexts<2>> kMarkerChosenLabels{"kMarkerChosenLabels", Texts<2>({"chosen_s", "chosen_e"})};
ImageConstant<ShowTexts<2>> kMarkerEndLabels{"kMarkerEndLabels", Texts<2>({"end_s", "end_e"})};

}  // namespace korvend::stage_events

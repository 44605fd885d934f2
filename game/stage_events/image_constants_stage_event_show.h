#pragma once
// Title-image data of the stage events' presentations: the ready model and
// the stage banner, the branch prompt's timings and button looks, and the
// choice markers' nodes and animations. Names are guest texts of the scene
// models' nodes and labels.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend::stage_events {

using ShowText = core::ImageText<12>;
template <size_t N>
using ShowTexts = std::array<ShowText, N>;

// The guest address of text k of a constant of texts.
template <size_t N>
uint32_t ShowTextAt(const ImageConstant<ShowTexts<N>>& texts, size_t k) {
  return texts.address() + static_cast<uint32_t>(k * sizeof(ShowText));
}

// A table of text addresses by stage: word s holds the address of text s,
// or 0 where the text is empty (that stage has no name).
template <size_t N>
class StageTextTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  StageTextTable(const char* name, const ImageConstant<ShowTexts<N>>& texts)
      : GuestGlobal<std::array<be_u32, N>>(name), texts_(texts) {}

  void WriteInitialValue(uint8_t* host) const override {
    std::array<be_u32, N> table;
    for (size_t s = 0; s < N; ++s) table[s] = texts_.value()[s][0] == '\0' ? 0u : ShowTextAt(texts_, s);
    std::memcpy(host, &table, sizeof(table));
  }

 private:
  const ImageConstant<ShowTexts<N>>& texts_;
};

// The models and sounds of the ready phase and the banner.
inline constexpr uint32_t kStageReadyModel = 0x2000C;
inline constexpr uint32_t kStageReadySound = 0x100CD;
inline constexpr uint32_t kStageBannerModel = 0x20030;
inline constexpr uint32_t kStageBannerSound = 0x10008;
// The stages whose banner also updates the unlock counters.
inline constexpr int32_t kUnlockStageA = 6;
inline constexpr int32_t kUnlockStageB = 14;
// The model of the six choice markers, before the key table.
inline constexpr uint32_t kChoiceMarkerModelKey = 0x20001;

// The float the ready, banner and marker objects are set up with.
extern ImageConstant<be_f32> kStagePresentationSpeed;
// Seconds of the ready model after which the intro counts as elapsed.
extern ImageConstant<be_f32> kStageReadyDuration;

// The banner's two nodes shown for every stage, and each stage's own.
extern ImageConstant<ShowTexts<2>> kBannerFixedNodes;
inline constexpr size_t kBannerStageCount = 38;
extern ImageConstant<ShowTexts<kBannerStageCount>> kBannerStageNodeTexts;
extern StageTextTable<kBannerStageCount> BannerStageNodeTable;

// The branch prompt's countdown and the time before an answer is taken,
// both in seconds.
extern ImageConstant<be_f32> kBranchPromptCountdown;
extern ImageConstant<be_f32> kBranchPromptAnswerDelay;
// The answer buttons' looks: the highlighted set (pair, then queued pair)
// and the plain, chosen and not-chosen pairs (start and end labels); the
// not-chosen look of the automatic prompt and of the interactive one.
extern ImageConstant<ShowTexts<4>> kButtonHighlightLabels;
extern ImageConstant<ShowTexts<2>> kButtonPlainLabels;
extern ImageConstant<ShowTexts<2>> kButtonChosenLabels;
extern ImageConstant<ShowTexts<2>> kButtonAutoOtherLabels;
extern ImageConstant<ShowTexts<2>> kButtonInteractiveOtherLabels;

// The markers' nodes: markers 0 and 1; markers 2 and 3 by stage (the
// default, then stage 8's and stage 15's); marker 4; marker 5 without and
// with the leader flag.
inline constexpr int32_t kMarkerStageA = 8;
inline constexpr int32_t kMarkerStageB = 15;
extern ImageConstant<ShowTexts<2>> kMarkerCursorNodes;
extern ImageConstant<ShowTexts<3>> kMarkerOutcomeNodesA;  // marker 2
extern ImageConstant<ShowTexts<3>> kMarkerOutcomeNodesB;  // marker 3
extern ImageConstant<ShowTexts<1>> kMarkerLeaderNode;
extern ImageConstant<ShowTexts<2>> kMarkerFrameNodes;
// The markers' animations: sets A and B (pair, then queued pair), marker
// 4's single label, and the chosen and end pairs.
extern ImageConstant<ShowTexts<4>> kMarkerSetA;
extern ImageConstant<ShowTexts<4>> kMarkerSetB;
extern ImageConstant<ShowTexts<1>> kMarkerLeaderLabel;
extern ImageConstant<ShowTexts<2>> kMarkerChosenLabels;
extern ImageConstant<ShowTexts<2>> kMarkerEndLabels;

}  // namespace korvend::stage_events

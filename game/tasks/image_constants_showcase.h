#pragma once
// Data of the title image that the showcase task reads, named by role.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::tasks {

// The four models of scene bank 3 the task picks from, the node it shows and
// its two animation pairs (labels of that node).
extern ImageConstant<std::array<be_u32, 4>> kShowcaseModelIds;
extern ImageConstant<core::ImageText<16>> kShowcaseNodeName;
extern ImageConstant<core::ImageText<16>> kShowcaseIntroFirst;
extern ImageConstant<core::ImageText<16>> kShowcaseIntroSecond;
extern ImageConstant<core::ImageText<16>> kShowcaseLoopFirst;
extern ImageConstant<core::ImageText<16>> kShowcaseLoopSecond;

// Intro times bounding the timed screen effects: E0 < E1 < E2 < E3 < E4.
extern ImageConstant<std::array<be_f32, 5>> kShowcaseEffectBounds;
// Seconds the tally waits for the roster's auxiliary flags.
extern ImageConstant<be_f32> kShowcaseTallyTime;

// The sprite window [TA, TB]: group 1 over [TA, TC], group 2 over [TL, TB],
// with TA < TC and TL < TB; four shrink ramps [start, end) inside [TA, TC].
extern ImageConstant<be_f32> kShowcaseWindowStart;      // TA
extern ImageConstant<be_f32> kShowcaseWindowEnd;        // TB
extern ImageConstant<be_f32> kShowcaseFirstGroupEnd;    // TC
extern ImageConstant<be_f32> kShowcaseSecondGroupStart; // TL
extern ImageConstant<std::array<be_f32, 8>> kShowcaseRamps;  // start, end per ramp
extern ImageConstant<be_f32> kShowcaseSpriteScale;      // S
extern ImageConstant<be_f32> kShowcaseSecondFactor;     // m
extern ImageConstant<be_f32> kShowcaseSpriteDepth;
extern ImageConstant<be_f32> kShowcaseSpinRate;         // radians per frame
extern ImageConstant<be_f32> kShowcaseEffectConstant;
// Fourth word of the sprite descriptors: the queue's depth of the sprite.
extern ImageConstant<be_f32> kShowcaseDescriptorWord;

}  // namespace korvend::tasks

#pragma once
// The constants of the engine's mixers, routing nodes and effect graph: the
// title image's gains and thresholds, by role, and the texts of their
// reports and allocation tags (image_constants_mix.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// A gain the mixers add with the plain accumulation.
extern const float kUnityGain;
// Constant gains strictly between these two (-100 dB) are not mixed at all;
// the send row is mixed only from the upper one on.
extern const float kSilenceLow;
extern const float kSilenceHigh;

// The channel fold stage: a gain that drops a channel, the fold gain every
// layout starts from (-3 dB), the extra factor of the side channels folded
// into a single output, and the low-frequency channel's band (rate, upper
// edge in Hz) that its filter is designed for.
extern const float kZeroGain;
extern const float kDefaultFoldGain;
extern const float kSingleOutputFoldFactor;
extern const float kFoldFilterRate;
extern const float kFoldFilterHighEdge;

extern ImageConstant<EngineText> kTagJunctionNode;
extern ImageConstant<EngineText> kTagRouterNode;
extern ImageConstant<EngineText> kTagChannelMapNode;
extern ImageConstant<EngineText> kTagEffectGraph;
extern ImageConstant<EngineText> kTagRouteMixer;
extern ImageConstant<EngineText> kTagRouteArray;
extern ImageConstant<EngineText> kTagCompanionArray;
extern ImageConstant<EngineText> kTagOutputMixer;
extern ImageConstant<EngineText> kTagMixBusTap;
extern ImageConstant<EngineText> kTagMixSourceList;
// Node names the effect graph gives its nodes, and the tap's name.
extern ImageConstant<EngineText> kNameGraphInput;
extern ImageConstant<EngineText> kNameFirstRouter;
extern ImageConstant<EngineText> kNameSecondRouter;
extern ImageConstant<EngineText> kNameGraphReverb;
extern ImageConstant<EngineText> kNameGraphDelay;
extern ImageConstant<EngineText> kNameMixJunction;
extern ImageConstant<EngineText> kNameGraphOutput;
extern ImageConstant<EngineText> kNameMixBusTap;

extern ImageConstant<EngineText> kTextJunctionNoMemory;
extern ImageConstant<EngineText> kTextRouterNoMemory;
extern ImageConstant<EngineText> kTextChannelMapNoMemory;
extern ImageConstant<EngineText> kTextEffectGraphNoMemory;
extern ImageConstant<EngineText> kTextRouteMixerNoMemory;
extern ImageConstant<EngineText> kTextRouteArrayNoMemory;
extern ImageConstant<EngineText> kTextCompanionArrayNoMemory;
extern ImageConstant<EngineText> kTextOutputMixerNoMemory;
extern ImageConstant<EngineText> kTextMixBusTapNoMemory;
extern ImageConstant<EngineText> kTextMixSourceListNoMemory;
extern ImageConstant<EngineText> kTagChannelFoldStage;
extern ImageConstant<EngineText> kTextFoldStageNoMemory;
extern ImageConstant<EngineText> kTextFoldModeInvalid;
extern ImageConstant<EngineText> kTextFoldModeGainInvalid;
extern ImageConstant<EngineText> kTextFoldChannelRange;
extern ImageConstant<EngineText> kTextFoldTargetIndex;
extern ImageConstant<EngineText> kTextFoldRenderChannel;

std::span<GuestGlobalBase* const> MixConstantGuestGlobals();

}  // namespace korvend::soundengine

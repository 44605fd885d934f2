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

std::span<GuestGlobalBase* const> MixConstantGuestGlobals();

}  // namespace korvend::soundengine

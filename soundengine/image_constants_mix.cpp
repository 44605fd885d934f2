/*
 * Holds the gain, silence and fold filter numbers of the mixer, and the tags, node names and
 * messages for its nodes, graph, mixers and fold stage. The numbers are plain host floats and stay
 * out of the span returned at the end, which covers the text constants alone.
 */
#include "soundengine/mix/mix_constants.h"

namespace korvend::soundengine {

const float kUnityGain = 1.0f;
// The two limits form a band around zero, so a negative gain is compared as well as a positive
// one. A gain of 1.0e-5 is -100 dB.
const float kSilenceLow = -1.0e-5f;
const float kSilenceHigh = 1.0e-5f;
const float kZeroGain = 0.0f;
// About 1/sqrt(2), or -3 dB: its square is 0.49999, so a signal scaled by it keeps half its power.
// The next constant has the same number but is separate, so changing one leaves the other as it
// is.
const float kDefaultFoldGain = 0.7071f;
const float kSingleOutputFoldFactor = 0.7071f;
// A digital filter's edge moves with the rate it runs at: coefficients made for 120 at 48000 would
// put the edge at 110.25 if run at 44100.
const float kFoldFilterRate = 48000.0f;
const float kFoldFilterHighEdge = 120.0f;

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagJunctionNode, "JunctionNode");
ENGINE_TEXT(kTagRouterNode, "RouterNode");
ENGINE_TEXT(kTagChannelMapNode, "ChannelMapNode");
ENGINE_TEXT(kTagEffectGraph, "EffectGraph");
ENGINE_TEXT(kTagRouteMixer, "RouteMixer");
ENGINE_TEXT(kTagRouteArray, "RouteMixerRoutes");
ENGINE_TEXT(kTagCompanionArray, "RouteMixerCompanions");
ENGINE_TEXT(kTagOutputMixer, "OutputMixer");
ENGINE_TEXT(kTagMixBusTap, "MixBusTap");
ENGINE_TEXT(kTagMixSourceList, "MixSourceList");
// The kName strings differ from their identifiers, for example "EffectSplit" for the first router
// and "EffectJoin" for the junction. Search for the string, not the identifier, when a name turns
// up in output.
ENGINE_TEXT(kNameGraphInput, "EffectInput");
ENGINE_TEXT(kNameFirstRouter, "EffectSplit");
ENGINE_TEXT(kNameSecondRouter, "EffectDelaySend");
ENGINE_TEXT(kNameGraphReverb, "EffectReverb");
ENGINE_TEXT(kNameGraphDelay, "EffectDelay");
ENGINE_TEXT(kNameMixJunction, "EffectJoin");
ENGINE_TEXT(kNameGraphOutput, "EffectOutput");
ENGINE_TEXT(kNameMixBusTap, "MixerSendTap");
ENGINE_TEXT(kTextJunctionNoMemory, "Junction node: no memory for the node");
ENGINE_TEXT(kTextRouterNoMemory, "Router node: no memory for the node");
ENGINE_TEXT(kTextChannelMapNoMemory, "Channel map node: no memory for the node");
ENGINE_TEXT(kTextEffectGraphNoMemory, "Effect graph: no memory for the graph");
ENGINE_TEXT(kTextRouteMixerNoMemory, "Route mixer: no memory for the mixer");
ENGINE_TEXT(kTextRouteArrayNoMemory, "Route mixer: no memory for the route slots");
ENGINE_TEXT(kTextCompanionArrayNoMemory, "Route mixer: no memory for the companion slots");
ENGINE_TEXT(kTextOutputMixerNoMemory, "Output mixer: no memory for the mixer");
ENGINE_TEXT(kTextMixBusTapNoMemory, "Mix bus tap: no memory for the tap");
ENGINE_TEXT(kTextMixSourceListNoMemory, "Mix source list: no memory for the list");
ENGINE_TEXT(kTagChannelFoldStage, "ChannelFoldStage");
ENGINE_TEXT(kTextFoldStageNoMemory, "Channel fold stage: no memory for the stage");
ENGINE_TEXT(kTextFoldModeInvalid, "Channel fold stage: invalid layout mode");
// Unlike the text above, this one also says how the fault is handled: the default fold gains are
// used.
ENGINE_TEXT(kTextFoldModeGainInvalid, "Channel fold stage: invalid layout mode, default fold gains used");
ENGINE_TEXT(kTextFoldChannelRange, "Channel fold stage: channel out of range");
ENGINE_TEXT(kTextFoldTargetIndex, "Channel fold stage: target index out of range");
// Channels count from 0, so 7 is the eighth and last one accepted; 8 is the first that this text
// describes.
ENGINE_TEXT(kTextFoldRenderChannel, "Channel fold stage: input channel above 7 left in place");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> MixConstantGuestGlobals() {
  // The grouping in rows has no meaning; each entry is the address of one text defined above.
  static GuestGlobalBase* const globals[] = {
      &kTagJunctionNode,         &kTagRouterNode,           &kTagChannelMapNode,          &kTagEffectGraph,
      &kTagRouteMixer,           &kTagRouteArray,           &kTagCompanionArray,          &kTagOutputMixer,
      &kTagMixBusTap,            &kTagMixSourceList,        &kNameGraphInput,             &kNameFirstRouter,
      &kNameSecondRouter,        &kNameGraphReverb,         &kNameGraphDelay,             &kNameMixJunction,
      &kNameGraphOutput,         &kNameMixBusTap,           &kTextJunctionNoMemory,       &kTextRouterNoMemory,
      &kTextChannelMapNoMemory,  &kTextEffectGraphNoMemory, &kTextRouteMixerNoMemory,     &kTextRouteArrayNoMemory,
      &kTextCompanionArrayNoMemory, &kTextOutputMixerNoMemory, &kTextMixBusTapNoMemory, &kTextMixSourceListNoMemory,
      &kTagChannelFoldStage, &kTextFoldStageNoMemory, &kTextFoldModeInvalid, &kTextFoldModeGainInvalid,
      &kTextFoldChannelRange, &kTextFoldTargetIndex, &kTextFoldRenderChannel,
  };
  return globals;
}

}  // namespace korvend::soundengine

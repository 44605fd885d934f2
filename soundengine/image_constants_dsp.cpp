/*
 * Holds the numeric constants for filter design, delay and reverb, and the tags and messages of
 * the delay and reverb nodes. The numbers are plain host constants and are used directly by name.
 * The texts are ImageConstant globals, and they alone are listed by the function at the end.
 */
#include "soundengine/dsp/dsp_constants.h"

#include <numbers>

namespace korvend::soundengine {

// A const at namespace scope is local to its file unless an earlier declaration makes it extern,
// so a constant meant for other files needs such a declaration in the header.
const double kDesignUnit = 1.0;
const double kDesignPrewarpAngle = std::numbers::pi;
const double kDesignAnalogScale = 2.0 * std::numbers::pi;
const double kDesignDiscFactor = 4.0;
const double kDesignZero = 0.0;
const double kDesignRootScale = 0.5;
const double kDesignComplexScale = -0.5;
const double kDesignBilinearFactor = 2.0;
const double kDesignFillRoot = -1.0;
const double kDesignInitialA = 0.0;
const double kDesignInitialB = 1.0;

const float kUnitFloat = 1.0f;
const float kZeroFloat = 0.0f;
const float kEdgeLimitFactor = 0.5f;
const float kFirstSampleSilence = 0.0f;
const float kTimeUnitScale = 0.001f;
// Same number as kTimeUnitScale but a separate quantity: as an amplitude ratio 0.001 is -60 dB,
// the usual end point of a reverb decay time.
const double kDecayBase = 0.001;

// Pre-delay 20 ms; comb times mutually prime-ish (Schroeder-Moorer style);
// entry 7 of the comb bands is also the default decay time (2 s).
const float kReverbPreDelayDefault = 20.0f;
const std::array<float, kReverbCombCount> kReverbCombTimeDefaults = {29.7f, 37.1f, 41.1f, 43.7f, 47.3f,
                                                                     50.3f, 53.9f, 59.3f, 61.7f};
// The entries fall in steps of 200 except entry 7, counted from 0, where the pattern would give
// 4600. Changing that 2000 also changes the default decay time.
const std::array<float, kReverbCombCount> kReverbCombBandDefaults = {6000.0f, 5800.0f, 5600.0f, 5400.0f, 5200.0f,
                                                                     5000.0f, 4800.0f, 2000.0f, 4400.0f};
const float kReverbAllpassCoefficientDefault = 0.5f;
const std::array<float, kReverbAllpassCount> kReverbAllpassTimeDefaults = {5.0f, 1.7f, 4.3f, 3.1f, 6.7f};
const float kCombTimeFactor = 1.0f;
// Symmetric about entry 4, which is 0, so the nine values sum to 0.
const std::array<float, kReverbCombCount> kCombTimeShape = {-0.4f, -0.3f, -0.2f, -0.1f, 0.0f,
                                                            0.1f,  0.2f,  0.3f,  0.4f};
// Copies the array above, so it must stay below it: initialisation within a file runs from top to
// bottom.
const std::array<float, kReverbCombCount> kCombBandShape = kCombTimeShape;
// Kept below 1 so that nine combs cannot clip at full-scale input.
const float kReverbInputScale = 0.2f;
const std::array<float, kReverbMixWeightCount> kReverbMixWeights = {0.6f, 0.45f, 0.7f, 0.55f,
                                                                    0.5f, 0.65f, 0.4f, 0.6f};

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextDelayRingNoMemory, "Delay buffer: no memory for the ring");
ENGINE_TEXT(kTextDelayNodeNoMemory, "Delay node: no memory for the node");
ENGINE_TEXT(kTextDelayNodeResize, "Delay node: the delay line could not be resized");
ENGINE_TEXT(kTextReverbNodeNoMemory, "Reverb node: no memory for the node");
ENGINE_TEXT(kTextReverbSetup, "Reverb node: the delay lines could not be set up");
ENGINE_TEXT(kTagDelayRing, "DelayBuffer");
ENGINE_TEXT(kTagDelayNode, "DelayNode");
ENGINE_TEXT(kTagReverbNode, "ReverbNode");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> DspConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextDelayRingNoMemory, &kTextDelayNodeNoMemory, &kTextDelayNodeResize, &kTextReverbNodeNoMemory,
      &kTextReverbSetup,       &kTagDelayRing,          &kTagDelayNode,        &kTagReverbNode,
  };
  return globals;
}

}  // namespace korvend::soundengine

#pragma once
// The constants of the engine's filter design, delay lines and reverb: the
// title image's numbers, by role, and the texts of their reports and
// allocation tags (image_constants_dsp.cpp).

#include "soundengine/engine_texts.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kReverbCombCount = 9;
inline constexpr uint32_t kReverbAllpassCount = 5;
inline constexpr uint32_t kReverbMixWeightCount = 8;

// The filter design's numbers: the textbook prewarped bilinear band-pass.
extern const double kDesignUnit;            // U: 1
extern const double kDesignPrewarpAngle;    // A: half a turn
extern const double kDesignAnalogScale;     // W: a full turn
extern const double kDesignDiscFactor;      // Q: 4
extern const double kDesignZero;            // Z: 0
extern const double kDesignRootScale;       // R: 1/2
extern const double kDesignComplexScale;    // P: -1/2
extern const double kDesignBilinearFactor;  // B: 2
extern const double kDesignFillRoot;        // M: -1
// A design record's two initial doubles.
extern const double kDesignInitialA;
extern const double kDesignInitialB;

extern const float kUnitFloat;        // 1
extern const float kZeroFloat;        // 0
extern const float kEdgeLimitFactor;  // the high edge stays below this share of the rate (Nyquist)
extern const float kFirstSampleSilence;
extern const float kTimeUnitScale;    // times are in milliseconds
extern const double kDecayBase;       // a comb falls by 60 dB over the decay time

// The reverb's defaults.
extern const float kReverbPreDelayDefault;
extern const std::array<float, kReverbCombCount> kReverbCombTimeDefaults;
extern const std::array<float, kReverbCombCount> kReverbCombBandDefaults;
extern const float kReverbAllpassCoefficientDefault;
extern const std::array<float, kReverbAllpassCount> kReverbAllpassTimeDefaults;
extern const float kCombTimeFactor;
extern const std::array<float, kReverbCombCount> kCombTimeShape;
extern const std::array<float, kReverbCombCount> kCombBandShape;
// The reverb kernel's input scale S and mixing weights w1..w8.
extern const float kReverbInputScale;
extern const std::array<float, kReverbMixWeightCount> kReverbMixWeights;

extern ImageConstant<EngineText> kTextDelayRingNoMemory;
extern ImageConstant<EngineText> kTextDelayNodeNoMemory;
extern ImageConstant<EngineText> kTextDelayNodeResize;
extern ImageConstant<EngineText> kTextReverbNodeNoMemory;
extern ImageConstant<EngineText> kTextReverbSetup;
extern ImageConstant<EngineText> kTagDelayRing;
extern ImageConstant<EngineText> kTagDelayNode;
extern ImageConstant<EngineText> kTagReverbNode;

std::span<GuestGlobalBase* const> DspConstantGuestGlobals();

}  // namespace korvend::soundengine

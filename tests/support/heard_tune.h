#pragma once
// Tells which demo tune a captured channel holds: each tune's bass line
// has notes of its own, so the tune whose bass notes sound loudest in a
// window is the one playing.

#include <cstdint>
#include <span>

namespace korvend::test {

// The demo tune whose loudest bass note in `samples` (at `rate`) is the
// loudest of all the tunes' bass notes; -1 when no bass note reaches
// -40 dB against a full-scale sine.
int32_t StrongestDemoTune(std::span<const float> samples, uint32_t rate);
// A demo tune's RMS level as authored, in dB against full scale.
double DemoTuneRmsDbfs(uint32_t tune);

}  // namespace korvend::test

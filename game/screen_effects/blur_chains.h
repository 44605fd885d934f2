#pragma once
// The blur chains of the glow and the focus: one four-tap composite pass run
// several times between two entries, each pass reading the last one's image
// with its taps one step further out on the four diagonals.

#include <cstdint>

namespace korvend::screen_effects {

// Five stages per pass: four taps of the current source, whose step is the
// source's size x spread / passes x the blur factors, and `carry` at no
// offset; kind 10's vertex and second fragment program. Source and
// destination swap between passes. Returns the entry the last pass wrote,
// `destination` itself for passes of 0 or less.
uint32_t BlurChainWithCarry(uint32_t carry, uint32_t source, uint32_t destination, int32_t passes, float spread);

// Four taps a fixed spread / passes texels apart, ping-ponging over the two
// entries whose addresses `pair` holds, with kind 13's programs and the
// colour (1, 1, 1, 1/2) as fragment parameter 1. Returns pair[1] after an
// odd number of passes, else pair[0] (also for passes of 0 or less, when
// nothing is drawn).
uint32_t BlurChainPair(uint32_t pair, int32_t passes, float spread);

}  // namespace korvend::screen_effects

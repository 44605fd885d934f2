#pragma once
// The frame draw state: the colour setters of the game-state module, the
// view matrix captured for the frame's draw and the fragment-parameter pair
// that one sprite can draw with.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

// The main view's matrix at the start of the frame's draw: 4 x 4 floats,
// row-major, translation in elements 3, 7 and 11.
using FrameMatrix = std::array<be_f32, 16>;
extern ImageConstant<FrameMatrix> gFrameViewMatrix;

// The current drawing colour from a packed 0xAARRGGBB word.
void SetDrawColorPacked(uint32_t colour);

// The colour the frame composer clears the screen with: red, green, blue,
// alpha, 1 for full.
using FrameColour = std::array<be_f32, 4>;
extern GuestGlobal<FrameColour> gFrameClearColor;
// Unpacks a 0xAARRGGBB word into FrameClearColor; returns its address.
uint32_t SetClearColorPacked(uint32_t colour);

// The address of the frame's view matrix, whose 64 bytes are copied to
// `destination` when that is not 0.
uint32_t GetTransformBlock(uint32_t destination);

// Calls of the fragment-parameter pair, kept until the fragment parameter
// vector and the renderer's fragment parameters exist.
struct FragmentParamCalls {
  uint32_t alpha_calls = 0;
  uint32_t last_alpha_bits = 0;
  uint32_t vector_calls = 0;
};
// Sends the stored vector with `alpha_bits` (a float's bit pattern) as its
// fourth component; for now only recorded.
void ApplyFragmentParamAlpha(uint32_t alpha_bits);
// Sends the stored vector unchanged; for now only recorded.
void ApplyFragmentParamVector();
const FragmentParamCalls& GetFragmentParamCalls();
void ClearFragmentParamCalls();

}  // namespace korvend::flow

#pragma once
// The frame draw state: the records that draw handlers share across a frame
// (the fragment colour parameter, the clear colour, the main view captured at
// the start of the draw, the scene layer's float and the vertex-parameter
// blocks) and the setters and getters through which the game reaches them.
// Callers reach the accessors by their guest addresses, so those stay fixed.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

using FrameVector = std::array<be_f32, 4>;
// Red, green, blue, alpha, 1 for full.
using FrameColour = FrameVector;
using FramePosition = std::array<be_f32, 3>;
// 4 x 4 floats, row-major, translation in elements 3, 7 and 11.
using FrameMatrix = std::array<be_f32, 16>;

// 256 vectors in 16 blocks of 16; a parameter set selects one block.
constexpr uint32_t kVertexParamBlockCount = 16;
constexpr uint32_t kVertexParamBlockVectors = 16;
using VertexParamBlock = std::array<FrameVector, kVertexParamBlockVectors>;
using VertexParamBlockTable = std::array<VertexParamBlock, kVertexParamBlockCount>;

// The seven records lie back to back from 0x847674A8 to 0x84768558.
constexpr uint32_t kFragmentParamVectorAddress = 0x847674A8;
constexpr uint32_t kFrameClearColorAddress = 0x847674B8;
constexpr uint32_t kSceneLayerFloatAddress = 0x847674C8;
constexpr uint32_t kFrameViewPositionAddress = 0x847674CC;
constexpr uint32_t kFrameViewProjectionAddress = 0x847674D8;
constexpr uint32_t kVertexParamBlocksAddress = 0x84767518;
constexpr uint32_t kFrameViewMatrixAddress = 0x84768518;
constexpr uint32_t kFrameDrawRecordsEnd = 0x84768558;

// Fragment-program environment parameter 0: a colour multiplier, w as alpha.
extern GuestGlobal<FrameVector> gFragmentParamVector;
// The colour the frame composer clears the screen with.
extern GuestGlobal<FrameColour> gFrameClearColor;
extern GuestGlobal<be_f32> gSceneLayerFloat;
// The main view's position, second and first matrix at the start of the draw.
extern GuestGlobal<FramePosition> gFrameViewPosition;
extern GuestGlobal<FrameMatrix> gFrameViewProjection;
extern GuestGlobal<VertexParamBlockTable> gVertexParamBlocks;
extern GuestGlobal<FrameMatrix> gFrameViewMatrix;

// Before main: every vector of VertexParamBlocks becomes the zero constant.
void InitVertexParamBlocks();

// The current drawing colour from a packed 0xAARRGGBB word.
void SetDrawColorPacked(uint32_t colour);
// Unpacks a 0xAARRGGBB word into FrameClearColor; returns its address.
uint32_t SetClearColorPacked(uint32_t colour);
// Copies FrameClearColor to `destination` unless it is 0; returns its address.
uint32_t GetClearColor(uint32_t destination);
void SetSceneLayerFloat(float value);

// Copies `source` into FragmentParamVector unless it is 0, then sends the
// vector as fragment parameter 0.
void SetFragmentParamVector(uint32_t source);
// Copies FragmentParamVector to `destination` unless it is 0; returns its address.
uint32_t GetFragmentParamVector(uint32_t destination);
// Multiplies the vector by the four factors at `factors`, stores and sends
// the products; a null `factors` does nothing.
void SetFragmentParamScaled(uint32_t factors);
// Sends the stored vector with `alpha_bits` (a float's bit pattern) as its
// fourth component, leaving the record unchanged. A sprite's before-draw hook.
void ApplyFragmentParamAlpha(uint32_t alpha_bits);
// Sends the stored vector unchanged. A sprite's after-draw hook.
void ApplyFragmentParamVector();
// Copies FrameViewMatrix to `destination` unless it is 0; returns its address.
uint32_t GetTransformBlock(uint32_t destination);

// Draw-side start-up of the records: the view copies become zero and the
// identity; the fragment vector becomes (1, 1, 1, 1) and is sent; the
// vertex-parameter blocks load from the image table (blocks 0-4 from its
// five blocks, 5-15 repeat block 0).
void ResetFrameViewCopies();
void ResetFragmentParamVector();
void LoadVertexParamBlocks();

}  // namespace korvend::flow

/*
 * Keeps the seven shared draw records at fixed guest addresses and moves values between them,
 * callers' buffers and the renderer. Pointers arrive as 32-bit guest addresses, where 0 means that
 * nothing is copied. Only the fragment vector and the packed drawing colour reach the renderer
 * from here; the other setters just store a value for later readers. At start-up
 * InitVertexParamBlocks runs first, and the two reset functions and LoadVertexParamBlocks later
 * give the records their working values.
 */
#include "game/flow/frame_draw_state.h"

#include "game/flow/image_constants_frame_draw.h"
#include "game/math/colour_packing.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_program_parameters.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstring>

namespace korvend::flow {

GuestGlobal<FrameVector> gFragmentParamVector{"FragmentParamVector", PinnedAt{kFragmentParamVectorAddress}};
GuestGlobal<FrameColour> gFrameClearColor{"FrameClearColor", PinnedAt{kFrameClearColorAddress}};
GuestGlobal<be_f32> gSceneLayerFloat{"SceneLayerFloat", PinnedAt{kSceneLayerFloatAddress}};
GuestGlobal<FramePosition> gFrameViewPosition{"FrameViewPosition", PinnedAt{kFrameViewPositionAddress}};
GuestGlobal<FrameMatrix> gFrameViewProjection{"FrameViewProjection", PinnedAt{kFrameViewProjectionAddress}};
GuestGlobal<VertexParamBlockTable> gVertexParamBlocks{"VertexParamBlocks", PinnedAt{kVertexParamBlocksAddress}};
GuestGlobal<FrameMatrix> gFrameViewMatrix{"FrameViewMatrix", PinnedAt{kFrameViewMatrixAddress}};

// The chain proves that each record ends where the next begins, for example 0x847674A8 + 16 =
// 0x847674B8. A type that changes size stops the build here instead of silently overlapping its
// neighbour.
static_assert(kFragmentParamVectorAddress + sizeof(FrameVector) == kFrameClearColorAddress);
static_assert(kFrameClearColorAddress + sizeof(FrameColour) == kSceneLayerFloatAddress);
static_assert(kSceneLayerFloatAddress + sizeof(be_f32) == kFrameViewPositionAddress);
static_assert(kFrameViewPositionAddress + sizeof(FramePosition) == kFrameViewProjectionAddress);
static_assert(kFrameViewProjectionAddress + sizeof(FrameMatrix) == kVertexParamBlocksAddress);
// 16 blocks of 16 vectors of 16 bytes make 4096 (0x1000), which carries 0x84767518 to 0x84768518.
static_assert(sizeof(VertexParamBlockTable) == 4096);
static_assert(kVertexParamBlocksAddress + sizeof(VertexParamBlockTable) == kFrameViewMatrixAddress);
static_assert(kFrameViewMatrixAddress + sizeof(FrameMatrix) == kFrameDrawRecordsEnd);

namespace {

void SendFragmentParam(const FrameVector& vector) {
  render::glProgramEnvParameter4fvARB(render::kGlFragmentProgramArb, 0, GuestPtrTo(vector.data()));
}

// Copies the record to `destination` unless that is 0; returns its address.
template <typename T>
uint32_t CopyOut(const GuestGlobal<T>& record, uint32_t destination) {
  // The bytes go out as stored, big-endian. memmove keeps the copy defined even when the caller
  // passes the record's own address or one overlapping it.
  if (destination != 0) std::memmove(GuestRecord<uint8_t>(destination), record.get(), sizeof(T));
  return record.address();
}

}  // namespace

void InitVertexParamBlocks() {
  const float zero = math::kZero->get();
  for (VertexParamBlock& block : *gVertexParamBlocks)
    for (FrameVector& vector : block) vector.fill(be_f32{zero});
}

// The word 0x80FF4020 is sent as red 0xFF, green 0x40, blue 0x20 and alpha 0x80; each cast drops
// the bits above its byte.
void SetDrawColorPacked(uint32_t colour) {
  render::glColor4ub(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24));
}

// Changes the record alone; the renderer's own clear colour stays as it was until someone calls
// glClearColor.
uint32_t SetClearColorPacked(uint32_t colour) {
  math::UnpackColorComponents(colour, gFrameClearColor->data());
  return gFrameClearColor.address();
}

uint32_t GetClearColor(uint32_t destination) { return CopyOut(gFrameClearColor, destination); }

void SetSceneLayerFloat(float value) { *gSceneLayerFloat = be_f32{value}; }

void SetFragmentParamVector(uint32_t source) {
  if (source != 0) std::memmove(gFragmentParamVector.get(), GuestRecord<uint8_t>(source), sizeof(FrameVector));
  SendFragmentParam(*gFragmentParamVector);
}

uint32_t GetFragmentParamVector(uint32_t destination) { return CopyOut(gFragmentParamVector, destination); }

void SetFragmentParamScaled(uint32_t factors) {
  // Callers always pass their factors; a null pointer is a caller's fault
  // and changes nothing rather than reading guest address 0.
  if (factors == 0) return;
  const FrameVector stored = *gFragmentParamVector;
  const be_f32* factor = GuestRecord<be_f32>(factors);
  FrameVector& vector = *gFragmentParamVector;
  // The products replace the stored vector, so calls compound: two calls with factors of 0.5 take
  // a component from 1 to 0.25.
  for (size_t i = 0; i < vector.size(); ++i) vector[i] = be_f32{stored[i].get() * factor[i].get()};
  SendFragmentParam(vector);
}

void ApplyFragmentParamAlpha(uint32_t alpha_bits) {
  const FrameVector& stored = *gFragmentParamVector;
  // The bits are reinterpreted, not converted: 0x3F000000 is sent as 0.5. Since the record keeps
  // its own alpha, a later ApplyFragmentParamVector brings that alpha back.
  render::glProgramEnvParameter4fARB(render::kGlFragmentProgramArb, 0, stored[0], stored[1], stored[2],
                                     std::bit_cast<float>(alpha_bits));
}

void ApplyFragmentParamVector() { SendFragmentParam(*gFragmentParamVector); }

uint32_t GetTransformBlock(uint32_t destination) { return CopyOut(gFrameViewMatrix, destination); }

void ResetFrameViewCopies() {
  gFrameViewPosition->fill(*math::kZero);
  *gFrameViewProjection = *math::IdentityMatrix;
  *gFrameViewMatrix = *math::IdentityMatrix;
}

void ResetFragmentParamVector() {
  gFragmentParamVector->fill(*math::kOne);
  SendFragmentParam(*gFragmentParamVector);
}

void LoadVertexParamBlocks() {
  VertexParamBlockTable& blocks = *gVertexParamBlocks;
  const VertexParamImageTable& image = *kVertexParamImageTable;
  // Block 0 goes everywhere first, then the image's own blocks overwrite the front of the table.
  // In the opposite order blocks 1 to 4 would be lost. The image must not hold more blocks than
  // the table, because the second loop indexes by the image's size.
  for (VertexParamBlock& block : blocks) block = image[0];
  for (size_t i = 0; i < image.size(); ++i) blocks[i] = image[i];
}

}  // namespace korvend::flow

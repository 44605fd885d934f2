#pragma once
// The constant tables of the Layer II frame decoder, shared by every decoder
// object: the quantisation classes of the 30-subband allocation table, the
// scale factors, the synthesis matrix and the synthesis window, the frame
// sampling rates and the joint-stereo bounds. Each decoder object takes a use
// of them (AcquireLayer2Tables) and drops it again; the first use fetches
// the addresses and prepares the two synthesis tables once: each is moved to
// a 32-byte aligned address inside its own storage, and the window is scaled
// by kSynthesisWindowScale. The prepared state outlives the last use.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kLayer2Subbands = 30;
inline constexpr uint32_t kSubbandCount = 32;
inline constexpr uint32_t kClassesPerSubband = 16;
inline constexpr uint32_t kScaleFactorCount = 64;
inline constexpr uint32_t kScaleFactorUnused = 63;
inline constexpr uint32_t kSynthesisMatrixRows = 64;
inline constexpr uint32_t kSynthesisMatrixSize = kSynthesisMatrixRows * kSubbandCount;
inline constexpr uint32_t kSynthesisWindowSize = 512;
inline constexpr uint32_t kSynthesisTapCount = 16;
// Room behind each synthesis table for its move to a 32-byte boundary.
inline constexpr uint32_t kTableAlignmentSlack = 8;
inline constexpr int32_t kUngroupedCodes = 3;  // grouping value: one code per sample

struct Layer2QuantClass {
  be_i32 levels;
  be_i32 code_bits;  // entry 0 of a subband: the width of its allocation field
  be_i32 grouping;
  be_i32 unused;
  be_f32 step;
  be_f32 offset;
};
KORVEND_RECORD_SIZE(Layer2QuantClass, 24);
KORVEND_FIELD_AT(Layer2QuantClass, step, 16);

struct Layer2TableState {
  be_i32 table_uses;        // decoder objects using the tables
  be_i32 synthesis_uses;    // taken with the first object
  be_i32 preparations;      // taken when synthesis_uses goes from 0 to 1
  be_i32 prepared;          // 1 once PrepareSynthesisTables ran; never cleared
  be_u32 class_table;
  be_u32 scale_factors;
  be_u32 matrix_source;
  be_u32 window_source;
  be_u32 matrix;            // the aligned matrix
  be_u32 window;            // the aligned, scaled window
};
KORVEND_RECORD_SIZE(Layer2TableState, 40);

using QuantClassTable = std::array<Layer2QuantClass, kLayer2Subbands * kClassesPerSubband>;
using SynthesisMatrixStorage = std::array<be_f32, kSynthesisMatrixSize + kTableAlignmentSlack>;
using SynthesisWindowStorage = std::array<be_f32, kSynthesisWindowSize + kTableAlignmentSlack>;

extern GuestGlobal<Layer2TableState> gLayer2Tables;
extern ImageConstant<QuantClassTable> kLayer2QuantClasses;
extern ImageConstant<std::array<be_f32, kScaleFactorCount>> kLayer2ScaleFactorTable;
extern ImageConstant<SynthesisMatrixStorage> kSynthesisMatrix;
extern ImageConstant<SynthesisWindowStorage> kSynthesisWindowCoefficients;
extern ImageConstant<be_f32> kSynthesisWindowScale;
extern ImageConstant<be_f32> kSynthesisOutputGain;
extern ImageConstant<std::array<be_u32, 8>> kFrameSampleRateTable;
extern ImageConstant<std::array<be_u32, 20>> kJointStereoBoundTable;
extern ImageConstant<std::array<be_u32, 33>> kDecoderBitMasks;
// The format's synthesis window D[0..511] in its own order.
extern const float kLayer2SynthesisWindow[kSynthesisWindowSize];

void AcquireLayer2Tables();
void ReleaseLayer2Tables();
void PrepareSynthesisTables();
// Each fills the optional out-words with the table's address and its size in
// bytes (which no caller uses).
void GetAllocationTableInfo(uint32_t first_out, uint32_t second_out);
void GetScaleFactorTableInfo(uint32_t first_out, uint32_t second_out);
void GetSynthesisMatrixInfo(uint32_t first_out, uint32_t second_out);
void GetSynthesisWindowInfo(uint32_t first_out, uint32_t second_out);

std::span<GuestGlobalBase* const> Layer2TableGuestGlobals();

}  // namespace korvend::soundengine

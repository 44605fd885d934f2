#include "soundengine/decoders/layer2/tables.h"

#include "generated/default/guest_pointer.h"
#include "soundengine/decoders/layer2/synthesis.h"

#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace korvend::soundengine {
namespace {

constexpr int32_t kGroupedCodes = 1;  // grouping value: three samples share one code

// The rows of the 30-subband allocation table (the one of 44.1 and 32 kHz
// streams at the higher rates): the allocation field width and the levels of
// allocations 1..15 of each run of subbands.
struct AllocationRow {
  uint32_t first_subband, last_subband;
  int32_t allocation_bits;
  std::array<int32_t, 15> levels;
};
constexpr AllocationRow kAllocationRows[] = {
    {0, 2, 4, {3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535}},
    {3, 10, 4, {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 65535}},
    {11, 22, 3, {3, 5, 7, 9, 15, 31, 65535}},
    {23, 29, 2, {3, 5, 65535}},
};

// A class of n levels: the grouped classes of 3, 5 and 9 levels carry three
// samples in one code of 5, 7 or 10 bits and dequantise with b = 2, 3, 4; the
// others have 2^b - 1 levels and a b-bit code per sample. With the format's
// constants C = 2^b / n and D (0.5 for grouped classes, 2^(1 - b) otherwise),
// a code c gives C (c / 2^(b-1) - 1 + D) = step c + offset.
Layer2QuantClass MakeClass(int32_t levels) {
  const bool grouped = levels == 3 || levels == 5 || levels == 9;
  const int32_t b = grouped ? (levels == 3 ? 2 : levels == 5 ? 3 : 4) : static_cast<int32_t>(std::log2(levels + 1));
  const int32_t code_bits = grouped ? (levels == 3 ? 5 : levels == 5 ? 7 : 10) : b;
  const double c = std::ldexp(1.0, b) / levels;
  const double d = grouped ? 0.5 : std::ldexp(1.0, 1 - b);
  return Layer2QuantClass{levels, code_bits, grouped ? kGroupedCodes : kUngroupedCodes, 0,
                          static_cast<float>(c / std::ldexp(1.0, b - 1)), static_cast<float>(c * (d - 1.0))};
}

QuantClassTable BuildQuantClasses() {
  QuantClassTable table{};
  for (const AllocationRow& row : kAllocationRows) {
    for (uint32_t sb = row.first_subband; sb <= row.last_subband; ++sb) {
      table[sb * kClassesPerSubband].code_bits = row.allocation_bits;
      for (uint32_t a = 1; a < kClassesPerSubband && row.levels[a - 1] != 0; ++a)
        table[sb * kClassesPerSubband + a] = MakeClass(row.levels[a - 1]);
    }
  }
  return table;
}

// Scale factor i is 2^(1 - i/3); index 63 marks an unused subband.
std::array<be_f32, kScaleFactorCount> BuildScaleFactors() {
  std::array<be_f32, kScaleFactorCount> table{};
  for (uint32_t i = 0; i < kScaleFactorUnused; ++i) table[i] = static_cast<float>(std::exp2(1.0 - i / 3.0));
  table[kScaleFactorUnused] = 0.0f;
  return table;
}

// N[i][k] = cos((16 + i)(2k + 1) pi / 64).
SynthesisMatrixStorage BuildMatrix() {
  SynthesisMatrixStorage matrix{};
  for (uint32_t i = 0; i < kSynthesisMatrixRows; ++i)
    for (uint32_t k = 0; k < kSubbandCount; ++k)
      matrix[i * kSubbandCount + k] =
          static_cast<float>(std::cos((16.0 + i) * (2.0 * k + 1.0) * std::numbers::pi / 64.0));
  return matrix;
}

// Stored per output sample: element 16 j + i is D[j + 32 i], the coefficient
// of tap i of output sample j.
SynthesisWindowStorage BuildWindow() {
  SynthesisWindowStorage window{};
  for (uint32_t j = 0; j < kSubbandCount; ++j)
    for (uint32_t i = 0; i < kSynthesisTapCount; ++i)
      window[kSynthesisTapCount * j + i] = kLayer2SynthesisWindow[j + kSubbandCount * i];
  return window;
}

std::array<be_u32, 33> BuildBitMasks() {
  std::array<be_u32, 33> masks{};
  for (uint32_t n = 0; n <= 32; ++n) masks[n] = n == 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
  return masks;
}

void FillInfo(uint32_t first_out, uint32_t second_out, uint32_t address, uint32_t size) {
  if (first_out != 0u) *GuestRecord<be_u32>(first_out) = address;
  if (second_out != 0u) *GuestRecord<be_u32>(second_out) = size;
}

// Moves the table's bytes to the next 32-byte boundary, last byte first (the
// two places overlap), and answers the new address.
uint32_t MoveToAlignedAddress(uint32_t source, uint32_t bytes) {
  const uint32_t aligned = (source + 31u) & ~31u;
  const uint8_t* from = GuestRecord<uint8_t>(source);
  uint8_t* to = GuestRecord<uint8_t>(aligned);
  for (uint32_t i = bytes; i-- > 0;) to[i] = from[i];
  return aligned;
}

}  // namespace

GuestGlobal<Layer2TableState> gLayer2Tables{"Layer2TableState"};
ImageConstant<QuantClassTable> kLayer2QuantClasses{"kLayer2QuantClasses", BuildQuantClasses()};
ImageConstant<std::array<be_f32, kScaleFactorCount>> kLayer2ScaleFactorTable{"kLayer2ScaleFactorTable",
                                                                             BuildScaleFactors()};
ImageConstant<SynthesisMatrixStorage> kSynthesisMatrix{"kSynthesisMatrix", BuildMatrix()};
ImageConstant<SynthesisWindowStorage> kSynthesisWindowCoefficients{"kSynthesisWindowCoefficients", BuildWindow()};
// With the format's window and a gain of 1 the output has the format's
// full scale of +-1.0.
ImageConstant<be_f32> kSynthesisWindowScale{"kSynthesisWindowScale", be_f32{1.0f}};
ImageConstant<be_f32> kSynthesisOutputGain{"kSynthesisOutputGain", be_f32{1.0f}};
// By id * 4 + sampling index: id 0 the half rates, id 1 the full ones.
ImageConstant<std::array<be_u32, 8>> kFrameSampleRateTable{
    "kFrameSampleRateTable", {22050u, 24000u, 16000u, 0u, 44100u, 48000u, 32000u, 0u}};
// By layer * 4 + mode extension: the first jointly coded subband.
ImageConstant<std::array<be_u32, 20>> kJointStereoBoundTable{
    "kJointStereoBoundTable",
    {32u, 32u, 32u, 32u, 4u, 8u, 12u, 16u, 4u, 8u, 12u, 16u, 32u, 32u, 32u, 32u, 32u, 32u, 32u, 32u}};
ImageConstant<std::array<be_u32, 33>> kDecoderBitMasks{"kDecoderBitMasks", BuildBitMasks()};

void GetAllocationTableInfo(uint32_t first_out, uint32_t second_out) {
  FillInfo(first_out, second_out, kLayer2QuantClasses.address(), sizeof(QuantClassTable));
}
void GetScaleFactorTableInfo(uint32_t first_out, uint32_t second_out) {
  FillInfo(first_out, second_out, kLayer2ScaleFactorTable.address(), kScaleFactorCount * 4u);
}
void GetSynthesisMatrixInfo(uint32_t first_out, uint32_t second_out) {
  FillInfo(first_out, second_out, kSynthesisMatrix.address(), kSynthesisMatrixSize * 4u);
}
void GetSynthesisWindowInfo(uint32_t first_out, uint32_t second_out) {
  FillInfo(first_out, second_out, kSynthesisWindowCoefficients.address(), kSynthesisWindowSize * 4u);
}

void PrepareSynthesisTables() {
  Layer2TableState& tables = *gLayer2Tables;
  if (tables.prepared != 0) return;
  tables.window = MoveToAlignedAddress(tables.window_source, kSynthesisWindowSize * 4u);
  be_f32* window = GuestRecord<be_f32>(tables.window);
  const double scale = float(*kSynthesisWindowScale);
  for (uint32_t i = 0; i < kSynthesisWindowSize; ++i) window[i] = static_cast<float>(double(float(window[i])) * scale);
  tables.matrix = MoveToAlignedAddress(tables.matrix_source, kSynthesisMatrixSize * 4u);
  tables.prepared = 1;
  ForgetNativeSynthesisTables();
}

void AcquireLayer2Tables() {
  Layer2TableState& tables = *gLayer2Tables;
  if (tables.table_uses != 0) {
    tables.table_uses = tables.table_uses + 1;
    return;
  }
  GuestStackScratch words(8);
  const uint32_t first = words.address();
  const uint32_t second = first + 4u;
  GetAllocationTableInfo(first, second);
  tables.class_table = *GuestRecord<be_u32>(first);
  GetScaleFactorTableInfo(first, second);
  tables.scale_factors = *GuestRecord<be_u32>(first);
  GetSynthesisMatrixInfo(first, second);
  tables.matrix_source = *GuestRecord<be_u32>(first);
  GetSynthesisWindowInfo(first, second);
  tables.window_source = *GuestRecord<be_u32>(first);
  if (tables.synthesis_uses == 0) {
    if (tables.preparations == 0) PrepareSynthesisTables();
    tables.preparations = tables.preparations + 1;
  }
  tables.synthesis_uses = tables.synthesis_uses + 1;
  tables.table_uses = tables.table_uses + 1;
}

void ReleaseLayer2Tables() {
  Layer2TableState& tables = *gLayer2Tables;
  const int32_t uses = tables.table_uses;
  tables.table_uses = uses - 1;
  if (uses != 1) return;
  tables.synthesis_uses = tables.synthesis_uses - 1;
  if (tables.synthesis_uses != 0) return;
  tables.preparations = tables.preparations - 1;
}

std::span<GuestGlobalBase* const> Layer2TableGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gLayer2Tables,         &kLayer2QuantClasses,   &kLayer2ScaleFactorTable, &kSynthesisMatrix,
      &kSynthesisWindowCoefficients, &kSynthesisWindowScale, &kSynthesisOutputGain, &kFrameSampleRateTable,
      &kJointStereoBoundTable, &kDecoderBitMasks,
  };
  return globals;
}

}  // namespace korvend::soundengine

/*
 * Defines the numbers for the sky scattering and the vertex parameter table, each pinned to its
 * own address in the title image. Most are plain literals; a few are derived from pi, and the
 * vertex table is filled by a function. Element types matter as much as values, since a double
 * takes eight bytes at its address and a float four.
 */
#include "game/flow/image_constants_frame_draw.h"

#include <numbers>

namespace korvend::flow {

// By entry: 0-2 vertex parameter 15 in reverse; 4, 5, 13 the first amount's
// total per channel (blue, green, red) and 3, 6, 9 its angular part; 7, 8, 14
// the second amount's total and 10, 11, 12 its angular part.
ImageConstant<std::array<be_f32, kScatteringTableSize>> kScatteringTable{
    "kScatteringTable", PinnedAt{0x8201E8C0},
    {be_f32{0.9f}, be_f32{0.96f}, be_f32{1.0f}, be_f32{0.0063f}, be_f32{0.0244f}, be_f32{0.0118f},
     be_f32{0.0035f}, be_f32{0.0064f}, be_f32{0.0049f}, be_f32{0.0021f}, be_f32{0.0051f}, be_f32{0.0042f},
     be_f32{0.0039f}, be_f32{0.00695f}, be_f32{0.0042f}}};
ImageConstant<be_f32> kSunIntensity{"kSunIntensity", PinnedAt{0x82536F70}, be_f32{1.0f}};
// This is 1 / (4 pi), about 0.0796, the share of a full sphere per unit of solid angle.
ImageConstant<be_f32> kScatteringPhaseScale{"kScatteringPhaseScale", PinnedAt{0x82536F74},
                                            be_f32{static_cast<float>(0.25 * std::numbers::inv_pi)}};

ImageConstant<be_f64> kScatteringLogBase{"kScatteringLogBase", PinnedAt{0x8201A008}, be_f64{2.0}};
ImageConstant<be_f64> kOneDouble{"kOneDouble", PinnedAt{0x820033A8}, be_f64{1.0}};
ImageConstant<be_f64> kZenithAngle{"kZenithAngle", PinnedAt{0x8201E8B8}, be_f64{0.5 * std::numbers::pi}};
ImageConstant<be_f32> kRadiansToDegrees{"kRadiansToDegrees", PinnedAt{0x820023A4},
                                        be_f32{static_cast<float>(180.0 * std::numbers::inv_pi)}};

// In the well-known air mass formula 1 / (cos z + 0.15 (93.885 - z)^-1.253), z is in degrees. The
// offset keeps the power's base positive at the horizon: 3.885 at z = 90, giving about 36.
ImageConstant<be_f32> kAirMassOffset{"kAirMassOffset", PinnedAt{0x8201E8B0}, be_f32{93.885f}};
ImageConstant<be_f64> kAirMassExponent{"kAirMassExponent", PinnedAt{0x8201E8A8}, be_f64{-1.253}};
ImageConstant<be_f32> kAirMassScale{"kAirMassScale", PinnedAt{0x82013CC8}, be_f32{0.15f}};
ImageConstant<be_f64> kMolecularExponent{"kMolecularExponent", PinnedAt{0x8201E880}, be_f64{-4.08}};
ImageConstant<be_f32> kMolecularDepth{"kMolecularDepth", PinnedAt{0x8201E888}, be_f32{-0.008735f}};
ImageConstant<be_f64> kAerosolExponent{"kAerosolExponent", PinnedAt{0x8201E890}, be_f64{-1.3}};
ImageConstant<be_f32> kAerosolDepth{"kAerosolDepth", PinnedAt{0x8201E898}, be_f32{-0.04608f}};
ImageConstant<be_f32> kWavelengthBlue{"kWavelengthBlue", PinnedAt{0x8201E89C}, be_f32{0.475f}};
ImageConstant<be_f32> kWavelengthGreen{"kWavelengthGreen", PinnedAt{0x8201E8A0}, be_f32{0.57f}};
ImageConstant<be_f32> kWavelengthRed{"kWavelengthRed", PinnedAt{0x8201E8A4}, be_f32{0.65f}};

namespace {

// Near-neutral multipliers, each vector distinct: the colour steps down along
// a block and the fourth component down from block to block.
constexpr VertexParamImageTable MakeVertexParamImageTable() {
  VertexParamImageTable table{};
  for (size_t b = 0; b < table.size(); ++b)
    for (size_t i = 0; i < kVertexParamBlockVectors; ++i) {
      // Vector 1 of block 1 gets colour 0.96875 and fourth component 0.875; both divisors are
      // powers of two, so the steps are exact.
      const float colour = 1.0f - static_cast<float>(i) / 32.0f;
      table[b][i] = {be_f32{colour}, be_f32{colour}, be_f32{colour}, be_f32{1.0f - static_cast<float>(b) / 8.0f}};
    }
  return table;
}

}  // namespace

ImageConstant<VertexParamImageTable> kVertexParamImageTable{"VertexParamImageTable", PinnedAt{0x82536A70},
                                                            MakeVertexParamImageTable()};
// 1280 bytes is 0x500, so the table ends at 0x82536F70, where kSunIntensity begins; a larger one
// would overlap it.
static_assert(sizeof(VertexParamImageTable) == 1280);

}  // namespace korvend::flow

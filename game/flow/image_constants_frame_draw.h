#pragma once
// Constants of the title image that the frame's render state reads, named by
// role: the main light's scattering coefficients and its transmittance
// through the air.

#include "game/flow/frame_draw_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::flow {

// Fifteen scattering coefficients; entry i lies at 0x8201E8C0 + 4 x i.
inline constexpr size_t kScatteringTableSize = 15;
extern ImageConstant<std::array<be_f32, kScatteringTableSize>> kScatteringTable;
extern ImageConstant<be_f32> kSunIntensity;          // vertex parameter 16, x
extern ImageConstant<be_f32> kScatteringPhaseScale;  // scales both amounts' angular terms

// The base whose logarithm divides the unit term of vertex parameter 18.
extern ImageConstant<be_f64> kScatteringLogBase;
extern ImageConstant<be_f64> kOneDouble;
// The light's elevation is measured from this angle (radians).
extern ImageConstant<be_f64> kZenithAngle;
extern ImageConstant<be_f32> kRadiansToDegrees;

// The relative air mass: 1 / (cos a + Ke x (Kb - degrees(a))^Kd).
extern ImageConstant<be_f32> kAirMassOffset;    // Kb
extern ImageConstant<be_f64> kAirMassExponent;  // Kd
extern ImageConstant<be_f32> kAirMassScale;     // Ke
// Per channel: exp(m x lambda^Ko x Kn) x exp(m x lambda^Kp x Kk).
extern ImageConstant<be_f64> kMolecularExponent;  // Ko
extern ImageConstant<be_f32> kMolecularDepth;     // Kn
extern ImageConstant<be_f64> kAerosolExponent;    // Kp
extern ImageConstant<be_f32> kAerosolDepth;       // Kk
// The channels' wavelengths (micrometres): red, green, blue.
extern ImageConstant<be_f32> kWavelengthRed;
extern ImageConstant<be_f32> kWavelengthGreen;
extern ImageConstant<be_f32> kWavelengthBlue;

// Five vertex-parameter blocks that start-up loads into blocks 0-4 of
// VertexParamBlocks; blocks 5-15 repeat the first.
using VertexParamImageTable = std::array<VertexParamBlock, 5>;
extern ImageConstant<VertexParamImageTable> kVertexParamImageTable;

}  // namespace korvend::flow

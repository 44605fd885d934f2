#pragma once
// A sphere about the origin of the current model-view, drawn as quads from
// one static client vertex array (positions only). Not reentrant.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::render {

constexpr uint32_t kSphereMaxQuads = 1024;

// Three floats per vertex, four vertices per quad.
using SphereVertices = std::array<be_f32, kSphereMaxQuads * 4 * 3>;
extern GuestGlobal<SphereVertices> gSphereVertices;

// (Na - 1) x Np quads spanning kSphereAzimuthSpan in azimuth and
// kSpherePolarSpan in polar angle; nothing at all (no state calls) unless
// Na x Np <= 1,024, Na >= 1 and Np >= 1. Na = 1 draws 0 vertices but still
// sets and restores the client state.
void DrawSphere(int32_t azimuth_count, int32_t polar_count, float radius);

}  // namespace korvend::render

#pragma once
// The GL layer's state-buffer block: 32 sets of 15 Direct3D state buffers
// made at set-up and kept for the run.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlStateBufferSetCount = 32;
constexpr uint32_t kGlStateBuffersPerSet = 15;

struct GlStateBufferSets {
  be_u32 sets[kGlStateBufferSetCount][kGlStateBuffersPerSet];
};
KORVEND_RECORD_SIZE(GlStateBufferSets, 1920);

GlStateBufferSets& StateBufferSets();

// Part of the context set-up: for each set, buffer 0 holds one state and
// buffer k (1..14) holds k, all of kind 9, made on the current device. What
// the device answers is stored as it is, 0 for a failed creation.
void CreateStateBufferSets(uint32_t block);

}  // namespace korvend::render

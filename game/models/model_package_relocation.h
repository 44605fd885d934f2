#pragma once
// A bank copy of the stage model file turned, in place, into what the
// registry reads: every field big-endian, every offset an address, each
// node's sprite found by its lower-cased name and each model's bounding
// sphere measured. The copy has passed CheckModelPackage.

#include "game/models/model_records.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::models {

// ComputeModelBounds' running corners, kept between calls.
struct ModelBoundsCorners {
  be_f32 max[3];
  be_f32 min[3];
  be_f32 point[3];  // the transformed origin of the node being measured
  be_f32 origin[3];
};
KORVEND_RECORD_SIZE(ModelBoundsCorners, 48);
extern GuestGlobal<ModelBoundsCorners> gModelBoundsCorners;

void ConvertModelHeader(uint32_t header);
void ConvertModelNode(uint32_t node);
// Converts and relocates the node, its siblings and all their descendants.
void RelocateModelNode(uint32_t node, uint32_t base);
// The number of sprite-bearing nodes of the node, its siblings and their
// descendants; with a non-zero `out` (a header's boundCentre) a top-level
// call that counts any writes the centre and the radius there.
uint32_t ComputeModelBounds(uint32_t out, uint32_t node);
// Relocates the copy at `data` into `slot`; answers the model count. A zero
// data word answers 0 and leaves loaded and the count as they are.
uint32_t RelocateModelBank(uint32_t slot, uint32_t data);

}  // namespace korvend::models

#pragma once
// The release callbacks the layouts install: each takes down what its
// layout made when the layer is released, and leaves every slot it handles
// at 0, so a second release finds nothing. Each takes the layer's guest
// address.

#include <cstdint>

namespace korvend::object_pool {

// The ten tile objects of the authored grid released, the view's clip
// range back to U and the default far distance, the linked object detached.
void ReleaseTileChainsAndView(uint32_t layer);
// Tile objects 0..2 of the authored grid and the chain object released.
void ReleaseTileChainTriples(uint32_t layer);
// The linked object detached, then the second one.
void ReleaseLayerLinkPair(uint32_t layer);
void ReleaseLayerLink(uint32_t layer);
// Both instance objects released, the linked object detached, the view's
// clip range restored.
void ReleaseLayerInstancesAndView(uint32_t layer);

}  // namespace korvend::object_pool

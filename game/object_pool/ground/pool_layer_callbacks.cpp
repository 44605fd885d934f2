#include "game/object_pool/ground/pool_layer_callbacks.h"

#include "game/object_pool/ground/pool_grid_scroll.h"
#include "game/object_pool/ground/pool_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::object_pool {
namespace {

void ScrollOnly(uint32_t layer) { ScrollLayerGrid(*GuestRecord<PoolLayer>(layer)); }

}  // namespace

void UpdateLayerScrollOnly(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerRefillUniqueSplit(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerRefillUnique(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerFadeSplit(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerSplitSeven(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerFade(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerAnchoredFade(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerRefillByIndex(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerRefillByClass(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerFixedEffect(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerPlacedEffect(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerSplitThree(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerAnchoredRings(uint32_t layer) { ScrollOnly(layer); }
void UpdateLayerAnchoredEffect(uint32_t layer) { ScrollOnly(layer); }

}  // namespace korvend::object_pool

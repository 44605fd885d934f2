#include "game/object_pool/ground/key_registry_records.h"

namespace korvend::object_pool {
namespace {

// Every descriptor keys element k of the ground's sprite package.
constexpr int32_t kGroundSpritePackageKey = 0x00180000;
// Layers scroll in screen units per frame at rest; steering leans them
// sideways and speed stretches the layers that take it.
constexpr float kSpeedWeight = 1.5f;
constexpr float kBaseDrift = 0.002f;
constexpr float kSideDrift = 0.003f;

KeyRegistryLayer AuthorLayer(uint32_t descriptor, uint32_t layer) {
  const float depth = static_cast<float>(layer + 1);
  const float drift = kBaseDrift * depth * (1.0f + 0.1f * static_cast<float>(descriptor % 5));
  KeyRegistryLayer l{};
  l.apply_speed = layer % 2 == 0 ? 1 : 0;
  l.mid[0] = 0.0f;
  l.mid[1] = drift;
  l.low[0] = -kSideDrift * depth;
  l.low[1] = drift;
  l.high[0] = kSideDrift * depth;
  l.high[1] = drift;
  return l;
}

KeyRegistryDescriptorTable AuthoredDescriptors() {
  KeyRegistryDescriptorTable table{};
  for (uint32_t k = 0; k < kKeyRegistryEntryCount; ++k) {
    KeyRegistryDescriptor& d = table[k];
    d.key = kGroundSpritePackageKey + static_cast<int32_t>(k);
    d.flags = kKeyRegistryDrawnFlag;
    d.speed_weight = kSpeedWeight;
    for (uint32_t layer = 0; layer < kKeyRegistryLayerCount; ++layer) d.layers[layer] = AuthorLayer(k, layer);
  }
  return table;
}

}  // namespace

ImageConstant<KeyRegistryDescriptorTable> kKeyRegistryDescriptorTable{"KeyRegistryDescriptorTable",
                                                                      AuthoredDescriptors()};

}  // namespace korvend::object_pool

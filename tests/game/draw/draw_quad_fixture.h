#pragma once
// What the quad and layer-walk tests share: the title image, a guest thread,
// zeroed guest memory for items and pack textures, and items with the
// defaults of a fresh draw item.

#include "game/draw/draw_item.h"
#include "game/draw/texture_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::draw::test {

// Zeroed guest memory that lives until the program ends.
inline uint32_t GuestBlock(uint32_t size) {
  uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

// A pack texture record of the given size, target and renderer name.
inline uint32_t MakePackTexture(int16_t width, int16_t height, uint32_t name = 0, uint32_t target = kPackTexture2D) {
  uint32_t address = GuestBlock(sizeof(PackTexture));
  PackTexture& pack = *GuestRecord<PackTexture>(address);
  pack.references = 1;
  pack.width = width;
  pack.height = height;
  pack.name = name;
  pack.target = target;
  return address;
}

// A fresh item drawing from texture.
inline GuestPtr<DrawItem> MakeItem(uint32_t texture) {
  GuestPtr<DrawItem> item{GuestBlock(sizeof(DrawItem))};
  InitDrawItem(item);
  item->texture = texture;
  return item;
}

inline std::vector<float> Floats(GuestPtr<be_f32> values, uint32_t count) {
  std::vector<float> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(values[i]);
  return out;
}

class DrawQuadFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  GuestThreadContext thread_;
};

}  // namespace korvend::draw::test

#pragma once
// What the texture-pack and image-bank tests share: a set-up renderer with a
// recorder, a cleared texture table, and data files built by the draw data
// writer copied into guest memory.

#include "game/draw/texture_pack.h"
#include "game/draw/texture_table.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/draw_data_writer.h"

#include <cstring>
#include <vector>

namespace korvend::draw::test {

class TexturePackFixture : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    InitTextureTable();
  }
  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    GlDeviceFixture::TearDown();
  }

  // The bytes in zeroed guest memory, freed after the test.
  uint32_t Guest(const std::vector<uint8_t>& bytes, uint32_t spare = 0) {
    uint32_t address = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()) + spare + 16, 0, 0, 0x20000404);
    blocks_.push_back(address);
    std::memset(GuestRecord<uint8_t>(address), 0, bytes.size() + spare + 16);
    std::memcpy(GuestRecord<uint8_t>(address), bytes.data(), bytes.size());
    return address;
  }
  uint32_t GuestWords(const std::vector<uint32_t>& words) {
    uint32_t address = Guest(std::vector<uint8_t>(words.size() * 4));
    for (size_t i = 0; i < words.size(); ++i) GuestRecord<be_u32>(address)[i] = words[i];
    return address;
  }

  // Converts the pack and creates its list; the list's words.
  std::vector<uint32_t> Create(uint32_t pack, const std::vector<uint32_t>& ids = {}) {
    FixupTexturePack(pack);
    uint32_t out = GuestWords({0});
    EXPECT_EQ(CreatePackTextures(pack, out, ids.empty() ? 0 : GuestWords(ids)), 1);
    list_ = *GuestRecord<be_u32>(out);
    return ListWords(list_);
  }
  static std::vector<uint32_t> ListWords(uint32_t list) {
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < PackTextureListLength(list); ++i) words.push_back(GuestRecord<be_u32>(list)[i]);
    return words;
  }

  static PackTexture& Record(uint32_t address) { return *GuestRecord<PackTexture>(address); }
  static render::GlTextureObject& GlRecord(uint32_t name) { return render::TextureState().records[name - 1]; }
  static uint32_t GlTexturesInUse() {
    uint32_t count = 0;
    for (const render::GlTextureObject& record : render::TextureState().records) {
      if (record.flags & render::kTextureFlagInUse) ++count;
    }
    return count;
  }
  static TextureTable& Table() { return *gTextureTable; }

  std::vector<uint32_t> blocks_;
  uint32_t list_ = 0;
  korvend::test::LogRecorder log_;
};

}  // namespace korvend::draw::test

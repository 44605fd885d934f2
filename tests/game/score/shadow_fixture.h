#pragma once
// What the shadow tests share: a device on the recorder with an empty
// render-target table (the screen effects' fixture), the shadow slot bank
// made through CreateSlotBank, and readers of the GL layer's records.

#include "game/render/graphics_device.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/score/shadow_slot_bank.h"
#include "tests/game/screen_effects/screen_effects_fixture.h"

#include <array>

namespace korvend::score::test {

class ShadowFixture : public screen_effects::test::ScreenEffectsFixture {
 protected:
  void SetUp() override {
    ScreenEffectsFixture::SetUp();
    // Program ids count from 0, which also means none: the built-in programs
    // take the first ids, as at the device's start.
    render::BuildBuiltinPrograms();
    *gSlotBankPointer = 0;
  }
  void TearDown() override {
    DestroySlotBank();
    ScreenEffectsFixture::TearDown();
  }
  static SlotBank& Bank() { return *CurrentSlotBank(); }
  static bool TextureInUse(uint32_t name) {
    return name != 0u && (Texture(name).flags & render::kTextureFlagInUse) != 0u;
  }
  // The top of a GL matrix stack, column-major.
  static std::array<float, 16> GlMatrix(uint32_t mode) {
    render::glMatrixMode(mode);
    const be_f32* m = render::CurrentMatrix();
    std::array<float, 16> out{};
    for (int i = 0; i < 16; ++i) out[i] = m[i];
    render::glMatrixMode(render::kGlModelview);
    return out;
  }
};

}  // namespace korvend::score::test

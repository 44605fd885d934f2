/*
 * Puts counting wrappers between the GL layer and the allocation routines that the device fixture
 * set up. Suite setup registers the wrappers in a guest function table, because the hooks are
 * given as guest addresses. Per-test setup saves the real routines in g_counted and hooks the
 * wrappers in, and teardown puts the real ones back before the base fixture's own teardown. The
 * buffer helpers use XPhysicalAlloc directly, so they do not change the count and still work while
 * allocations are made to fail.
 */
#pragma once
// What the program tests share: a device, a guest-memory helper, and the
// GL layer's allocation routines wrapped so that a test can count the blocks
// they hold and make them fail.

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/graphics_alloc.h"
#include "generated/default/guest_call.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::render::test {

struct CountedAllocs {
  uint32_t real_alloc = 0;
  uint32_t real_free = 0;
  int32_t live = 0;
  bool fail = false;
};
inline CountedAllocs g_counted;

inline uint32_t CountingAlloc(uint32_t size) {
  if (g_counted.fail) return 0;
  uint32_t block = CallGuest<uint32_t>(g_counted.real_alloc, size);
  // A request that the real routine refuses is not counted as a live block.
  if (block != 0) ++g_counted.live;
  return block;
}
inline void CountingFree(uint32_t block) {
  --g_counted.live;
  CallGuest(g_counted.real_free, block);
}

inline const GuestFunctionDef kCountingAllocFunctions[] = {GUEST_FUNCTION(CountingAlloc),
                                                           GUEST_FUNCTION(CountingFree)};

class GlProgramFixture : public GlDeviceFixture {
 protected:
  static void SetUpTestSuite() {
    GlDeviceFixture::SetUpTestSuite();
    static const GuestFunctionTable table = TitleFunctionsWith(kCountingAllocFunctions);
    InstallGuestFunctionTable(table);
  }

  void SetUp() override {
    GlDeviceFixture::SetUp();
    // Read the real routines before the hooks are replaced; afterwards these fields would lead the
    // wrappers back to themselves. This also restarts the count at 0 for each test.
    g_counted = {DeviceGlobals().alloc_routine, DeviceGlobals().free_routine, 0, false};
    SetGraphicsAllocHooks(GuestAddressOf<&CountingAlloc>(), GuestAddressOf<&CountingFree>());
  }
  void TearDown() override {
    SetGraphicsAllocHooks(g_counted.real_alloc, g_counted.real_free);
    GlDeviceFixture::TearDown();
  }

  static GlProgramState& block() { return ProgramState(); }

  // Zeroed guest memory of `size` bytes.
  static uint32_t Guest(uint32_t size) {
    uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(address), 0, size);
    return address;
  }

  // A guest copy of a zero-terminated text.
  static uint32_t GuestText(const char* text) {
    uint32_t address = Guest(static_cast<uint32_t>(std::strlen(text)) + 1);
    std::memcpy(GuestRecord<char>(address), text, std::strlen(text) + 1);
    return address;
  }

  static std::vector<uint32_t> Gen(uint32_t count) {
    // The spare word keeps the request above zero bytes when count is 0.
    uint32_t ids = Guest(count * 4 + 4);
    glGenProgramsARB(count, GuestPtr<be_u32>(ids));
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < count; ++i) out.push_back(GuestRecord<be_u32>(ids)[i]);
    return out;
  }

  // The reference goes stale when a later Gen moves the table.
  static GlProgramObject& Record(uint32_t id) { return block().program_table[id]; }
};

}  // namespace korvend::render::test

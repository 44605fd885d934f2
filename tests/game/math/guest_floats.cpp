/*
 * Hands out zeroed blocks from one 64 KiB guest allocation by advancing a cursor. The allocation
 * is made once and kept, and the cursor goes back to its start before a test, so an address
 * obtained in one test is reused by the next.
 */
#include "guest_floats.h"

#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvend::math {
namespace {

constexpr uint32_t kArenaBytes = 0x10000;

uint32_t g_arena = 0;
uint32_t g_next = 0;

}  // namespace

void GuestFloatsTest::SetUpTestSuite() {
  LoadTitleImage();
  if (g_arena == 0) g_arena = xapi::XPhysicalAlloc(kArenaBytes, 0, 0, kernel::kProtectReadWriteLargePages);
  ASSERT_NE(g_arena, 0u);
}

void GuestFloatsTest::SetUp() { g_next = g_arena; }

uint32_t GuestFloatsTest::Room(uint32_t bytes) {
  if (g_next + bytes > g_arena + kArenaBytes) {
    std::fprintf(stderr, "the test arena is full\n");
    std::abort();
  }
  uint32_t address = g_next;
  // Rounds the step up to 16: a request of 28 bytes moves the cursor by 32, so blocks keep the
  // arena's 16-byte alignment.
  g_next += (bytes + 15) & ~15u;
  std::memset(GuestRecord<uint8_t>(address), 0, bytes);
  return address;
}

GuestPtr<be_f32> GuestFloatsTest::Floats(std::initializer_list<float> values) {
  uint32_t address = Room(static_cast<uint32_t>(values.size() < 4 ? 4 : values.size()) * 4);
  be_f32* out = GuestRecord<be_f32>(address);
  for (float v : values) *out++ = v;
  return GuestPtr<be_f32>(address);
}

}  // namespace korvend::math

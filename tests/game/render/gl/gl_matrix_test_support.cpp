/*
 * Backs the matrix stack tests with a bump arena in guest memory. Suite setup loads the title
 * image, installs a function table that includes the two arena routines, and allocates the arena
 * once. Per-test setup then rewinds the arena, points the graphics allocation hooks at it and
 * initialises the stacks. The helpers copy matrices between host arrays and guest memory, and
 * InGuest draws on the same arena as the hooks.
 */
#include "gl_matrix_test_support.h"

#include "game/render/gl/graphics_alloc.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace korvend::render {
namespace {

constexpr uint32_t kArenaBytes = 0x20000;

uint32_t g_arena = 0;
uint32_t g_next = 0;
bool g_fail = false;

uint32_t ArenaAlloc(uint32_t size) {
  if (g_fail || g_next + size > g_arena + kArenaBytes) return 0;
  uint32_t block = g_next;
  // Sizes round up to 16, so a request of 20 advances by 32. The arena size is itself a multiple
  // of 16, so the rounding cannot carry g_next past an end that the check above accepted.
  g_next += (size + 15) & ~15u;
  return block;
}

// Space comes back only when SetUp rewinds g_next.
void ArenaFree(uint32_t /*block*/) {}

constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(ArenaAlloc), GUEST_FUNCTION(ArenaFree)};

}  // namespace

void FailGraphicsAllocations(bool fail) { g_fail = fail; }

void GlMatrixTest::SetUpTestSuite() {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
  InstallGuestFunctionTable(table);
  if (g_arena == 0) g_arena = xapi::XPhysicalAlloc(kArenaBytes, 0, 0, kernel::kProtectReadWriteLargePages);
  ASSERT_NE(g_arena, 0u);
}

void GlMatrixTest::SetUpTestSuiteWith(std::span<const GuestFunctionDef> extra) {
  static std::vector<GuestFunctionDef> functions;
  functions.assign(std::begin(kTestFunctions), std::end(kTestFunctions));
  functions.insert(functions.end(), extra.begin(), extra.end());
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(functions);
  InstallGuestFunctionTable(table);
  if (g_arena == 0) g_arena = xapi::XPhysicalAlloc(kArenaBytes, 0, 0, kernel::kProtectReadWriteLargePages);
  ASSERT_NE(g_arena, 0u);
}

void GlMatrixTest::SetUp() {
  g_next = g_arena;
  g_fail = false;
  SetGraphicsAllocHooks(GuestAddressOf<&ArenaAlloc>(), GuestAddressOf<&ArenaFree>());
  // Must come before InitGlMatrixStacks, which would otherwise have its result wiped.
  std::memset(static_cast<void*>(&DeviceState()), 0, sizeof(GlDeviceState));
  TextureState().active_unit = 0;
  InitGlMatrixStacks(DeviceState());
}

GuestPtr<const be_f32> InGuest(const Floats& values) {
  // Sixteen 4-byte floats. The failure switch applies here too, so build matrices before calling
  // FailGraphicsAllocations(true), or this aborts.
  uint32_t address = ArenaAlloc(64);
  if (address == 0) {
    std::fprintf(stderr, "the test arena is full\n");
    std::abort();
  }
  be_f32* m = GuestRecord<be_f32>(address);
  for (int k = 0; k < 16; ++k) m[k] = values[k];
  return GuestPtr<const be_f32>(address);
}

Floats Read(const be_f32* m) {
  Floats values;
  for (int k = 0; k < 16; ++k) values[k] = m[k];
  return values;
}

Floats Current() { return Read(CurrentMatrix()); }

GlMatrixStack& Stack(uint32_t index) { return DeviceState().matrix_stacks[index]; }

uint32_t StackAddress(uint32_t index) { return GuestPtrTo(&Stack(index)).address(); }

}  // namespace korvend::render

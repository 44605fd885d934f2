/*
 * Checks how operator new and delete reach the game heap through hook words that start out
 * pointing at lazy installers. The first real allocation or delete swaps in the game hooks, and
 * the renderer's allocator is set up along with them. Tests that look at installation first call
 * ResetToImage, because the hooks are global and outlast a test; others call InitMemoryHooks or
 * simply allocate. Heap usage taken before and after shows that nothing leaked.
 */
#include "game/memory/memory_hooks.h"

#include "game/memory/heap_set.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/graphics_alloc.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "heap_set_test_support.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>

namespace korvend::core {
namespace {

class MemoryHooksTest : public HeapSetTest {
 protected:
  // Puts the hook words and the renderer's back to what the image holds.
  static void ResetToImage() {
    gMemoryHooks.WriteInitialValue(reinterpret_cast<uint8_t*>(gMemoryHooks.get()));
    render::gGlDeviceGlobals->alloc_routine = 0;
    render::gGlDeviceGlobals->free_routine = 0;
  }
  // Covers the game's own hook words; the renderer's two routines are checked separately where
  // they matter.
  static bool Installed() {
    return gMemoryHooks->installed == 1 && gMemoryHooks->alloc_hook == GuestAddressOf<&AllocHookGame>() &&
           gMemoryHooks->free_hook == GuestAddressOf<&FreeGameMemory>();
  }
};

TEST_F(MemoryHooksTest, DeletingNullInstallsNothingAndTheFirstRealDeleteInstalls) {
  ResetToImage();
  OperatorDelete(0);
  EXPECT_EQ(gMemoryHooks->installed, 0);
  EXPECT_EQ(gMemoryHooks->free_hook, GuestAddressOf<&LazyFreeHook>());

  auto before = UsageOfAllHeaps();
  // Taken straight from the heap set, since OperatorNew would install the hooks itself and leave
  // the delete nothing to prove.
  uint32_t block = AllocFromHeap(kGameHeapSlot, 48, 0, 0);
  ASSERT_NE(block, 0u);
  OperatorDelete(block);
  EXPECT_TRUE(Installed());
  // The delete that installs the hooks must also free its block, or usage would stay higher.
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(MemoryHooksTest, TheFirstNewInstallsTheGameAndRendererHooks) {
  ResetToImage();
  uint32_t block = OperatorNew(24);
  ASSERT_NE(block, 0u);
  EXPECT_TRUE(Installed());
  EXPECT_EQ(render::gGlDeviceGlobals->alloc_routine, GuestAddressOf<&AllocHookGraphics>());
  EXPECT_EQ(render::gGlDeviceGlobals->free_routine, GuestAddressOf<&FreeGameMemory>());
  EXPECT_EQ(FindOwningHeap(block), kGameHeapSlot);
  // The tag shows that even the installing call went through the game's allocation hook.
  EXPECT_EQ(InlineOwnerTag(block), kGameOwnerTag.address());
  OperatorDelete(block);
}

TEST_F(MemoryHooksTest, NewOfZeroBytesGivesABlock) {
  uint32_t block = OperatorNew(0);
  EXPECT_EQ(FindOwningHeap(block), kGameHeapSlot);
  OperatorDelete(block);
}

TEST_F(MemoryHooksTest, ExhaustionThrowsFromNewButIsZeroFromTheHeapSet) {
  // One byte more than the whole heap fails however much of it is free.
  uint32_t too_large = HeapSize(kGameHeapSlot) + 1;
  auto before = UsageOfAllHeaps();
  EXPECT_EQ(AllocFromHeap(kGameHeapSlot, too_large, 0, 0), 0u);
  EXPECT_THROW(OperatorNew(too_large), std::bad_alloc);
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(MemoryHooksTest, TheRendererAllocatesFromTheGeneralHeap) {
  InitMemoryHooks();
  auto before = UsageOfAllHeaps();
  uint32_t block = render::GraphicsAlloc(200);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(FindOwningHeap(block), kGameHeapSlot);
  EXPECT_EQ(InlineOwnerTag(block), kGraphicsOwnerTag.address());
  render::GraphicsFree(0);
  render::GraphicsFree(block);
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(MemoryHooksTest, SettingTheRendererHooksKeepsARoutineGivenAsZero) {
  InitMemoryHooks();
  render::SetGraphicsAllocHooks(0, GuestAddressOf<&LazyFreeHook>());
  EXPECT_EQ(render::gGlDeviceGlobals->alloc_routine, GuestAddressOf<&AllocHookGraphics>());
  EXPECT_EQ(render::gGlDeviceGlobals->free_routine, GuestAddressOf<&LazyFreeHook>());
  // Puts the usual pair back, as the renderer's globals are shared with the tests that follow.
  render::SetGraphicsAllocHooks(GuestAddressOf<&AllocHookGraphics>(), GuestAddressOf<&FreeGameMemory>());
}

TEST_F(MemoryHooksTest, GameMemoryIsTaggedAndZeroedOnRequest) {
  constexpr int32_t kSize = 72;
  uint32_t tag = kPrimeOwnerTag.address();
  uint32_t plain = ui::AllocGameMemory(kSize, tag);
  uint32_t zeroed = ui::AllocGameMemoryZeroed(kSize, tag);
  ASSERT_NE(plain, 0u);
  ASSERT_NE(zeroed, 0u);
  EXPECT_EQ(InlineOwnerTag(plain), tag);
  EXPECT_EQ(FindOwningHeap(zeroed), kGameHeapSlot);
  const uint8_t* bytes = static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(zeroed));
  EXPECT_TRUE(std::all_of(bytes, bytes + kSize, [](uint8_t b) { return b == 0; }));
  // A request for the full heap size leaves no room for bookkeeping, so it fails, and the zeroing
  // variant must pass the 0 on.
  EXPECT_EQ(ui::AllocGameMemoryZeroed(static_cast<int32_t>(HeapSize(kGameHeapSlot)), tag), 0u);
  FreeGameMemory(zeroed);
  FreeGameMemory(plain);
}

}  // namespace
}  // namespace korvend::core

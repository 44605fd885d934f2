/*
 * Checks textures made by D3DCreateTexture: where their levels and cube faces lie in guest
 * storage, what a lock returns, what the backend is told, and which arguments are refused. The
 * tests read lock results from one scratch record that the next lock overwrites. Each successful
 * lock is paired with an unlock, since the resource header counts them. The last test covers
 * render targets, which have a place in EDRAM and no guest storage address.
 */
#include "platform/d3d/recorder.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/texture.h"

#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>

#include <set>

namespace korvend::d3d::test {
namespace {

class TextureTest : public D3DTest {
 protected:
  static constexpr uint32_t kLocked = 0x200;  // scratch offsets
  static constexpr uint32_t kDesc = 0x300;

  // A reference into scratch memory, not a copy: an address needed after the next lock has to be
  // saved first, as the cube test does with its first address.
  D3DLockedRect& Locked() { return *GuestRecord<D3DLockedRect>(Scratch(kLocked)); }
  GuestPtr<D3DLockedRect> LockedPtr() { return GuestPtr<D3DLockedRect>(Scratch(kLocked)); }

  // The address of a level lock, checked to succeed.
  uint32_t LockAddress(uint32_t texture, uint32_t level) {
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a failed lock the test goes on with the zeroed address. The caller has to
    // unlock.
    EXPECT_EQ(D3DTextureLockLevel(texture, level, LockedPtr(), 0, 0), kD3DOk);
    return Locked().data.get();
  }
};

TEST_F(TextureTest, EveryLockOfALevelGivesItsOneAddress) {
  uint32_t texture = D3DCreateTexture(256, 128, 1, 3, 0, 0x1A200106, 0, kResourceTypeTexture);
  ASSERT_NE(texture, 0u);
  auto& record = *GuestRecord<D3DTexture>(texture);
  uint32_t base = record.header.storage_address.get();
  EXPECT_EQ(base % 4096, 0u);
  EXPECT_EQ(record.header.base_address.get(), base);
  // Four bytes a texel: 256 * 128 * 4 = 0x20000, 128 * 64 * 4 = 0x8000 and 64 * 32 * 4 = 0x2000.
  EXPECT_EQ(record.header.storage_size.get(), 0x20000u + 0x8000u + 0x2000u);

  // Each level starts where the one before it ends: 0x20000 + 0x8000 = 0x28000 for level 2.
  const uint32_t expected_offsets[] = {0, 0x20000, 0x28000};
  // Bytes in a row, which halve with the width: 256 * 4, 128 * 4, 64 * 4.
  const uint32_t expected_pitches[] = {1024, 512, 256};
  for (int pass = 0; pass < 3; ++pass) {
    for (uint32_t level = 0; level < 3; ++level) {
      SCOPED_TRACE(fmt::format("pass {} level {}", pass, level));
      // The third pass locks read-only, which must not move the level or change its pitch.
      ASSERT_EQ(D3DTextureLockLevel(texture, level, LockedPtr(), 0, pass == 2 ? kLockReadOnly : 0), kD3DOk);
      EXPECT_EQ(Locked().data.get(), base + expected_offsets[level]);
      EXPECT_EQ(Locked().pitch.get(), expected_pitches[level]);
      D3DTextureUnlock(texture);
    }
  }
  EXPECT_EQ(record.header.lock_count.get(), 0u);

  auto& desc = *GuestRecord<D3DSurfaceDesc>(Scratch(kDesc));
  // Level 2 halves each side twice: 256 to 64 and 128 to 32.
  ASSERT_EQ(D3DTextureGetLevelDesc(texture, 2, GuestPtr<D3DSurfaceDesc>(Scratch(kDesc))), kD3DOk);
  EXPECT_EQ(desc.format.get(), 0x1A200106u);
  EXPECT_EQ(desc.width.get(), 64u);
  EXPECT_EQ(desc.height.get(), 32u);
  EXPECT_EQ(D3DResourceRelease(texture), 0u);
}

TEST_F(TextureTest, CubeFacesAndLevelsEachKeepTheirAddress) {
  // For a cube the depth argument is the number of faces, 6.
  uint32_t cube = D3DCreateTexture(64, 64, 6, 2, 0, 0x1A200006, 0, kResourceTypeCubeTexture);
  ASSERT_NE(cube, 0u);
  std::set<uint32_t> addresses;
  for (uint32_t face = 0; face < 6; ++face) {
    for (uint32_t level = 0; level < 2; ++level) {
      ASSERT_EQ(D3DCubeTextureLockLevel(cube, face, level, LockedPtr(), 0, 0), kD3DOk);
      uint32_t first = Locked().data.get();
      D3DTextureUnlock(cube);
      ASSERT_EQ(D3DCubeTextureLockLevel(cube, face, level, LockedPtr(), 0, 0), kD3DOk);
      EXPECT_EQ(Locked().data.get(), first) << "face " << face << " level " << level;
      EXPECT_EQ(first % 4096, 0u);
      D3DTextureUnlock(cube);
      addresses.insert(first);
    }
  }
  // The set drops duplicates, so 12 entries for 6 faces of 2 levels mean that no two of them share
  // an address.
  EXPECT_EQ(addresses.size(), 12u);
  // A 64x64 face takes 64 * 64 * 4 = 0x4000 bytes. A 32x32 face takes 0x2000, twice its 0x1000
  // bytes of texels, so small levels are padded and their size cannot be worked out from the
  // texels alone.
  EXPECT_EQ(GuestRecord<D3DTexture>(cube)->header.storage_size.get(), 6 * 0x4000u + 6 * 0x2000u);
  D3DResourceRelease(cube);
}

TEST_F(TextureTest, LockAndUnlockHandTheFaceLevelAndFlagsToTheBackend) {
  D3DRecorder recorder;
  // Set before the cube is created, so that the creation is recorded too.
  SetD3DBackend(&recorder);
  uint32_t cube = D3DCreateTexture(32, 32, 6, 2, 0, 0x1A200106, 0, kResourceTypeCubeTexture);
  ASSERT_NE(cube, 0u);
  ASSERT_EQ(D3DCubeTextureLockLevel(cube, 3, 1, LockedPtr(), 0, kLockReadOnly), kD3DOk);
  // Unlock is given only the texture, yet the backend hears the same packed face and level as at
  // the lock, so these have to be remembered while the lock is held.
  D3DTextureUnlock(cube);
  D3DResourceRelease(cube);
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{
                                  fmt::format("ResourceCreated(kind=5, resource=0x{:X})", cube),
                                  fmt::format("ResourceLocked(resource=0x{:X}, level=769, flags=16)", cube),
                                  fmt::format("ResourceUnlocked(resource=0x{:X}, level=769)", cube),  // 3 << 8 | 1
                                  fmt::format("ResourceDestroyed(kind=5, resource=0x{:X})", cube),
                              }));
}

TEST_F(TextureTest, BadLocksZeroTheRectAndAreLogged) {
  korvend::test::LogRecorder log;
  uint32_t plane = D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, kResourceTypeTexture);
  uint32_t cube = D3DCreateTexture(16, 16, 6, 1, 0, 0x1A200006, 0, kResourceTypeCubeTexture);
  ASSERT_NE(plane, 0u);
  ASSERT_NE(cube, 0u);
  enum Target { kPlane, kCube, kNull };
  struct Case {
    const char* what;
    bool cube_lock;
    Target target;
    uint32_t face;
    uint32_t level;
    // Guest address of a rectangle within the level, 0 for the whole level. A partial lock is
    // refused.
    uint32_t rect;
  };
  // Each case breaks one rule and keeps the rest valid. Level 1 is one past the only level, and
  // face 6 is one past the last face, 5.
  const Case cases[] = {
      {"level past the count", false, kPlane, 0, 1, 0},
      {"part of a level", false, kPlane, 0, 0, Scratch(0x400)},
      {"plane lock of a cube", false, kCube, 0, 0, 0},
      {"cube lock of a plane", true, kPlane, 0, 0, 0},
      {"face 6", true, kCube, 6, 0, 0},
      {"null texture", false, kNull, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t texture = c.target == kPlane ? plane : c.target == kCube ? cube : 0;
    // A nonzero marker, so that the zero found afterwards must have been written by the refused
    // lock.
    Locked().data = 0xDEADBEEF;
    int32_t result = c.cube_lock ? D3DCubeTextureLockLevel(texture, c.face, c.level, LockedPtr(), c.rect, 0)
                                 : D3DTextureLockLevel(texture, c.level, LockedPtr(), c.rect, 0);
    EXPECT_LT(result, 0);
    EXPECT_EQ(Locked().data.get(), 0u);
  }
  // One warning for each refused lock, counted before the unlock below adds another.
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn).size(), std::size(cases));
  D3DTextureUnlock(plane);
  EXPECT_EQ(log.Texts("d3d", spdlog::level::warn).back(),
            fmt::format("D3DTextureUnlock: 0x{:08X} is not locked", plane));
  // An unlock without a lock leaves the count at 0 and does not wrap it round.
  EXPECT_EQ(GuestRecord<D3DTexture>(plane)->header.lock_count.get(), 0u);
  D3DResourceRelease(plane);
  D3DResourceRelease(cube);
}

TEST_F(TextureTest, CreationRefusesBadArgumentsAndFailures) {
  struct Case {
    const char* what;
    uint32_t width, height, depth, levels, format, type;
  };
  // A 16x16 plane has five levels, 16, 8, 4, 2 and 1, so six are refused. Resource type 5 is
  // unknown although the recorder prints kind=5 for a cube: the two numberings differ.
  const Case cases[] = {
      {"unknown resource type", 16, 16, 1, 1, 0x1A200006, 5},
      {"plane of depth 2", 16, 16, 2, 1, 0x1A200006, kResourceTypeTexture},
      {"cube that is not square", 16, 32, 6, 1, 0x1A200006, kResourceTypeCubeTexture},
      {"line of height 2", 16, 2, 1, 1, 0x1A200006, kResourceTypeLineTexture},
      {"unknown format", 16, 16, 1, 1, 0x1A200007, kResourceTypeTexture},
      {"levels past the chain", 16, 16, 1, 6, 0x1A200006, kResourceTypeTexture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(D3DCreateTexture(c.width, c.height, c.depth, c.levels, 0, c.format, 0, c.type), 0u);
  }
  // The arguments of the next creation are valid, so its 0 comes from the forced failure. The
  // count of 1 is used up by it, and the line texture after it succeeds.
  FailNextD3DCreations(1);
  EXPECT_EQ(D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, kResourceTypeTexture), 0u);
  uint32_t line = D3DCreateTexture(300, 1, 1, 1, 0, 0x28000002, 0, kResourceTypeLineTexture);
  ASSERT_NE(line, 0u);
  EXPECT_EQ(LockAddress(line, 0), GuestRecord<D3DTexture>(line)->header.storage_address.get());
  // 512 is no multiple of the 300 texels, so the row is padded and code walking the data has to
  // step by the pitch.
  EXPECT_EQ(Locked().pitch.get(), 512u);
  D3DTextureUnlock(line);
  D3DResourceRelease(line);
}

TEST_F(TextureTest, RenderTargetIsASurfaceInEdram) {
  auto* parameters = GuestRecord<xg::SurfaceParameters>(Scratch(0x500));
  *parameters = {};
  // The placement comes back unchanged as edram_base, checked below.
  parameters->placement[0] = 100;
  uint32_t surface =
      D3DCreateRenderTarget(1280, 720, 0x18280186, 0, GuestPtr<xg::SurfaceParameters>(Scratch(0x500)));
  ASSERT_NE(surface, 0u);
  auto& record = *GuestRecord<D3DSurface>(surface);
  EXPECT_EQ(FindResource(surface)->kind(), ResourceKind::kSurface);
  EXPECT_EQ(record.header.reference_count.get(), 1u);
  // A render target lives in EDRAM, so it has no address in guest memory.
  EXPECT_EQ(record.header.storage_address.get(), 0u);
  EXPECT_EQ(record.header.width.get(), 1280u);
  EXPECT_EQ(record.header.format.get(), 0x18280186u);
  EXPECT_EQ(record.header.edram_base.get(), 100u);
  // The size is a number of bytes, while edram_base keeps the placement number as it was given.
  EXPECT_EQ(record.header.edram_size.get(), 720u * xg::kEdramUnitBytes);
  EXPECT_EQ(D3DCreateRenderTarget(1280, 720, 0x18280186, 3, GuestPtr<xg::SurfaceParameters>()), 0u);
  EXPECT_EQ(D3DResourceRelease(surface), 0u);
}

}  // namespace
}  // namespace korvend::d3d::test

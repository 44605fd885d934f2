// Collision group files from the writer: converted records read back as
// their description, the byte orders the conversion leaves, and the check's
// refusals, each leaving the file unchanged and the group without data.

#include "game/collision/collision_group_check.h"
#include "game/collision/collision_groups.h"
#include "tests/game/collision/collision_fixture.h"
#include "tests/support/guarded_block.h"
#include "tests/support/log_recorder.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::collision::test {
namespace {

using tools::CollisionDamage;
using tools::CollisionGroupSpec;
using tools::CollisionMeshSpec;

uint32_t MeshAt(int32_t g, int32_t m) { return GuestRecord<be_u32>(GroupAt(g).data)[m]; }
const CollisionMesh& Mesh(int32_t g, int32_t m) { return *GuestRecord<CollisionMesh>(MeshAt(g, m)); }

using CollisionFilesTest = CollisionTest;

TEST_F(CollisionFilesTest, ConvertedRecordsReadBackAsTheDescription) {
  CollisionGroupSpec spec = tools::DamageBaseGroup();  // a 2 x 3 x 4 grid with a fix-up, and a box without grid
  spec.meshes[0].info_word = 0xA1B2C3D4u;
  spec.meshes[0].distances.push_back(42.0f);  // past every face's index
  ASSERT_EQ(korvend::test::InstallCollisionGroup(3, spec), 2);
  const uint32_t data = GroupAt(3).data;
  const CollisionMesh& m = Mesh(3, 0);
  const CollisionMeshSpec& s = spec.meshes[0];
  const auto& info = *GuestRecord<CollisionMeshInfo>(m.info);
  EXPECT_EQ(info.info_word, 0xA1B2C3D4u);
  EXPECT_EQ(info.face_count, 6);
  EXPECT_EQ(float{info.unread}, 1.0f);
  EXPECT_NE(info.extra, 0u);
  for (size_t v = 0; v < s.vertices.size(); ++v) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GuestRecord<be_f32>(m.vertices)[3 * v + i], s.vertices[v][i]);
  }
  for (size_t f = 0; f < s.faces.size(); ++f) {
    const CollisionFace& face = GuestRecord<CollisionFace>(m.faces)[f];
    EXPECT_EQ(face.flags, static_cast<int16_t>(s.faces[f].flags));
    EXPECT_EQ(face.normal, s.faces[f].normal);
    EXPECT_EQ(face.v[2], s.faces[f].v[2]);
    const be_f32* normal = GuestRecord<be_f32>(m.normals) + 3 * int16_t{face.normal};
    EXPECT_EQ(normal[0], s.normals[static_cast<size_t>(s.faces[f].normal)][0]);
    EXPECT_EQ(GuestRecord<be_f32>(m.distances)[int16_t{face.distance}], s.distances[static_cast<size_t>(f)]);
  }
  // The distance past the largest index keeps its file (little-endian) bytes.
  float kept;
  std::memcpy(&kept, GuestRecord<uint8_t>(m.distances + 4 * 6), 4);
  EXPECT_EQ(kept, 42.0f);
  // 24 cells, each list converted.
  const auto& grid = *GuestRecord<CollisionGridHeader>(m.grid);
  EXPECT_EQ(float{grid.counts[0]} * float{grid.counts[1]} * float{grid.counts[2]}, 24.0f);
  for (uint32_t c = 0; c < 24; ++c) {
    const be_i16* list = GuestRecord<be_i16>(GuestRecord<be_u32>(m.cells)[c]);
    for (int16_t f = 0; f < 6; ++f) EXPECT_EQ(list[f], f) << c;
    EXPECT_EQ(uint16_t(list[6].get()), kCellListEnd);
  }
  // The fix-up target reversed; the list relocated.
  const uint32_t target = GuestRecord<be_u32>(m.fixups)[0];
  EXPECT_EQ(*GuestRecord<be_u32>(target), 0x11223344u);
  EXPECT_GT(target, data);
  // The mesh without grid converts cell 0 only.
  const CollisionMesh& box = Mesh(3, 1);
  EXPECT_EQ(box.grid, 0u);
  EXPECT_EQ(GuestRecord<be_i16>(GuestRecord<be_u32>(box.cells)[0])[5], 5);
  // Face planes of the listed faces.
  const FacePlane& plane = GuestRecord<FacePlane>(GroupAt(3).face_planes[0])[4];
  EXPECT_EQ(plane.vertices, m.faces + 4 * sizeof(CollisionFace) + offsetof(CollisionFace, v));
  EXPECT_EQ(float{plane.distance}, s.distances[4]);
}

TEST_F(CollisionFilesTest, EdgeFilesConvert) {
  // A fix-up list of only its 0 word is still relocated.
  CollisionGroupSpec spec;
  spec.meshes.push_back(tools::BoxMesh({0, 0, 0}, {1, 1, 1}));
  spec.meshes[0].fixups = std::vector<uint32_t>{};
  ASSERT_EQ(korvend::test::InstallCollisionGroup(2, spec), 1);
  EXPECT_GT(Mesh(2, 0).fixups, GroupAt(2).data);
  EXPECT_EQ(*GuestRecord<be_u32>(Mesh(2, 0).fixups), 0u);
  // An empty table loads a group without meshes or buffers.
  EXPECT_EQ(korvend::test::InstallCollisionGroup(4, CollisionGroupSpec{}), 0);
  EXPECT_NE(GroupAt(4).data, 0u);
  EXPECT_EQ(GroupAt(4).face_planes[0], 0u);
}

// The start-up's resident group must list the meshes the model instances
// place: blanked, it reads as an empty table, which only it refuses.
TEST_F(CollisionFilesTest, AnEmptyResidentGroupIsRefusedNamingItsFile) {
  const size_t size = tools::WriteCollisionGroup(tools::DemoCollisionGroup(kResidentCollisionGroup)).size();
  korvend::test::LogRecorder log;
  EXPECT_EQ(korvend::test::InstallCollisionGroup(kResidentCollisionGroup, std::vector<uint8_t>(size, 0)), 0);
  EXPECT_EQ(GroupAt(kResidentCollisionGroup).data, 0u);
  EXPECT_EQ(log.Texts("collision", spdlog::level::err),
            std::vector<std::string>{"collision group 7 (\"collision\\group07.col\", " + std::to_string(size) +
                                     " bytes) refused: its mesh table lists no mesh, and the model instances place "
                                     "the resident group's meshes; it has no data"});
  ReleaseCollisionGroup(kResidentCollisionGroup);
  log.Clear();
  EXPECT_EQ(korvend::test::InstallCollisionGroup(4, std::vector<uint8_t>(size, 0)), 0);
  EXPECT_NE(GroupAt(4).data, 0u) << "another group may be empty";
  EXPECT_TRUE(log.Texts("collision", spdlog::level::err).empty());
  ReleaseCollisionGroup(4);
}

TEST_F(CollisionFilesTest, EachDamageIsRefusedUnchangedAndLogged) {
  constexpr uint32_t kEnd = 0x6E100000;
  korvend::test::CommitGuardedRegion(kEnd - 0x10000, 0x10000, "collision files test");
  for (CollisionDamage damage : tools::kAllCollisionDamages) {
    SCOPED_TRACE(tools::CollisionDamageName(damage));
    const std::vector<uint8_t> bytes = tools::BuildDamagedCollisionGroup(damage);
    const uint32_t block = korvend::test::PlaceGuarded(kEnd, bytes);
    const CollisionGroupCheckResult result = CheckCollisionGroup(block, static_cast<uint32_t>(bytes.size()));
    EXPECT_FALSE(result.Passed());
    EXPECT_FALSE(result.detail.empty());
    EXPECT_TRUE(korvend::test::BlockUnchanged(block, bytes));
    EXPECT_TRUE(korvend::test::GuardIntact(block));
    korvend::test::LogRecorder log;
    EXPECT_EQ(korvend::test::InstallCollisionGroup(5, bytes), 0);
    EXPECT_EQ(GroupAt(5).data, 0u);
    EXPECT_EQ(log.Texts("collision", spdlog::level::err).size(), 1u);
    ReleaseCollisionGroup(5);
  }
  const std::vector<uint8_t> good = tools::WriteCollisionGroup(tools::DamageBaseGroup());
  const uint32_t block = korvend::test::PlaceGuarded(kEnd, good);
  EXPECT_TRUE(CheckCollisionGroup(block, static_cast<uint32_t>(good.size())).Passed()) << "the undamaged base";
}

}  // namespace
}  // namespace korvend::collision::test

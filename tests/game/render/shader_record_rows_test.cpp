// The initialiser rows of the shader record table's globals: each constructs
// its object and registers the exit stub that destroys it.

#include "game/memory/memory_api.h"
#include "platform/crt/exit_handlers.h"
#include "tests/game/render/shader_record_fixture.h"

namespace korvend::render::test {
namespace {

// Runs the three initialiser rows and then the exit handlers, checking the objects after each
// step. The base fixture has already constructed these globals, so SetUp destroys them again to
// leave the rows something to construct. TearDown constructs them once more after the exit stubs
// have run, because the base TearDown destroys them itself.
class ShaderRecordRowsTest : public ShaderRecordFixture {
 protected:
  void SetUp() override {
    ShaderRecordFixture::SetUp();
    ExitShaderGroupTableGlobal();
    ExitProgramDataArchiveGlobal();
    ExitPendingProgramListGlobal();
  }
  void TearDown() override {
    scene::ConstructScenePartTable(GuestPtr<SortedNameTable>(gShaderGroupTable.address()));
    data::ConstructArchiveDirectory(gProgramDataArchive.address());
    ConstructPendingProgramList(gPendingProgramList.address());
    ShaderRecordFixture::TearDown();
  }
};

TEST_F(ShaderRecordRowsTest, EachRowConstructsItsObjectAndItsStubDestroysIt) {
  InitShaderGroupTableGlobal();
  InitProgramDataArchiveGlobal();
  InitPendingProgramListGlobal();
  SortedNameTable& table = *gShaderGroupTable;
  // The first word of the owner block points back to the table it belongs to.
  EXPECT_EQ(*GuestRecord<be_u32>(table.records.owner), gShaderGroupTable.address());
  EXPECT_EQ(table.cache_count, 0u);
  ReserveShaderGroupTable(table, 1);
  // A group with a record in it gives the exit stub nested contents to destroy, not just an empty
  // table.
  AppendShaderRecord(GuestRecord<ShaderGroupEntry>(AppendShaderGroupEntry(table, GuestText("g")))->group);
  EXPECT_NE(gProgramDataArchive->entries_owner, 0u);
  const PendingProgramList& pending = *gPendingProgramList;
  ASSERT_NE(pending.head, 0u);
  // In an empty list the head links to itself in both directions.
  EXPECT_EQ(GuestRecord<PendingProgram>(pending.head)->next, pending.head);
  EXPECT_EQ(GuestRecord<PendingProgram>(pending.head)->previous, pending.head);
  EXPECT_EQ(pending.size, 0u);

  crt::RunExitHandlers();
  EXPECT_EQ(table.records.begin, 0u);
  EXPECT_EQ(table.records.end, 0u);
  EXPECT_EQ(table.records.capacity, 0u);
  EXPECT_EQ(gProgramDataArchive->entries_owner, 0u);
  EXPECT_EQ(pending.head, 0u);
}

}  // namespace
}  // namespace korvend::render::test

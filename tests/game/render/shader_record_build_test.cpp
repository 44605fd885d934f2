// The build of the group table from source tables and an archive of
// compiled programs: records, keys, ids and code, selectors, the order and
// caches afterwards, what a broken archive leaves, and the pending list.

#include "game/memory/memory_api.h"
#include "game/render/shader_record/image_constants_shader_sources.h"
#include "tests/game/render/shader_record_fixture.h"
#include "tools/program_archive_writer.h"

#include <gmock/gmock.h>

namespace korvend::render::test {
namespace {

using shader_compiler::ShaderStage;
using testing::HasSubstr;

// Packs small program containers into archives in memory, runs the group build over them and reads
// the resulting guest tables back: groups by name, records by position, programs by key. Program
// ids come from a running count in the device block, so tests that check ids note the count before
// the build and expect ids relative to it. The last test skips the build and links pending
// programs by hand, after parsing the archive into the global directory itself.
tools::ArchiveFile Program(const std::string& name, ShaderStage stage) {
  return {.name = name, .data = SmallContainer(stage), .compress = true};
}

class ShaderRecordBuildTest : public ShaderRecordFixture {
 protected:
  // Gives null both for an id without an object and for an object whose shader is still 0, so a
  // null result alone does not show that the id is unused.
  static GlProgramObject* Loaded(uint32_t id) {
    GlProgramObject* object = FindProgram(block(), id);
    return object != nullptr && object->shader != 0u ? object : nullptr;
  }
};

TEST_F(ShaderRecordBuildTest, KeysFollowTheFirstSeparatorsFirstCharacter) {
  // Only the separator's first character is searched for, and only that one character is dropped:
  // "grp@#01" with "@#" is cut after '@' and keeps "#01". The first match decides, so "a@b@c"
  // gives "b@c", and a name without a match is its own key.
  struct Case {
    const char* name;
    const char* separator;
    const char* key;
  } cases[] = {
      {"grp@01", "@", "01"}, {"grp@#01", "@#", "#01"}, {"plain", "@", "plain"}, {"a@b@c", "@", "b@c"}, {"@", "@", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadGuestString(ProgramKeyOf(GuestText(c.name), GuestText(c.separator))), c.key) << c.name;
  }
}

TEST_F(ShaderRecordBuildTest, RecordsGetIdsInOrderOnlyForSetLoadBytes) {
  RecordSourceSpec record;
  record.id = 4;
  record.vertex_limits = {1};
  record.fragment_limits = {2};
  record.fragment_names = {"g@1psh", "g@0psh", "g@2psh"};
  // With the count at n, "1psh" takes id n, "0psh" is filed with 0 and uses up no id, and "2psh"
  // takes n + 1, which leaves the count at n + 2.
  record.fragment_load = {1, 0, 1};
  const uint32_t before = block().program_count;
  // "g@0psh" is in the archive, so its id 0 can only come from the load byte; "g@2psh" is left out
  // to show that a missing entry still uses up an id.
  ASSERT_TRUE(Build({Program("g@1psh", ShaderStage::kPixel), Program("g@0psh", ShaderStage::kPixel)},
                    Sources({{"g", {3}, {record}}})));
  ShaderGroup& group = Group("g");
  ASSERT_EQ(ShaderRecordCount(group), 1u);
  ShaderRecord& built = ShaderRecordAt(group, 0);
  EXPECT_EQ(built.id, 4u);
  EXPECT_EQ(built.vertex_programs.records.begin, built.vertex_programs.records.end) << "vertex count 0";
  // Must come before the ProgramOf calls, since a successful lookup of a short key enters the
  // cache.
  EXPECT_EQ(built.fragment_programs.cache_count, 0u);
  EXPECT_EQ(ProgramOf(built.fragment_programs, "1psh"), before);
  EXPECT_EQ(ProgramOf(built.fragment_programs, "0psh"), 0) << "load byte 0: filed with id 0";
  EXPECT_EQ(ProgramOf(built.fragment_programs, "2psh"), before + 1) << "no entry: the id stays, without code";
  EXPECT_EQ(block().program_count, before + 2);
  EXPECT_NE(Loaded(before), nullptr);
  EXPECT_EQ(Loaded(before + 1), nullptr);
  EXPECT_EQ(GuestRecord<be_u32>(built.fragment_limits)[0], 2u);
}

TEST_F(ShaderRecordBuildTest, TheImageGroupsBuildFromTheDemoArchiveSortedWithTheirSelectors) {
  const tools::BuiltArchive archive = tools::BuildProgramArchive();
  ASSERT_EQ(archive.error, "");
  ASSERT_TRUE(BuildShaderGroups(GuestBytes(archive.bytes), static_cast<uint32_t>(archive.bytes.size()),
                                ImageShaderBuildSources()));
  SortedNameTable& table = *gShaderGroupTable;
  std::vector<std::string> names;
  for (uint32_t at = table.records.begin; at < table.records.end; at += sizeof(ShaderGroupEntry)) {
    const ShaderGroupEntry& entry = *GuestRecord<ShaderGroupEntry>(at);
    names.emplace_back(ReadGuestString(entry.name));
    // Both fields hold guest addresses, so this asks for the same string in memory, not merely
    // equal text.
    EXPECT_EQ(entry.group.name, entry.name);
    for (uint32_t r = 0; r < ShaderRecordCount(entry.group); ++r) {
      ShaderRecord& record = ShaderRecordAt(entry.group, r);
      for (SortedNameTable* programs : {&record.vertex_programs, &record.fragment_programs}) {
        // The entries are walked by address instead of looked up by key, so the check itself puts
        // nothing into the cache.
        EXPECT_EQ(programs->cache_count, 0u);
        for (uint32_t p = programs->records.begin; p < programs->records.end; p += sizeof(ProgramEntry)) {
          const ProgramEntry& program = *GuestRecord<ProgramEntry>(p);
          EXPECT_NE(Loaded(program.program), nullptr) << names.back() << " " << ReadGuestString(program.name);
        }
      }
    }
  }
  // The names were collected in record order, so equality also proves the sort: "sprite_element"
  // precedes "std" because 'p' is below 't'.
  EXPECT_EQ(names, (std::vector<std::string>{"cube_env", "layered", "receiver", "sprite_element", "std"}));
  // Read before the Group calls below, which look names up in this same table.
  EXPECT_EQ(table.cache_count, 0u);
  EXPECT_EQ(table.cache_next, 0u);
  EXPECT_EQ(Group("cube_env").selector, GuestAddressOf<&SelectRecordBySlot11>());
  EXPECT_EQ(Group("layered").selector, GuestAddressOf<&SelectRecordBySlots10And8>());
  EXPECT_EQ(Group("std").selector, 0u);
  EXPECT_EQ(ShaderRecordCount(Group("cube_env")), 3u);
  EXPECT_EQ(gProgramDataArchive->base, 0u) << "the directory is emptied";
  EXPECT_TRUE(log_.Contains("shader group \"std\": 1 records, 20 programs loaded"));
}

TEST_F(ShaderRecordBuildTest, SelectorsAreFoundByNameUpToTheNullPair) {
  const std::vector<GroupSourceSpec> groups = {{"one", {}, {}}, {"two", {}, {}}, {"three", {}, {}}};
  // The two pairs for "two" carry different selectors, so the result tells which one was taken.
  // "three" has no pair and ends with selector 0.
  const std::vector<SelectorSpec> selectors = {{"two", GuestSlot<&SelectRecordBySlot11>()},
                                               {"one", GuestSlot<&SelectRecordBySlots10And8>()},
                                               {"two", GuestSlot<&SelectRecordBySlots10And8>()}};
  // The groups have no records and so ask for no programs, which lets the build succeed on an
  // empty archive.
  ASSERT_TRUE(Build({}, Sources(groups, selectors)));
  EXPECT_EQ(Group("one").selector, GuestAddressOf<&SelectRecordBySlots10And8>());
  EXPECT_EQ(Group("two").selector, GuestAddressOf<&SelectRecordBySlot11>()) << "the first pair decides";
  EXPECT_EQ(Group("three").selector, 0u);
}

TEST_F(ShaderRecordBuildTest, DataThatIsNoArchiveBuildsNothing) {
  const std::vector<uint8_t> junk = {'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0};
  // The sources are the image's real ones, which do yield groups from a good archive, so the empty
  // table below is due to the data alone.
  EXPECT_FALSE(BuildShaderGroups(GuestBytes(junk), static_cast<uint32_t>(junk.size()), ImageShaderBuildSources()));
  EXPECT_EQ(gShaderGroupTable->records.begin, gShaderGroupTable->records.end);
}

// An entry that fails to inflate, and containers LoadProgramBinary refuses,
// load no code; the ids stay and the build goes on.
TEST_F(ShaderRecordBuildTest, EntriesThatCannotBeReadOrLoadedLeaveTheirProgramsWithoutCode) {
  // The second name ends in "vsh" but holds a pixel container; the record lists it among its
  // vertex programs, so its stage does not match the target it is loaded for.
  std::vector<tools::ArchiveFile> files = {Program("g@0vsh", ShaderStage::kVertex),
                                           Program("g@1vsh", ShaderStage::kPixel),
                                           Program("g@2vsh", ShaderStage::kVertex)};
  tools::BuiltArchive archive = tools::BuildArchive(tools::ArchiveKind::kCompressed, files);
  ASSERT_EQ(archive.error, "");
  // Offset 2 belongs to "g@2vsh". Only its data is damaged and the directory stays intact, so the
  // archive still parses and the other two entries can be read.
  archive.bytes[archive.data_offsets[2] + 12] ^= 0xFF;  // inside the deflate stream
  RecordSourceSpec record;
  record.id = 1;
  record.vertex_limits = {2};
  record.fragment_limits = {0};
  record.vertex_names = {"g@0vsh", "g@1vsh", "g@2vsh"};
  record.vertex_load = {1, 1, 1};
  const uint32_t first = block().program_count;
  ASSERT_TRUE(BuildShaderGroups(GuestBytes(archive.bytes), static_cast<uint32_t>(archive.bytes.size()),
                                Sources({{"g", {1}, {record}}})));
  ShaderRecord& built = ShaderRecordAt(Group("g"), 0);
  EXPECT_NE(Loaded(first), nullptr);
  EXPECT_EQ(Loaded(first + 1), nullptr) << "a pixel container for the vertex target";
  EXPECT_EQ(Loaded(first + 2), nullptr) << "an entry that does not inflate";
  // The refused container before it used up an id as well, so the third program is filed under
  // first + 2.
  EXPECT_EQ(ProgramOf(built.vertex_programs, "2vsh"), first + 2);
  EXPECT_THAT(log_.Texts("render", spdlog::level::warn),
              testing::Contains(HasSubstr("program \"g@2vsh\": its entry could not be read")));
}

// Nothing of the game adds to the pending list; a list given two programs
// loads each from the archive with its target (a container of the other
// stage would be refused) and is empty afterwards.
TEST_F(ShaderRecordBuildTest, PendingProgramsLoadWithTheirTargetsAndTheListEmpties) {
  const std::vector<tools::ArchiveFile> files = {Program("g@0vsh", ShaderStage::kVertex),
                                                 Program("g@0psh", ShaderStage::kPixel)};
  const tools::BuiltArchive archive = tools::BuildArchive(tools::ArchiveKind::kCompressed, files);
  ASSERT_EQ(archive.error, "");
  const uint32_t directory = gProgramDataArchive.address();
  // LoadPendingPrograms is given no archive and reads its entries through the global directory, so
  // the header has to be parsed into it first; 0 would mean failure.
  ASSERT_NE(data::ParseArchiveHeader(directory, GuestBytes(archive.bytes), static_cast<uint32_t>(archive.bytes.size())),
            0);
  const std::vector<uint32_t> ids = Gen(2);
  PendingProgramList& list = *gPendingProgramList;
  const uint32_t head = list.head;
  // The list is circular with the head as sentinel. On the first pass previous is the head, so the
  // head's next becomes the first node; the second pass replaces that node's next, giving head,
  // vertex node, fragment node, head.
  uint32_t previous = head;
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t node = core::OperatorNew(sizeof(PendingProgram));  // the clear deletes it
    ASSERT_NE(node, 0u);
    PendingProgram& pending = *GuestRecord<PendingProgram>(node);
    pending = PendingProgram{};
    pending.program = ids[i];
    pending.vertex = i == 0 ? 1 : 0;
    const uint32_t name = GuestText(i == 0 ? "g@0vsh" : "g@0psh");
    data::ConstructStringObject(GuestPtrTo(&pending.entry_name).address());
    // 6 is the length of both "g@0vsh" and "g@0psh"; a longer name would need another count.
    data::AssignStringObject(GuestPtrTo(&pending.entry_name).address(), name, 6);
    pending.previous = previous;
    pending.next = head;
    GuestRecord<PendingProgram>(previous)->next = node;
    GuestRecord<PendingProgram>(head)->previous = node;
    previous = node;
  }
  // The nodes were linked by hand, so the size has to be set to match them.
  list.size = 2;
  LoadPendingPrograms();
  EXPECT_NE(Loaded(ids[0]), nullptr) << "the vertex program";
  EXPECT_NE(Loaded(ids[1]), nullptr) << "the fragment program";
  EXPECT_EQ(GuestRecord<PendingProgram>(head)->next, head);
  EXPECT_EQ(list.size, 0u);
  data::ClearArchiveDirectory(directory);
}

}  // namespace
}  // namespace korvend::render::test

// Resolving sound file names and entry numbers against registry nodes made
// for the test: folders of loose files in a game data folder, entry lists,
// directory fallbacks, sizes, and sources opened through the registry.

#include "soundengine/files/file_texts.h"
#include "soundengine/files/registry.h"
#include "soundengine/files/registry_lookup.h"
#include "soundengine/files/source_record.h"
#include "soundengine/setup/setup_texts.h"
#include "tests/soundengine/file_fixture.h"
#include "tests/soundengine/package_fixture.h"

#include <string>

namespace korvend::soundengine::test {
namespace {

constexpr int32_t kNodes = 8;
constexpr int32_t kNameLength = 64;

// Gives each test an empty registry of eight nodes in arena memory, plus helpers that write nodes
// and their payloads in guest layout. Tests add nodes first and then resolve names from the root
// or from one node. A lookup reports a miss through its found word, not through its result code,
// so both have to be checked.
class RegistryLookupTest : public FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    // Closes any registry the base set-up left open while its state is still intact; clearing the
    // state first would lose track of it.
    ShutdownRegistry();
    *gRegistry = RegistryState{};
    const int32_t size = CalcRegistryWorkSize(kNodes, kNameLength);
    // Initialisation returns the number of nodes on success, not zero.
    ASSERT_EQ(InitRegistry(kNodes, kNameLength, arena_.Take(size), size), kNodes);
  }
  void TearDown() override {
    // The registry works in arena memory, so it is closed before the base class tears down.
    ShutdownRegistry();
    FileLayerTest::TearDown();
  }
  // Registers a usable node and returns its guest address. With the default parent of 0 the node
  // can be found from the root. A null directory becomes address 0, not an empty string.
  uint32_t Add(uint32_t id, uint32_t kind, const char* name, const char* dir, uint32_t payload, uint32_t parent = 0) {
    const uint32_t node = RegisterRegistryNode(
        {id, kind, 0u, kRegistryNodeUsable, name, dir != nullptr ? arena_.Text(dir) : 0u, 0u, payload, parent});
    EXPECT_NE(node, 0u);
    return node;
  }
  // A folder "game:\\<name>" of loose files (payload word 6 names its path).
  uint32_t AddFolder(uint32_t id, const char* name) {
    const uint32_t payload = arena_.Take(40);
    GuestRecord<be_u32>(payload)[kFolderPathTextWord] = arena_.Text(std::string("game:\\") + name);
    return Add(id, kRegistryNodeKindFolder, name, "game:\\", payload);
  }
  struct Entry {
    const char* name;
    uint32_t state;
    uint32_t holder;
    uint32_t offset;
  };
  // Writes the entries as big-endian guest records and registers them under the directory "list".
  // Sizes are derived from the offset so that a result shows which entry it came from: offset 3
  // gives a stored size of 103 and an extracted size of 203.
  uint32_t AddEntryList(uint32_t id, std::initializer_list<Entry> entries) {
    const uint32_t list = arena_.Take(sizeof(RegistryEntryList));
    const uint32_t records = arena_.Take(static_cast<uint32_t>(entries.size() * sizeof(RegistryListEntry)));
    uint32_t k = 0;
    for (const Entry& e : entries) {
      RegistryListEntry& r = GuestRecord<RegistryListEntry>(records)[k++];
      r.state = e.state;
      r.name = arena_.Text(e.name);
      // Hashes the guest copy of the name, so the name has to be stored first. An entry with a
      // wrong hash would not match even if its name did.
      r.hash = RegistryPathHash(r.name);
      r.location.offset = e.offset;
      r.location.stored_size = 100 + e.offset;
      r.location.extracted_size = 200 + e.offset;
      r.location.holder_id = e.holder;
    }
    *GuestRecord<RegistryEntryList>(list) = RegistryEntryList{static_cast<int32_t>(entries.size()), records};
    return Add(id, kRegistryNodeKindEntryList, "list", "list", list);
  }
  // Checks the result code and returns the 64-bit size that was written, which is -1 after a
  // failure.
  int64_t SizeOf(uint32_t start, const char* name, int32_t expected_result) {
    const uint32_t size = Word();
    EXPECT_EQ(QueryRegistryFileSize(start, arena_.Text(name), size), expected_result) << name;
    return ReadWide(size);
  }
  std::string TextAt(uint32_t address) const { return GuestRecord<char>(address); }
};

TEST_F(RegistryLookupTest, ThePathHashWeighsEachByteByItsPosition) {
  // The first byte counts once and the second twice: 0x61 + 2 * 0x62 = 0x125.
  EXPECT_EQ(RegistryPathHash(arena_.Text("ab")), 0x125u);
  // Both separators hash alike, so a path can be written with either.
  EXPECT_EQ(RegistryPathHash(arena_.Text("a/b")), RegistryPathHash(arena_.Text("a\\b")));
  EXPECT_EQ(RegistryPathHash(arena_.Text("")), 0u);
  // Signed bytes; a slash after a lead byte is that character's second byte.
  EXPECT_EQ(RegistryPathHash(arena_.Text("\xFF")), 0xFFFFFFFFu);
  EXPECT_NE(RegistryPathHash(arena_.Text("\x81/")), RegistryPathHash(arena_.Text("\x81\\")));
}

TEST_F(RegistryLookupTest, SizesComeFromTheFileOrTheDirectoryFallback) {
  game_.Write("plain.bin", std::string(37, 'p'));
  game_.Write("d/n", std::string(12, 'n'));
  EXPECT_EQ(SizeOf(0u, "game:\\plain.bin", 0), 37);
  EXPECT_EQ(SizeOf(0u, "game:\\missing.bin", kEngineErrorState), -1);
  const uint32_t dir = Add(1, kRegistryNodeKindDirectory, "d", "game:\\d", 0u);
  // The name is joined to the node's directory, giving the file "game:\d\n" with its 12 bytes.
  EXPECT_EQ(SizeOf(dir, "n", 0), 12);
  const uint32_t size = Word();
  EXPECT_EQ(QueryRegistryFileSize(dir, 0u, size), kEngineErrorArgument);
  // The size is set to -1 even when the argument is refused, so a caller does not read a stale
  // value.
  EXPECT_EQ(ReadWide(size), -1);
  EXPECT_EQ(ReportTexts().back(), Text(kTextRegistrySizeArgument) + ": " + EngineTextAt(ResultCodeNameOf(-2)));
}

TEST_F(RegistryLookupTest, AnUnknownNameFallsBackToThePlainName) {
  const uint32_t path = arena_.Take(64);
  const uint32_t location = arena_.Take(sizeof(SourceLocation));
  const uint32_t found = Word();
  // Fills the location with a non-zero pattern, so that the zeros expected below show that the
  // call cleared it.
  std::memset(GuestRecord<uint8_t>(location), 0x5A, sizeof(SourceLocation));
  // An unknown name is not an error. The call succeeds with the found word at 0 and hands the name
  // back unchanged as the path.
  EXPECT_EQ(ResolveSourcePath(RegistryRoot(), arena_.Text("sfx\\x.wav"), location, path, 64, found), 0);
  EXPECT_EQ(TextAt(path), "sfx\\x.wav");
  EXPECT_EQ(ReadWord(found), 0u);
  EXPECT_EQ(GuestBytes(location, sizeof(SourceLocation)), std::vector<uint8_t>(sizeof(SourceLocation), 0));
  // A null start node is refused, but the path has been copied by then, so the buffer changes even
  // on this error.
  EXPECT_EQ(ResolveSourcePath(0u, arena_.Text("y.wav"), location, path, 64, found), kEngineErrorArgument);
  EXPECT_EQ(TextAt(path), "y.wav");
  // With neither name nor entry number there is nothing to search for.
  EXPECT_EQ(ResolveRegistryName(RegistryRoot(), 0u, 0u, location, 0u, found), kEngineErrorArgument);
  EXPECT_EQ(ResolveRegistryName(0u, arena_.Text("#id3"), 0u, location, 0u, found), kEngineErrorArgument);
}

TEST_F(RegistryLookupTest, AFolderOfLooseFilesHoldsTheFilesOfItsDirectory) {
  game_.Write("snd/hit.wav", std::string(321, 'h'));
  const uint32_t folder = AddFolder(5, "snd");
  const uint32_t path = arena_.Take(64);
  const uint32_t source = arena_.Take(sizeof(SourceLocation));
  const uint32_t found = Word();
  ASSERT_EQ(ResolveSourcePath(RegistryRoot(), arena_.Text("hit.wav"), source, path, 64, found), 0);
  EXPECT_EQ(ReadWord(found), 1u);
  const SourceLocation& s = *GuestRecord<SourceLocation>(source);
  EXPECT_EQ(s.holder_id, 5u);
  // A loose file is stored as it is, so both sizes equal its length.
  EXPECT_EQ(s.stored_size, 321u);
  EXPECT_EQ(s.extracted_size, 321u);
  // The location points into the caller's path buffer, so that buffer has to stay valid and
  // unchanged as long as the location is used.
  EXPECT_EQ(s.path_text, path);
  EXPECT_EQ(TextAt(path), "game:\\snd\\hit.wav");
  EXPECT_EQ(SizeOf(RegistryRoot(), "hit.wav", 0), 321);
  // A redirected lookup never matches a folder, so chains cannot loop.
  const uint32_t location = arena_.Take(sizeof(RegistryLocation));
  EXPECT_EQ(ResolveRegistryName(RegistryRoot(), arena_.Text("hit.wav"), kRegistryModeRedirected, location, 0u, found), 0);
  EXPECT_EQ(ReadWord(found), 0u);
  EXPECT_EQ(ResolveRegistryName(RegistryRoot(), arena_.Text("miss.wav"), 0u, location, 0u, found), 0);
  EXPECT_EQ(ReadWord(found), 0u);
  // A folder's state must allow matching.
  GuestRecord<RegistryNode>(folder)->state = 1u;
  EXPECT_EQ(ResolveRegistryName(RegistryRoot(), arena_.Text("hit.wav"), 0u, location, 0u, found), 0);
  EXPECT_EQ(ReadWord(found), 0u);
}

TEST_F(RegistryLookupTest, AnEntryListMatchesUsableEntriesByHashAndName) {
  // The names carry the "list\" prefix because a lookup puts the node's directory in front of the
  // name it is given. The first "a.wav" has the right name and hash but state 1, so the search
  // passes it and reaches the one at offset 3.
  const uint32_t list = AddEntryList(
      9, {{"list\\a.wav", 1, 0, 1}, {"list\\b.wav", kRegistryNodeUsable, 0, 2}, {"list\\a.wav", kRegistryNodeUsable, 4, 3},
          {"list\\x#id7", kRegistryNodeUsable, 0, 4}, {"list\\y#id-1", kRegistryNodeUsable, 0, 5}});
  struct Case {
    const char* name;
    bool found;
    uint32_t offset;
    // Holder 0 in an entry means the list itself, so "b.wav" reports the list's id 9, while the
    // second "a.wav" keeps its own holder 4. "B.wav" misses because names in a list are matched
    // with their case.
    uint32_t holder;
  };
  // An index marker with a number resolves by number (nothing here matches
  // numbers); a negative number leaves the name to match.
  const Case cases[] = {{"a.wav", true, 3, 4},     {"b.wav", true, 2, 9},   {"B.wav", false, 0, 0},
                        {"x#id7", false, 0, 0},    {"y#id-1", true, 5, 9},  {"c.wav", false, 0, 0}};
  for (const Case& c : cases) {
    const uint32_t location = arena_.Take(sizeof(RegistryLocation));
    const uint32_t found = Word();
    EXPECT_EQ(ResolveRegistryFile(list, arena_.Text(c.name), location, found), 0) << c.name;
    EXPECT_EQ(ReadWord(found), c.found ? 1u : 0u) << c.name;
    const RegistryLocation& l = *GuestRecord<RegistryLocation>(location);
    // A miss leaves a zeroed location, which is why the expected offset, holder and size are all 0
    // in those cases.
    EXPECT_EQ(l.offset, uint64_t{c.offset}) << c.name;
    EXPECT_EQ(l.holder_id, c.holder) << c.name;
    EXPECT_EQ(l.extracted_size, c.found ? 200 + c.offset : 0u) << c.name;
  }
  // The root finds the list below it.
  EXPECT_EQ(SizeOf(RegistryRoot(), "b.wav", 0), 202);
}

TEST_F(RegistryLookupTest, ASourceOpensThroughTheRegistry) {
  const SourcePoolParams params{2, 0, 64};
  const uint32_t size = Word();
  // The pools take their memory from the caller, so the size is calculated first, then taken from
  // the arena and passed on.
  ASSERT_EQ(CalcSourcePoolsSize(params, size), 0);
  ASSERT_EQ(InitSourcePools(params, arena_.Take(ReadWord(size)), static_cast<int32_t>(ReadWord(size))), 0);
  game_.Write("snd/hit.wav", std::string(50, 'h'));
  AddFolder(5, "snd");
  const uint32_t out = Word();
  ASSERT_EQ(CreateFirstPoolSourceRecord(out), 0);
  const uint32_t record = ReadWord(out);
  // Refers to the live guest record, so the same reference shows the effect of each reopening
  // below.
  const SourceRecord& s = *GuestRecord<SourceRecord>(record);
  // An entry number of -1 means that the name decides.
  ASSERT_EQ(OpenSourceRecord(record, RegistryRoot(), arena_.Text("hit.wav"), -1, 0u), 0);
  EXPECT_EQ(s.holder_id, 5u);
  EXPECT_EQ(s.data_size, 50);
  EXPECT_EQ(s.stored_size, 50);
  EXPECT_EQ(TextAt(s.file_path), "game:\\snd\\hit.wav");
  // Not found: the path copy is opened, with a warning below a node with children.
  ASSERT_EQ(OpenSourceRecord(record, RegistryRoot(), arena_.Text("game:\\other.wav"), -1, 0u), 0);
  // Opening succeeds although this test writes no such file, so success does not show that the
  // file exists. The holder goes back from 5 to 0, which shows that nothing of the earlier lookup
  // is left.
  EXPECT_EQ(TextAt(s.file_path), "game:\\other.wav");
  EXPECT_EQ(s.holder_id, 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextSourceNotResolved));
  // An entry number must be found.
  EXPECT_EQ(OpenSourceRecord(record, RegistryRoot(), arena_.Text("x"), 3, 0u), kEngineErrorState);
  EXPECT_EQ(s.state, kSourceFailed);
  EXPECT_EQ(ReportTexts().back(), Text(kTextSourceEntryNotFound));
  EXPECT_EQ(gSeenReports.back().value1, 3u);
  // A failed record still has to be destroyed, and before the pools that own it are shut down.
  EXPECT_EQ(DestroySourceRecord(record), 0);
  ShutdownSourcePools();
}

// Package nodes (kind 4) over a package of three entries: its file at
// 0x1000 of its holding file, version 7 (entry data from 2048 on).
class RegistryPackageTest : public RegistryLookupTest {
 protected:
  static constexpr uint32_t kPackageAt = 0x1000;
  // Comes to 0x1000 + 2048 = 0x1800, so an entry at offset 64 lies at 0x1840 of the holding file.
  static constexpr uint32_t kDataAt = kPackageAt + kPackageEarlyDataBase;

  void SetUp() override {
    RegistryLookupTest::SetUp();
    // Row 0 is named like a row reference on purpose, so that a test can tell a lookup by row from
    // one by name.
    packages_.SetDirectory({{"", "*000000001", 10, 10, 0, 0, "", 0},
                            {"sfx", "hit.wav", 30, 60, 64, 0, "", 0},
                            {"sfx", "miss.wav", 20, 20, 128, 0, "", 0}},
                           false, 7);
    packages_.SetIdIndex({{5, 100, 100, 0}}, {}, 16, 0);
    packages_.Package().position = kPackageAt;
    Own() = RegistryLocation{0x55u, 0u, kPackageAt, 0u, 0u, arena_.Text("game:\\sound.pkg"), 0u};
  }
  // The package record begins with the package's own location. Entry lookups take their base and
  // path from it, so a write through this reference changes later results.
  RegistryLocation& Own() { return *GuestRecord<RegistryLocation>(packages_.record_); }
  uint32_t AddPackage(uint32_t id, uint32_t subkind, uint32_t record) {
    const uint32_t node = RegisterRegistryNode(
        {id, kRegistryNodeKindPackage, subkind, kRegistryNodeUsable, "pkg", 0u, 0u, record, 0u});
    EXPECT_NE(node, 0u);
    return node;
  }
  // Stores the object's address in the package record and returns a reference, so a test can fill
  // in the state before or after registering the node.
  PackageLoadObject& GiveLoadObject(uint32_t record) {
    const uint32_t object = arena_.Take(sizeof(PackageLoadObject));
    *GuestRecord<be_u32>(record + kPackageLoadObjectOffset) = object;
    return *GuestRecord<PackageLoadObject>(object);
  }
  // Looks a name up from the root and returns a copy of the location. The call has to succeed even
  // where expected_found is 0, since a miss is not an error.
  RegistryLocation Resolve(const char* name, uint32_t link_out = 0u, uint32_t expected_found = 1u) {
    const uint32_t location = arena_.Take(sizeof(RegistryLocation));
    const uint32_t found = Word();
    EXPECT_EQ(ResolveRegistryName(RegistryRoot(), arena_.Text(name), 0u, location, link_out, found), 0) << name;
    EXPECT_EQ(*GuestRecord<be_u32>(found), expected_found) << name;
    return *GuestRecord<RegistryLocation>(location);
  }

  PackageFixture packages_;
};

TEST_F(RegistryPackageTest, APackageHoldsItsEntriesByPathRowAndNumber) {
  AddPackage(9, kPackageSubkindDirect, packages_.record_);
  const uint32_t link = arena_.Take(sizeof(RegistryLink));
  // The folder matches despite its capitals and the forward slash, unlike names in an entry list,
  // where case counts.
  const RegistryLocation hit = Resolve("SFX/hit.wav", link);
  EXPECT_EQ(hit.offset, kDataAt + 64u);
  EXPECT_EQ(hit.stored_size, 30u);
  EXPECT_EQ(hit.extracted_size, 60u);
  EXPECT_EQ(hit.base, 0x55u);
  EXPECT_EQ(hit.path_text, Own().path_text);
  // The holder is the id of the package node, while base and path come from the package record.
  EXPECT_EQ(hit.holder_id, 9u);
  const RegistryLink& l = *GuestRecord<RegistryLink>(link);
  EXPECT_EQ(l.offset, hit.offset);  // a package in its own file links to itself
  EXPECT_EQ(l.node_id, 9u);
  // An asterisk and nine digits name a row, even when an entry has that name.
  EXPECT_EQ(Resolve("*000000002").offset, kDataAt + 128u);
  // Row 1 is "hit.wav" at offset 64. A match by name would have given row 0, at offset 0.
  EXPECT_EQ(Resolve("*000000001").offset, kDataAt + 64u);
  Resolve("*00000001", 0u, 0u);  // eight digits: a name, and none has it
  Resolve("sfx/none.wav", 0u, 0u);

  const uint32_t location = arena_.Take(sizeof(RegistryLocation));
  const uint32_t found = Word();
  // The number 0x10005 finds id 5, so the bits above the low sixteen do not prevent the match.
  EXPECT_EQ(ResolveRegistryIndex(RegistryRoot(), 0x10005u, location, 0u, found, 0u), 0);
  EXPECT_EQ(*GuestRecord<be_u32>(found), 1u);
  EXPECT_EQ(GuestRecord<RegistryLocation>(location)->stored_size, 100u);
  // Offsets of numbered entries count from the start of the package, not from the data area used
  // for named ones, so offset 0 gives 0x1000.
  EXPECT_EQ(GuestRecord<RegistryLocation>(location)->offset, kPackageAt);
}

TEST_F(RegistryPackageTest, ALoadedPackageLinksItsEntriesIntoItsContainer) {
  const uint32_t node = AddPackage(9, kPackageSubkindLoaded, packages_.record_);
  PackageLoadObject& object = GiveLoadObject(packages_.record_);
  object.state = kPackageLoadReady;
  object.link_base = 0x77u;
  object.base_offset = 0x50000u;
  object.link_path_text = arena_.Text("game:\\big.bin");
  // With its load object ready and no container set, the package is the end of its own chain.
  EXPECT_EQ(FollowRegistryLink(node), packages_.record_);
  // Without a link out the link words replace the location's.
  const RegistryLocation hit = Resolve("sfx/miss.wav");
  EXPECT_EQ(hit.base, 0x77u);
  // The entry's distance from the package start is added to the link's base offset: 0x1880 -
  // 0x1000 = 0x880, giving 0x50880.
  EXPECT_EQ(hit.offset, 0x50000u + kDataAt + 128u - kPackageAt);
  EXPECT_EQ(hit.path_text, object.link_path_text);
  EXPECT_EQ(hit.holder_id, 9u);
  // Resolving through a ready link leaves the load state alone; the adopted state is for a
  // container that cannot be reached.
  EXPECT_EQ(object.state, kPackageLoadReady);
}

TEST_F(RegistryPackageTest, APackageWhoseContainerCannotBeReachedAdoptsTheContainersLocation) {
  const uint32_t container_record = arena_.Take(PackageFixture::kRecordBytes);
  *GuestRecord<RegistryLocation>(container_record) =
      RegistryLocation{0x66u, 0u, 0x8000u, 0u, 0u, arena_.Text("game:\\outer.bin"), 0u};
  // State 1 is not the ready state, so the inner package cannot be linked through this one.
  GiveLoadObject(container_record).state = 1u;  // still loading
  AddPackage(4, kPackageSubkindLoaded, container_record);
  AddPackage(9, kPackageSubkindLoaded, packages_.record_);
  PackageLoadObject& object = GiveLoadObject(packages_.record_);
  object.state = kPackageLoadReady;
  object.container_id = 4u;
  // Both the load object and the package's own location name node 4 as the container.
  Own().holder_id = 4u;
  const RegistryLocation hit = Resolve("sfx/hit.wav");
  // The lookup still succeeds, but it changes the package: the load object moves from ready to
  // adopted and records a reason.
  EXPECT_EQ(object.state, kPackageLoadAdopted);
  EXPECT_EQ(object.reason, kPackageAdoptedReason);
  // The container's base replaces 0x55 in the package record itself, so the change outlasts this
  // lookup.
  EXPECT_EQ(Own().base, 0x66u);
  EXPECT_EQ(hit.path_text, Own().path_text);
  // The entry offset stays 0x1840; the container's own offset of 0x8000 is not added.
  EXPECT_EQ(hit.offset, kDataAt + 64u);
}

}  // namespace
}  // namespace korvend::soundengine::test

// The figure data files: the writer's animation and description files
// checked and converted to their golden forms and bound to a rig, every
// damaged form refused with its bytes unchanged and standing as an empty
// file, the conversion's empty cases, the readiness test, the animation
// file's reference count, the name lookup and the requests' initialiser rows.

#include "pose_fixture.h"

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "tests/support/log_recorder.h"
#include "tools/name_directory_writer.h"
#include "tools/rig_data_writer.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::figures::test {
namespace {

// Raw figure files are little-endian with offsets from the file's start; the load callbacks check
// them and convert them in place to big-endian words and guest addresses. These tests build files
// with the writer, hand the bytes to the callbacks as a finished load would, and compare the
// converted records with the raw bytes read by the little-endian helpers. A file that fails its
// checks must not be converted, only made to stand as one with no records. The callbacks,
// reference count and lookups work on one shared record, which is zeroed round each test.
uint32_t Le32(const std::vector<uint8_t>& b, uint32_t at) {
  return static_cast<uint32_t>(b[at]) | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, uint32_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

class RigDataTest : public PoseFixture {
 protected:
  // The base fixture is set up first and torn down last, so the shared record is cleared while the
  // memory its addresses point to is still there.
  void SetUp() override {
    PoseFixture::SetUp();
    std::memset(static_cast<void*>(&RigShared()), 0, sizeof(SpriteRigShared));
  }
  void TearDown() override {
    std::memset(static_cast<void*>(&RigShared()), 0, sizeof(SpriteRigShared));
    PoseFixture::TearDown();
  }
  // The loader's completion of the request with these bytes.
  uint32_t DeliverAnim(const std::vector<uint8_t>& bytes) {
    const uint32_t block = Bytes(bytes);
    // The callback receives only the block and the address of the field to fill, so the file's
    // size has to be in the request before the call.
    RigShared().anim_request.size = static_cast<uint32_t>(bytes.size());
    EXPECT_EQ(OnRigAnimFileLoaded(block, GuestPtrTo(&RigShared().anim_file).address()), 0u);
    // The returned block is also the file's address afterwards, as the conversion works in place
    // and does not move the data.
    return block;
  }
  uint32_t DeliverDesc(const std::vector<uint8_t>& bytes) {
    const uint32_t block = Bytes(bytes);
    RigShared().desc_request.size = static_cast<uint32_t>(bytes.size());
    EXPECT_EQ(OnRigDescLoaded(block, GuestPtrTo(&RigShared().desc_file).address()), 0u);
    return block;
  }
  static const RigFileHeader& Header(uint32_t file) { return *GuestRecord<RigFileHeader>(file); }
  // Reads entry i of a converted table, which holds big-endian guest addresses. i is not checked
  // against the header's count.
  static uint32_t Entry(uint32_t table, uint32_t i) { return GuestRecord<be_u32>(table)[i]; }
  // A finished name request holding the directory of these names.
  uint32_t NameRequest(const std::vector<tools::DirectoryName>& names) {
    const uint32_t directory = Bytes(tools::BuildNameDirectory(names).bytes);
    // The directory is written in file form and must be converted before a lookup can read it. The
    // request is then simply marked complete, without a load.
    data::FixupDirectoryBlock(directory);
    const uint32_t request = Place(sizeof(data::LoadRequest));
    data::LoadRequestAt(request).state = data::kLoadComplete;
    data::LoadRequestAt(request).data = directory;
    return request;
  }
};

TEST_F(RigDataTest, TheWritersAnimationFileConvertsToItsGoldenFormAndPlays) {
  const std::vector<uint8_t> raw = tools::BuildRigAnimFile(tools::DemoRigAnimations());
  const uint32_t file = DeliverAnim(raw);
  ASSERT_EQ(RigShared().anim_file, file);
  const RigFileHeader& header = Header(file);
  EXPECT_EQ(header.references, 1);
  ASSERT_EQ(header.count, 3);
  EXPECT_EQ(header.table, file + 16);
  // The header takes 16 bytes and the first table three words of 4, so the second table starts at
  // 16 + 12 = 28.
  EXPECT_EQ(header.second_table, file + 28);
  for (uint32_t j = 0; j < 3; ++j) {
    // The raw table word is an offset, and the converted entry is that offset plus the file's
    // address. The raw side is read from the writer's own bytes, which the conversion does not
    // touch.
    const uint32_t at = Le32(raw, 16 + 4 * j);
    ASSERT_EQ(Entry(header.table, j), file + at) << j;
    EXPECT_EQ(Entry(header.second_table, j), file + Le32(raw, 28 + 4 * j)) << j;
    const PoseAnimation& a = *GuestRecord<PoseAnimation>(file + at);
    EXPECT_EQ(a.flags, Le16(raw, at + 2)) << j;
    EXPECT_EQ(a.frame_count, Le16(raw, at + 4)) << j;
    // Within a raw record the channel list's offset is at 12, the number of stream words at 16 and
    // the stream's offset at 20.
    const uint32_t list = Le32(raw, at + 12), stream = Le32(raw, at + 20);
    ASSERT_EQ(a.channel_list, file + list);
    ASSERT_EQ(a.key_stream, file + stream);
    // The key stream is converted word by word, so its whole length is compared, not just its
    // beginning.
    for (uint32_t w = 0; w < Le32(raw, at + 16); ++w) {
      EXPECT_EQ(GuestRecord<be_u16>(a.key_stream)[w], Le16(raw, stream + 2 * w)) << j << " stream word " << w;
    }
    // The flag decides how the list is converted: 16-bit entries have their bytes swapped, while
    // single bytes have no order to change.
    const bool wide = (a.flags & kPoseAnimWideList) != 0;
    EXPECT_EQ(wide, j == 1) << "rig_walk alone has a 16-bit list";
    // Each animation's first pair.
    if (wide) {
      EXPECT_EQ(GuestRecord<be_u16>(a.channel_list)[0], Le16(raw, list));
      EXPECT_EQ(GuestRecord<be_u16>(a.channel_list)[1], Le16(raw, list + 2));
    } else {
      EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(a.channel_list), raw.data() + list, 2), 0)
          << "an 8-bit list is not touched";
    }
  }
  // Bound to the demo rig, "rig_walk" moves the root forward.
  const uint32_t desc_file = DeliverDesc(tools::BuildRigDescFile({tools::DemoRigDescription()}));
  // The description gives the rig its nodes and the animation is bound to it afterwards, so the
  // rig must exist before UpdatePoseRig. Entry 1 is rig_walk, solved at frame 10.
  const uint32_t rig = CreatePoseRig(0, GuestPtr<PoseRigDesc>(Entry(Header(desc_file).table, 0)));
  ASSERT_NE(rig, 0u);
  ASSERT_EQ(UpdatePoseRig(GuestPtr<PoseRig>(rig), GuestPtr<PoseAnimation>(Entry(header.table, 1))), 1u);
  SolvePoseTree(GuestPtr<PoseRig>(rig), 10.0f);
  const PoseRigNode& root = GuestRecord<PoseRig>(rig)->nodes[0];
  EXPECT_GT(float{root.translation[2]}, 0.3f);
  EXPECT_LT(float{root.translation[2]}, 0.7f);
  DestroyPoseRig(GuestPtr<PoseRig>(rig));
}

TEST_F(RigDataTest, TheWritersDescriptionFileConvertsToA23NodeTree) {
  const std::vector<uint8_t> raw = tools::BuildRigDescFile({tools::DemoRigDescription()});
  const uint32_t file = DeliverDesc(raw);
  ASSERT_EQ(RigShared().desc_file, file);
  ASSERT_EQ(Header(file).count, 1);
  // The raw table follows the 16-byte header, so the only record's offset is the word at 16.
  const uint32_t record = Entry(Header(file).table, 0);
  EXPECT_EQ(record, file + Le32(raw, 16));
  const PoseRigDesc& desc = *GuestRecord<PoseRigDesc>(record);
  ASSERT_EQ(desc.node_count, 23);
  EXPECT_EQ(desc.desc_word, 1u);
  const PoseNodeDesc& root = desc.nodes[0];
  // An id is an offset in the file too; 100 becomes file + 100, so ids differ between two loaded
  // copies of one file.
  EXPECT_EQ(root.id, file + 100) << "node ids made addresses";
  // The root's three children include nodes 1 and 18. They stay indices after the conversion and
  // are not made addresses.
  EXPECT_EQ(root.child_count, 3u);
  EXPECT_EQ(root.child_indices[0], 1u);
  EXPECT_EQ(root.child_indices[2], 18u);
  EXPECT_EQ(float{root.rest_values[1]}, 1.0f);
  EXPECT_EQ(desc.nodes[4].kind, kPoseNodeSolved);
  EXPECT_EQ(desc.nodes[4].form, kPoseFormAim);
  EXPECT_EQ(desc.nodes[13].form, kPoseFormTwoBone);
  const uint32_t rig = CreatePoseRig(0, GuestPtr<PoseRigDesc>(record));
  ASSERT_NE(rig, 0u);
  // The kind is looked at again on the created rig, as creation has its own view of whether a
  // solved node's chain is complete; both chains must come through still marked as solved.
  EXPECT_EQ(GuestRecord<PoseRig>(rig)->nodes[4].kind, kPoseNodeSolved) << "the aim chain is whole";
  EXPECT_EQ(GuestRecord<PoseRig>(rig)->nodes[18].kind, kPoseNodeSolved) << "the two-bone chain is whole";
  DestroyPoseRig(GuestPtr<PoseRig>(rig));
}

// One shape for both damage lists; the enum type keeps an animation damage from being put among
// the description damages.
template <typename Damage>
struct DamageCase {
  Damage damage;
  const char* refused;  // the check's name in the message
};

// The text is searched for within the checker's message, so it has to follow the checker's
// wording. The last case matters because the conversion works in place: a region reached by two
// paths would be swapped twice and end up in its raw order again.
const DamageCase<tools::RigAnimDamage> kAnimDamages[] = {
    {tools::RigAnimDamage::kShortHeader, "header inside"},
    {tools::RigAnimDamage::kRecordCount, "record count"},
    {tools::RigAnimDamage::kRecordTable, "record table inside"},
    {tools::RigAnimDamage::kSecondTable, "second table inside"},
    {tools::RigAnimDamage::kRecordOutside, "animation record inside"},
    {tools::RigAnimDamage::kNarrowList, "8-bit channel list inside"},
    {tools::RigAnimDamage::kWideListWords, "16-bit channel list words inside"},
    {tools::RigAnimDamage::kStreamOutside, "key stream inside"},
    {tools::RigAnimDamage::kStreamValues, "key stream values past its words"},
    {tools::RigAnimDamage::kStreamWithoutEnd, "key stream without an end-of-stream header"},
    {tools::RigAnimDamage::kSharedRecord, "converted regions overlap"},
};

// The node cases follow the tree: a node reached twice or not at all is refused even when the
// indices themselves are in range. A new kind of damage needs its line here to be covered by the
// loop below.
const DamageCase<tools::RigDescDamage> kDescDamages[] = {
    {tools::RigDescDamage::kShortHeader, "header inside"},
    {tools::RigDescDamage::kRecordCount, "record count"},
    {tools::RigDescDamage::kRecordTable, "record table inside"},
    {tools::RigDescDamage::kDescriptionOutside, "description inside"},
    {tools::RigDescDamage::kNodeCount, "node count"},
    {tools::RigDescDamage::kNodeArray, "node array inside"},
    {tools::RigDescDamage::kChildCount, "child count"},
    {tools::RigDescDamage::kChildList, "child list inside"},
    {tools::RigDescDamage::kChildIndex, "child index below the node count"},
    {tools::RigDescDamage::kReachedTwice, "node reached twice"},
    {tools::RigDescDamage::kUnreached, "node not reached from node 0"},
    {tools::RigDescDamage::kSolvedForm, "solved node form"},
    {tools::RigDescDamage::kSolvedChain, "solved node chain"},
    {tools::RigDescDamage::kSharedRegion, "converted regions overlap"},
};

TEST_F(RigDataTest, EachDamagedFileIsRefusedUnchangedAndStandsAsAnEmptyFile) {
  for (const auto& c : kAnimDamages) {
    const std::vector<uint8_t> bytes = tools::DamagedRigAnimFile(c.damage);
    // The check is called on a copy of its own, apart from the block delivered below. The delivery
    // rewrites its block into an empty file, so unchanged bytes could not be shown there.
    const uint32_t copy = Bytes(bytes);
    const std::string failed = CheckRigAnimFile(copy, static_cast<uint32_t>(bytes.size()));
    EXPECT_NE(failed.find(c.refused), std::string::npos) << c.refused << ": " << failed;
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(copy), bytes.data(), bytes.size()), 0) << c.refused;
    // Cleared before each delivery, so that the address found afterwards was written by this
    // callback and not by the case before.
    RigShared().anim_file = 0;
    const uint32_t file = DeliverAnim(bytes);
    EXPECT_EQ(RigShared().anim_file, file) << "the start-up is not held";
    EXPECT_EQ(Header(file).count, 0) << c.refused;
    EXPECT_EQ(Header(file).references, 1);
  }
  for (const auto& c : kDescDamages) {
    const std::vector<uint8_t> bytes = tools::DamagedRigDescFile(c.damage);
    const uint32_t copy = Bytes(bytes);
    const std::string failed = CheckRigDescFile(copy, static_cast<uint32_t>(bytes.size()));
    EXPECT_NE(failed.find(c.refused), std::string::npos) << c.refused << ": " << failed;
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(copy), bytes.data(), bytes.size()), 0) << c.refused;
    RigShared().desc_file = 0;
    const uint32_t file = DeliverDesc(bytes);
    EXPECT_EQ(RigShared().desc_file, file) << "the start-up is not held";
    EXPECT_EQ(Header(file).count, 0) << c.refused;
  }
  // The undamaged files must give an empty message; this shows that the refusals above come from
  // the damage and not from the writer's usual form.
  const std::vector<uint8_t> anim = tools::BuildRigAnimFile(tools::DemoRigAnimations());
  const std::vector<uint8_t> desc = tools::BuildRigDescFile({tools::DemoRigDescription()});
  EXPECT_EQ(CheckRigAnimFile(Bytes(anim), static_cast<uint32_t>(anim.size())), "");
  EXPECT_EQ(CheckRigDescFile(Bytes(desc), static_cast<uint32_t>(desc.size())), "");
}

// The figures are made from the files' records: an all-zero file passes the
// checks as a file of none, and is refused at its load, naming it.
TEST_F(RigDataTest, AFileWithoutRecordsIsRefusedNamingIt) {
  const auto Named = [&](data::LoadRequest& request, const char* name) {
    // The path must lie in guest memory, as the request holds a guest address. The 32 bytes have
    // to hold the name and its closing zero.
    request.path = Place(32);
    std::strcpy(reinterpret_cast<char*>(GuestRecord<uint8_t>(request.path)), name);
  };
  Named(RigShared().anim_request, "rig\\anim00.bin");
  Named(RigShared().desc_request, "rig\\desc.bin");
  const std::vector<uint8_t> zeros(256, 0);
  ASSERT_EQ(CheckRigAnimFile(Bytes(zeros), 256), "");
  ASSERT_EQ(CheckRigDescFile(Bytes(zeros), 256), "");
  // The recorder starts after the two direct checks, so the errors listed below come from the
  // deliveries alone.
  korvend::test::LogRecorder log;
  const uint32_t anim = DeliverAnim(zeros);
  const uint32_t desc = DeliverDesc(zeros);
  EXPECT_EQ(Header(anim).count, 0);
  // The table address is set even with a count of 0, so a reader that follows it stays within the
  // block, just past the header.
  EXPECT_EQ(Header(anim).table, anim + 16) << "it stands as an empty file";
  EXPECT_EQ(Header(desc).table, desc + 16);
  // The whole list is compared, so there must be exactly one error for each file, in the order of
  // the deliveries.
  EXPECT_EQ(log.Texts("figures", spdlog::level::err),
            (std::vector<std::string>{
                "animation file \"rig\\anim00.bin\" refused (256 bytes): it holds no records; no figure can be made",
                "description file \"rig\\desc.bin\" refused (256 bytes): it holds no records; no figure can be made"}));
}

TEST_F(RigDataTest, NoRecordsConvertsTheHeaderOnlyAndNoChildrenSwapsNothing) {
  const std::vector<uint8_t> empty = tools::BuildRigDescFile({});
  const uint32_t file = Bytes(empty);
  // The conversion is called directly here, without the load callback, so its result is seen apart
  // from the refusal of a file with no records.
  FixupRigDescFile(file);
  EXPECT_EQ(Header(file).count, 0);
  EXPECT_EQ(Header(file).table, file + 16);
  // The bytes after the header are compared with the raw file to show that a count of 0 converts
  // nothing there.
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(file + 16), empty.data() + 16, empty.size() - 16), 0);

  tools::RigDescSpec leaf;
  leaf.nodes = {tools::RigNodeSpec{}};
  const std::vector<uint8_t> raw = tools::BuildRigDescFile({leaf});
  const uint32_t one = Bytes(raw);
  ASSERT_EQ(CheckRigDescFile(one, static_cast<uint32_t>(raw.size())), "");
  FixupRigDescFile(one);
  const PoseRigDesc& desc = *GuestRecord<PoseRigDesc>(Entry(Header(one).table, 0));
  // Follows the raw offsets inward: the word at 16 gives the description, the word at 8 in it
  // gives the node array, and the word at 52 in the first node gives its child list.
  const uint32_t list = Le32(raw, Le32(raw, Le32(raw, 16) + 8) + 52);
  EXPECT_EQ(desc.nodes[0].child_count, 0u);
  EXPECT_EQ(desc.nodes[0].child_indices.address(), one + list) << "the offset made an address all the same";
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(one + list), raw.data() + list, 4), 0) << "nothing swapped there";
}

TEST_F(RigDataTest, TheDataIsReadyOnlyWithAllThreeFilesAndTheNameFileLoaded) {
  const uint32_t request = NameRequest({{"rig_walk", 1}});
  // The answer is that of the loading test, so 0 means ready and 1 means still waiting. The two
  // file addresses are only zero or nonzero here and no file lies behind them.
  const auto Ready = [&](uint32_t anim, uint32_t desc, uint32_t names) {
    RigShared().anim_file = anim;
    RigShared().desc_file = desc;
    RigShared().name_request = names;
    return IsSpriteRigDataLoading();
  };
  EXPECT_EQ(Ready(0x1000, 0x2000, request), 0u);
  EXPECT_EQ(Ready(0, 0x2000, request), 1u);
  EXPECT_EQ(Ready(0x1000, 0, request), 1u);
  EXPECT_EQ(Ready(0x1000, 0x2000, 0), 1u);
  // The request's address alone is not enough: the same request turns the answer back to 1 once
  // its state is no longer complete.
  data::LoadRequestAt(request).state = data::kLoadOpen;
  EXPECT_EQ(Ready(0x1000, 0x2000, request), 1u) << "the name file still loading";
  // The made-up file addresses must not stay in the shared record, where a release would take them
  // for files.
  RigShared() = SpriteRigShared{};
}

TEST_F(RigDataTest, ASecondLoadCountsTwoAndOneReleaseKeepsTheFile) {
  const uint32_t file = DeliverAnim(tools::BuildRigAnimFile(tools::DemoRigAnimations()));
  // The request is put into its idle state first, so finding it idle after the load shows that
  // nothing was submitted. With the file already present, the load only counts it once more.
  data::InitLoadRequest(GuestPtrTo(&RigShared().anim_request).address());
  EXPECT_EQ(LoadRigAnimFile(), 1u);
  EXPECT_EQ(Header(file).references, 2);
  EXPECT_EQ(RigShared().anim_request.state, static_cast<uint32_t>(data::kLoadIdle)) << "no request submitted";
  EXPECT_EQ(ReleaseRigAnimFile(), 1u);
  EXPECT_EQ(RigShared().anim_file, file);
  // The count goes from 2 to 1 with the first release and to 0 with this one, and only then is the
  // shared address cleared.
  EXPECT_EQ(ReleaseRigAnimFile(), 1u);
  EXPECT_EQ(RigShared().anim_file, 0u) << "dropped at no reference";
  // The header can still be read through the local address, because the block belongs to the
  // test's memory.
  EXPECT_EQ(Header(file).references, 0);
  // With no file held, a further release succeeds and the count stays where it was.
  EXPECT_EQ(ReleaseRigAnimFile(), 1u) << "nothing left to release";
}

TEST_F(RigDataTest, NamesResolveThroughTheNameFileAndAnUnknownNameIsMinusOne) {
  const auto Lookup = [&](const char* name) {
    // The name is copied to guest memory because the lookup takes a guest address.
    const uint32_t text = Place(32);
    std::strcpy(reinterpret_cast<char*>(GuestRecord<uint8_t>(text)), name);
    return LookupRigAnimation(text);
  };
  EXPECT_EQ(Lookup("rig_walk"), -1) << "no name file";
  RigShared().name_request = NameRequest({{"rig_idle", 0}, {"rig_walk", 1}, {"rig_wave", 2}});
  // The lookup answers the number stored beside the name, and here those numbers are the
  // animations' places in the demo file.
  EXPECT_EQ(Lookup("rig_walk"), 1);
  EXPECT_EQ(Lookup("rig_wave"), 2);
  EXPECT_EQ(Lookup("rig_run"), -1);
  RigShared().name_request = 0;
}

TEST_F(RigDataTest, TheInitialiserRowsReadyBothRequestsAndTheirStubsReleaseThem) {
  for (uint32_t request : {kRigAnimRequestAddress, kRigDescRequestAddress}) {
    // A pattern that is neither idle nor the expected heap, so both values below must have been
    // written by the initialiser.
    std::memset(static_cast<void*>(&data::LoadRequestAt(request)), 0x5A, sizeof(data::LoadRequest));
  }
  InitRigAnimRequestRow();
  InitRigDescRequestRow();
  for (uint32_t request : {kRigAnimRequestAddress, kRigDescRequestAddress}) {
    EXPECT_EQ(data::LoadRequestAt(request).state, static_cast<uint32_t>(data::kLoadIdle));
    EXPECT_EQ(data::LoadRequestAt(request).heap, 4u);
    // Moved away from idle again, so that the later check for idle can only be met by the release
    // at exit.
    data::LoadRequestAt(request).state = data::kLoadComplete;
  }
  // Running the exit handlers calls the stubs that the two initialiser rows registered, so the
  // rows have to run before this.
  crt::RunExitHandlers();
  for (uint32_t request : {kRigAnimRequestAddress, kRigDescRequestAddress}) {
    EXPECT_EQ(data::LoadRequestAt(request).state, static_cast<uint32_t>(data::kLoadIdle)) << "the stub released it";
  }
  // The requests are reached both through the shared record and by their fixed addresses; the two
  // ways must lead to the same place.
  EXPECT_EQ(GuestPtrTo(&RigShared().desc_request).address(), kRigDescRequestAddress);
  EXPECT_EQ(GuestPtrTo(&RigShared().anim_request).address(), kRigAnimRequestAddress);
  // Guest code calls these functions by address, so each must be registered under the address the
  // table gives it.
  EXPECT_EQ(GuestAddressOf<&InitRigAnimRequestRow>(), kRigAnimRequestRow);
  EXPECT_EQ(GuestAddressOf<&InitRigDescRequestRow>(), kRigDescRequestRow);
  EXPECT_EQ(GuestAddressOf<&ReleaseRigAnimRequestStub>(), kRigAnimRequestStub);
  EXPECT_EQ(GuestAddressOf<&ReleaseRigDescRequestStub>(), kRigDescRequestStub);
}

}  // namespace
}  // namespace korvend::figures::test

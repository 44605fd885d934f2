// Sprite packages: the table's start-up, the synchronous load, references and
// release, the load queue and its stepped preparation, and the textures'
// ids.

#include "game/draw/texture_pack.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_package_steps.h"
#include "game/sprites/sprite_package_textures.h"
#include "generated/default/guest_string.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/game/sprites/sprite_package_fixture.h"

#include <gmock/gmock.h>

namespace korvend::sprites::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Adds two readers that copy ids and buffer names out of guest tables into host vectors, so that
// they can be compared in one go and kept after the tables are freed.
class SpritePackageTest : public SpritePackageFixture {
 protected:
  static std::vector<uint32_t> TextureIds(int32_t slot) {
    std::vector<uint32_t> ids;
    uint32_t list = Slot(slot).texture_list;
    for (uint32_t k = 0; list != 0 && k < draw::PackTextureListLength(list); ++k) {
      uint32_t texture = GuestRecord<be_u32>(list)[k];
      // An empty entry gives id 0 instead of being skipped, so positions in the result match
      // positions in the list. A slot without a list gives an empty vector.
      ids.push_back(texture != 0 ? GuestRecord<draw::PackTexture>(texture)->id.get() : 0);
    }
    return ids;
  }
  // The names in the slot's vertex-buffer and index-buffer tables.
  static std::vector<uint32_t> BufferNames(int32_t slot) {
    std::vector<uint32_t> names;
    const SpritePackageSlot& record = Slot(slot);
    // Both tables have the same entry type, so one loop walks them: vertex buffers first, then
    // index buffers.
    for (auto [count, table] : {std::pair{uint32_t{record.vertex_buffer_count}, uint32_t{record.vertex_buffers}},
                                std::pair{uint32_t{record.index_buffer_count}, uint32_t{record.index_buffers}}}) {
      for (uint32_t i = 0; i < count; ++i) {
        const SpriteBufferTableEntry& entry = GuestRecord<SpriteBufferTableEntry>(table)[i];
        for (uint32_t j = 0; j < entry.part_count; ++j) names.push_back(GuestRecord<be_u32>(uint32_t{entry.names})[j]);
      }
    }
    return names;
  }
};

TEST_F(SpritePackageTest, StartUpNamesEachSlotsFilesAndLoadsTheNameDirectory) {
  EXPECT_STREQ(Slot(5).model_name, "sprite\\pkg05.spm");
  EXPECT_STREQ(Slot(48).pack_name, "sprite\\pkg48.spt");
  EXPECT_EQ(ReadGuestString(kSpritePackageBaseNames->at(10)), "pkg10") << "the image's table holds text addresses";
  // The first slot, the last and one between them.
  for (int32_t slot : {0, 21, 48}) {
    EXPECT_EQ(Slot(slot).number, slot);
    EXPECT_EQ(Slot(slot).option, 1u);
  }
  EXPECT_EQ(gSpritePackageHeader->buffer_objects, 1u);
  EXPECT_EQ(gSpritePackageHeader->immediate_mode, 0u);
  EXPECT_EQ(IsSpriteNameDirectoryLoading(), 0u);
  EXPECT_NE(SpriteNameDirectoryData(), 0u);
}

TEST_F(SpritePackageTest, DrawStateResetAndByteSettersKeepTheLowByte) {
  SpritePackageHeader& header = *gSpritePackageHeader;
  // The fields are set to nonzero values first, as the reset could not be told from a fresh table
  // otherwise.
  header.model_draw_counters[4] = 9;
  header.shader_name_override = 0x82000000;
  header.bound_material = 0x40000000;
  header.batch_open = 1;
  header.buffer_objects = 0;
  header.queue_head = SlotAddress(2);
  InitSpriteDrawState();
  EXPECT_EQ(header.model_draw_counters[4], 0u);
  // The OR is 0 only if both words are 0.
  EXPECT_EQ(header.shader_name_override | header.bound_material, 0u);
  EXPECT_EQ(header.batch_open, 0u);
  EXPECT_EQ(header.buffer_objects, 1u);
  EXPECT_EQ(header.queue_head, SlotAddress(2)) << "the loading words are not drawing state";
  // Slot 2 was never queued; the made-up head is taken back so that no later call treats it as
  // loading.
  header.queue_head = 0;

  EXPECT_EQ(SetSpriteShaderNameOverride(0x8201FCB4), 0x8201FCB4u);
  EXPECT_EQ(header.shader_name_override, 0x8201FCB4u);
  // The argument is not 0 but its low byte is, and only that byte is stored.
  SetSpriteBufferObjectsByte(0x100);
  EXPECT_EQ(header.buffer_objects, 0u);
  // 0x201 is cut to 1 in the same way, and 0x305 below to 5.
  SpriteSetPackageByte(0x201);
  EXPECT_EQ(header.immediate_mode, 1u);
  SetAllSpritePackagesOption(0x305);
  // Set after the call for all slots, so it shows that one slot can differ while its neighbours
  // keep 5.
  SetSpritePackageOption(7, 9);
  EXPECT_EQ(Slot(0).option, 5u);
  EXPECT_EQ(Slot(48).option, 5u);
  EXPECT_EQ(Slot(7).option, 9u);
}

TEST_F(SpritePackageTest, SlotNumbersOutsideTheTableAreRefused) {
  for (int32_t slot : {-2, -1, 49, 1000}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(RequestSpritePackage(slot), 0u);
    EXPECT_EQ(LoadSpritePackage(slot), 0u);
    ReleaseSpritePackage(slot);
    EXPECT_EQ(IsSpritePackageHeld(slot), 0u);
    EXPECT_EQ(IsSpritePackageUnloaded(slot), 0u);
    EXPECT_EQ(SpriteSlotTextureNames(slot), 0u);
    SetSpritePackageOption(slot, 7);
  }
  // Only 49 is asked here: for this function -1 is a valid argument that asks about any package.
  EXPECT_EQ(IsSpritePackageLoading(49), 0u);
  EXPECT_EQ(gSpritePackageHeader->queue_head, 0u);
  EXPECT_EQ(Slot(48).option, 1u) << "the byte past the table is the header's, not slot 48's";
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::warn),
              Contains(HasSubstr("SetSpritePackageOption: slot 49 is outside 0..48")));
}

TEST_F(SpritePackageTest, SynchronousLoadMakesThePackageReadyAtOnce) {
  // Three textures and no id table, so the ids are made from slot and position: texture 2 of slot
  // 5 gets 0x02050002.
  WritePackage(5);
  // No loader pass follows in this test, so both files have to be read and prepared before the
  // call returns.
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  const SpritePackageSlot& slot = Slot(5);
  EXPECT_EQ(slot.references, 1);
  EXPECT_EQ(slot.loaded, 1u);
  EXPECT_EQ(slot.pack_done, 1u);
  EXPECT_EQ(slot.model_done, 1u);
  EXPECT_EQ(slot.pack_pending + slot.model_pending, 0);
  EXPECT_EQ(slot.texture_pack, 0u);
  EXPECT_EQ(IsSpritePackageUnloaded(5), 0u);
  EXPECT_EQ(IsSpritePackageLoading(-1), 0u);
  EXPECT_EQ(render::IsGpuLockingEnabled(), 0u) << "the waits leave the locked mode";
  // Texture 2 of slot 5 without an id table.
  EXPECT_EQ(TextureIds(5), (std::vector<uint32_t>{0x02050000, 0x02050001, 0x02050002}));
  ASSERT_EQ(slot.texture_count, 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    uint32_t texture = GuestRecord<be_u32>(uint32_t{slot.texture_list})[k];
    // The names array runs parallel to the texture list: entry k of both belongs to texture k.
    EXPECT_EQ(GuestRecord<be_u32>(uint32_t{slot.texture_names})[k], GuestRecord<draw::PackTexture>(texture)->name);
  }
  ASSERT_NE(slot.element_records, 0u);
  // The three demo elements take six lists together.
  EXPECT_EQ(slot.list_count, 6u);
  EXPECT_EQ(slot.registered, 0) << "the count is cleared once all are registered";
}

TEST_F(SpritePackageTest, PackIdTableGivesTheIdsInBothPaths) {
  // Values that slot and position could not produce, so a match proves that the table was read.
  const std::vector<uint32_t> ids = {0x0300000A, 0x0300000B, 0x0300000C};
  WritePackage(5, 3, ids);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  EXPECT_EQ(TextureIds(5), ids);
  ReleaseSpritePackage(5);

  // The queued path uses another slot and other ids, so nothing left from the synchronous load can
  // satisfy the check.
  WritePackage(6, 3, {0x0400000A, 0x0400000B, 0x0400000C});
  ASSERT_EQ(RequestSpritePackage(6), 1u);
  PumpUntilLoaded();
  EXPECT_EQ(TextureIds(6), (std::vector<uint32_t>{0x0400000A, 0x0400000B, 0x0400000C}));
}

TEST_F(SpritePackageTest, IdTableOutsideThePackLeavesThePackageWithoutTextures) {
  std::vector<uint8_t> pack = tools::BuildSpritePack(2, {0x11, 0x22}, true);
  // The word at 8 is the offset of the id table. Four bytes before the end there is room for one
  // id, but two textures need 8 bytes.
  tools::PutWord(pack, 8, static_cast<uint32_t>(pack.size()) - 4);
  folder_->Write(FileName(5, "spt"), pack);
  folder_->Write(FileName(5, "spm"), tools::BuildSpriteModel(tools::DemoSpriteModel("elem")).bytes);
  // A refused pack does not fail the load: the model half still completes, and the package counts
  // as loaded with no textures.
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  EXPECT_EQ(Slot(5).loaded, 1u);
  EXPECT_EQ(Slot(5).texture_count, 0u);
  EXPECT_EQ(Slot(5).texture_names, 0u);
  EXPECT_EQ(Slot(5).texture_list, 0u);
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::err),
              Contains(HasSubstr("sprite package 5: texture pack \"sprite\\pkg05.spt\" refused: id table")));
}

TEST_F(SpritePackageTest, AnAllZeroPackLoadsWithoutTexturesAndAWarning) {
  // Zero bytes are handled apart from a damaged pack: the load goes on with a warning, not an
  // error.
  folder_->Write(FileName(5, "spt"), std::vector<uint8_t>(64, 0));
  folder_->Write(FileName(5, "spm"), tools::BuildSpriteModel(tools::DemoSpriteModel("elem")).bytes);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  EXPECT_EQ(Slot(5).loaded, 1u);
  EXPECT_EQ(Slot(5).texture_count, 0u);
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::warn),
              Contains("the sprite pack \"sprite\\pkg05.spt\" is all zero bytes; it holds no textures"));
}

TEST_F(SpritePackageTest, LastReleaseFreesEverythingAndARepeatedReleaseIsHarmless) {
  WritePackage(5);
  // The baseline is taken before the first load, so whatever the package allocates has to be
  // returned by the last release.
  uint32_t blocks = GameHeapBlocksInUse();
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  EXPECT_EQ(Slot(5).references, 2);
  ReleaseSpritePackage(5);
  EXPECT_EQ(Slot(5).references, 1);
  EXPECT_EQ(Slot(5).loaded, 1u) << "one reference is left";
  EXPECT_NE(Slot(5).model, 0u);

  // Read now, because the last release frees the tables that hold these names.
  std::vector<uint32_t> buffers = BufferNames(5);
  // Three elements with two buffers each.
  ASSERT_EQ(buffers.size(), 6u) << "one vertex and one index buffer per element";
  for (uint32_t name : buffers) EXPECT_EQ(render::glIsBuffer(name), 1u) << name;

  ReleaseSpritePackage(5);
  const SpritePackageSlot& slot = Slot(5);
  // The GL objects have to be deleted along with the tables, since nothing else keeps their names.
  for (uint32_t name : buffers) EXPECT_EQ(render::glIsBuffer(name), 0u) << name;
  EXPECT_EQ(slot.references, 0);
  EXPECT_EQ(IsSpritePackageUnloaded(5), 1u);
  EXPECT_EQ(slot.model | slot.texture_pack | slot.texture_list | slot.texture_names, 0u);
  EXPECT_EQ(slot.element_table | slot.element_records | slot.first_list | slot.list_count, 0u);
  EXPECT_EQ(slot.vertex_buffers | slot.index_buffers, 0u);
  EXPECT_EQ(slot.pack_done + slot.model_done + slot.loaded, 0);
  EXPECT_EQ(draw::gTextureTable->live_records, 0);
  EXPECT_EQ(data::LoadRequestAt(ModelRequest(5)).data, 0u);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks) << "every block of the game heap is back";

  // With no references left the call has to do nothing: the count must not go below 0 and no block
  // may be freed twice.
  ReleaseSpritePackage(5);
  EXPECT_EQ(Slot(5).references, 0);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
}

TEST_F(SpritePackageTest, QueuedPackagesLoadOneAtATime) {
  WritePackage(3);
  WritePackage(7);
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  ASSERT_EQ(RequestSpritePackage(7), 1u);
  EXPECT_EQ(Slot(3).references, 2) << "the second request only counts";
  EXPECT_EQ(gSpritePackageHeader->queue_head, SlotAddress(3));
  EXPECT_EQ(Slot(3).queue_next, SlotAddress(7));
  // The queue was empty when slot 3 was requested, so its pack was submitted at once; later slots
  // are only linked.
  EXPECT_EQ(data::IsLoadRequestBusy(PackRequest(3)), true);
  EXPECT_EQ(data::IsLoadRequestBusy(PackRequest(7)), false) << "slot 7 waits behind slot 3";

  // The slot is already on its way, so the call returns 1 without waiting for it. A caller cannot
  // take that result to mean that the package is ready.
  EXPECT_EQ(LoadSpritePackage(3), 1u);
  EXPECT_EQ(Slot(3).references, 3) << "a synchronous load of a queued slot only counts";
  EXPECT_EQ(Slot(3).loaded, 0u);

  // Pumped by hand instead of with PumpUntilLoaded, because the order has to be checked after each
  // pass. The bound ends the test if loading stalls.
  for (int i = 0; i < 20'000 && IsSpritePackageLoading(-1) != 0; ++i) {
    data::PumpLoader();
    // Slot 7's pack may only be submitted once slot 3 is complete, textures and model both.
    if (data::IsLoadRequestBusy(PackRequest(7))) {
      ASSERT_EQ(Slot(3).loaded, 1u) << "slot 7 started early";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  EXPECT_EQ(Slot(3).loaded, 1u);
  EXPECT_EQ(Slot(7).loaded, 1u);
  EXPECT_EQ(gSpritePackageHeader->queue_head, 0u);
  EXPECT_EQ(TextureIds(7).size(), 3u);
  EXPECT_NE(Slot(7).element_records, 0u);
}

TEST_F(SpritePackageTest, ImmediateModeFinishesEachHalfInItsFirstCall) {
  WritePackage(3);
  tools::BuiltSpriteModel model = tools::BuildSpriteModel(tools::DemoSpriteModel("elem"));
  std::vector<uint8_t> pack = tools::BuildSpritePack(3, {}, false);
  // Both modes run the same steps on the same slot; the release at the end of a round returns it
  // to its unloaded state for the next.
  for (uint8_t immediate : {0, 1}) {
    // Converted to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int{immediate});
    SpriteSetPackageByte(immediate);
    // The slot becomes head without a submitted read, so the test alone calls the step functions
    // and can check each return value.
    MakeQueueHead(3);
    uint32_t pack_data = HandOver(PackRequest(3), pack);
    // A step returns 1 to be called again and 0 once it is finished.
    EXPECT_EQ(SpriteTextureLoadStep(pack_data, SlotAddress(3)), immediate ? 0u : 1u);
    // In immediate mode the first call has already met both conditions and the loop is skipped;
    // entering it there trips the assertion.
    while (Slot(3).pack_done == 0 || Slot(3).model_pending == 0) {
      ASSERT_EQ(immediate, 0) << "immediate mode submits the model in its first call";
      SpriteTextureLoadStep(pack_data, SlotAddress(3));
    }
    // The texture step has just submitted a read of the model file. It is cancelled so that the
    // request can carry the bytes handed over next.
    data::CancelLoadRequest(ModelRequest(3), 1);
    uint32_t model_data = HandOver(ModelRequest(3), model.bytes);
    EXPECT_EQ(SpriteLayoutLoadStep(model_data, SlotAddress(3)), immediate ? 0u : 1u);
    for (int i = 0; i < 10 && Slot(3).loaded == 0; ++i) SpriteLayoutLoadStep(model_data, SlotAddress(3));
    EXPECT_EQ(Slot(3).loaded, 1u);
    // The state has to be back at 0, as the next load of this slot starts from it.
    EXPECT_EQ(Slot(3).step_state, 0);
    EXPECT_EQ(gSpritePackageHeader->queue_head, 0u);
    ReleaseSpritePackage(3);
  }
}

int64_t gFakeTime = 0;
// Each reading moves the time on by 1,000, so elapsed time depends only on how often the code
// looks at the clock.
int64_t SteppingClock() { return gFakeTime += 1000; }

TEST_F(SpritePackageTest, RegistrationSlicesStopOnceTheBudgetIsSpent) {
  tools::SpriteModelSpec spec = tools::DemoSpriteModel("elem");
  // Four copies of the first element make seven in all; the next line gives each its own name.
  for (int k = 0; k < 4; ++k) spec.elements.push_back(spec.elements[0]);
  for (size_t k = 0; k < spec.elements.size(); ++k) spec.elements[k].name = "elem_" + std::to_string(k);
  folder_->Write(FileName(5, "spt"), tools::BuildSpritePack(1, {}, false));
  folder_->Write(FileName(5, "spm"), tools::BuildSpriteModel(spec).bytes);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  // Back to the model step's last state, as if the textures had just arrived.
  Slot(5).loaded = 0;
  // The load above has registered all elements and cleared the count, so entering state 5 again
  // starts with the first element.
  Slot(5).step_state = 5;
  // Installed after the load so that only the calls below are timed by it; TearDown removes it.
  tasks::SetFrameTimeSource(&SteppingClock);
  std::vector<int32_t> registered;
  uint32_t again = 1;
  for (int call = 0; call < 5 && again != 0; ++call) {
    again = SpriteLayoutLoadStep(Slot(5).model, SlotAddress(5));
    // The count is cleared when registration ends, so the final call is recorded as -1 instead.
    registered.push_back(again != 0 ? int32_t{Slot(5).registered} : -1);
  }
  // A reading every 1,000 units: the third element of a call spends the 3,000.
  EXPECT_EQ(registered, (std::vector<int32_t>{3, 6, -1}));
  EXPECT_EQ(Slot(5).loaded, 1u);
}

TEST_F(SpritePackageTest, ReleasingQueuedPackagesUnlinksThemAndPassesTheQueueOn) {
  for (int32_t slot : {3, 7, 9}) {
    WritePackage(slot);
    ASSERT_EQ(RequestSpritePackage(slot), 1u);
  }
  // Slot 7 has no read in progress, only its place in the chain 3, 7, 9, so unlinking it joins 3
  // to 9.
  ReleaseSpritePackage(7);
  EXPECT_EQ(Slot(3).queue_next, SlotAddress(9)) << "a released middle slot leaves the chain";
  EXPECT_EQ(Slot(7).queue_next, 0u);
  // Slot 3 is the head with its read submitted. Its release must also start the next slot, or the
  // queue would stand still.
  ReleaseSpritePackage(3);
  EXPECT_EQ(gSpritePackageHeader->queue_head, SlotAddress(9)) << "a released head passes the queue on";
  EXPECT_TRUE(data::IsLoadRequestBusy(PackRequest(9)));
  // A slot requested again joins at the tail, behind 9, and not at its old place.
  ASSERT_EQ(RequestSpritePackage(7), 1u);
  EXPECT_EQ(Slot(9).queue_next, SlotAddress(7));
  PumpUntilLoaded();
  EXPECT_EQ(Slot(9).loaded, 1u);
  EXPECT_EQ(Slot(7).loaded, 1u);
  EXPECT_EQ(Slot(3).loaded, 0u);
  EXPECT_EQ(Slot(3).references, 0);
}

TEST_F(SpritePackageTest, TextureStepEndingAfterTheModelAdvancesTheQueue) {
  // Only slot 7 needs files on disk; slot 3 gets its bytes by hand.
  WritePackage(7);
  MakeQueueHead(3);
  Slot(3).queue_next = SlotAddress(7);
  // These lines put slot 7 behind slot 3 as a waiting request: one reference, pack pending,
  // nothing submitted.
  Slot(7).references = 1;
  Slot(7).pack_pending = 1;
  // The model step found no textures and handed the slot back.
  Slot(3).model_done = 1;
  Slot(3).pack_done = 1;
  // Undoes what MakeQueueHead set, since the pack counts as done here.
  Slot(3).pack_pending = 0;
  Slot(3).step_state = 2;
  uint32_t data = HandOver(PackRequest(3), tools::BuildSpritePack(1, {}, false));
  // The model half is already done, so the texture step is the last to finish and has to do what
  // the model step does otherwise: mark the package loaded and start the next slot.
  EXPECT_EQ(SpriteTextureLoadStep(data, SlotAddress(3)), 0u);
  EXPECT_EQ(Slot(3).loaded, 1u);
  EXPECT_EQ(gSpritePackageHeader->queue_head, SlotAddress(7));
  EXPECT_TRUE(data::IsLoadRequestBusy(PackRequest(7)));
  PumpUntilLoaded();
  EXPECT_EQ(Slot(7).loaded, 1u);
}

TEST_F(SpritePackageTest, TextureNamesWithoutMemoryFinishTheStepWithoutTextures) {
  WritePackage(3);
  MakeQueueHead(3);
  uint32_t data = HandOver(PackRequest(3), tools::BuildSpritePack(3, {}, false));
  std::vector<uint32_t> taken;
  // Blocks of 64 MB are tried first; a size is repeated until it fails and then halved, down to 4
  // bytes, so no gap is left that could hold the names.
  for (uint32_t size = 64u << 20; size >= 4;) {
    uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
    if (block != 0) {
      taken.push_back(block);
    } else {
      size /= 2;
    }
  }
  uint32_t first = SpriteTextureLoadStep(data, SlotAddress(3));
  // The memory goes back before the checks, because the rest of the load needs the heap again.
  for (uint32_t block : taken) core::FreeToHeap(core::kGameHeapSlot, block);
  // The pack is done without textures, but the step still asks for another call: submitting the
  // model is left to it.
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(Slot(3).pack_done, 1u);
  EXPECT_EQ(Slot(3).texture_count, 0u);
  EXPECT_EQ(Slot(3).texture_names, 0u);
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::err),
              Contains(HasSubstr("sprite package 3 (\"sprite\\pkg03.spt\"): no memory for 3 texture names")));
  // This call ends the texture half, and the real loader then reads the model from disk.
  EXPECT_EQ(SpriteTextureLoadStep(data, SlotAddress(3)), 0u);
  PumpUntilLoaded();
  EXPECT_EQ(Slot(3).loaded, 1u);
}

TEST_F(SpritePackageTest, ReleaseDuringTheModelLoadKeepsAReferenceTakenAfterIt) {
  WritePackage(3);
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  // Passes until the textures are finished and the model read is submitted.
  for (int i = 0; i < 20'000 && Slot(3).model_pending == 0; ++i) {
    data::PumpLoader();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // Reads are held so that the model request stays in its reading state while the package is
  // released and requested again.
  xapi::HoldFileReads(true);
  for (int i = 0; i < 20'000 && data::LoadRequestAt(ModelRequest(3)).state != data::kLoadReading; ++i) {
    data::PumpLoader();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_EQ(data::LoadRequestAt(ModelRequest(3)).state, data::kLoadReading);
  ReleaseSpritePackage(3);
  // The new reference is taken while the old read is still in flight. When that read ends, it must
  // not drop a reference that belongs to this request.
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  xapi::HoldFileReads(false);
  PumpUntilLoaded();
  // Extra passes after the load, so that a late completion of the old read would still show in the
  // reference count.
  for (int i = 0; i < 100; ++i) data::PumpLoader();
  EXPECT_EQ(Slot(3).references, 1);
  EXPECT_EQ(Slot(3).loaded, 1u);
}

TEST_F(SpritePackageTest, RequestRightAfterAReleaseWhoseReadIsInFlightLoads) {
  WritePackage(3);
  // Held before the request, so that here the read caught in flight is the pack's and not the
  // model's.
  xapi::HoldFileReads(true);
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  for (int i = 0; i < 100 && data::LoadRequestAt(PackRequest(3)).state != data::kLoadReading; ++i) {
    data::PumpLoader();
  }
  ASSERT_EQ(data::LoadRequestAt(PackRequest(3)).state, data::kLoadReading);
  ReleaseSpritePackage(3);
  // Has to succeed although the slot's load request is still taken up by the old read; the package
  // loads once that has ended.
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  xapi::HoldFileReads(false);
  PumpUntilLoaded();
  EXPECT_EQ(Slot(3).references, 1);
  EXPECT_EQ(Slot(3).loaded, 1u);
}

TEST_F(SpritePackageTest, CancelledModelReadReleasesThePackageAndTheQueueGoesOn) {
  WritePackage(3);
  WritePackage(7);
  ASSERT_EQ(RequestSpritePackage(3), 1u);
  ASSERT_EQ(RequestSpritePackage(7), 1u);
  // Package 3 has its textures by now, so the cancellation below has something to free.
  for (int i = 0; i < 20'000 && Slot(3).model_pending == 0; ++i) {
    data::PumpLoader();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  xapi::HoldFileReads(true);
  for (int i = 0; i < 100 && data::LoadRequestAt(ModelRequest(3)).state != data::kLoadReading; ++i) {
    data::PumpLoader();
  }
  ASSERT_EQ(data::LoadRequestAt(ModelRequest(3)).state, data::kLoadReading);
  // Cancels the loader's request directly, without ReleaseSpritePackage. The package has to
  // notice, give up its one reference and let the queue go on.
  data::CancelLoadRequest(ModelRequest(3), 0);
  xapi::HoldFileReads(false);
  // Covers slot 7 as well: the wait ends only when no package is loading.
  PumpUntilLoaded();
  EXPECT_EQ(Slot(3).references, 0);
  EXPECT_EQ(Slot(3).texture_list | Slot(3).texture_names, 0u) << "the release freed the textures";
  // Idle again, so the slot can be requested anew.
  EXPECT_EQ(data::LoadRequestAt(ModelRequest(3)).state, data::kLoadIdle);
  EXPECT_EQ(Slot(7).loaded, 1u);
}

}  // namespace
}  // namespace korvend::sprites::test

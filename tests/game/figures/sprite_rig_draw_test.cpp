// The drawing of posed sprite figures into the sprite queue, over the demo
// figure data and package 33's elements: which figures draw, which body
// groups and variants, the palette rows (placed node matrix x inverse bind
// matrix), the ground sprite's matrix, refused part records and the
// attachments.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/rig_players/rig_pose_pools.h"
#include "game/figures/sprite_rigs/sprite_rig_drawing.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/light_set_stack.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "tests/game/views/views_fixture.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/log_recorder.h"
#include "tools/demo_figure_elements.h"
#include "tools/demo_sprite_packages.h"
#include "tools/name_directory_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvend::figures {
namespace {

constexpr int32_t kWalk = 1;
// The package number is also its index in the slot table, so one constant serves for the slot, the
// model and the element numbers.
constexpr int32_t kSlot = static_cast<int32_t>(tools::kFigurePackage);

// The attachment routine: records the records it is called with.
std::vector<uint32_t> gAttachmentCalls;
void RecordAttachmentDraw(uint32_t record) { gAttachmentCalls.push_back(record); }
// Attachment records hold a guest address as their routine, so the host function has to be in the
// function table the suite is set up with before a record can name it.
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RecordAttachmentDraw)};

using Matrix = std::array<float, 16>;

// A row-major product a x b: element (r, c) is the sum over k of a[4r + k] * b[4k + c]. The
// palette test uses it to work out the expected rows independently of the drawing code.
Matrix Product(const be_f32* a, const be_f32* b) {
  Matrix m{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += float{a[4 * r + k]} * float{b[4 * k + c]};
      m[4 * r + c] = s;
    }
  }
  return m;
}

class SpriteRigDrawTest : public views::ViewsTest {
 protected:
  static void SetUpTestSuite() { render::GlMatrixTest::SetUpTestSuiteWith(kTestFunctions); }
  void SetUp() override {
    views::ViewsTest::SetUp();
    core::InitHeapSet();
    math::ConstructMatrixStack();
    flow::ResetContextStack();
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    ASSERT_EQ(rigs_->Error(), "");
    // The package is installed before the queue is built and the figure made, so each draw finds
    // its elements as if a load had finished.
    InstallFigurePackage();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    render::glMatrixMode(render::kGlModelview);
    // Indices 0, 5, 10 and 15 are the diagonal, so the view matrix is the identity and the queued
    // matrices can be compared without a camera in them.
    for (int i = 0; i < 16; ++i) (*flow::gFrameViewMatrix)[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    gAttachmentCalls.clear();
    figure_ = AllocSpriteRig();
    ASSERT_NE(figure_, 0u);
    SetSpriteRigKind(figure_, 0);
    SetSpriteRigAnimation(figure_, kWalk);
    // The figure must have a ready pose before the tests draw it, as one without a pose queues
    // nothing; the assertion below keeps a later failure from being blamed on the drawing.
    for (int frame = 0; frame < 3; ++frame) UpdateSpriteRig(figure_);
    ASSERT_EQ(IsRigPoseReady(Rig().pose_entry), 1u);
    // With this flag set a figure is drawn only while its on-screen flag is set too, so it is
    // cleared to let the tests draw without a visibility check.
    Rig().flags = Rig().flags & ~kSpriteRigCullOffScreen;
  }
  void TearDown() override {
    // The package header and the slot table are globals that outlast the test, so the addresses of
    // this test's guest memory are wiped from them before the next one starts.
    sprites::gSpritePackageHeader->directory_request = 0u;
    std::memset(static_cast<void*>(&sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kSlot))), 0,
                sizeof(sprites::SpritePackageSlot));
    tasks::DestroyAllTasks();
    rigs_.reset();
  }

  // Package 33 as a finished load: converted model, element table, element
  // records.
  void InstallFigurePackage() {
    const tools::BuiltSpriteModel built = tools::BuildSpriteModel(tools::DemoPackageModel(kSlot));
    const uint32_t data = Guest(static_cast<uint32_t>(built.bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(data), built.bytes.data(), built.bytes.size());
    sprites::SpritePackageSlot& slot = sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kSlot));
    std::memset(static_cast<void*>(&slot), 0, sizeof(slot));
    slot.number = kSlot;
    std::strcpy(slot.model_name, "pkg33.spm");
    // The fixup converts the block in place, so it must run once on the raw bytes and before
    // anything below reads the model.
    ASSERT_EQ(sprites::FixupSpriteLayout(data, static_cast<uint32_t>(built.bytes.size()),
                                         GuestPtrTo(slot.model_name).address()),
              1u);
    slot.model = data;
    // The directory goes in before the element table is built, so that the names of the package's
    // elements can be resolved by then.
    InstallDirectory();
    sprites::BuildSpriteElementTable(kSlot, data);
    // The done marks are set after the model and its table are in place, which leaves the slot
    // looking like a completed load.
    slot.model_done = 1;
    slot.pack_done = 1;
    slot.element_records = Guest(tools::kFigureElementCount * sizeof(sprites::SpriteElementRecord));
    slot.list_count = 2 * tools::kFigureElementCount;
    model_ = data;
  }
  // The sprite name directory naming the package's elements, as the loaded
  // data of a finished request.
  void InstallDirectory() {
    std::vector<tools::DirectoryName> names;
    const std::vector<tools::SpriteElementSpec> elements = tools::DemoFigureElements();
    for (uint32_t i = 0; i < elements.size(); ++i) {
      // Each name maps to the package number in the upper 16 bits and the element number in the
      // lower 16: element 2 of package 33 is 33 * 65536 + 2 = 2162690. The part records of the
      // kinds use the same form.
      names.push_back({elements[i].name, static_cast<int32_t>(tools::kFigurePackage << 16 | i)});
    }
    const tools::BuiltDirectory built = tools::BuildNameDirectory(names);
    ASSERT_EQ(built.error, "");
    const uint32_t block = Guest(static_cast<uint32_t>(built.bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(block), built.bytes.data(), built.bytes.size());
    ASSERT_EQ(data::CheckDirectoryBlock(block, static_cast<uint32_t>(built.bytes.size())), "");
    data::FixupDirectoryBlock(block);
    const uint32_t request = Guest(sizeof(data::LoadRequest));
    data::InitLoadRequest(request);
    data::LoadRequest& record = *GuestRecord<data::LoadRequest>(request);
    // No loader runs in this test, so the request is written by hand in its completed state, with
    // the converted block as its data.
    record.state = data::kLoadComplete;
    record.data = block;
    record.size = static_cast<uint32_t>(built.bytes.size());
    sprites::gSpritePackageHeader->directory_request = request;
  }
  static uint32_t Guest(uint32_t n) { return ui::AllocGameMemoryZeroed(static_cast<int32_t>(n), 0); }
  SpriteRig& Rig() const { return SpriteRigAt(figure_); }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }

  // The package elements the queue holds records of, in queue order.
  std::vector<uint32_t> QueuedElements() const {
    const be_u32* table = GuestRecord<be_u32>(GuestRecord<sprites::SpriteModelHeader>(model_)->element_table);
    std::vector<uint32_t> elements;
    for (int32_t n = 0; n < Queue().records_used; ++n) {
      const uint32_t element = Queue().records[n].payload.display_list.instance.element;
      // A queue record holds the address of its element, so the number is found by searching the
      // element table. A record naming something outside this package would add nothing to the
      // list.
      for (uint32_t i = 0; i < tools::kFigureElementCount; ++i) {
        if (table[i] == element) elements.push_back(i);
      }
    }
    return elements;
  }
  // The figure drawn as the task draws it, and what it queued.
  std::vector<uint32_t> Draw() {
    // Emptying the queue first makes the result that of this draw alone, since the tests draw
    // several times.
    sprites::SpriteResetQueue();
    const int32_t depth = (*math::gCurrentMatrixStack)->depth;
    const uint32_t light_set = flow::ContextStackGet();
    DrawSpriteRigTask(SpriteRigWorkArea());
    EXPECT_EQ((*math::gCurrentMatrixStack)->depth, depth) << "the stack is balanced";
    EXPECT_EQ(flow::ContextStackGet(), light_set) << "the light set is back";
    return QueuedElements();
  }
  const sprites::SpriteRecord* QueuedRecordOf(uint32_t element) const {
    const std::vector<uint32_t> elements = QueuedElements();
    for (size_t n = 0; n < elements.size(); ++n) {
      // Position n in the list is also record n of the queue, which holds as long as each queued
      // record names an element of this package. The pointer goes into the queue itself, so it is
      // to be read before the next Draw resets it.
      if (elements[n] == element) return &Queue().records[n];
    }
    return nullptr;
  }
  // A kind record of the test's own, the figure's kind with other lists.
  SpriteRigKind& OwnKind() {
    const uint32_t at = Guest(sizeof(SpriteRigKind));
    // The kind records are shared title data, so a test that wants other lists changes a copy and
    // points the figure at it. SetSpriteRigKind would put the shared record back.
    std::memcpy(GuestRecord<uint8_t>(at), GuestRecord<uint8_t>(GetSpriteRigKind(0)), sizeof(SpriteRigKind));
    Rig().kind_record = at;
    return *GuestRecord<SpriteRigKind>(at);
  }
  uint32_t GroupList(const std::vector<RigGroupRecord>& records) {
    // One record more than given is allocated for the end mark, so an empty vector gives a list
    // that ends at its first record.
    const uint32_t at = Guest(static_cast<uint32_t>((records.size() + 1) * sizeof(RigGroupRecord)));
    RigGroupRecord* list = GuestRecord<RigGroupRecord>(at);
    for (size_t i = 0; i < records.size(); ++i) list[i] = records[i];
    list[records.size()].sprite = kRigGroupListEnd;
    return at;
  }

  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
  uint32_t figure_ = 0;
  uint32_t model_ = 0;
};

// Elements: 0 the ground sprite, 1-9 the body groups (3 the head, always
// drawn; 4-5 arms, group 2; 8-9 legs, group 4), 10 cap, 11-12 crown and
// plume (kind 0, selector 1), 13 staff, 14 lamp (kind 1).
TEST_F(SpriteRigDrawTest, WhatAFigureDrawsByItsFlagsMaskVariantsAndSpriteSet) {
  using Elements = std::vector<uint32_t>;
  const Elements body = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The list is taken by value, so each case extends its own copy and the body list stays as it
  // is.
  auto with = [](Elements e, std::initializer_list<uint32_t> more) {
    e.insert(e.end(), more);
    return e;
  };
  struct Case {
    const char* name;
    std::function<void(SpriteRig&)> set;
    Elements drawn;
  };
  // The expected lists also fix the order: body groups first, then variants, and the ground sprite
  // last. In the mask case the bits 2, 4 and 16 take out elements 4, 5, 8 and 9, while element 3
  // stays.
  const Case cases[] = {
      {"a new kind-0 figure: body, cap, staff, ground", [](SpriteRig&) {}, with(body, {10, 13, 0})},
      {"not shown", [](SpriteRig& r) { r.flags = r.flags & ~kSpriteRigShown; }, {}},
      {"waiting: CullOffScreen without OnScreen",
       [](SpriteRig& r) { r.flags = (r.flags | kSpriteRigCullOffScreen) & ~kSpriteRigOnScreen; }, {}},
      {"waiting and on screen",
       [](SpriteRig& r) { r.flags = r.flags | kSpriteRigCullOffScreen | kSpriteRigOnScreen; },
       with(body, {10, 13, 0})},
      {"not in use", [](SpriteRig& r) { r.in_use = 0; }, {}},
      {"groups 1, 2 and 4 masked: the head is drawn all the same",
       [](SpriteRig& r) { r.group_mask = 1u << 1 | 1u << 2 | 1u << 4; }, {1, 2, 3, 6, 7, 10, 13, 0}},
      {"selectors (1, 1): both kind-0 records of selector 1, and the lamp",
       [](SpriteRig& r) {
         // Each variant kind has its own selector. Selector 1 for kind 0 matches two records, 11
         // and 12, in place of the cap, and selector 1 for kind 1 swaps the staff for the lamp.
         r.variants[0] = 1;
         r.variants[1] = 1;
       },
       with(body, {11, 12, 14, 0})},
      {"a selector no record has", [](SpriteRig& r) { r.variants[0] = 0x80; }, with(body, {13, 0})},
      {"sprite set 2: nothing under the figure", [](SpriteRig& r) { r.sprite_set = 2; }, with(body, {10, 13})},
      {"sprite set 0", [](SpriteRig& r) { r.sprite_set = 0; }, with(body, {10, 13})},
      {"no kind: only the ground sprite", [](SpriteRig& r) { r.kind_record = 0u; }, {0}},
  };
  for (const Case& c : cases) {
    // This call also has to restore the variant selectors, which the loop does not reset itself:
    // the case after selectors (1, 1) changes only the first one and expects the staff, 13, again.
    SetSpriteRigKind(figure_, 0);
    Rig().flags = kSpriteRigShown;
    Rig().in_use = 1;
    Rig().group_mask = 0u;
    Rig().sprite_set = kSpriteRigGroundSpriteSet;
    c.set(Rig());
    EXPECT_EQ(Draw(), c.drawn) << c.name;
  }
}

TEST_F(SpriteRigDrawTest, AFigureNotYetPosedDrawsNothing) {
  const uint32_t fresh = AllocSpriteRig();
  SetSpriteRigKind(fresh, 0);
  SetSpriteRigAnimation(fresh, kWalk);
  // The fixture's posed figure is taken out of use, so whatever lands in the queue can only come
  // from the new one.
  SpriteRigAt(figure_).in_use = 0;
  EXPECT_EQ(Draw(), std::vector<uint32_t>{});
  SpriteRigAt(fresh).flags = kSpriteRigShown;
  UpdateSpriteRig(fresh);
  EXPECT_FALSE(Draw().empty()) << "posed by its first update";
}

TEST_F(SpriteRigDrawTest, PaletteRowsAreThePlacedNodeMatricesTimesTheBindMatrices) {
  // Moving the placement by 4 in x makes the placed matrices differ from the unplaced ones, so a
  // palette built from the wrong set fails. The update after it is what composes the pose with the
  // new placement.
  Rig().placement[3] = 4.0f;  // placed node matrices away from the figure's own
  SetSpriteRigPlacement(figure_, GuestPtr<const be_f32>(GuestPtrTo(Rig().placement).address()));
  UpdateSpriteRig(figure_);
  Rig().flags = kSpriteRigShown;
  Draw();
  const RigPoseEntry& entry = RigPoseEntryAt(Rig().pose_entry);
  // The torso's two bones and the left leg's (a turned frame).
  const struct {
    uint32_t element;
    std::vector<uint32_t> bones;
  } parts[] = {{2, {1, 0}}, {8, {14, 13}}, {3, {2}}};
  // Row i of the palette belongs to the i-th bone of the part record, not to bone i: for element
  // 8, row 0 is bone 14 and row 1 is bone 13.
  for (const auto& part : parts) {
    const sprites::SpriteRecord* record = QueuedRecordOf(part.element);
    ASSERT_NE(record, nullptr) << part.element;
    ASSERT_EQ(record->instance_count, static_cast<int32_t>(part.bones.size())) << part.element;
    for (size_t i = 0; i < part.bones.size(); ++i) {
      const uint32_t b = part.bones[i];
      const Matrix want = Product(entry.placed_node_matrices[b], BindMatrixTable->matrices[0][b]);
      for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(float{record->matrices[i][k]}, want[static_cast<size_t>(k)], 1e-5f)
            << "element " << part.element << " row " << i << " [" << k << "]";
      }
    }
  }
  EXPECT_EQ(gSpriteRigModule->palette_ready & 1u, 1u);
}

// The ground sprite stands at the placed root point's x and z, at the
// height of the placed ground point lifted by L, turned by the placed root
// angle about y and scaled by (1, 1, G).
TEST_F(SpriteRigDrawTest, TheGroundSpriteStandsUnderThePlacedRootTurnedAndFlattened) {
  for (int i = 0; i < 16; ++i) Rig().placement[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  Rig().placement[7] = 2.0f;
  // Only the y of this point may show in the result: 0.25 raised by the placement's 2 gives 2.25
  // before the lift. Its x and z, and the root point's y of 99, are chosen so that using them
  // would be noticed.
  const float ground[3] = {0.5f, 0.25f, 7.0f};
  for (int i = 0; i < 3; ++i) Rig().ground_point[i] = ground[i];
  Rig().placed_root_point[0] = 10.0f;
  Rig().placed_root_point[1] = 99.0f;
  Rig().placed_root_point[2] = 20.0f;
  const float angle = 0.5f;
  Rig().placed_root_angles[1] = angle;
  // The placed values above are written straight into the figure, with no update in between,
  // because an update could compute them anew from the pose.
  Draw();
  const sprites::SpriteRecord* record = QueuedRecordOf(0);
  ASSERT_NE(record, nullptr);
  const be_f32* m = record->matrices[0];
  const float g = RigGroundScale->get();
  EXPECT_FLOAT_EQ(m[3], 10.0f);
  EXPECT_FLOAT_EQ(m[7], 2.25f + RigGroundLift->get());
  EXPECT_FLOAT_EQ(m[11], 20.0f);
  EXPECT_NEAR(m[0], std::cos(angle), 1e-5f);
  // The scale acts before the turn, so G multiplies the third column, m[2] and m[10], and leaves
  // m[8] alone. The absolute values leave the direction of the turn open.
  EXPECT_NEAR(std::fabs(m[2]), g * std::sin(angle), 1e-5f);
  EXPECT_NEAR(std::fabs(m[8]), std::sin(angle), 1e-5f);
  EXPECT_NEAR(m[10], g * std::cos(angle), 1e-5f);
  EXPECT_FLOAT_EQ(m[5], 1.0f);
}

TEST_F(SpriteRigDrawTest, AGroupListEndingAtOnceStillDrawsTheVariants) {
  // An empty group list must end only the body groups; the cap, the staff and the ground sprite
  // are still due.
  OwnKind().groups = GroupList({});
  Rig().flags = kSpriteRigShown;
  EXPECT_EQ(Draw(), (std::vector<uint32_t>{10, 13, 0}));
}

TEST_F(SpriteRigDrawTest, PartRecordsNamingTooManyBonesOrABonePastTheSkeletonAreNotDrawn) {
  const int32_t torso = static_cast<int32_t>(tools::kFigurePackage << 16 | 2);
  const int32_t head = static_cast<int32_t>(tools::kFigurePackage << 16 | 3);
  const int32_t pelvis = static_cast<int32_t>(tools::kFigurePackage << 16 | 1);
  SpriteRigKind& kind = OwnKind();
  // The torso names bone 23 where the skeleton ends at 22, and the head claims five bones where a
  // record has room for four. The valid pelvis comes last, to show that a refused record does not
  // end the walk through the list.
  kind.groups = GroupList({{0, 0, torso, 1, {23, 0, 0, 0}}, {0, 0, head, 5, {1, 1, 1, 1}}, {0, 0, pelvis, 1, {0}}});
  // Without variants, and with no ground sprite through sprite set 0 below, the pelvis is the only
  // element left to draw.
  kind.variants = 0u;
  Rig().flags = kSpriteRigShown;
  Rig().sprite_set = 0;
  korvend::test::LogRecorder log;
  EXPECT_EQ(Draw(), std::vector<uint32_t>{1});
  EXPECT_EQ(Draw(), std::vector<uint32_t>{1});
  // Two draws refuse two records each, four refusals in all, but only the first refusal of a
  // record is logged.
  EXPECT_EQ(log.LinesAt(spdlog::level::err).size(), 2u) << "once per record";
}

TEST_F(SpriteRigDrawTest, AttachmentsInUseAndDrawnCallTheirRoutineAfterTheFigure) {
  RigAttachment* records = GuestRecord<RigAttachment>(gSpriteRigModule->attachments);
  const uint32_t drawn = kRigAttachmentInUse | kRigAttachmentDrawn;
  records[3] = {};
  records[3].flags = drawn;
  records[3].draw = GuestAddressOf<&RecordAttachmentDraw>();
  records[5] = records[3];
  // Record 5 is in use but not marked as drawn, and record 6 further down has both flags but no
  // routine, so each is skipped for a different reason.
  records[5].flags = kRigAttachmentInUse;
  records[6] = records[3];
  records[6].draw = 0u;
  Rig().flags = kSpriteRigShown;
  Rig().attachment_count = 3;
  // The record to be drawn stands between the two that are skipped, so skipping one must not end
  // the loop.
  Rig().attachments[0] = 5;
  Rig().attachments[1] = 3;
  Rig().attachments[2] = 6;
  Draw();
  EXPECT_EQ(gAttachmentCalls, std::vector<uint32_t>{GuestPtrTo(&records[3]).address()});
  gAttachmentCalls.clear();
  // The three indices stay in the list, so the count alone decides how many are read; a negative
  // count must act like zero.
  Rig().attachment_count = 0;
  Draw();
  Rig().attachment_count = -1;
  Draw();
  EXPECT_TRUE(gAttachmentCalls.empty());
}

// Kind records, body groups and variants are title-image data: every
// kind's lists name package-33 elements with one to four bones of the
// skeleton, and a bind set the table holds.
TEST_F(SpriteRigDrawTest, EveryKindsPartListsNameElementsAndBonesTheFigureHas) {
  const std::vector<tools::SpriteElementSpec> elements = tools::DemoFigureElements();
  auto check = [&](int32_t sprite, int32_t count, const be_u32* bones, const std::string& what) {
    EXPECT_EQ(static_cast<uint32_t>(sprite) >> 16, tools::kFigurePackage) << what;
    EXPECT_LT(static_cast<uint32_t>(sprite) & 0xFFFFu, elements.size()) << what;
    EXPECT_GE(count, 1) << what;
    EXPECT_LE(count, static_cast<int32_t>(kRigBonesMax)) << what;
    // The loop is bounded by the array's size as well as by the count, so a wrong count is
    // reported above without reading past the record's bones.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(kRigBonesMax); ++i) {
      EXPECT_LT(bones[i], kRigBindBones) << what;
    }
  };
  for (int32_t k = 0; k < static_cast<int32_t>(kSpriteRigKindCount); ++k) {
    const SpriteRigKind& kind = *GuestRecord<SpriteRigKind>(GetSpriteRigKind(k));
    EXPECT_LT(kind.bind_set, kRigBindSets);
    uint32_t n = 0;
    // The group list ends at a mark in the sprite field, while the variant list below ends at one
    // in the selector field.
    for (const RigGroupRecord* g = GuestRecord<RigGroupRecord>(kind.groups); g->sprite != kRigGroupListEnd; ++g) {
      check(g->sprite, g->bone_count, g->bones, "kind " + std::to_string(k) + " group " + std::to_string(n++));
    }
    // The exact count also catches an end mark that stands too early, which the per-record checks
    // would not notice.
    EXPECT_EQ(n, kDemoRigGroups);
    n = 0;
    for (const RigVariantRecord* v = GuestRecord<RigVariantRecord>(kind.variants); v->selector != kRigVariantListEnd;
         ++v) {
      EXPECT_TRUE(v->kind == 0 || v->kind == 1);
      check(v->sprite, v->bone_count, v->bones, "kind " + std::to_string(k) + " variant " + std::to_string(n++));
    }
    EXPECT_EQ(n, kDemoRigVariants);
  }
  EXPECT_EQ(elements[0].name, "fig_ground") << "the ground sprite is element 0";
}

}  // namespace
}  // namespace korvend::figures

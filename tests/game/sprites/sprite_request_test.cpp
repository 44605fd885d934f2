// Draw requests and the draw entries: what a record holds per kind, its draw
// bits, the one-shot hooks, the frame sequence blend, the view test and the
// requests the queue refuses.

#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/views/view_table.h"
#include "tests/support/hand_made_view.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/image_constants_sprite_requests.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/sprites/sprite_requests.h"
#include "game/sprites/sprite_visibility.h"
#include "generated/default/function_table.h"
#include "tests/game/sprites/sprite_queue_fixture.h"
#include "tests/game/sprites/sprite_slot_fixture.h"
#include "tests/support/log_recorder.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace korvend::sprites::test {
namespace {

using tools::SpriteElementSpec;
using tools::SpriteModelSpec;
using korvend::test::LogRecorder;

// An id is the slot in the upper half and the element index in the lower, so Id(2) in slot 5 is
// 0x50002.
constexpr uint32_t kSlotIds = static_cast<uint32_t>(kTestSlot) << 16;
constexpr uint32_t kElementCount = 4;
// Element centres z: the first two give a blend where fusing the
// multiply-add changes the result.
const float kElementZ[kElementCount] = {1.37f, 4 * 2.91f, 30.0f, 40.0f};
constexpr float kElementRadius = 2.0f;

using Matrix = std::array<float, 16>;

// In these matrices indices 3, 7 and 11 hold the translation, so tests that move something along z
// write index 11.
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Slot 5 with four listed elements a..d, centred on the z axis at kElementZ,
// each with a display-list record whose statistics the test sets; the queue
// built and reset, every sphere in view, identity model-view and view.
class SpriteRequestTest : public SpriteSlotFixture {
 protected:
  // The order matters: the model must be installed before its element table is built, and the
  // record pool must be in place before any statistics are set.
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    SpriteModelSpec spec;
    const char* names[kElementCount] = {"a", "b", "c", "d"};
    std::vector<tools::DirectoryName> directory;
    for (uint32_t i = 0; i < kElementCount; ++i) {
      spec.elements.push_back(SpriteElementSpec{names[i], {0.0f, 0.0f, kElementZ[i], kElementRadius}, {}, 1});
      directory.push_back({names[i], static_cast<int32_t>(kSlotIds | i)});
    }
    model_ = InstallModel(spec);
    InstallDirectory(directory);
    BuildSpriteElementTable(kTestSlot, model_);
    Record().model_done = 1;
    Record().pack_done = 1;
    Record().element_records =
        Guest(std::vector<uint8_t>(kElementCount * sizeof(SpriteElementRecord)));
    // Two lists for each element, one opaque and one translucent.
    Record().list_count = 2 * kElementCount;
    // SetStatistics finds its record through GetSpriteElementRecord, which answers 0 for a slot
    // without a pool, so this loop has to follow the assignment of element_records.
    for (uint32_t i = 0; i < kElementCount; ++i) SetStatistics(i, 1, 0);

    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    // After the reset a draw goes into list 16 unless the test picks another bucket, which is why
    // many tests look there.
    SpriteResetQueue();
    // With no current view the visibility test passes every sphere. Tests that need culling
    // install a view themselves.
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    SetFrameView(kIdentity);
    LoadModelView(kIdentity);
  }
  // The frame view and the current view are globals that outlive the fixture object, so a test's
  // changes to them are undone here.
  void TearDown() override {
    SetFrameView(kIdentity);
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    SpriteSlotFixture::TearDown();
  }

  static uint32_t Id(uint32_t i) { return kSlotIds | i; }
  uint32_t Element(uint32_t i) const { return ElementOf(model_, i); }
  static SpriteElementRecord& Lists(uint32_t i) { return *GuestRecord<SpriteElementRecord>(GetSpriteElementRecord(Id(i), 0)); }
  // The last words of the opaque and translucent statistics.
  static void SetStatistics(uint32_t i, uint32_t opaque, uint32_t translucent) {
    // The draw bits depend only on whether these words are zero: 3 and 9 give the same bits as 1
    // and 1.
    Lists(i).opaque_counters[6] = opaque;
    Lists(i).translucent_counters[6] = translucent;
  }

  static SpriteQueueState& Queue() { return *gSpriteQueueState; }
  static SpriteDrawParams& Params() { return Queue().params; }
  static int32_t Used() { return Queue().records_used; }
  static SpriteRecord& Queued(int32_t n) { return Queue().records[n]; }
  // The queue's lists hold guest addresses, so a record has to be turned into one before it can be
  // compared with their contents.
  static uint32_t QueuedAddress(int32_t n) { return GuestPtrTo(&Queue().records[n]).address(); }
  static int32_t ListCount(int32_t k) { return Queue().primary_lists[k].count; }

  // The matrix as glGetFloatv returns the transposed model-view.
  uint32_t GuestMatrices(const std::vector<Matrix>& matrices) {
    // Each matrix takes 16 floats of 4 bytes, so matrix 2 starts at byte 128.
    std::vector<uint8_t> bytes(matrices.size() * 64);
    for (size_t m = 0; m < matrices.size(); ++m) {
      for (int i = 0; i < 16; ++i) {
        // be_f32 stores the value in the guest's big-endian order, and memcpy then moves those
        // bytes unchanged into the buffer.
        be_f32 value{matrices[m][i]};
        std::memcpy(&bytes[m * 64 + i * 4], &value, 4);
      }
    }
    return Guest(bytes);
  }
  void LoadModelView(const Matrix& transposed) {
    // The transposing load takes rows, so a translation written at 3, 7 and 11 lands in GL's own
    // elements 12, 13 and 14.
    render::glLoadTransposeMatrixf(GuestPtr<const be_f32>(GuestMatrices({transposed})));
  }
  static void SetFrameView(const Matrix& m) {
    for (int i = 0; i < 16; ++i) (*flow::gFrameViewMatrix)[i] = m[i];
  }
  // Floats go through std::bit_cast before they reach this helper; a plain conversion to uint32_t
  // would store 5 instead of the bit pattern of 5.0f.
  uint32_t GuestWords(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> bytes(words.size() * 4);
    for (size_t i = 0; i < words.size(); ++i) {
      be_u32 value{words[i]};
      std::memcpy(&bytes[i * 4], &value, 4);
    }
    return Guest(bytes);
  }
  // All four values differ, so a record that swapped the two hooks or their arguments would be
  // noticed. The tests only compare the addresses.
  static void SetHooks() {
    Params().pre_draw_hook = 0x82100000u;
    Params().pre_draw_arg = 11u;
    Params().post_draw_hook = 0x82100010u;
    Params().post_draw_arg = 22u;
  }

  uint32_t model_ = 0;
};

TEST_F(SpriteRequestTest, DrawByIdQueuesAKindZeroRecordIntoTheSelectedLists) {
  Params().bucket = 5;
  // Bits 0 and 7 select two passes of 32 lists each: bucket 5 is linked into list 5 and into list
  // 5 + 7 * 32 = 229.
  Params().pass_mask = 0x81u;
  Params().model_param = 77;
  DrawSpriteById(Id(2));
  ASSERT_EQ(Used(), 1);
  const SpriteRecord& r = Queued(0);
  EXPECT_EQ(r.kind, kSpriteKindDisplayLists);
  // The record keeps the address of the element's display-list record, so the pool has to stay in
  // place while the request is queued.
  EXPECT_EQ(r.payload.display_list.display_lists, GetSpriteElementRecord(Id(2), 0));
  const SpriteElementInstance& instance = r.payload.display_list.instance;
  EXPECT_EQ(instance.element, Element(2));
  EXPECT_EQ(instance.texture_names, Record().texture_names);
  EXPECT_EQ(instance.blend_vertex_buffers, 0u);
  EXPECT_EQ(instance.param, -1) << "kind 0 ignores the model parameter";
  EXPECT_EQ(r.instance_word, 1);
  EXPECT_EQ(r.instance_count, 1);
  // Under the identity model-view and view the depth is simply the z of the element's centre, here
  // 30.
  EXPECT_EQ(r.depth, kElementZ[2]);
  EXPECT_EQ(r.bucket, 5);
  EXPECT_EQ(r.pass_mask, 0x81u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r.matrices[0][i], kIdentity[i]) << i;
  EXPECT_EQ(ListCount(5), 1);
  EXPECT_EQ(ListCount(229), 1);
  // The request counts once although it was linked into two lists.
  EXPECT_EQ(Queue().current_stats.counters[0], 1u);

  // While the alternate lists are selected, kinds 0 and 1 go there.
  Params().pass_mask = 1u;
  // Back to a single pass, so that each of the two draws below is linked once and the count of 2
  // is one per draw.
  Params().bucket = 16;
  Params().use_alt_lists = 1;
  DrawSpriteById(Id(0));
  DrawSpriteByIdVariant(Id(1));
  EXPECT_EQ(ListCount(16), 0);
  EXPECT_EQ(Queue().alternate_lists[16].count, 2);
}

TEST_F(SpriteRequestTest, KindOneRecordCarriesTheModelParameter) {
  Params().model_param = 77;
  DrawSpriteByIdVariant(Id(1));
  ASSERT_EQ(Used(), 1);
  const SpriteRecord& r = Queued(0);
  EXPECT_EQ(r.kind, kSpriteKindElement);
  EXPECT_EQ(r.payload.instance.element, Element(1));
  EXPECT_EQ(r.payload.instance.param, 77);
  // SetUp gave this element opaque statistics only, yet both bits are set: a kind-1 record does
  // not take its draw bits from the statistics.
  EXPECT_EQ(r.draw_bits, 3u);
  EXPECT_EQ(r.depth, kElementZ[1]);
  EXPECT_EQ(ListCount(16), 1);
}

TEST_F(SpriteRequestTest, DrawBitsOfEveryKind) {
  struct Case {
    const char* what;
    uint32_t opaque, translucent;
    int variant;  // -1: DrawSpriteById, else DrawSpriteByIdAlt's variant
    uint32_t bits;
  };
  // Opaque work gives 1 and translucent work gives 2. The alt entry replaces only the opaque bit,
  // with 4 for variant 0 and 8 for variant 1, so "alt both" is 8 + 2 = 10.
  const Case cases[] = {
      {"opaque", 1, 0, -1, 1},      {"translucent", 0, 1, -1, 2},  {"both", 3, 9, -1, 3},
      {"neither", 0, 0, -1, 0},     {"alt variant 0", 1, 0, 0, 4}, {"alt variant 1", 1, 0, 1, 8},
      {"alt both", 1, 1, 1, 10},    {"alt translucent", 0, 1, 0, 2},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty queue, so record 0 and list 16 belong to it alone.
    SpriteResetQueue();
    SetStatistics(0, c.opaque, c.translucent);
    if (c.variant < 0) {
      DrawSpriteById(Id(0));
    } else {
      DrawSpriteByIdAlt(Id(0), static_cast<uint32_t>(c.variant), 0.5f);
    }
    ASSERT_EQ(Used(), 1) << c.what;
    EXPECT_EQ(Queued(0).draw_bits, c.bits) << c.what;
    EXPECT_EQ(ListCount(16), 1) << c.what << ": linked even when never drawn";
  }

  // Billboards by their material's word +724, callbacks by block +8.
  const std::pair<uint32_t, uint32_t> materials[] = {{0x2, 2}, {0x4, 1}, {0x1, 2}, {0x5, 1}, {0x6, 2}, {0, 1}};
  // Flag 0x2 gives translucent in every case here, even beside 0x4. Flag 0x1 does so only without
  // 0x4, which is why 0x5 gives 1 while 0x6 gives 2.
  for (const auto& [flags, bits] : materials) {
    SpriteResetQueue();
    uint32_t placement = GuestWords({0, 0, std::bit_cast<uint32_t>(5.0f), std::bit_cast<uint32_t>(1.0f)});
    // Byte offset 724 is word 181, so 182 words are the least that reach it.
    std::vector<uint32_t> material(182);
    material[181] = flags;
    // The first word points four bytes before the placement; the depth of 5.0 expected below is
    // the placement's third word, found only from that base.
    uint32_t descriptor = GuestWords({placement - 4, 1, GuestWords(material), 3, 4, 5, 6, 7, 8, 9});
    SpriteQueueBillboard(descriptor);
    ASSERT_EQ(Used(), 1) << flags;
    EXPECT_EQ(Queued(0).kind, kSpriteKindGroup);
    EXPECT_EQ(Queued(0).draw_bits, bits) << "material flags " << flags;
    // The payload carries the descriptor's words, and word 8 was given the value 8.
    EXPECT_EQ(Queued(0).payload.words[8], 8u);
    EXPECT_EQ(Queued(0).depth, 5.0f);
    EXPECT_EQ(Queue().current_stats.counters[0], 0u) << "groups are not counted";
  }
  // Any nonzero third word counts as translucent, as the 7 shows. The fourth word is the depth.
  for (const auto& [translucent, bits] : {std::pair<uint32_t, uint32_t>{0, 1}, {7, 2}}) {
    SpriteResetQueue();
    QueueSpriteCallback(GuestWords({0x82100020, 99, translucent, std::bit_cast<uint32_t>(3.5f)}));
    ASSERT_EQ(Used(), 1);
    EXPECT_EQ(Queued(0).kind, kSpriteKindCallback);
    EXPECT_EQ(Queued(0).draw_bits, bits) << "block +8 " << translucent;
    EXPECT_EQ(Queued(0).payload.callback.function, 0x82100020u);
    EXPECT_EQ(Queued(0).payload.callback.argument, 99u);
    EXPECT_EQ(Queued(0).depth, 3.5f);
    EXPECT_EQ(ListCount(16), 1);
    EXPECT_EQ(Queue().current_stats.counters[0], 0u) << "callbacks are not counted";
  }
}

TEST_F(SpriteRequestTest, EnableBytesGateOnlyTheirKinds) {
  const uint32_t placement = GuestWords({0, 0, 0, std::bit_cast<uint32_t>(1.0f)});
  std::vector<uint32_t> material(182);
  const uint32_t descriptor = GuestWords({placement - 4, 0, GuestWords(material), 0, 0, 0, 0, 0, 0, 0});
  // The last word is the vertex count, four for one quad.
  const uint32_t batch = GuestWords({0, 0, 0, 0, 0, 0, 4});
  const uint32_t callback = GuestWords({0x82100020, 0, 0, 0});
  // Five requests, one of each kind but the fixed-function one, so disabling a single kind has to
  // leave exactly four records.
  const auto queue_every_kind = [&] {
    DrawSpriteById(Id(0));
    DrawSpriteByIdVariant(Id(0));
    SpriteQueueBillboard(descriptor);
    QueueSpriteBatchRecord(batch, 3);
    QueueSpriteCallback(callback);
  };
  for (int kind = 0; kind <= 5; ++kind) {
    // Nothing above queues this kind, so turning it off would leave all five records and fail the
    // count.
    if (kind == kSpriteKindFixedFunction) continue;
    // The reset must also turn the kind disabled in the previous round back on, or the count below
    // would fall to three.
    SpriteResetQueue();
    Queue().enable[kSpriteKindEnableFirst + kind] = 0;
    queue_every_kind();
    EXPECT_EQ(Used(), 4) << "kind " << kind << " disabled";
    for (int32_t n = 0; n < Used(); ++n) EXPECT_NE(Queued(n).kind, kind) << "kind " << kind << " disabled";
  }
}

TEST_F(SpriteRequestTest, HooksAreCopiedThenClearedByEveryEntry) {
  SetHooks();
  DrawSpriteById(Id(0));
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Queued(0).pre_draw_hook, 0x82100000u);
  EXPECT_EQ(Queued(0).pre_draw_arg, 11u);
  EXPECT_EQ(Queued(0).post_draw_hook, 0x82100010u);
  EXPECT_EQ(Queued(0).post_draw_arg, 22u);
  // The hooks serve one draw only; left in place, they would also run around the next sprite.
  EXPECT_EQ(Params().pre_draw_hook, 0u);
  EXPECT_EQ(Params().post_draw_hook, 0u);
  EXPECT_EQ(Params().pre_draw_arg, 11u) << "arguments stay";
  EXPECT_EQ(Params().post_draw_arg, 22u);

  // Failed draws clear them too.
  const uint32_t ids = GuestWords({Id(0), Id(1)});
  // Each call fails for a different reason: no id at all, slot 49, an index past the four
  // elements, an instanced draw of no id, a sequence of zero frames, and a sequence without an id
  // list.
  const std::function<void()> failing[] = {
      [] { DrawSpriteById(0xFFFFFFFF); },
      [] { DrawSpriteByIdVariant(0x00310000); },
      [] { DrawSpriteByIdAlt(Id(9), 0, 1.0f); },
      [] { DrawSpriteByIdInstanced(0xFFFFFFFF, 0, 1); },
      [&] { DrawSpriteSequence(ids, 0, 1.0f); },
      [] { DrawSpriteSequence(0, 2, 1.0f); },
  };
  for (size_t i = 0; i < std::size(failing); ++i) {
    // Set again on each round, because the call before has already cleared the hooks and the check
    // would otherwise pass without proving anything.
    SetHooks();
    failing[i]();
    EXPECT_EQ(Params().pre_draw_hook, 0u) << i;
    EXPECT_EQ(Params().post_draw_hook, 0u) << i;
  }
  EXPECT_EQ(Used(), 1) << "nothing more was queued";
}

TEST_F(SpriteRequestTest, AltInstallsTheFragmentPairOnlyWithoutCallerHooks) {
  DrawSpriteByIdAlt(Id(0), 0, 0.25f);
  ASSERT_EQ(Used(), 1);
  // Hook arguments are plain words, so the float is passed and compared by its bit pattern.
  const uint32_t alpha = std::bit_cast<uint32_t>(0.25f);
  EXPECT_EQ(Queued(0).pre_draw_hook, GuestAddressOf<&flow::ApplyFragmentParamAlpha>());
  // The check above follows the function table, and this one pins the guest address that the table
  // must give.
  EXPECT_EQ(Queued(0).pre_draw_hook, 0x821DC2C0u);
  EXPECT_EQ(Queued(0).post_draw_hook, 0x821DC328u);
  EXPECT_EQ(Queued(0).pre_draw_arg, alpha);
  EXPECT_EQ(Queued(0).post_draw_arg, alpha);
  // The installed pair is used up by its own draw, just like a caller's hooks, and cannot reach
  // the next one.
  EXPECT_EQ(Params().pre_draw_hook, 0u);

  SetHooks();
  DrawSpriteByIdAlt(Id(0), 1, 0.25f);
  ASSERT_EQ(Used(), 2);
  EXPECT_EQ(Queued(1).pre_draw_hook, 0x82100000u) << "the caller's hooks win";
  EXPECT_EQ(Queued(1).post_draw_arg, 22u);

  // A missing element installs nothing.
  DrawSpriteByIdAlt(Id(7), 0, 0.25f);
  // Arguments outlive a draw, so this is still the caller's 11. Had the pair been installed, the
  // bits of 0.25 would stand here.
  EXPECT_EQ(Params().pre_draw_arg, 11u);
}

TEST_F(SpriteRequestTest, IdsThatNameNoElementQueueNothing) {
  // In order: no id, slot 49, slot 0xFFFF, the index just past the last element, and a slot other
  // than the test's.
  const uint32_t ids[] = {0xFFFFFFFF, 0x00310000, 0xFFFF0000, Id(kElementCount), 0x00040000};
  for (uint32_t id : ids) {
    DrawSpriteById(id);
    DrawSpriteByIdVariant(id);
    DrawSpriteByIdAlt(id, 1, 1.0f);
    // The matrix block and the count are valid, so the id alone makes the instanced draw fail.
    DrawSpriteByIdInstanced(id, GuestMatrices({kIdentity}), 1);
  }
  EXPECT_EQ(Used(), 0);
  EXPECT_TRUE(NonEmptyLists(Queue().primary_lists).empty());
}

TEST_F(SpriteRequestTest, SequenceBlendsAFrameIntoTheNext) {
  const uint32_t ids = GuestWords({Id(0), Id(1), Id(2), Id(3)});
  struct Case {
    float x;
    uint32_t a, b;
    float weight;
  };
  // The whole part of x, taken modulo the four frames, picks the first frame, the one after it is
  // blended in, and the fraction is the weight: 5.25 gives 5 mod 4 = 1, then 2, weight 0.25. A
  // negative x acts like its magnitude, so -3.5 gives frame 3, then 0 after the wrap, weight 0.5.
  // NaN counts as 0.
  const Case cases[] = {
      {5.25f, 1, 2, 0.25f},
      {-3.5f, 3, 0, 0.5f},
      {std::numeric_limits<float>::quiet_NaN(), 0, 1, 0.0f},
      {3.0e9f, 3, 0, 0.0f},  // saturates at 2^31 - 1, which wraps to 3
  };
  for (const Case& c : cases) {
    SpriteResetQueue();
    DrawSpriteSequence(ids, 4, c.x);
    ASSERT_EQ(Used(), 1) << c.x;
    const SpriteRecord& r = Queued(0);
    EXPECT_EQ(r.kind, kSpriteKindElement) << c.x;
    EXPECT_EQ(r.payload.instance.element, Element(c.a)) << c.x;
    EXPECT_EQ(r.blend_weight, c.weight) << c.x;
    // The depth is mixed with the same weight as the frames. The first case gives 11.64 * 0.75 +
    // 30 * 0.25, about 16.23, from elements 1 and 2.
    EXPECT_EQ(r.depth, std::fmaf(kElementZ[c.a], 1.0f - c.weight, kElementZ[c.b] * c.weight)) << c.x;
  }

  // One id is a plain draw by id, whatever x.
  SpriteResetQueue();
  // A NaN would matter if the blend were computed at all, so this also shows that a single id
  // skips it.
  DrawSpriteSequence(ids, 1, std::numeric_limits<float>::quiet_NaN());
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Queued(0).kind, kSpriteKindDisplayLists);
  EXPECT_EQ(Queued(0).payload.display_list.instance.element, Element(0));
}

TEST_F(SpriteRequestTest, BlendDepthIsOneFusedMultiplyAdd) {
  const float t = 0.1f;
  const float fused = std::fmaf(kElementZ[0], 1.0f - t, kElementZ[1] * t);
  // volatile forces the product to be rounded to a float by itself. Without it the compiler may
  // contract product and sum into one fused operation, and the two values would no longer differ.
  volatile float product = kElementZ[0] * (1.0f - t);
  const float unfused = product + kElementZ[1] * t;
  ASSERT_NE(fused, unfused) << "the fixture must tell the two apart";
  QueueSpriteElementBlend(Id(0), Id(1), t);
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Queued(0).depth, fused);

  // A missing second element still blends, from depth zero.
  SpriteResetQueue();
  QueueSpriteElementBlend(Id(2), 0xFFFFFFFF, 0.5f);
  ASSERT_EQ(Used(), 1);
  // The second term is 0 * 0.5, so only the first element's share is left: 30 * 0.5 = 15.
  EXPECT_EQ(Queued(0).depth, kElementZ[2] * 0.5f);
  // Neither in view, or no first element: nothing.
  korvend::test::MakeCurrentView();
  korvend::test::CullEverySphere();
  // Both elements exist and the view rejects both, so culling alone stops this one.
  QueueSpriteElementBlend(Id(2), Id(3), 0.5f);
  // The view is removed again so that the next refusal comes from the missing first element and
  // not from culling.
  views::gViewTable->current = GuestPtr<views::ViewRecord>();
  QueueSpriteElementBlend(0xFFFFFFFF, Id(3), 0.5f);
  // Still the one record from the half-missing blend above.
  EXPECT_EQ(Used(), 1);
}

TEST_F(SpriteRequestTest, VisibilityTransformsTheSphereIntoTheView) {
  // Model-view: scale 2, translation (1, 2, 3); view: translation (0, 0, -10).
  LoadModelView({2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1});
  SetFrameView({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -10, 0, 0, 0, 1});
  const uint32_t placement = GuestWords({std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(1.0f),
                                         std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(4.0f)});
  const uint32_t out = GuestWords({0, 0, 0});
  // Reads guest memory anew on each call, because the later tests of the sphere overwrite the same
  // three words.
  const auto Out = [&](int i) { return GuestRecord<be_f32>(out)[i].get(); };

  // The centre (1, 1, 1) is scaled to (2, 2, 2), moved by the model-view to (3, 4, 5) and by the
  // view to (3, 4, -5).
  ASSERT_EQ(SpriteVisibilityTest(GuestPtr<const be_f32>(placement), GuestPtr<be_f32>(out)), 1u);
  EXPECT_EQ(Out(0), 3.0f);
  EXPECT_EQ(Out(1), 4.0f);
  EXPECT_EQ(Out(2), -5.0f);

  // The near side: the radius 4 scaled by the model-view's length 2 is taken
  // off once, and the byte is cleared.
  Params().near_depth = 1;
  SpriteVisibilityTest(GuestPtr<const be_f32>(placement), GuestPtr<be_f32>(out));
  // -5 - 4 * 2 = -13. Had the radius not been scaled by the model-view, the result would be -9.
  EXPECT_FLOAT_EQ(Out(2), -13.0f);
  EXPECT_EQ(Params().near_depth, 0);
  SpriteVisibilityTest(GuestPtr<const be_f32>(placement), GuestPtr<be_f32>(0));
  EXPECT_FLOAT_EQ(Out(2), -13.0f) << "a null output is left alone";

  // K2 four times larger halves the radius.
  const float k2 = kSpriteRadiusScaleK2->get();
  *kSpriteRadiusScaleK2 = 12.0f;
  // Needed again, since the earlier test of the sphere cleared the byte.
  Params().near_depth = 1;
  SpriteVisibilityTest(GuestPtr<const be_f32>(placement), GuestPtr<be_f32>(out));
  *kSpriteRadiusScaleK2 = k2;
  // Half of the scaled radius 8 is taken off: -5 - 4 = -9.
  EXPECT_FLOAT_EQ(Out(2), -9.0f);

  // The view's answer decides whether anything is queued.
  korvend::test::MakeCurrentView();
  korvend::test::CullEverySphere();
  EXPECT_EQ(SpriteVisibilityTest(GuestPtr<const be_f32>(placement), GuestPtr<be_f32>(out)), 0u);
  DrawSpriteById(Id(0));
  DrawSpriteByIdVariant(Id(0));
  EXPECT_EQ(Used(), 0);
}

TEST_F(SpriteRequestTest, InstancesCopyTheCallerMatricesUpToEight) {
  std::vector<Matrix> matrices(10, kIdentity);
  // Matrix m moves along z by 100 * (m + 1), so the value at index 11 tells which matrix was
  // copied: 300 is matrix 2 and 800 is matrix 7.
  for (size_t m = 0; m < matrices.size(); ++m) matrices[m][11] = 100.0f * static_cast<float>(m + 1);
  const uint32_t block = GuestMatrices(matrices);
  // Listens from before the first draw, so a warning from the permitted count of three would be
  // caught as well.
  LogRecorder log;

  DrawSpriteByIdInstanced(Id(0), block, 3);
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Queued(0).instance_count, 3);
  EXPECT_EQ(Queued(0).matrices[2][11], 300.0f);
  EXPECT_EQ(Queued(0).depth, kElementZ[0] + 100.0f) << "tested under the first matrix";
  EXPECT_TRUE(log.LinesAt(spdlog::level::warn).empty());

  // The block really holds ten matrices, so the limit of eight comes from the record and not from
  // the data.
  DrawSpriteByIdInstanced(Id(0), block, 10);
  ASSERT_EQ(Used(), 2);
  EXPECT_EQ(Queued(1).instance_count, 8);
  EXPECT_EQ(Queued(1).matrices[7][11], 800.0f);
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);

  // A count of zero or less queues nothing, where a record without any matrix could otherwise slip
  // in.
  DrawSpriteByIdInstanced(Id(0), block, 0);
  DrawSpriteByIdInstanced(Id(0), block, -2);
  EXPECT_EQ(Used(), 2);

  // The model-view is back as it was.
  DrawSpriteById(Id(1));
  // The instanced draws work under the caller's matrices for a while. If the first one were still
  // loaded, this would read 100.
  EXPECT_EQ(Queued(2).matrices[0][11], 0.0f);
}

TEST_F(SpriteRequestTest, BatchRecordsGoToTheirListWhateverThePassMask) {
  // Words 4, 5 and 6 are the first vertex, the depth and the vertex count.
  const uint32_t block = GuestWords({0x08000000, 1, 2, 0, 12, std::bit_cast<uint32_t>(7.5f), 4});
  SetHooks();
  QueueSpriteBatchRecord(block, 37);
  ASSERT_EQ(Used(), 1);
  const SpriteRecord& r = Queued(0);
  EXPECT_EQ(r.kind, kSpriteKindVertexBatch);
  EXPECT_EQ(r.draw_bits, 16u);
  EXPECT_EQ(r.depth, 7.5f);
  EXPECT_EQ(r.bucket, 37);
  EXPECT_EQ(r.payload.batch.first_vertex, 12u);
  EXPECT_EQ(r.payload.batch.vertex_count, 4);
  EXPECT_EQ(r.pre_draw_hook, 0u);
  EXPECT_EQ(r.post_draw_hook, 0u);
  EXPECT_EQ(Params().pre_draw_hook, 0x82100000u) << "the queue's hooks stay for the next draw";
  // The list number is taken as it stands: the record sits in list 37 itself, with no bucket or
  // pass added.
  EXPECT_EQ(ListRecords(Queue().primary_lists[37]), std::vector<uint32_t>{QueuedAddress(0)});
  // Batches count in the statistics, unlike groups and callbacks.
  EXPECT_EQ(Queue().current_stats.counters[0], 1u);

  LogRecorder log;
  QueueSpriteBatchRecord(block, 256);
  EXPECT_EQ(Used(), 1) << "a list past the lists takes no record";
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), 1u);
}

}  // namespace
}  // namespace korvend::sprites::test

// The pool's layers: set-up from the layout table, release, the override
// record, the picks, the row fade and tint, and the tile effect lists run
// with stub kinds.

#include "tests/game/object_pool/ground_pool_fixture.h"

#include "game/effects/effect_manager_records.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/random_numbers.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/views/view_table.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/game_clock.h"
#include "platform/crt/random.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/title_with_functions.h"

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

namespace korvend::object_pool::test {
namespace {

// Stub kinds: kind 1 makes nothing, kind 2 makes no object (-1), kind 3
// makes the object at gStubObject. Every call is recorded.
struct StubCall {
  // 'c' for a create, 'u' for an update, 'd' for a draw.
  char what;
  // Creates store their stub's own number; updates and draws store argA, which equals the kind
  // because the fixture's entries are built that way.
  int32_t kind;
  // Filled in by updates; creates and draws record 0 here.
  uint32_t handle;
};
// A global because the stubs are plain functions called through guest addresses and can capture
// nothing. Tests clear it between passes to count one pass alone.
std::vector<StubCall> gStubCalls;
// Guest address of a zeroed EffectObject that SetUp allocates and TearDown frees.
uint32_t gStubObject = 0;

// The 0 it returns leaves the tile's handle at 0, so the next pass calls create for that slot
// again.
uint32_t CreateNothing(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float) {
  gStubCalls.push_back({'c', 1, 0});
  return 0;
}
// Its result is not 0, so the slot counts as created: later passes call the update function with
// this value as the handle.
uint32_t CreateNoObject(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float) {
  gStubCalls.push_back({'c', 2, 0});
  return kTileEffectNoObject;
}
uint32_t CreateObject(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float) {
  gStubCalls.push_back({'c', 3, 0});
  return gStubObject;
}
void UpdateStub(uint32_t handle, uint32_t arg_a, uint32_t, uint32_t, uint32_t, uint32_t, float, float) {
  gStubCalls.push_back({'u', static_cast<int32_t>(arg_a), handle});
}
void DrawStub(uint32_t arg_a, uint32_t, uint32_t, uint32_t, uint32_t, float, float) {
  gStubCalls.push_back({'d', static_cast<int32_t>(arg_a), 0});
}

// A layout's set-up function: tile (0, 0) gets list 0 (count 0), tile
// (1, 0) list 1 (count 3); every handle they hold reads 5.
uint32_t gStubLists = 0;
// Lists lie 8 bytes apart, so column 0 gets gStubLists and column 1 gets gStubLists + 8. The 5 is
// a marker: a slot that set-up resets reads 0 and one it leaves alone still reads 5.
void FillTileLists(uint32_t layer_address) {
  PoolLayer& layer = *GuestRecord<PoolLayer>(layer_address);
  for (int32_t c = 0; c < 2; ++c) {
    PoolTile& tile = TileAt(layer, c, 0);
    tile.objectTable = gStubLists + 8u * static_cast<uint32_t>(c);
    for (be_u32& handle : tile.effectHandles) handle = 5;
  }
}

// Handed to LoadTitleWith so that the stubs have guest addresses, which the kind table and a
// layout entry's setUpFunction store in place of host pointers.
constexpr GuestFunctionDef kStubFunctions[] = {GUEST_FUNCTION(CreateNothing), GUEST_FUNCTION(CreateNoObject),
                                              GUEST_FUNCTION(CreateObject), GUEST_FUNCTION(UpdateStub),
                                              GUEST_FUNCTION(DrawStub),     GUEST_FUNCTION(FillTileLists)};

class GroundLayerTest : public GroundPoolTest {
 protected:
  // Hides the base class's version, so this suite loads the title with the stubs added.
  static void SetUpTestSuite() { korvend::test::LoadTitleWith(kStubFunctions); }
  void SetUp() override {
    GroundPoolTest::SetUp();
    gStubCalls.clear();
    // A reference into the image's own table, not a copy; TearDown writes the whole table back.
    TileEffectKindTable& kinds = *kTileEffectKindTable;
    kinds[1] = {be_u32{GuestAddressOf<&CreateNothing>()}, be_u32{GuestAddressOf<&UpdateStub>()},
                be_u32{GuestAddressOf<&DrawStub>()}};
    kinds[2] = {be_u32{GuestAddressOf<&CreateNoObject>()}, be_u32{GuestAddressOf<&UpdateStub>()},
                be_u32{GuestAddressOf<&DrawStub>()}};
    kinds[3] = {be_u32{GuestAddressOf<&CreateObject>()}, be_u32{GuestAddressOf<&UpdateStub>()},
                be_u32{GuestAddressOf<&DrawStub>()}};
    // Entries and lists in one block: list 0 counts 0, list 1 holds the
    // kinds 1, 2 and 3 (argA = the kind), list 2 one kind-0 entry.
    block_ = core::OperatorNew(256);
    // The block's map: lists at offsets 0, 8 and 16, and four 12-byte entries from 64 to 112.
    // Tests use the space from 128 for weights and from 200 for sprite ids, so new data must keep
    // clear of these ranges.
    std::memset(GuestRecord<uint8_t>(block_), 0, 256);
    TileEffectEntry* entries = GuestRecord<TileEffectEntry>(block_ + 64);
    for (int32_t k = 1; k <= 3; ++k) entries[k - 1] = {be_i32{k}, be_u32{static_cast<uint32_t>(k)}, be_u32{0}};
    // The fourth entry starts at 64 + 3 x 12 = 100, which is the address list 2 is given below.
    entries[3] = {be_i32{0}, be_u32{0}, be_u32{0}};
    *List(0) = {be_i32{0}, GuestPtr<TileEffectEntry>(block_ + 64)};
    *List(1) = {be_i32{3}, GuestPtr<TileEffectEntry>(block_ + 64)};
    *List(2) = {be_i32{1}, GuestPtr<TileEffectEntry>(block_ + 64 + 36)};
    gStubObject = core::OperatorNew(sizeof(effects::EffectObject));
    // Zeroed so that the suspended bit starts clear and a later set bit must come from the code
    // under test.
    std::memset(GuestRecord<uint8_t>(gStubObject), 0, sizeof(effects::EffectObject));
    // With a rate of 1 the effect timers move in whole steps, so two passes give exactly 2.0.
    tasks::gGameClock->rate = 1.0f;
    layer_ = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
    ClearPoolLayer(*layer_);
  }
  void TearDown() override {
    *kTileEffectKindTable = kTileEffectKindTable.value();
    // Needed after the screen-effect test: its entry for key 7 points at a scratch block that ends
    // with the test body.
    kScreenEffectTable.WriteInitialValue(reinterpret_cast<uint8_t*>(kScreenEffectTable.get()));
    core::OperatorDelete(GuestPtrTo(layer_).address());
    core::OperatorDelete(gStubObject);
    core::OperatorDelete(block_);
    GroundPoolTest::TearDown();
  }
  // A list is a count and an entry pointer, 4 bytes each, hence the step of 8.
  TileEffectList* List(uint32_t i) const { return GuestRecord<TileEffectList>(block_ + 8 * i); }
  uint32_t ListAddress(uint32_t i) const { return block_ + 8 * i; }
  static uint32_t ObjectFlags() { return GuestRecord<effects::EffectObject>(gStubObject)->flags; }
  // The shown window may be smaller than the grid. With 2 columns of which 1 is shown, column 1
  // exists but is hidden.
  void Grid(int32_t columns, int32_t rows, int32_t shown_columns, int32_t shown_rows) {
    layer_->gridColumns = columns;
    layer_->gridRows = rows;
    layer_->shownColumns = shown_columns;
    layer_->shownRows = shown_rows;
  }

  uint32_t block_ = 0;
  PoolLayer* layer_ = nullptr;
};

// Index -2 takes record 39 and both kind bits, -1 takes record 38 and one bit. The case -7 shows
// that a negative index other than -2 is treated like -1.
TEST_F(GroundLayerTest, SpecialLayoutIndicesPickTheTwoTransitionRecords) {
  struct Case {
    int32_t index;
    uint32_t record;
    uint32_t special_bits;
  };
  // Different column counts tell which of the two records was copied.
  RecordOf(38).gridColumns = 3;
  RecordOf(39).gridColumns = 4;
  for (const Case& c : {Case{-2, 39, kLayerSpecialKind | kLayerSpecialKindB}, Case{-1, 38, kLayerSpecialKind},
                        Case{-7, 38, kLayerSpecialKind}}) {
    SCOPED_TRACE(c.index);
    EntryOf(10).layoutIndex = c.index;
    // Entry 10 belongs to group 1 + 10 % 9 = 2. An ordinary layout would raise this count during
    // set-up; a special one must leave it alone.
    const int32_t references = collision::GroupAt(1 + 10 % 9).references;
    SetUpPoolLayer(*layer_, GuestPtrTo(&EntryOf(10)), 1);
    EXPECT_EQ(layer_->layoutKind.get(), -1);
    EXPECT_EQ(layer_->gridColumns.get(), RecordOf(c.record).gridColumns.get());
    // The last argument of 1 makes set-up mark the layer as drawn itself, unlike the 0 in the next
    // test.
    EXPECT_EQ(layer_->flags.get(), kLayerInUse | kLayerTilesDrawn | kLayerDrawn | c.special_bits);
    ReleasePoolLayer(*layer_);
    EXPECT_EQ(collision::GroupAt(1 + 10 % 9).references, references) << "no layout resources either way";
  }
}

TEST_F(GroundLayerTest, SetUpCopiesTheRecordQueuesOrLoadsAndReleaseZeroesAll) {
  PoolLayoutRecord& r = RecordOf(10);
  r.gridColumns = 30;  // beyond the grid: clamped
  r.gridRows = 4;
  r.heading = 90.0f;
  r.tintColour = 0x123456;
  EntryOf(10).spritePackages[1] = 7;
  // Set-up of an ordinary layout takes one reference on group 2 and release gives it back, so the
  // count goes from 1 to 2 and back to 1.
  const int32_t set_references = collision::GroupAt(1 + 10 % 9).references;
  SetUpPoolLayer(*layer_, GuestPtrTo(&EntryOf(10)), 0);
  EXPECT_EQ(layer_->flags.get(), kLayerInUse | kLayerTilesDrawn) << "queue mode: the owner marks it drawn";
  EXPECT_EQ(layer_->layoutKind.get(), 10);
  EXPECT_EQ(layer_->gridColumns.get(), kPoolGridSize);
  // The record's heading is multiplied by the angle factor on the way into the layer, so the two
  // fields are not interchangeable.
  EXPECT_FLOAT_EQ(layer_->heading.get(), 90.0f * kPoolHeadingAngleFactor->get());
  EXPECT_EQ(layer_->tintColour.get(), 0x123456u);
  EXPECT_EQ(layer_->scale[1].get(), 1.0f);
  EXPECT_EQ(layer_->layerValue.get(), 1.0f);
  // In a layer in use -1 stands for a tile without a sprite. Release writes 0 over it, so the ids
  // of a free layer mean nothing.
  EXPECT_EQ(layer_->tiles[3].spriteId.get(), -1);
  EXPECT_EQ(collision::GroupAt(1 + 10 % 9).references, set_references + 1);
  ReleasePoolLayer(*layer_);
  EXPECT_TRUE(AllZero(*layer_)) << "the sprite ids too";
  EXPECT_EQ(collision::GroupAt(1 + 10 % 9).references, set_references);
  ReleasePoolLayer(*layer_);  // not in use: nothing
}

// Set-up runs the layout's own function first and resets handles afterwards, going by the count of
// the list that function assigned. With count 3 the slots 0 to 2 go from 5 to 0 and slot 3 keeps
// its 5.
TEST_F(GroundLayerTest, SetUpResetsTheHandlesOfListsThatCountEntriesOnly) {
  // Two columns by one row covers exactly the two tiles FillTileLists writes.
  RecordOf(10).gridColumns = 2;
  RecordOf(10).gridRows = 1;
  // Has to be set before SetUpPoolLayer, because the stub reads it during that call.
  gStubLists = block_;
  EntryOf(10).setUpFunction = GuestAddressOf<&FillTileLists>();
  SetUpPoolLayer(*layer_, GuestPtrTo(&EntryOf(10)), 1);
  EXPECT_EQ(TileAt(*layer_, 0, 0).effectHandles[0].get(), 5u) << "count 0: untouched";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TileAt(*layer_, 1, 0).effectHandles[i].get(), 0u) << i;
  EXPECT_EQ(TileAt(*layer_, 1, 0).effectHandles[3].get(), 5u) << "beyond the count";
  EntryOf(10).setUpFunction = 0;
}

// The fixture starts with an empty override, so the first apply finds it disabled and leaves the 6
// in place. Capturing copies layer 0's values and enables the record; from then on an apply
// overwrites what was written since.
TEST_F(GroundLayerTest, TheOverrideChangesNothingBeforeACaptureAndRestoresAfterIt) {
  CreatePool();
  PoolWorkArea& work = Work();
  Layer(0).position[2] = 6.0f;
  ApplyPoolLayerOverride(work);
  EXPECT_EQ(Layer(0).position[2].get(), 6.0f);
  CapturePoolLayerOverride(work);
  Layer(0).position[2] = 1.0f;
  // Overlay 2 had offset 0 when captured, so the 2 must be undone along with the position.
  Layer(0).overlays[2].offset[0] = 2.0f;
  ApplyPoolLayerOverride(work);
  EXPECT_EQ(Layer(0).position[2].get(), 6.0f);
  EXPECT_EQ(Layer(0).overlays[2].offset[0].get(), 0.0f);
  EXPECT_EQ(gPoolLayerOverride->enabled.get(), 1);
}

// The pick is the first entry whose running sum reaches the roll. With weights 30 and 20 a roll of
// 45 passes 30 and is reached by 50, giving index 1; a roll of 60 is reached by neither and gives
// -1.
TEST_F(GroundLayerTest, WeightedPicksDrawOnceAndFollowTheRunningSum) {
  // Offset 128 lies behind the effect entries, which end at 112.
  TileVariantEntry* table = GuestRecord<TileVariantEntry>(block_ + 128);
  struct Case {
    const char* name;
    std::vector<int32_t> weights;
    // Both ends are included: 0 and 1 cover two weights.
    int32_t first, last;
    // Lies from 0 to 100 inclusive. That is why a roll of 0 is reached by a weight of 0, and why
    // weights must sum to 100 for a pick to be certain.
    int32_t roll;  // forced through the generator
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"roll 0 takes a weight of 0", {0, 50}, 0, 1, 0, 0},
      {"sum 100 reaches every roll", {30, 70}, 0, 1, 100, 1},
      {"sum below the roll", {30, 20}, 0, 1, 60, -1},
      {"the first entry reaching it", {30, 20}, 0, 1, 45, 1},
      {"first above last", {50, 50}, 1, 0, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.weights.size(); ++i) table[i].weight = c.weights[i];
    // Find a generator state whose next draw gives the roll.
    uint32_t state = 1;
    // Tries one generator state after another until its next draw is the wanted roll. The loop has
    // no other end, so a case's roll must be one that RandomIntRange(0, 100) can return.
    for (;; ++state) {
      crt::t_rand_state = state;
      if (math::RandomIntRange(0, 100) == c.roll) break;
    }
    // The search itself has advanced the state, so it is put back for the pick to draw the same
    // number.
    crt::t_rand_state = state;
    EXPECT_EQ(PickWeightedIndex(GuestPtrTo(table), c.first, c.last), c.expected);
    EXPECT_NE(crt::t_rand_state, state) << "one draw";
    // Rewound again so that the entry variant sees the same roll and both functions can be held to
    // one expected index.
    crt::t_rand_state = state;
    const GuestPtr<TileVariantEntry> entry = PickWeightedEntry(GuestPtrTo(table), c.first, c.last);
    // Where the index variant answers -1, the entry variant answers a null pointer.
    EXPECT_EQ(entry.address(), c.expected < 0 ? 0u : GuestPtrTo(&table[c.expected]).address());
  }
}

// Rows below the threshold take the first sprite id and rows from it on the second. Threshold 1
// gives row 0 the id 11 and row 2 the id 22; threshold 0 gives row 0 the 22; threshold 9 is beyond
// the grid, so row 2 gets 11.
TEST_F(GroundLayerTest, RowThresholdsChooseTheVariantsAndClearedTilesStayUnset) {
  be_i32* ids = GuestRecord<be_i32>(block_ + 200);
  ids[0] = 11;
  ids[1] = 22;
  Grid(2, 3, 2, 3);
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t r = 0; r < 3; ++r) TileAt(*layer_, c, r).variants = GuestPtr<be_i32>(block_ + 200);
  }
  // A tile with a null variant pointer is skipped by the selection and keeps -1.
  TileAt(*layer_, 1, 1).variants = GuestPtr<be_i32>();
  SelectTileVariantsByRow(*layer_, 1);
  EXPECT_EQ(TileAt(*layer_, 0, 0).spriteId.get(), 11);
  EXPECT_EQ(TileAt(*layer_, 0, 2).spriteId.get(), 22);
  EXPECT_EQ(TileAt(*layer_, 1, 1).spriteId.get(), -1) << "no variants";
  SelectTileVariantsByRow(*layer_, 0);
  EXPECT_EQ(TileAt(*layer_, 1, 0).spriteId.get(), 22);
  SelectTileVariantsByRow(*layer_, 9);
  EXPECT_EQ(TileAt(*layer_, 1, 2).spriteId.get(), 11);
  // Taken as an ordinary threshold, -1 would give all rows the 22; the 11 that stays shows that
  // the call returns early.
  SelectTileVariantsByRow(*layer_, -1);
  EXPECT_EQ(TileAt(*layer_, 1, 2).spriteId.get(), 11) << "a negative threshold changes nothing";
}

// The ends are negated distances. With -20 and -60, row 4 lies at 40, so the ramp is (60 - 40) /
// (60 - 20) = 0.5. Nearer than 20 it is held at 1 and beyond 60 at 0.
TEST_F(GroundLayerTest, RowRampFadesBetweenTheRangesEnds) {
  layer_->rowOrigin = 0;
  layer_->scale[2] = 1.0f;
  layer_->pitchZ = 10.0f;  // row r lies at distance 10 r
  struct Case {
    float low, high;
    int32_t row;
    float expected;
  };
  // The first case has a high end of the opposite sign and still gives full strength. In the
  // second, row 5 at 50 is nearer than the range's start at 100.
  for (const Case& c : {Case{-20, 20, 5, 1.0f}, Case{-100, -200, 5, 1.0f}, Case{-20, -60, 2, 1.0f},
                        Case{-20, -60, 6, 0.0f}, Case{-20, -60, 4, 0.5f}, Case{-20, -60, 9, 0.0f}}) {
    EXPECT_FLOAT_EQ(RowRamp(*layer_, c.row, c.low, c.high), c.expected) << c.low << " " << c.high << " " << c.row;
  }
}

// The stored end is kept when the switch is on and the value lies below the floor. With the switch
// off the same value is replaced.
TEST_F(GroundLayerTest, TheFarRangeEndFollowsTheViewUnlessBelowTheFloor) {
  layer_->rowValueAOn = 0x01000000;
  // One below the floor, because the comparison is strict: the next test shows that a value equal
  // to the floor is refitted.
  layer_->rowValueA[1] = kPoolRangeFloor->get() - 1.0f;
  FitRowValueRangeToView(*layer_);
  EXPECT_EQ(layer_->rowValueA[1].get(), kPoolRangeFloor->get() - 1.0f);
  layer_->rowValueAOn = 0;
  layer_->scale[2] = 1.0f;
  layer_->pitchZ = 0.0f;
  FitRowValueRangeToView(*layer_);
  // Checks just that the value was replaced; the numbers are worked out in the next test.
  EXPECT_NE(layer_->rowValueA[1].get(), kPoolRangeFloor->get() - 1.0f);
}

// depth = scale z x pitch = 4.5 and m = (rowOrigin - shownRows) x depth = 27:
// the high end is the nearer of m and -far, less depth x the margin.
TEST_F(GroundLayerTest, TheFarRangeEndIsTheNearerOfTheRowsAndTheViewLessTheMargin) {
  // Kept because MakeCurrentView changes which view is current, and the view table is shared with
  // later code.
  const GuestPtr<views::ViewRecord> view_before = views::gViewTable->current;
  views::ViewRecord& view = korvend::test::MakeCurrentView();
  layer_->scale[2] = 1.5f;
  layer_->pitchZ = 3.0f;
  layer_->rowOrigin = 10;
  layer_->shownRows = 4;
  // Scales with the depth of a row, 1.5 x 3 = 4.5, so larger rows pull the range's end in further.
  const double margin = 4.5 * kPoolRangeMargin->get();
  const float floor = kPoolRangeFloor->get();
  struct Case {
    const char* name;
    float far;
    uint32_t on;
    float high;
    // The smaller of 27 and -far before the margin comes off: far -500 leaves 27, far -20 gives
    // 20, and far 20 gives -20 since the sign is not dropped.
    double nearer;
  } const cases[] = {
      {"the rows end first", -500.0f, 0, 0.0f, 27.0},
      {"the view ends first", -20.0f, 0, 0.0f, 20.0},
      {"a far distance ahead", 20.0f, 0, 0.0f, -20.0},
      {"switched on, the high end at the floor", -500.0f, 0x01000000, floor, 27.0},
      {"the floor without the switch", -500.0f, 0, floor - 1.0f, 27.0},
  };
  for (const Case& c : cases) {
    view.far_dist = c.far;
    layer_->rowValueAOn = c.on;
    layer_->rowValueA[1] = c.high;
    FitRowValueRangeToView(*layer_);
    // The expected value is formed in double and rounded to float once, which the exact comparison
    // relies on.
    EXPECT_EQ(layer_->rowValueA[1].get(), static_cast<float>(c.nearer - margin)) << c.name;
  }
  views::gViewTable->current = view_before;
}

// x = fog colour i x fragment vector i x fog colour 3 for each channel, and
// the tint 1 - base^-(x (x + offset)), packed into a byte per channel.
TEST_F(GroundLayerTest, TheFogTintWeighsEachChannelByTheFragmentVectorAndTheFogsFourthComponent) {
  layer_->flags = kLayerInUse;
  // A reserved colour value: it selects the fog path instead of being used as a plain tint while
  // fog is enabled.
  layer_->tintColour = kPoolTintFromFog;
  ParamSetBody& body = *GetCurrentParamSet(GuestPtr<be_u32>());
  body.fog_enabled = 1;
  const float fog[4] = {0.8f, 0.6f, 0.4f, 0.5f};
  const float frag[4] = {1.0f, 2.0f, 0.5f, 1.0f};
  // A copy by value, written back at the end, since the fragment vector is global state that the
  // fixture does not reset.
  const flow::FrameVector frag_before = *flow::gFragmentParamVector;
  for (int i = 0; i < 4; ++i) {
    body.fog_color[i] = fog[i];
    (*flow::gFragmentParamVector)[static_cast<size_t>(i)] = frag[i];
  }
  ASSERT_EQ(ApplyPoolLayerTint(*layer_), 1u);
  for (int i = 0; i < 3; ++i) {
    // For the three channels x is 0.8 x 1 x 0.5 = 0.4, 0.6 x 2 x 0.5 = 0.6 and 0.4 x 0.5 x 0.5 =
    // 0.1. The differing factors expose a swapped channel or a missing fourth component.
    const double x = fog[i] * frag[i] * fog[3];
    const double tint = 1.0 - std::pow(kPoolTintBase->get(), -(x * (x + kPoolTintOffset->get())));
    const double byte = std::floor(tint * 255.0);  // the packing truncates
    EXPECT_NEAR((*flow::gFrameClearColor)[static_cast<size_t>(i)].get(), byte / 255.0, 1e-6) << i;
  }
  *flow::gFragmentParamVector = frag_before;
}

TEST_F(GroundLayerTest, TheFogTintAndAPlainColour) {
  layer_->flags = kLayerInUse;
  layer_->tintColour = kPoolTintFromFog;
  ParamSetBody& body = *GetCurrentParamSet(GuestPtr<be_u32>());
  body.fog_enabled = 0;
  EXPECT_EQ(ApplyPoolLayerTint(*layer_), 1u);
  // Reads the red channel anew on each call, so it gives the result of the latest tint.
  auto colour = [] { return (*flow::gFrameClearColor)[0].get(); };
  EXPECT_EQ(colour(), 1.0f) << "fog off: the reserved colour itself";
  body.fog_enabled = 1;
  // With fog colour 0 the x of the formula is 0, the power is 1 and the tint 1 - 1 = 0.
  for (int i = 0; i < 4; ++i) body.fog_color[i] = 0.0f;
  EXPECT_EQ(ApplyPoolLayerTint(*layer_), 1u);
  EXPECT_EQ(colour(), 0.0f) << "a zero fog component gives U - 1";
  layer_->flags = 0;
  // A grey that neither earlier step produced, so that finding it again proves the layer wrote
  // nothing.
  flow::SetClearColorPacked(0x808080);
  EXPECT_EQ(ApplyPoolLayerTint(*layer_), 0u);
  EXPECT_NEAR(colour(), 128.0f / 255.0f, 1e-6) << "not in use: untouched";
}

// Key 7's entry made here (the table is written back after the test): a
// timed request (kind 36) and a glow. Task 26 is a bare record, so its queue
// shows what each update submitted.
TEST_F(GroundLayerTest, TheSetsScreenEffectsAreSubmittedAndTheTimedOneCountsTheStatusUpdates) {
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(tasks::CreateTask(screen_effects::kScreenEffectTaskId,
                                           static_cast<int32_t>(sizeof(screen_effects::ScreenEffectWork)),
                                           screen_effects::kScreenEffectTaskGroup),
                         none, none, none, none);
  screen_effects::ScreenEffectWork& queue =
      *GuestRecord<screen_effects::ScreenEffectWork>(screen_effects::ScreenEffectWorkArea());
  CreatePool();
  PoolWorkArea& work = Work();
  // The timed request depends on the current player's status bit, so record 0 is made current and
  // each step switches its flags.
  player::InitPlayerModuleHeader();
  player::PlayerRecord& player = *player::PlayerRecordAt(0);
  player.flags = 0;
  player::gPlayerModuleState->current = GuestPtrTo(&player);

  GuestStackScratch block(2 * sizeof(screen_effects::ScreenEffectRequest));
  std::memset(block.as<uint8_t>(), 0, 2 * sizeof(screen_effects::ScreenEffectRequest));
  screen_effects::ScreenEffectRequest* requests = block.as<screen_effects::ScreenEffectRequest>();
  requests[0].kind = kTimedScreenEffectKind;
  // A marker in the word that the timed copy replaces with the time. Finding it intact later shows
  // that the time went into the queued copy and not into the table.
  requests[0].params[0] = 0xDEADu;
  requests[0].params[1] = 7u;
  requests[1].kind = screen_effects::kGlowKind;
  requests[1].params[0] = 0x1234u;
  (*kScreenEffectTable)[7] = {be_i32{2}, GuestPtr<screen_effects::ScreenEffectRequest>(block.address())};

  const auto submit = [&](uint32_t key) {
    gCurrentParamSet->key = key;
    // Emptied before each submit, so that pending[0] is the first request of this call.
    queue.pending_count = 0;
    SubmitPoolScreenEffects(work);
  };
  // The request's parameters are 32-bit words; the time travels as the bits of a float and must be
  // reinterpreted, not converted.
  const auto timed_param = [&] { return std::bit_cast<float>(uint32_t{queue.pending[0].params[0]}); };
  struct Step {
    bool status;
    float seen;  // the time the timed copy carries; -1: not submitted
    // A submit carries the time reached so far and then adds 1. Three submits with the status
    // carry 0, 1 and 2; one without it resets the time to 0, so the fifth starts from 0 again.
    float after;
  } const steps[] = {{true, 0.0f, 1.0f}, {true, 1.0f, 2.0f}, {true, 2.0f, 3.0f}, {false, -1.0f, 0.0f},
                     {true, 0.0f, 1.0f}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(n++);
    player.flags = step.status ? player::kPlayerStatus : 0u;
    submit(7);
    EXPECT_EQ(work.screenEffectEntry.get(), GuestPtrTo(&(*kScreenEffectTable)[7]).address());
    EXPECT_EQ(work.screenEffectTime.get(), step.after);
    // Without the status the timed request is left out, and the glow moves up from index 1 to 0.
    const screen_effects::ScreenEffectEntry& glow = queue.pending[step.status ? 1 : 0];
    ASSERT_EQ(queue.pending_count.get(), step.status ? 2 : 1);
    EXPECT_EQ(glow.kind.get(), screen_effects::kGlowKind);
    EXPECT_EQ(glow.params[0].get(), 0x1234u) << "other kinds go as they are";
    if (step.status) {
      EXPECT_EQ(queue.pending[0].kind.get(), kTimedScreenEffectKind);
      EXPECT_EQ(timed_param(), step.seen);
      EXPECT_EQ(queue.pending[0].params[1].get(), 7u) << "the rest of the request is copied";
    }
    EXPECT_EQ(requests[0].params[0].get(), 0xDEADu) << "the table's request is left as it was";
  }
  // The key for no set and the first index past the table must both be refused before the table is
  // read.
  for (uint32_t key : {kNoParamSetKey, uint32_t{kScreenEffectKeyCount}}) {
    // A marker: a refused key leaves the entry of the last accepted one standing instead of
    // clearing it.
    work.screenEffectEntry = 0x1111u;
    submit(key);
    EXPECT_EQ(queue.pending_count.get(), 0) << key;
    EXPECT_EQ(work.screenEffectEntry.get(), 0x1111u) << key;
  }
}

TEST_F(GroundLayerTest, TileEffectsCreateUpdateSuspendAndRelease) {
  // A grid of two columns with one shown: tile (0, 0) is updated and tile (1, 0) is hidden.
  Grid(2, 1, 1, 1);
  PoolTile& shown = TileAt(*layer_, 0, 0);
  PoolTile& hidden = TileAt(*layer_, 1, 0);
  shown.objectTable = ListAddress(1);
  hidden.objectTable = ListAddress(0);
  UpdateLayerTileEffects(*layer_);
  // A slot whose handle is 0 gets a create and no update in that same pass.
  ASSERT_EQ(gStubCalls.size(), 3u) << "three creates, no update";
  EXPECT_EQ(shown.effectHandles[0].get(), 0u) << "create 0: tried again";
  EXPECT_EQ(shown.effectHandles[1].get(), kTileEffectNoObject);
  EXPECT_EQ(shown.effectHandles[2].get(), gStubObject);
  // List 0 would advance the timer even with no entries, as shown further down, so the 0 means
  // that the hidden tile was not visited.
  EXPECT_EQ(hidden.effectTimer.get(), 0.0f) << "not shown";
  gStubCalls.clear();
  UpdateLayerTileEffects(*layer_);
  // Slot 0 is still 0 and is created again, while slots 1 and 2 are updated: one 'c' and two 'u'.
  ASSERT_EQ(gStubCalls.size(), 3u);
  EXPECT_EQ(gStubCalls[0].what, 'c');
  EXPECT_EQ(gStubCalls[1].what, 'u');
  EXPECT_EQ(gStubCalls[1].handle, kTileEffectNoObject);
  EXPECT_EQ(gStubCalls[2].handle, gStubObject);
  EXPECT_EQ(ObjectFlags() & effects::kEffectSuspended, 0u) << "updated: not suspended";
  EXPECT_EQ(shown.effectTimer.get(), 2.0f);
  // A list of count 0 advances its timer; no list keeps it.
  hidden.objectTable = ListAddress(0);
  // Called on the tile directly, past the check of the shown window, to try the timer rules by
  // themselves.
  UpdateTileEffects(hidden, *layer_);
  EXPECT_EQ(hidden.effectTimer.get(), 1.0f);
  hidden.objectTable = 0;
  UpdateTileEffects(hidden, *layer_);
  EXPECT_EQ(hidden.effectTimer.get(), 1.0f);
  // Nothing shown: every effect of the grid is suspended, none updated.
  layer_->shownRows = 0;
  gStubCalls.clear();
  UpdateLayerTileEffects(*layer_);
  EXPECT_TRUE(gStubCalls.empty());
  EXPECT_NE(ObjectFlags() & effects::kEffectSuspended, 0u);
  // The draw runs every entry of the shown tiles, created or not.
  layer_->shownRows = 1;
  gStubCalls.clear();
  DrawLayerTileEffects(*layer_);
  // Slot 0 has no object yet and is drawn all the same, so a draw function has to cope with an
  // effect that was not created.
  EXPECT_EQ(gStubCalls.size(), 3u);
  ReleasePoolTile(shown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown.effectHandles[i].get(), 0u) << i;
  EXPECT_EQ(shown.objectTable.get(), ListAddress(1)) << "the list stays";
}

// An entry of kind 0 keeps its data in the tile's kindData words, which hold heap blocks owned by
// the tile. The test sees them given up by the words going to 0, so that a second release finds
// nothing to free.
TEST_F(GroundLayerTest, ReleasingAKindZeroEntryFreesItsThreeBlocks) {
  PoolTile& tile = TileAt(*layer_, 0, 0);
  tile.objectTable = ListAddress(2);
  tile.effectHandles[0] = kTileEffectNoObject;
  for (be_u32& word : tile.kindData) word = core::OperatorNew(16);
  ReleasePoolTile(tile);
  EXPECT_EQ(tile.effectHandles[0].get(), 0u);
  for (const be_u32& word : tile.kindData) EXPECT_EQ(word.get(), 0u);
}

// The layout table, its records and the screen-effect table are image data:
// every extent and origin within the grid, every window inside it, every
// package a slot or -1, every request a kind that can be asked for.
TEST_F(GroundLayerTest, TheAuthoredTablesKeepTheirForms) {
  // Entry n and record n are checked together. Below the stage count the entry's index equals n;
  // from there on it is negative, which set-up turns into a special layout.
  for (uint32_t n = 0; n < kPoolLayoutEntryCount; ++n) {
    SCOPED_TRACE(n);
    const PoolLayoutEntry& entry = EntryOf(n);
    if (n < static_cast<uint32_t>(kPoolStageLayoutCount)) {
      EXPECT_EQ(entry.layoutIndex.get(), static_cast<int32_t>(n)) << "each stage its own record";
    } else {
      EXPECT_LT(entry.layoutIndex.get(), 0) << "the transition layouts are the special kinds";
    }
    for (const be_i32& slot : entry.spritePackages) {
      EXPECT_TRUE(slot == kPoolNoPackage || sprites::IsSpriteSlotNumber(slot)) << slot.get();
    }
    const PoolLayoutRecord& r = RecordOf(n);
    // Zero is allowed because a layout may be empty, and the full grid size because extents are
    // counts rather than indices.
    for (int32_t extent : {r.gridColumns.get(), r.gridRows.get(), r.shownColumns.get(), r.shownRows.get(),
                           r.slotColumns.get(), r.slotRows.get(), r.tileDrawColumns.get(), r.tileDrawRows.get(),
                           r.columnOrigin.get(), r.rowOrigin.get()}) {
      EXPECT_GE(extent, 0);
      EXPECT_LE(extent, kPoolGridSize);
    }
    for (const auto& [window, grid] : {std::pair{r.shownColumns.get(), r.gridColumns.get()},
                                      {r.shownRows.get(), r.gridRows.get()},
                                      {r.slotColumns.get(), r.gridColumns.get()},
                                      {r.slotRows.get(), r.gridRows.get()},
                                      {r.tileDrawColumns.get(), r.gridColumns.get()},
                                      {r.tileDrawRows.get(), r.gridRows.get()}}) {
      EXPECT_LE(window, grid) << "a window inside the grid";
    }
    // A row's or column's place is its number times the pitch, so a pitch of 0 would put them all
    // on one spot. A layout without columns or rows has no such need.
    if (r.gridColumns > 0) {
      EXPECT_GT(r.pitchX.get(), 0.0f);
    }
    if (r.gridRows > 0) {
      EXPECT_GT(r.pitchZ.get(), 0.0f);
    }
  }
  // The demo's grounds: stage 0 with the class refill's package 40 and
  // packages 21 and 22, the shows' with 24.
  EXPECT_EQ(EntryOf(0).spritePackages[0].get(), 40);
  EXPECT_EQ(RecordOf(0).gridRows.get(), kPoolGridSize);
  for (uint32_t stage : {23u, 26u}) EXPECT_EQ(EntryOf(stage).spritePackages[0].get(), 24) << stage;

  int32_t requests = 0;
  for (const ScreenEffectTableEntry& entry : *kScreenEffectTable) {
    // Asserted ahead of the loop, which reads through the request pointer count times.
    ASSERT_GE(entry.count.get(), 0);
    if (entry.count > 0) {
      ASSERT_TRUE(entry.requests);
    }
    for (int32_t i = 0; i < entry.count; ++i) {
      const int32_t kind = entry.requests.get()[i].kind;
      EXPECT_GT(kind, 0);
      EXPECT_LT(kind, screen_effects::kScreenEffectKindCount);
    }
    requests += entry.count;
  }
  // Together with the check of key 5 below, the total of 1 proves that no other key requests a
  // screen effect.
  EXPECT_EQ(requests, 1) << "one glow in the whole table";
  ASSERT_EQ((*kScreenEffectTable)[5].count.get(), 1);
  EXPECT_EQ((*kScreenEffectTable)[5].requests.get()[0].kind.get(), screen_effects::kGlowKind)
      << "stage 0's set in play asks for it";
}

}  // namespace
}  // namespace korvend::object_pool::test

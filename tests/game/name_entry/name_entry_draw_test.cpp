// Task 49's draw handler on the draw layers: what it queues for the name,
// the wheel window and the five slots.

#include "name_entry_fixture.h"

#include "game/name_entry/image_constants_name_entry_draw.h"
#include "game/text/draw_state.h"

namespace korvend::name_entry::test {
namespace {

// Runs Task49Draw on a prepared work record and reads back the items it queued on the draw layers.
// The fixture sets a fully faded-in state with empty slots and gives scene slot 1 an object whose
// model holds the named parts a test has put, since the handler takes its positions from those
// parts or from defaults. Items are told apart by image id, with separate ranges in one bank for
// the name, slot sprites, digits and wheel window. Queued items stay until the layer pool is
// constructed anew, so tests that draw repeatedly rebuild the pool and the asset module before
// each draw.
constexpr uint32_t kBank = 0x00080000;
// An image id is the bank in the upper half and an index in the lower half. Name characters use
// the indices from 0 up, so these bases must stay clear of them and of one another for QueuedIn to
// separate the groups.
constexpr uint32_t kSlotSprite = kBank | 0x50;
constexpr uint32_t kWheelSprite = kBank | 0x100;
constexpr uint32_t kDigitSprite = kBank | 0x60;

class NameEntryDrawTest : public NameEntryTest {
 protected:
  void SetUp() override {
    NameEntryTest::SetUp();
    NameEntryTask& w = Work();
    w.frame = 200;  // fully faded in
    w.state = kOutro;
    // Every byte 0xFF reads as -1 in a signed slot value, which is an empty slot, so the tests
    // start without slot sprites.
    std::memset(w.slot_values, 0xFF, sizeof(w.slot_values));
    PlaceParts();
  }

  // The items queued on the default layer.
  static std::vector<draw::DrawItem> Queued() {
    std::vector<draw::DrawItem> items;
    // A layer is a ring that ends where it starts, at a sentinel carrying no item. The limit of
    // 1000 ends the walk if the ring is broken, and the items are copied so that they outlast a
    // rebuilt pool.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(*draw::kDefaultLayer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 1000; e = e->next) {
      items.push_back(e->item);
    }
    return items;
  }
  // Keeps the queue order and takes ids from first_id up to but not including first_id + count.
  // For the digits, base 0x60 with a count of 10 means indices 0x60 to 0x69.
  static std::vector<draw::DrawItem> QueuedIn(uint32_t first_id, uint32_t count) {
    std::vector<draw::DrawItem> items;
    for (const draw::DrawItem& item : Queued()) {
      if (item.image_id >= first_id && item.image_id < first_id + count) items.push_back(item);
    }
    return items;
  }
  static std::vector<draw::DrawItem> NameItems() { return QueuedIn(kBank, kWheelSize); }

  // Slot 1's object on a model of the parts put so far, as locators at their
  // places; the object's draw records them.
  void PutPart(const char* name, float x, float y) {
    // Parts accumulate, and the whole model is rebuilt with all of them, so a test can call this
    // repeatedly. Starting afresh takes clearing parts_ and calling PlaceParts.
    parts_.push_back(tools::MakePlacedMeshNode(name, 0, x, y, 1.0f, 1000.0f));
    PlaceParts();
  }
  void PlaceParts() {
    constexpr int32_t kPartsBank = 7;
    tools::SceneModelSpec model;
    model.end_time = 1000.0f;
    model.lists = {{parts_}};
    model.meshes = {tools::MeshSpec{}};
    Banks().Install(kPartsBank, {{model}});
    // The old object is destroyed and a new one created so that slot 1 uses the model just
    // installed. The bank number goes in the upper half of the model key: 7 gives 0x70000.
    scene::DestroySceneObject(Slot(1));
    scene::CreateSceneObjectFromData(Slot(1), uint32_t{kPartsBank} << 16, 9.0f);
  }

  std::vector<tools::NodeSpec> parts_;
};

TEST_F(NameEntryDrawTest, TheOverlayFadesInAfterFrame110) {
  std::strcpy(Work().name, "B");
  struct Case {
    int32_t frame;
    size_t items;
    uint32_t alpha;
  };
  // Alpha 0 queues nothing.
  for (const Case c : {Case{110, 0, 0}, Case{111, 1, 8}, Case{140, 1, 240}, Case{142, 1, 255}, Case{500, 1, 255}}) {
    // Empties the layers, so the items counted for this frame do not include those of the previous
    // case.
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    Work().frame = c.frame;
    Task49Draw(WorkPtr());
    const auto items = NameItems();
    ASSERT_EQ(items.size(), c.items) << c.frame;
    if (c.items != 0) {
      // The alpha rises by 8 per frame after 110: frame 111 gives 8, frame 140 gives 30 * 8 = 240,
      // and frame 142 gives 256, capped at 255. It sits in the top byte over white.
      EXPECT_EQ(items[0].colour, c.alpha << 24 | 0xFFFFFFu) << c.frame;
    }
  }
}

TEST_F(NameEntryDrawTest, NameCharactersUseTheirPartOrTheDefaultPlace) {
  // Just the first character gets a part, so the second one must fall back to its own entry in the
  // default x list, showing that the choice is made per character.
  PutPart("p_ch0", 111.0f, 222.0f);
  std::strcpy(Work().name, "B?");
  Task49Draw(WorkPtr());
  const auto items = NameItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].image_id, kBank | static_cast<uint32_t>(WheelIndex('B')));
  EXPECT_EQ(items[0].position[0], 111.0f);
  EXPECT_EQ(items[0].position[1], 222.0f);
  EXPECT_EQ(items[1].image_id, kBank | static_cast<uint32_t>(WheelIndex('?')));
  EXPECT_EQ(items[1].position[0], (*kNameCharX)[1]);
  EXPECT_EQ(items[1].position[1], *kNameCharY);
}

TEST_F(NameEntryDrawTest, AnEmptyNameDrawsNoNameItemsAndAnUnknownByteDrawsEntry0) {
  Task49Draw(WorkPtr());
  EXPECT_TRUE(NameItems().empty());
  // The first draw queued no name items, so this one can follow without rebuilding the pool. The
  // byte 0x7F is not on the wheel and falls back to entry 0, whose image id is the bare bank.
  std::strcpy(Work().name, "\x7F");
  Task49Draw(WorkPtr());
  const auto items = NameItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].image_id, kBank);
}

TEST_F(NameEntryDrawTest, TheWheelWindowShowsTheEntryFiveBeforeThePosition) {
  struct Case {
    int32_t position;
    uint32_t entry;
  };
  // The entry is the position minus 5, wrapped around the wheel: 5 gives 0 and 56 gives 51, while
  // 3 gives -2, which wraps to 55, and 0 gives -5, which wraps to 52.
  for (const Case c : {Case{3, 55}, Case{0, 52}, Case{5, 0}, Case{56, 51}}) {
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    Work().wheel_position = c.position;
    Task49Draw(WorkPtr());
    const auto items = QueuedIn(kWheelSprite, kWheelSize);
    ASSERT_EQ(items.size(), 1u) << c.position;
    EXPECT_EQ(items[0].image_id, kWheelSprite + c.entry) << c.position;
    EXPECT_EQ(items[0].position[0], *kWheelDefaultX) << "no part, at rest";
  }
}

TEST_F(NameEntryDrawTest, WhileOthersAreWaitingTheWheelWindowFollowsTheirObjectWithTheSecondFade) {
  Work().frame = 200;
  // The second fade counts from the end frame: 200 - 190 = 10 frames at 8 each give the alpha of
  // 80 expected below. The first fade would be at 255 by frame 200, so the two cannot be confused.
  Work().end_frame = 190;
  scene::CreateSceneObjectFromData(Slot(4), 0x60000, 9.0f);
  GuestStackScratch place(3 * sizeof(be_f32));
  be_f32* xyz = place.as<be_f32>();
  xyz[0] = 321.0f;
  xyz[1] = 123.0f;
  xyz[2] = 0.0f;
  scene::SetSceneObjectPosition(Slot(4), GuestPtr<be_f32>(place.address()));
  Task49Draw(WorkPtr());
  const auto items = QueuedIn(kWheelSprite, kWheelSize);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].position[0], 321.0f);
  EXPECT_EQ(items[0].position[1], 123.0f);
  EXPECT_EQ(items[0].colour, 80u << 24 | 0xFFFFFFu);
}

TEST_F(NameEntryDrawTest, TheClosingTextIsDrawnOnlyInTheEntryState) {
  // The text code draws through the current draw state, so it is given zeroed states and a valid
  // pointer before the handler runs.
  std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
  *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
  scene::CreateSceneObjectFromData(Slot(10), 0x60000, 9.0f);  // the screen's model has the closing text's part
  std::vector<size_t> counts;
  for (const int32_t state : {kOutro, kEntry}) {
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    Work().state = state;
    Task49Draw(WorkPtr());
    size_t count = 0;
    // All layers are counted, so the test does not depend on which one receives the text. Between
    // the two draws nothing but the state changes, so a larger count in the entry state is due to
    // the closing text.
    for (int32_t layer = 0; layer < draw::kDrawLayerCount; ++layer) {
      const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
      for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && count < 2000; e = e->next) ++count;
    }
    counts.push_back(count);
  }
  EXPECT_GT(counts[1], counts[0]);
}

// The time plate's value: the whole seconds the timer has left, in the
// narrow digits from its part on (or the default place without one). The
// two numbers beside it draw only ones.
TEST_F(NameEntryDrawTest, TheSecondsLeftAreDrawnAtTheTimePart) {
  struct Case {
    int32_t timer;
    bool part;
    std::vector<uint32_t> digits;
  };
  const int32_t second = tasks::ScaleByFrameFactorToInt(*WheelUnit);
  ASSERT_GT(second, 0);
  // The timer is divided down to whole seconds: 30 units draw 3 and 0, one tick short of 10
  // seconds still draws 9, and 0 draws a single 0 rather than nothing.
  for (const Case& c : {Case{30 * second, true, {3, 0}}, Case{9 * second + second - 1, false, {9}}, Case{0, true, {0}}}) {
    SCOPED_TRACE(c.timer);
    // Drops the time part of an earlier case; without this the case that expects the default place
    // would still find it.
    parts_.clear();
    PlaceParts();
    if (c.part) PutPart("p_time", 1000.0f, 50.0f);
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    Work().timer = c.timer;
    Work().first_number = 11;  // the two numbers' digits are all 1
    Work().second_number = 11;
    Task49Draw(WorkPtr());
    std::vector<draw::DrawItem> time;
    for (const draw::DrawItem& item : QueuedIn(kDigitSprite, 10)) {
      // All three numbers use the same digit sprites, so the ones are dropped to leave the time
      // alone. For that reason no expected time may contain the digit 1.
      if (item.image_id != kDigitSprite + 1) time.push_back(item);
    }
    ASSERT_EQ(time.size(), c.digits.size());
    const float x = c.part ? 1000.0f : (*kTimePlace)[0].get();
    const float y = c.part ? 50.0f : (*kTimePlace)[1].get();
    for (size_t k = 0; k < time.size(); ++k) {
      EXPECT_EQ(time[k].image_id, kDigitSprite + c.digits[k]);
      // Digits are placed from the left, so digit k lies k narrow steps right of the first: in 30,
      // the 0 is one step after the 3.
      EXPECT_EQ(time[k].position[0], x + static_cast<float>(k * kNarrowDigitStep));
      EXPECT_EQ(time[k].position[1], y);
    }
  }
}

TEST_F(NameEntryDrawTest, EmptyAndUnknownSlotsDrawNothingAndTheOthersKeepTheirPlaces) {
  // Here -1 is an empty slot and 100 is beyond the known sprites, so three of the five are drawn.
  // A drawn slot's value is the offset of its sprite.
  const int8_t values[5] = {0, -1, 2, 3, 100};
  std::memcpy(Work().slot_values, values, sizeof(values));
  // Part names count slots from 1, so this part belongs to the slot at index 3.
  PutPart("p_sl4", 700.0f, 50.0f);
  Task49Draw(WorkPtr());
  const auto items = QueuedIn(kSlotSprite, kSlotSpriteCount);
  ASSERT_EQ(items.size(), 3u);
  const float base = *kSlotBaseX;
  const float step = *kSlotStepX;
  EXPECT_EQ(items[0].image_id, kSlotSprite + 0);
  EXPECT_EQ(items[0].position[0], base);
  EXPECT_EQ(items[0].position[1], *kSlotY);
  EXPECT_EQ(items[1].image_id, kSlotSprite + 2);
  // The third slot is the second item queued but stays two steps from the base: a skipped slot
  // leaves its gap instead of pulling the others left.
  EXPECT_EQ(items[1].position[0], base + 2 * step);
  // Slot 3 has a part of its own.
  EXPECT_EQ(items[2].image_id, kSlotSprite + 3);
  EXPECT_EQ(items[2].position[0], 700.0f);
  EXPECT_EQ(items[2].position[1], 50.0f);
}

TEST_F(NameEntryDrawTest, SceneObjectsAreDrawnInTheirOrder) {
  // One framed mesh; each slot's object placed at x = its slot number, so the
  // queued items' x gives the order of the draws.
  constexpr int32_t kFramedBank = 5;
  tools::SceneModelSpec model;
  model.end_time = 1000.0f;
  model.lists = {{{tools::MakePlacedMeshNode("", 0, 0.0f, 0.0f, 1.0f, 1000.0f)}}};
  tools::MeshSpec mesh;
  // The frame's image number 3 is what the loop at the end searches for to pick these objects'
  // items out of the layer.
  mesh.frames = {{"frame", 3}};
  model.meshes = {mesh};
  Banks().Install(kFramedBank, {{model}});
  GuestStackScratch place(3 * sizeof(be_f32));
  be_f32* xyz = place.as<be_f32>();
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) {
    scene::DestroySceneObject(Slot(i));
    scene::CreateSceneObjectFromData(Slot(i), uint32_t{kFramedBank} << 16, 9.0f);
    xyz[0] = static_cast<float>(i);
    xyz[1] = xyz[2] = 0.0f;
    scene::SetSceneObjectPosition(Slot(i), GuestPtr<be_f32>(place.address()));
  }
  Task49Draw(WorkPtr());
  std::vector<int32_t> drawn;
  const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(9)->head;
  for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && drawn.size() < 100; e = e->next) {
    if (e->item.image_id == 3u) drawn.push_back(static_cast<int32_t>(e->item.position[0]));
  }
  // The draws do not follow slot numbers: slot 5 comes before 3 and 4, so it lies beneath them in
  // the queue order. Slot 9 receives an object like the rest but is not among those expected on
  // this layer.
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1, 2, 5, 3, 4, 6, 7, 8, 10, 11, 12}));
}

}  // namespace
}  // namespace korvend::name_entry::test

// The second launcher's stock display: the icon rows by count, the flash at
// the used-up icon, and the status mode's single icon and looping marker.

#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_records.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/launcher_display.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/game/stage/twin_slot_fixture.h"
#include "tests/support/installed_scene_banks.h"

namespace korvend::stage::test {
namespace {

// Checks the display by comparing the icons it queues with icons worked out from the same table
// entry, so the expectations follow the table's sprites and spacing. Drawn queues and collects the
// icons of launcher 1, while UpdateLauncherDisplay is called separately to create or remove the
// flash and marker objects. The two are linked in status mode, where a live flash hides the icon,
// so the order of updates and draws within a test matters.
struct Icon {
  uint32_t image;
  float x;
  float y;
  // Floats are compared exactly, so an expected position has to come out bit for bit the same as
  // the drawn one.
  bool operator==(const Icon&) const = default;
};

// GoogleTest uses this to print the icons when a comparison fails, with the image id in hex.
std::ostream& operator<<(std::ostream& out, const Icon& i) {
  return out << "{" << std::hex << i.image << std::dec << " at " << i.x << ", " << i.y << "}";
}

class LauncherDisplayTest : public TwinSlotFixture {
 protected:
  void SetUp() override {
    TwinSlotFixture::SetUp();
    draw::ConstructDrawLayerEntryPool(draw::test::Pool());
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    draw::gDrawAssetModule->shared_factor = 1.0f;
    banks_.InstallDemoBanks();
  }

  // Launcher 1 goes with entry 2: the kind tables are indexed by launcher number plus one.
  static const LauncherKindDisplayEntry& D() { return (*LauncherKindDisplay)[2]; }
  static Icon Unit(float x) { return {static_cast<uint32_t>(int32_t{D().unit_sprite}), x, D().row_y}; }
  static Icon Ten(float x) { return {static_cast<uint32_t>(int32_t{D().ten_sprite}), x, D().row_y}; }

  // The icons queued by a draw of the display.
  std::vector<Icon> Drawn() {
    // Without the reset, a second call in the same test would also return the icons of the first.
    draw::ResetDrawLayers();
    DrawLauncherDisplay(Launcher(1));
    std::vector<Icon> icons;
    for (auto entry : draw::test::LayerEntries(static_cast<int32_t>(kDisplayLevel.value()))) {
      const draw::DrawItem& item = entry->item;
      // The display objects' own items stand on the same layer.
      if ((item.flags & kIconDrawFlags) == 0u) continue;
      icons.push_back({item.image_id, item.position[0], item.position[1]});
    }
    return icons;
  }
  korvend::test::InstalledSceneBanks banks_;

  static bool Active(scene::SceneObjectHandle& h) { return scene::IsSceneObjectActive(GuestPtrTo(&h)) != 0; }
};

TEST_F(LauncherDisplayTest, TheRowShowsTensThenUnits) {
  const float o = D().origin_x, t = D().ten_spacing, u = D().unit_spacing;
  Launcher(1).stock.count = 23;
  // 23 gives two tens and three units, and the units begin where a third ten would stand, at o +
  // 2t.
  EXPECT_EQ(Drawn(), (std::vector<Icon>{Ten(o), Ten(o + t), Unit(o + 2 * t), Unit(o + 2 * t + u),
                                        Unit(o + 2 * t + 2 * u)}));
  Launcher(1).stock.count = 10;
  // An exact ten leaves no units to draw.
  EXPECT_EQ(Drawn(), (std::vector<Icon>{Ten(o)}));
  Launcher(1).stock.count = 0;
  EXPECT_TRUE(Drawn().empty());
  // A stock of 3 would normally show three units, so the empty result below comes from
  // display_level and not from an empty stock.
  Launcher(1).stock.count = 3;
  Record(0).display_level = 1;
  EXPECT_TRUE(Drawn().empty()) << "nothing while the player's count is above 0";
}

TEST_F(LauncherDisplayTest, AShotFlashesAtTheIconItUsedUp) {
  SlotLauncher& l = Launcher(1);
  l.stock.count = 23;
  l.fire_flag = 1;
  l.stock.count = 22;  // the shot's count
  UpdateLauncherDisplay(l);
  ASSERT_TRUE(Active(l.flash_object));
  const scene::SceneObject& flash = *l.flash_object.get();
  // With 22 left, two tens and two units remain, so the icon just lost is the third unit of 23, at
  // two tens plus two units from the origin.
  EXPECT_EQ(float{flash.position[0]}, D().origin_x + 2 * D().ten_spacing + 2 * D().unit_spacing);
  EXPECT_EQ(flash.model_id, static_cast<uint32_t>(int32_t{D().flash_model}));

  // The first flash is removed by hand; otherwise it would still be active and the next check
  // could not tell whether a new one was made.
  scene::DestroySceneObject(GuestPtrTo(&l.flash_object));
  l.multi_fire = 1;
  UpdateLauncherDisplay(l);
  EXPECT_FALSE(Active(l.flash_object)) << "multi-fire shots make no flash";
  EXPECT_EQ(l.multi_fire, 0);

  l.change_flags = kLauncherRefilled;
  UpdateLauncherDisplay(l);
  EXPECT_FALSE(Active(l.flash_object)) << "a refill takes the frame's flash";
  // The update consumes the flag, so a refill is handled once.
  EXPECT_EQ(l.change_flags, 0u);
}

TEST_F(LauncherDisplayTest, TheStatusModeShowsOneIconAndTheLoopingMarker) {
  SlotLauncher& l = Launcher(1);
  l.stock.count = 23;
  Record(0).flags = Record(0).flags | player::kPlayerStatus;
  UpdateLauncherDisplay(l);
  ASSERT_TRUE(Active(l.marker_object));
  EXPECT_EQ(l.marker_object->model_id, kStatusMarkerModel);
  EXPECT_NE(l.marker_object->flags & kLooping, 0u);
  // The stock is still 23, yet one unit icon stands at the origin: the status mode does not show
  // the count.
  EXPECT_EQ(Drawn(), (std::vector<Icon>{Unit(D().origin_x)}));
  l.fire_flag = 1;
  UpdateLauncherDisplay(l);
  ASSERT_TRUE(Active(l.flash_object));
  // The flash follows the single icon to the origin instead of the position worked out from the
  // count.
  EXPECT_EQ(float{l.flash_object->position[0]}, D().origin_x);
  EXPECT_TRUE(Drawn().empty()) << "the flash hides the single icon";

  Record(0).flags = Record(0).flags & ~player::kPlayerStatus;
  UpdateLauncherDisplay(l);
  EXPECT_FALSE(Active(l.marker_object)) << "normal play removes the marker";
}

}  // namespace
}  // namespace korvend::stage::test

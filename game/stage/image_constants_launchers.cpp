/*
 * Builds the launcher tables of the title image: three parallel arrays indexed by launcher kind,
 * and the handler addresses. A kind's params entry carries an index into the handler table, which
 * leads to the firing function for that kind. The firing and display code reach their entries
 * through guest addresses, which the three address functions at the end compute.
 */
#include "game/stage/image_constants_launchers.h"

#include "game/stage/launcher_firing.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::stage {
namespace {

// The firing code plays or stops a fire sound only when its id is zero or more, so -1 keeps a kind
// silent.
constexpr int32_t kNoSound = -1;
// Must equal the -1 that the launcher display compares sprites and models with before it draws or
// starts anything.
constexpr int32_t kNoImage = -1;

// Bank 2's shot icons, one for a single shot and one for ten, follow its
// small digits; the flash is bank 2's overlay model.
constexpr int32_t kUnitIcon = 0x201E5;
constexpr int32_t kTenIcon = 0x201E6;
constexpr int32_t kFlashModel = 0x20004;

class HandlerTableImage final : public GuestGlobal<std::array<be_u32, kLauncherHandlerCount>> {
 public:
  HandlerTableImage() : GuestGlobal("LauncherHandlerTable") {}

  // Fills a local table first, then copies all of it, so host needs room for three big-endian
  // words. Storing by index constant keeps each handler at the index the params entries name.
  void WriteInitialValue(uint8_t* host) const override {
    std::array<be_u32, kLauncherHandlerCount> table{};
    table[kTargetedFireIndex] = GuestAddressOf<&TargetedFireHandler>();
    table[kHeldFireIndex] = GuestAddressOf<&HeldFireHandler>();
    table[kEmptyHandlerIndex] = 0u;
    std::memcpy(host, &table, sizeof(table));
  }
};

HandlerTableImage gHandlerTable;

}  // namespace

// Shot intervals are in seconds: the frame factor turns them into whole
// frames (4 and 10 at sixty frames a second).
ImageConstant<std::array<LauncherKindParamsEntry, kLauncherKindCount>> LauncherKindParams{
    "LauncherKindParams",
    std::array<LauncherKindParamsEntry, kLauncherKindCount>{{
        {be_i32{0}, be_i32{0}, be_f32{1.0f}, be_f32{0.0f}, be_i32{kEmptyHandlerIndex}, be_i32{0}},
        {be_i32{kFreeStockCap}, be_i32{0}, be_f32{0.07f}, be_f32{900.0f}, be_i32{kHeldFireIndex}, be_i32{0}},
        {be_i32{8}, be_i32{30}, be_f32{0.17f}, be_f32{1200.0f}, be_i32{kTargetedFireIndex}, be_i32{2}},
    }}};

ImageConstant<std::array<LauncherKindSoundsEntry, kLauncherKindCount>> LauncherKindSounds{
    "LauncherKindSounds",
    std::array<LauncherKindSoundsEntry, kLauncherKindCount>{{
        {be_i32{0}, be_i32{kNoSound}, be_i32{kNoSound}},
        {be_i32{0}, be_i32{0x100C1}, be_i32{kNoSound}},
        {be_i32{1}, be_i32{0x100BE}, be_i32{0x100BF}},
    }}};

// Kinds 0 and 1 have no images at all, so the display draws no icons and starts no flash for them.
ImageConstant<std::array<LauncherKindDisplayEntry, kLauncherKindCount>> LauncherKindDisplay{
    "LauncherKindDisplay",
    std::array<LauncherKindDisplayEntry, kLauncherKindCount>{{
        {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_i32{kNoImage}, be_i32{kNoImage},
         be_i32{kNoImage}},
        {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_i32{kNoImage}, be_i32{kNoImage},
         be_i32{kNoImage}},
        {be_f32{14.0f}, be_f32{22.0f}, be_f32{48.0f}, be_f32{420.0f}, be_i32{kUnitIcon}, be_i32{kTenIcon},
         be_i32{kFlashModel}},
    }}};

GuestGlobal<std::array<be_u32, kLauncherHandlerCount>>& LauncherHandlerTable = gHandlerTable;

ImageConstant<be_f32> kShotForward{"kShotForward", be_f32{1.0f}};

// The kind is not checked: kind 2 gives the address two entries past the start, and a kind outside
// 0..2 gives an address outside the table. The two functions below work the same way.
uint32_t LauncherKindParamsAt(int32_t kind) {
  return LauncherKindParams.address() + static_cast<uint32_t>(sizeof(LauncherKindParamsEntry) * kind);
}
uint32_t LauncherKindSoundsAt(int32_t kind) {
  return LauncherKindSounds.address() + static_cast<uint32_t>(sizeof(LauncherKindSoundsEntry) * kind);
}
uint32_t LauncherKindDisplayAt(int32_t kind) {
  return LauncherKindDisplay.address() + static_cast<uint32_t>(sizeof(LauncherKindDisplayEntry) * kind);
}

}  // namespace korvend::stage

/*
 * Defines the constant tables that drive the burst kinds, and the storage for their frame data.
 * One authored row per kind is expanded into a config record, which also receives the addresses of
 * that kind's slice of four parallel arrays: two resource lists, texture coordinates and
 * materials. Two further tables, indexed by kind, give the routines to run and the address of the
 * config. All kinds share the same routines, so they differ through their configs alone.
 */
#include "game/camera/effects/image_constants_bursts.h"

#include "game/camera/effects/burst_claim.h"
#include "game/camera/effects/burst_sprites.h"
#include "game/camera/effects/burst_steering.h"
#include "generated/default/function_table.h"

namespace korvend::camera {
namespace {

// The particles' colour is zero with their intensity as alpha: blended
// over the scene they darken it like smoke.
constexpr uint32_t kAlphaBlend = 0;

// The bank number sits in the high 16 bits and the entry in the low 16: entry 5 gives 0x00070005.
// An entry above 0xFFFF would spill into the bank.
constexpr int32_t Bank7(int32_t entry) { return 0x00070000 | entry; }

// Scatter step, width high/low, height high/low, height band (world
// heights, wide open but for kinds 2 and 6, which stay above the ground
// plane), size factor, fade distance, particle total, seed mode, fixed seed.
struct AuthoredKind {
  // The rows below are filled by position, so this order must match theirs. Both high limits come
  // before both low ones: kind 1 reads as widths 1.2 to 2.8 and heights 1.2 to 2.8.
  float step, width_high, height_high, width_low, height_low, band_low, band_high, size_factor, fade;
  int32_t total, seed_mode;
  float seed;
};

// Kinds 0-3 lay their particles out the same every time (fixed seeds),
// 4-7 differ each spawn (the clock).
constexpr AuthoredKind kAuthoredKinds[kBurstKindCount] = {
    {0.8f, 2.0f, 2.0f, 1.0f, 1.0f, -1.0e4f, 1.0e4f, 1.0f, 8.0f, 12, 0, 17.0f},
    {1.2f, 2.8f, 2.8f, 1.2f, 1.2f, -1.0e4f, 1.0e4f, 1.0f, 8.0f, 16, 0, 4242.0f},
    {0.6f, 1.6f, 1.6f, 0.8f, 0.8f, 0.0f, 1.0e4f, 1.2f, 6.0f, 24, 0, 90210.0f},
    {1.5f, 3.0f, 3.0f, 1.5f, 1.5f, -1.0e4f, 1.0e4f, 0.8f, 10.0f, 32, 0, 7.0f},
    {0.8f, 2.0f, 2.0f, 1.0f, 1.0f, -1.0e4f, 1.0e4f, 1.0f, 8.0f, 8, 1, 0.0f},
    {1.2f, 2.8f, 2.8f, 1.2f, 1.2f, -1.0e4f, 1.0e4f, 1.0f, 8.0f, 16, 1, 0.0f},
    {0.6f, 1.6f, 1.6f, 0.8f, 0.8f, 0.0f, 1.0e4f, 1.2f, 6.0f, 24, 1, 0.0f},
    {1.5f, 3.0f, 3.0f, 1.5f, 1.5f, -1.0e4f, 1.0e4f, 0.8f, 10.0f, 32, 1, 0.0f},
};

// Sets three of the row's four words; the fourth stays zero from the value initialisation.
std::array<RoutineRow, kBurstKindCount> BuildRoutines() {
  std::array<RoutineRow, kBurstKindCount> rows{};
  for (RoutineRow& row : rows) {
    row.start = GuestAddressOf<&ClaimBurstRecordForward>();
    row.update = GuestAddressOf<&MoveBurstParticles>();
    row.draw = GuestAddressOf<&DrawBurstParticleSprites>();
  }
  return rows;
}

// Needs the address of the config records, not their contents, so it does not matter whether
// BuildConfigs has run yet.
std::array<be_u32, kBurstKindCount> BuildConfigAddresses() {
  std::array<be_u32, kBurstKindCount> words{};
  for (int32_t k = 0; k < kBurstKindCount; ++k) {
    words[k] = BurstKindConfigRecords.address() + static_cast<uint32_t>(k) * sizeof(BurstKindConfig);
  }
  return words;
}

// Copies each authored row field by field into the big-endian record. A config field not assigned
// here stays zero.
std::array<BurstKindConfig, kBurstKindCount> BuildConfigs() {
  std::array<BurstKindConfig, kBurstKindCount> configs{};
  for (int32_t k = 0; k < kBurstKindCount; ++k) {
    const AuthoredKind& a = kAuthoredKinds[k];
    BurstKindConfig& c = configs[k];
    c.scatter_step = a.step;
    c.width_high = a.width_high;
    c.height_high = a.height_high;
    c.width_low = a.width_low;
    c.height_low = a.height_low;
    // Index 0 is the lower end of the band and index 1 the upper.
    c.scatter_y[0] = a.band_low;
    c.scatter_y[1] = a.band_high;
    c.size_factor = a.size_factor;
    c.fade_distance = a.fade;
    c.particle_total = a.total;
    c.seed_mode = a.seed_mode;
    c.fixed_seed = a.seed;
    c.resource_key = kAlphaBlend;
    c.resource_count = kBurstResourcesPerKind;
    // Index of the kind's first slot in all four parallel arrays. With two resources per kind,
    // kind 3 starts at slot 6 and owns slots 6 and 7, so its id lists begin 24 bytes into their
    // arrays.
    const uint32_t first = static_cast<uint32_t>(k * kBurstResourcesPerKind);
    c.first_ids = BurstResourceIds.address() + 4 * first;
    // The batch's programs multiply both texture slots in: the second
    // list names the soft glow, so every sprite is the glow over its image.
    c.second_ids = BurstSecondResourceIds.address() + 4 * first;
    // Texture areas are stepped by their own record size, while ids and materials are 4-byte
    // words; the slot index is the same for all.
    c.frame_tex_coords = gBurstFrameTexCoords.address() + first * sizeof(effects::EffectUvArea);
    c.frame_materials = gBurstFrameMaterials.address() + 4 * first;
  }
  return configs;
}

}  // namespace

BuiltImageTable<std::array<RoutineRow, kBurstKindCount>> BurstKindRoutines{"BurstKindRoutines", BuildRoutines};
BuiltImageTable<std::array<be_u32, kBurstKindCount>> BurstKindConfigs{"BurstKindConfigs", BuildConfigAddresses};
BuiltImageTable<std::array<BurstKindConfig, kBurstKindCount>> BurstKindConfigRecords{"BurstKindConfigRecords",
                                                                                     BuildConfigs};

// Bank 7's glow and spark images, two per kind.
ImageConstant<std::array<be_i32, kBurstResourceSlots>> BurstResourceIds{
    "BurstResourceIds",
    {be_i32(Bank7(0)), be_i32(Bank7(5)), be_i32(Bank7(1)), be_i32(Bank7(5)), be_i32(Bank7(2)), be_i32(Bank7(3)),
     be_i32(Bank7(3)), be_i32(Bank7(0)), be_i32(Bank7(0)), be_i32(Bank7(1)), be_i32(Bank7(1)), be_i32(Bank7(2)),
     be_i32(Bank7(2)), be_i32(Bank7(5)), be_i32(Bank7(3)), be_i32(Bank7(5))}};

// Must stay as long as the first list, because both are addressed with the same slot index. Here
// every slot names entry 5, whatever the first list holds.
ImageConstant<std::array<be_i32, kBurstResourceSlots>> BurstSecondResourceIds{
    "BurstSecondResourceIds",
    {be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)),
     be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)),
     be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5)), be_i32(Bank7(5))}};

// The configs carry the addresses of this array and the next, so what is written here later is
// seen through each config without rebuilding it.
GuestGlobal<std::array<effects::EffectUvArea, kBurstResourceSlots>> gBurstFrameTexCoords{"BurstFrameTexCoords"};
GuestGlobal<std::array<be_u32, kBurstResourceSlots>> gBurstFrameMaterials{"BurstFrameMaterials"};
GuestGlobal<std::array<effects::SpriteBatchCommand, kBurstKindCount>> BurstStreamBlocks{"BurstStreamBlocks"};

// One full turn in radians, in double precision: a fraction of 0.25 scales to a quarter turn,
// about 1.5708.
ImageConstant<be_f64> ParticleAngleScale{"ParticleAngleScale", be_f64{6.283185307179586}};
ImageConstant<be_f32> SparkSpreadScale{"SparkSpreadScale", be_f32{2.0f}};
// NormaliseBiased adds the first three components to its unit vector. At zero they change nothing:
// (3, 0, 4) gives (0.6, 0, 0.8), and a zero vector stays zero.
ImageConstant<std::array<be_f32, 4>> SparkDirectionBias{"SparkDirectionBias",
                                                        {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}}};
ImageConstant<be_f32> SpriteIntensityScale{"SpriteIntensityScale", be_f32{1.0f}};
// The twelve characters of the name fit the 16-byte text with four bytes to spare.
ImageConstant<core::ImageText<16>> BurstTableTag{"BurstTableTag", core::MakeImageText<16>("BurstRecords")};
ImageConstant<std::array<be_u32, 3>> SparkSpriteIds{"SparkSpriteIds",
                                                    {be_u32{0x150001u}, be_u32{0x150002u}, be_u32{0x150003u}}};

}  // namespace korvend::camera

/*
 * Supplies the parameter-set table in two stages. AuthoredParamSets builds the image's version,
 * with keys, classes and explicit lights, and puts a marker word wherever an initialiser will
 * store. At start-up InitParamSet, run once per set through its own guest function, overwrites
 * those markers with integers from kParamSetInits and with floats copied from image constants. The
 * constants must therefore be in guest memory before an initialiser runs, and both stages must
 * agree on first_default_entry and the scalar block.
 */
#include "game/globals/param_set_table.h"

#include "game/globals/image_constants_param_sets.h"

#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace korvend::globals {
namespace {

// Indexed by set number: entry k is bound to InitParamSetAt<k>, so the order here must be that of
// kParamSetInits.
inline constexpr uint32_t kInitParamSetAddresses[kParamSetCount] = {
    0x824FBD90, 0x824FBFE8, 0x824FC270, 0x824FC4F0, 0x824FC768, 0x824FC9F8, 0x824FCC68,
    0x824FCF18, 0x824FD1C0, 0x824FD438, 0x824FD6D0, 0x824FD960, 0x824FDBE8, 0x824FDE68,
    0x824FE100, 0x824FE398, 0x824FE608, 0x824FE8C0, 0x824FEB50, 0x824FEE00, 0x824FF098,
    0x824FF310, 0x824FF580, 0x824FF7F0, 0x824FFA80, 0x824FFCF8, 0x824FFF68, 0x825001F8,
};

// The image's words where the initialisers store theirs.
constexpr uint32_t kInitialiserFilledWord = 0xDEADBEEF;
constexpr uint32_t kParamSetClasses = 3;
constexpr uint32_t kKeyLightSlot = 3;
constexpr uint32_t kFillLightSlot = 1;
constexpr uint32_t kFirstPointLightSlot = 4;
constexpr uint32_t kDirectionWords = 3;
constexpr uint32_t kVectorWords = 6;  // direction and position

void SetColour(be_f32 (&colour)[4], float r, float g, float b) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = 1.0f;
}

void SetVector(be_f32 (&vector)[kDirectionWords], float x, float y, float z) {
  vector[0] = x;
  vector[1] = y;
  vector[2] = z;
}

// `level` scales diffuse, specular and ambient, but ambient_secondary is the same for each
// directional light. The position stays zero from the caller's reset of the entry.
void AuthorDirectionalLight(object_pool::ParamLightEntry& entry, uint32_t slot, float level, float x, float z) {
  entry.slot = slot;
  entry.kind = 3;
  SetVector(entry.direction, x, 1.0f, z);  // towards the light, from above
  SetColour(entry.diffuse, 0.9f * level, 0.85f * level, 0.75f * level);
  SetColour(entry.specular, 0.4f * level, 0.4f * level, 0.35f * level);
  SetColour(entry.ambient_secondary, 0.2f, 0.22f, 0.3f);
  SetColour(entry.ambient, 0.25f * level, 0.25f * level, 0.3f * level);
}

// `index` counts point lights from 0 and sets slot, place and reach. Index 1 gives slot 5,
// position (120, 40, -90) and attenuation from 40 to 360; index 0 sits at (0, 40, 0) with
// attenuation from 0 to 300.
void AuthorPointLight(object_pool::ParamLightEntry& entry, uint32_t index, float level) {
  const float spread = static_cast<float>(index);
  entry.slot = kFirstPointLightSlot + index;
  entry.kind = 1;
  SetVector(entry.position, 120.0f * spread, 40.0f, -90.0f * spread);
  SetColour(entry.diffuse, 0.6f * level, 0.5f * level, 0.3f * level);
  SetColour(entry.specular, 0.2f, 0.2f, 0.2f);
  SetColour(entry.ambient, 0.05f, 0.05f, 0.05f);
  entry.atten_start = 40.0f * spread;
  entry.atten_end = 300.0f + 60.0f * spread;
}

// Entries before the first default one are the image's own lights, the last
// of them ending the list; from the first default entry on only the vectors
// are the initialiser's.
void AuthorLights(object_pool::ParamSetBody& body, uint32_t set, uint32_t first_default) {
  // Brightness rises slightly with the set number, from 0.8 for set 0 to 1.07 for set 27.
  const float level = 0.8f + 0.01f * static_cast<float>(set);
  for (uint32_t e = 0; e < object_pool::kParamSetLightCount; ++e) {
    object_pool::ParamLightEntry& entry = body.lights[e];
    entry = object_pool::ParamLightEntry{};
    // The end mark starts one entry before first_default. With first_default 5, entries 0 and 1
    // are directional, 2 and 3 are point lights, and 4 onwards carry the end slot.
    if (e + 1 >= first_default) {
      entry.slot = object_pool::kParamSetLightEnd;
    } else if (e == 0) {
      AuthorDirectionalLight(entry, kKeyLightSlot, level, -0.4f, 0.8f);
    } else if (e == 1) {
      AuthorDirectionalLight(entry, kFillLightSlot, 0.5f * level, 0.6f, -0.2f);
    } else {
      AuthorPointLight(entry, e - 2, level);
    }
    // Entry first_default - 1 ends the list but keeps zero vectors, because InitParamSet starts
    // one entry later and would never replace a marker there.
    if (e < first_default) continue;
    for (uint32_t w = 0; w < kDirectionWords; ++w) {
      // The cast carries the bit pattern over; a plain conversion would store the number's nearest
      // float, which is a different word.
      entry.direction[w] = std::bit_cast<float>(kInitialiserFilledWord);
      entry.position[w] = std::bit_cast<float>(kInitialiserFilledWord);
    }
  }
}

ParamSetTable AuthoredParamSets() {
  ParamSetTable table{};
  for (uint32_t set = 0; set < kParamSetCount; ++set) {
    ParamSet& record = table[set];
    record.key = set;  // its index in the index table
    record.class_word = set % kParamSetClasses;
    AuthorLights(record.body, set, kParamSetInits[set].first_default_entry);
    // The block is written as raw words because it mixes integers and floats. It spans 3024 + 75 *
    // 4 = 3324 bytes, ending just before `unused`.
    auto* scalars = reinterpret_cast<be_u32*>(reinterpret_cast<uint8_t*>(&record) + kParamSetScalarBlock);
    for (uint32_t w = 0; w < kParamSetScalarWords; ++w) scalars[w] = kInitialiserFilledWord;
  }
  return table;
}

// Stores bits without conversion, so integers and floats can share it; float constants are copied
// as words and never pass through a float.
void StoreWord(uint32_t address, uint32_t value) { *GuestRecord<be_u32>(address) = value; }
uint32_t ImageWord(uint32_t offset) { return *GuestRecord<be_u32>(kImageConstantBase + offset); }

// Makes a function without parameters for each set, since GuestThunk takes the function itself as
// a template argument and leaves no place for a set number.
template <size_t Set>
void InitParamSetAt() {
  InitParamSet(Set);
}

template <size_t... Sets>
constexpr auto InitParamSetDefs(std::index_sequence<Sets...>) {
  return std::array<GuestFunctionDef, sizeof...(Sets)>{
      GuestFunctionDef{"InitParamSet", kInitParamSetAddresses[Sets], &GuestThunk<&InitParamSetAt<Sets>>}...};
}

}  // namespace

ImageConstant<ParamSetTable> kParamSetTable{"ParamSetTable", PinnedAt{kParamSetTableAddress}, AuthoredParamSets()};

// Completes set `set`, which must be below kParamSetCount because it indexes kParamSetInits
// directly. The 16 integer fields, 51 float fields, fog mode, reserve word and 6 shared floats add
// up to 75 words, so the whole scalar block is covered. Set 1, for example, starts at 0x82541F20 +
// 3328 = 0x82542C20.
void InitParamSet(uint32_t set) {
  const ParamSetInit& init = kParamSetInits[set];
  const uint32_t base = ParamSetAddress(set);
  const uint32_t default_float = ImageWord(0x00F7C);
  for (uint32_t e = init.first_default_entry; e < object_pool::kParamSetLightCount; ++e) {
    // Six words are stored from `direction` on, which relies on `position` following it directly
    // in ParamLightEntry.
    const uint32_t vectors = base + offsetof(ParamSet, body.lights) + e * sizeof(object_pool::ParamLightEntry) +
                             offsetof(object_pool::ParamLightEntry, direction);
    for (uint32_t w = 0; w < kVectorWords; ++w) StoreWord(vectors + 4 * w, default_float);
  }
  for (uint32_t f = 0; f < kParamSetIntegerFields; ++f) {
    StoreWord(base + kIntegerFieldOffsets[f], static_cast<uint32_t>(init.integers[f]));
  }
  for (uint32_t f = 0; f < kParamSetFloatFields; ++f) StoreWord(base + kFloatFieldOffsets[f], ImageWord(init.floats[f]));
  StoreWord(base + kFogModeOffset, kFogModeLinear);
  StoreWord(base + kReserveWordOffset, 0);
  for (size_t f = 0; f < std::size(kSharedFloatOffsets); ++f) {
    StoreWord(base + kSharedFloatOffsets[f], ImageWord(kSharedFloatSources[f]));
  }
}

std::span<GuestGlobalBase* const> ParamSetGlobals() {
  // Built on the first call and kept, so the span stays valid. The table and the constants its
  // initialisers read are handed out together.
  static const std::vector<GuestGlobalBase*> globals = [] {
    std::vector<GuestGlobalBase*> all{&kParamSetTable};
    std::span<GuestGlobalBase* const> constants = ParamSetConstantGlobals();
    all.insert(all.end(), constants.begin(), constants.end());
    return all;
  }();
  return globals;
}

std::span<const GuestFunctionDef> ParamSetFunctions() {
  static constexpr auto functions = InitParamSetDefs(std::make_index_sequence<kParamSetCount>());
  return functions;
}

}  // namespace korvend::globals

/*
 * Sets and reads the parameters of the bound texture. A setter translates the GL value to a device
 * code, keeps both forms in the record and sends the code to the active unit at once. The device
 * codes are what a later bind replays, while the GL values are what GetTexParameterCore hands
 * back. Filter changes can also switch a record between its primary texture and its alternate
 * view, which puts the 2D binding on the unit again.
 */
#include "game/render/gl/gl_texture_parameters.h"

#include "game/core/float_truncation.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/image_constants_textures.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/sampler_state.h"

#include <bit>

namespace korvend::render {
namespace {

// Sent to the device as the minification and magnification filter, and also stored as a record's
// `mip_filter` to mark a minification filter set under anisotropy.
constexpr uint32_t kDeviceAnisotropicFilter = 4;
constexpr uint32_t kNoMipFilter = 2;

struct FilterCodes {
  uint32_t gl_value;
  uint32_t filter;      // 0 point, 1 linear
  uint32_t mip_filter;  // 0 point, 1 linear, 2 none
};

// A GL minification filter packs two choices into one value, and the table splits them:
// GL_LINEAR_MIPMAP_NEAREST becomes filter 1 with mip filter 0.
constexpr FilterCodes kFilterCodes[] = {
    {kGlNearest, 0, kNoMipFilter},      {kGlLinear, 1, kNoMipFilter},   {kGlNearestMipmapNearest, 0, 0},
    {kGlLinearMipmapNearest, 1, 0},     {kGlNearestMipmapLinear, 0, 1}, {kGlLinearMipmapLinear, 1, 1},
};

// Null for a value not in the table, on which both filter setters return without a change.
const FilterCodes* FindFilter(uint32_t gl_value) {
  for (const FilterCodes& codes : kFilterCodes) {
    if (codes.gl_value == gl_value) return &codes;
  }
  return nullptr;
}

float AsFloat(const be_u32& word) { return std::bit_cast<float>(uint32_t{word}); }

// The scaled channel is truncated, not rounded, so a product below 1 gives 0. Only the low byte is
// kept, so a product of 256 also gives 0.
uint32_t BorderByte(float channel) {
  float scaled = channel * float{*kTextureBorderScale};
  return static_cast<uint32_t>(core::TruncateSaturating<int32_t>(scaled)) & 0xFFu;
}

void SetWrap(uint32_t unit, uint32_t pname, uint32_t code) {
  uint32_t device = CurrentDevice();
  if (pname == kGlTextureWrapS) d3d::D3DSetSamplerAddressU(device, unit, code);
  if (pname == kGlTextureWrapT) d3d::D3DSetSamplerAddressV(device, unit, code);
  if (pname == kGlTextureWrapR) d3d::D3DSetSamplerAddressW(device, unit, code);
}

void SetWrapParameter(GlTextureObject& record, uint32_t unit, uint32_t pname, uint32_t wrap) {
  // An unknown wrap mode leaves the record and the device as they were.
  std::optional<uint32_t> code = MapWrapMode(wrap);
  if (!code) return;
  if (pname == kGlTextureWrapS) {
    record.address_s = *code;
    record.gl_wrap_s = wrap;
  } else if (pname == kGlTextureWrapT) {
    record.address_t = *code;
    record.gl_wrap_t = wrap;
  } else {
    // Only the three wrap parameters are routed here, so what remains is the R axis.
    record.address_r = *code;
    record.gl_wrap_r = wrap;
  }
  SetWrap(unit, pname, *code);
}

// At or below the threshold nothing changes: neither the level nor the
// filters. The record keeps its own filters, which a later bind writes back.
void SetAnisotropy(GlTextureObject& record, uint32_t unit, float level) {
  // Written as a negated comparison so that a NaN, which compares false, is turned away too.
  if (!(level > float{*kTextureAnisotropyThreshold})) return;
  // The device level is a whole number while the GL copy keeps the fraction: if 4.7 is above the
  // threshold, the device gets 4 and a query returns 4.7.
  record.max_anisotropy = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(level));
  record.gl_max_anisotropy = level;
  uint32_t device = CurrentDevice();
  d3d::D3DSetSamplerMaxAnisotropy(device, unit, record.max_anisotropy);
  d3d::D3DSetSamplerMinFilter(device, unit, kDeviceAnisotropicFilter);
  d3d::D3DSetSamplerMagFilter(device, unit, kDeviceAnisotropicFilter);
}

// The result depends on the order of calls, because the anisotropy is tested at this moment.
// GL_LINEAR_MIPMAP_LINEAR followed by an anisotropy of 4 leaves `mip_filter` at 1; in the opposite
// order it becomes 4.
void SetMinFilter(GlTextureState& block, GlTextureObject& record, uint32_t unit, uint32_t value) {
  const FilterCodes* codes = FindFilter(value);
  if (codes == nullptr) return;
  record.min_filter = codes->filter;
  // Under anisotropy the device gets point mip filtering (4 & 3 = 0).
  record.mip_filter = record.max_anisotropy >= 2u ? kDeviceAnisotropicFilter : codes->mip_filter;
  record.gl_min_filter = value;
  uint32_t device = CurrentDevice();
  // This replaces the anisotropic filter that SetAnisotropy may have put on the unit.
  d3d::D3DSetSamplerMinFilter(device, unit, record.min_filter);
  d3d::D3DSetSamplerMipFilter(device, unit, record.mip_filter & 0x3u);
  // Has to come last, as the selection is decided from the filters just stored.
  UpdateAlternateSelection(block, record);
}

void SetMagFilter(GlTextureState& block, GlTextureObject& record, uint32_t unit, uint32_t value) {
  // The table is shared with minification, so a mipmap value is accepted here as well, but only
  // its `filter` half is used.
  const FilterCodes* codes = FindFilter(value);
  if (codes == nullptr) return;
  record.mag_filter = codes->filter;
  record.gl_mag_filter = value;
  d3d::D3DSetSamplerMagFilter(CurrentDevice(), unit, record.mag_filter);
  UpdateAlternateSelection(block, record);
}

// Only black (every channel scaling to 0) and white exist.
void SetBorderColor(GlTextureObject& record, uint32_t unit, const be_u32* values) {
  // The values arrive as red, green, blue, alpha and are packed with alpha on top. Only whether
  // the word is 0 matters afterwards, so an alpha byte other than 0 is enough by itself to set the
  // select.
  uint32_t packed = BorderByte(AsFloat(values[3])) << 24 | BorderByte(AsFloat(values[0])) << 16 |
                    BorderByte(AsFloat(values[1])) << 8 | BorderByte(AsFloat(values[2]));
  record.border_select = packed != 0u ? 0xFFFFFFFFu : 0u;
  // The floats are kept unscaled, so that a query returns the colour that was given and not the
  // black or white in use.
  for (int channel = 0; channel < 4; ++channel) record.border_color[channel] = AsFloat(values[channel]);
  d3d::D3DSetSamplerBorderSelect(CurrentDevice(), unit, packed != 0u ? 1u : 0u);
}

}  // namespace

// Several GL modes share a code, GL_CLAMP and GL_CLAMP_TO_EDGE for instance, so the mapping cannot
// be reversed. That is why the record keeps the GL value beside it.
std::optional<uint32_t> MapWrapMode(uint32_t wrap) {
  switch (wrap) {
    case kGlRepeat:
      return 0u;
    case kGlMirroredRepeat:
    case kGlMirrorClampToEdge:
      return 1u;
    case kGlClamp:
    case kGlClampToEdge:
      return 2u;
    case kGlMirrorClamp:
      return 3u;
    case kGlClampToBorder:
      return 6u;
    case kGlMirrorClampToBorder:
      return 7u;
    default:
      return std::nullopt;
  }
}

void TexParameterCore(GlTextureState& block, uint32_t target, uint32_t pname, const be_u32* values) {
  GlTextureObject* record = LookupBoundTexture(block, target);
  uint32_t unit = static_cast<uint32_t>(int32_t{block.active_unit});
  if (record == nullptr || values == nullptr || unit >= kGlTextureSamplerUnitCount) return;
  uint32_t device = CurrentDevice();
  // The word is taken without conversion: integer parameters must arrive as integers, and the LOD
  // bias, anisotropy and border colour as float bits.
  uint32_t value = values[0];
  switch (pname) {
    case kGlTextureLodBias:
      record->lod_bias = AsFloat(values[0]);
      record->gl_lod_bias = AsFloat(values[0]);
      d3d::D3DSetSamplerMipLodBias(device, unit, value);
      break;
    case kGlTextureWrapS:
    case kGlTextureWrapT:
    case kGlTextureWrapR:
      SetWrapParameter(*record, unit, pname, value);
      break;
    case kGlTextureBaseLevel:
      record->base_level = value;
      record->gl_base_level = value;
      // GL's base level is the largest image, which the device calls the maximum mip level; the
      // maximum level below crosses over in the same way.
      d3d::D3DSetSamplerMaxMipLevel(device, unit, value);
      break;
    case kGlTextureMaxLevel:
      // Besides limiting sampling, this value decides how many levels TexImageCore asks for when
      // it creates storage.
      record->max_level = value;
      record->gl_max_level = value;
      d3d::D3DSetSamplerMinMipLevel(device, unit, value);
      break;
    case kGlTextureMaxAnisotropy:
      SetAnisotropy(*record, unit, AsFloat(values[0]));
      break;
    case kGlTextureMinFilter:
      SetMinFilter(block, *record, unit, value);
      break;
    case kGlTextureMagFilter:
      SetMagFilter(block, *record, unit, value);
      break;
    case kGlTextureBorderColor:
      // Needs four readable words in `values`, where the other cases read one.
      SetBorderColor(*record, unit, values);
      break;
    default:
      break;
  }
}

void UpdateAlternateSelection(GlTextureState& block, GlTextureObject& record) {
  // A record without an alternate view, or one told to keep its primary texture, never switches.
  if (record.alternate_view == 0u || (record.flags & kTextureFlagKeepPrimary) != 0u) return;
  uint32_t mip = record.mip_filter;
  // The alternate view is used only for pure point sampling. The stored mip filter 4 fails this
  // test, so a minification filter set at an anisotropy of 2 or more selects the primary texture.
  bool wanted = record.min_filter == 0u && record.mag_filter == 0u && (mip == 0u || mip == kNoMipFilter);
  bool selected = (record.flags & kTextureFlagAlternateSelected) != 0u;
  // Without a change there is nothing to send, which spares the full set of sampler calls.
  if (wanted == selected) return;
  record.flags = wanted ? record.flags | kTextureFlagAlternateSelected : record.flags & ~kTextureFlagAlternateSelected;
  // The flag must be stored first, because ApplyTextureToUnit reads it to choose between the two
  // textures.
  ReapplyKind0Binding(block);
}

void ReapplyKind0Binding(GlTextureState& block) {
  uint32_t unit = static_cast<uint32_t>(int32_t{block.active_unit});
  if (unit >= kGlTextureSamplerUnitCount) return;
  // The unit's own word only tells whether something is bound; the record that gets applied is the
  // one bound to the 2D kind.
  if (block.bound_by_unit[unit] != 0u) {
    // A unit can hold a cube map while kind 0 has no record: nothing to apply.
    const GlTextureObject* record = TextureRecordAt(block.bound_by_kind[kTextureKind2D]);
    if (record != nullptr) ApplySamplerState(block, unit, *record);
    return;
  }
  // With nothing bound on the unit, the 2D binding is dropped as well, so that both tables and the
  // device agree on empty.
  block.bound_by_kind[kTextureKind2D] = 0u;
  UnbindTextureFromUnit(block, unit, nullptr);
  block.bound_by_unit[unit] = 0u;
}

void GetTexParameterCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t pname, be_u32* result) {
  const GlTextureObject* record = LookupBoundTexture(block, target);
  // The level is checked for every parameter, including those that do not depend on it.
  if (record == nullptr || result == nullptr || level >= kGlTextureLevelCount) return;
  auto as_bits = [](const be_f32& value) { return std::bit_cast<uint32_t>(float{value}); };
  switch (pname) {
    // A level that was never defined has a recorded size of 0 and reads as 1, as does the height.
    case kGlTextureWidth:
      *result = record->level_width[level] != 0u ? uint32_t{record->level_width[level]} : 1u;
      break;
    case kGlTextureHeight:
      *result = record->level_height[level] != 0u ? uint32_t{record->level_height[level]} : 1u;
      break;
    case kGlTextureBorderColor:
      // Writes four words, so `result` needs room for all of them when the border colour is asked
      // for.
      for (int channel = 0; channel < 4; ++channel) result[channel] = as_bits(record->border_color[channel]);
      break;
    case kGlTextureMinFilter:
      *result = record->gl_min_filter;
      break;
    case kGlTextureMagFilter:
      *result = record->gl_mag_filter;
      break;
    case kGlTextureWrapS:
      *result = record->gl_wrap_s;
      break;
    case kGlTextureWrapT:
      *result = record->gl_wrap_t;
      break;
    case kGlTextureWrapR:
      *result = record->gl_wrap_r;
      break;
    case kGlTextureBaseLevel:
      *result = record->gl_base_level;
      break;
    case kGlTextureMaxLevel:
      *result = record->gl_max_level;
      break;
    // Returned as float bits, although the entry point's result is an array of integers; the LOD
    // bias and border colour do the same.
    case kGlTextureMaxAnisotropy:
      *result = as_bits(record->gl_max_anisotropy);
      break;
    case kGlTextureLodBias:
      *result = as_bits(record->gl_lod_bias);
      break;
    // A fixed answer: no compare mode is read from the record.
    case kGlTextureCompareMode:
      *result = kGlCompareRToTexture;
      break;
    case kGlTextureCompareFunc:
      *result = record->gl_compare_func;
      break;
    // An unknown parameter leaves the result word as the caller had it.
    default:
      break;
  }
}

// The one-value setters hand over four words, so that the border colour,
// which reads four, never reads past the value: the other three are 0.
void glTexParameteri(uint32_t target, uint32_t pname, int32_t value) {
  const be_u32 words[4] = {static_cast<uint32_t>(value), 0u, 0u, 0u};
  GlEntryFrame([&] { TexParameterCore(TextureState(), target, pname, words); });
}

void glTexParameterf(uint32_t target, uint32_t pname, float value) {
  const be_u32 words[4] = {std::bit_cast<uint32_t>(value), 0u, 0u, 0u};
  GlEntryFrame([&] { TexParameterCore(TextureState(), target, pname, words); });
}

void glTexParameterfv(uint32_t target, uint32_t pname, uint32_t values) {
  if (values == 0u) return;
  // The guest array is read in place, so for the border colour the caller must supply four words.
  GlEntryFrame([&] { TexParameterCore(TextureState(), target, pname, GuestRecord<be_u32>(values)); });
}

void glGetTexLevelParameteriv(uint32_t target, uint32_t level, uint32_t pname, uint32_t result) {
  if (result == 0u) return;
  GetTexParameterCore(TextureState(), target, level, pname, GuestRecord<be_u32>(result));
}

}  // namespace korvend::render

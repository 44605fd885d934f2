/*
 * Hands out texture names, binds their records and puts a record's texture and sampler settings on
 * a device unit. A name is an index into the shared record table plus one, so 0 can mean no
 * texture. Binding fills two tables: by kind, through which image and parameter calls find their
 * record, and by unit, which tells whether the active unit holds anything. Sampler settings live
 * in the record and are replayed onto the unit by ApplySamplerState at later binds.
 */
#include "game/render/gl/gl_texture_objects.h"

#include "game/core/float_truncation.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_storage.h"
#include "game/render/image_constants_textures.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/resource.h"
#include "platform/d3d/sampler_state.h"

#include <bit>
#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kSamplerFixedBits = 3;

// Units 0..15; the active unit only ever holds one of them, but a stray word
// must not index past the binding table.
bool ActiveUnit(const GlTextureState& block, uint32_t* unit) {
  *unit = static_cast<uint32_t>(int32_t{block.active_unit});
  // A negative word turns into a large unsigned number and fails the same test: -1 becomes
  // 0xFFFFFFFF. Callers must not use `unit` when the result is false.
  return *unit < kGlTextureSamplerUnitCount;
}

// 1D and 2D targets share one kind, so binding to either replaces the other's binding. The default
// case relies on LookupTargetSlot having checked the range first.
uint32_t KindOfTarget(uint32_t target) {
  switch (target) {
    case kTextureTarget2D:
    case kTextureTarget1D:
      return kTextureKind2D;
    case kTextureTargetAux:
      return kTextureKindAux;
    case kTextureTarget2DSingleLevel:
      return kTextureKind2DSingleLevel;
    default:
      return kTextureKindCubeMap;  // 0x9003 and the six faces
  }
}

// This also wipes the storage references and cached level addresses, so storage has to be released
// before a live record is cleared.
void ClearRecord(GlTextureObject& record) { std::memset(static_cast<void*>(&record), 0, sizeof(record)); }

// Fills the record only and makes no device call. The flag set at the end keeps later binds from
// overwriting settings made since.
void WriteSamplerDefaults(GlTextureObject& record) {
  record.border_select = 0u;
  record.lod_bias = *kTextureDefaultLodBias;
  record.base_level = 0u;
  record.max_level = 0u;
  record.max_anisotropy = 1u;
  record.min_filter = 1u;
  record.mag_filter = 1u;
  record.mip_filter = 2u;
  record.address_s = 0u;
  record.address_t = 0u;
  record.address_r = 0u;
  record.flags = record.flags | kTextureFlagSamplerDefaults;
}

}  // namespace

GlTextureObject* TextureRecordAt(uint32_t reference) {
  return reference != 0u ? GuestRecord<GlTextureObject>(reference) : nullptr;
}

uint32_t TextureRecordReference(const GlTextureObject* record) {
  // The const_cast only serves to take the address; nothing is written through it.
  return GuestPtrTo(const_cast<GlTextureObject*>(record)).address();
}

be_u32* LookupTargetSlot(GlTextureState& block, uint32_t target) {
  if (target < kTextureTarget2D || target > kTextureTargetCubeFace5) return nullptr;
  return &block.bound_by_kind[KindOfTarget(target)];
}

GlTextureObject* LookupBoundTexture(GlTextureState& block, uint32_t target, bool* is_cube) {
  be_u32* slot = LookupTargetSlot(block, target);
  GlTextureObject* record = slot != nullptr ? TextureRecordAt(*slot) : nullptr;
  if (is_cube != nullptr) {
    *is_cube = record != nullptr && TextureRecordReference(record) == block.bound_by_kind[kTextureKindCubeMap];
  }
  return record;
}

void ApplyTextureToUnit(GlTextureState& /*block*/, uint32_t unit, const GlTextureObject& record) {
  if ((record.flags & kTextureFlagAlternateSelected) != 0u && record.alternate_view != 0u) {
    d3d::D3DSetTexture(CurrentDevice(), unit, record.alternate_view);
  } else if (record.texture != 0u) {
    d3d::D3DSetTexture(CurrentDevice(), unit, record.texture);
  }
}

bool UnbindTextureFromUnit(GlTextureState& /*block*/, uint32_t unit, const GlTextureObject* record) {
  uint32_t device = CurrentDevice();
  if (record == nullptr) {
    d3d::D3DSetTexture(device, unit, 0u);
    return true;
  }
  // D3DGetTexture adds a reference to the texture it returns, which is why a non-null result is
  // released below, whether or not it matched.
  uint32_t current = d3d::D3DGetTexture(device, unit);
  // An empty unit matches a record without an alternate view: the first
  // upload then sets the new texture on the unit.
  bool holds_record = current == record->texture || current == record->alternate_view;
  if (holds_record) d3d::D3DSetTexture(device, unit, 0u);
  if (current != 0u) d3d::D3DResourceRelease(current);
  return holds_record;
}

void ApplySamplerState(GlTextureState& block, uint32_t unit, const GlTextureObject& record) {
  uint32_t device = CurrentDevice();
  ApplyTextureToUnit(block, unit, record);
  d3d::D3DSetSamplerBorderSelect(device, unit, record.border_select != 0u ? 1u : 0u);
  d3d::D3DSetSamplerMaxAnisotropy(device, unit, record.max_anisotropy);
  d3d::D3DSetSamplerMinFilter(device, unit, record.min_filter);
  d3d::D3DSetSamplerMagFilter(device, unit, record.mag_filter);
  // The stored value can be 4 under anisotropy, which does not fit the two-bit field.
  d3d::D3DSetSamplerMipFilter(device, unit, record.mip_filter & 0x3u);
  // The device names its limits by size and GL by level number, so the two cross over: a base
  // level of 0 and a maximum level of 6 give a minimum mip level of 6 and a maximum of 0.
  d3d::D3DSetSamplerMinMipLevel(device, unit, record.max_level);
  d3d::D3DSetSamplerMaxMipLevel(device, unit, record.base_level);
  d3d::D3DSetSamplerAddressU(device, unit, record.address_s & 0x7u);
  d3d::D3DSetSamplerAddressV(device, unit, record.address_t & 0x7u);
  d3d::D3DSetSamplerAddressW(device, unit, record.address_r & 0x7u);
  // The call takes the float's bit pattern, not a converted integer.
  d3d::D3DSetSamplerMipLodBias(device, unit, std::bit_cast<uint32_t>(float{record.lod_bias}));
  d3d::D3DSetSamplerFixedBits(device, unit, kSamplerFixedBits);
}

void GenTexturesCore(GlTextureState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0u) return;
  be_u32* out = GuestRecord<be_u32>(names);
  uint32_t wanted = static_cast<uint32_t>(count);
  // No free record lies below the hint, so the scan can start there. It is reset to 0, which is
  // always a valid hint, in case the scan ends without finding a better one.
  uint32_t start = block.free_hint;
  block.free_hint = 0u;
  uint32_t produced = 0;
  for (uint32_t index = start; index < kGlTextureCount; ++index) {
    GlTextureObject& record = block.records[index];
    if ((record.flags & kTextureFlagInUse) != 0u) continue;
    // The scan runs on past the last name needed, to the next free record, and leaves that as the
    // hint. With indexes 0 and 1 in use and two names wanted, it hands out 3 and 4 and, if index 4
    // is free, sets the hint to 4.
    if (produced == wanted) {
      block.free_hint = index;
      return;
    }
    // Clearing comes before the flag is set, because it zeroes the flags as well.
    ClearRecord(record);
    record.flags = kTextureFlagInUse;
    out[produced++] = index + 1;
  }
  if (produced == wanted) return;
  // Too few free: give back what this call took and hand out nothing.
  for (uint32_t i = 0; i < produced; ++i) ClearRecord(block.records[out[i] - 1]);
  // The array is zeroed only now, since the loop above still reads the taken names from it.
  for (uint32_t i = 0; i < wanted; ++i) out[i] = 0u;
}

void DeleteTexturesCore(GlTextureState& block, int32_t count, uint32_t names) {
  if (count <= 0 || names == 0u) return;
  const be_u32* in = GuestRecord<be_u32>(names);
  // Walks from the last entry to the first; testing before the decrement stops the unsigned index
  // at 0.
  for (uint32_t i = static_cast<uint32_t>(count); i-- > 0;) {
    uint32_t name = in[i];
    if (name < 1u || name > kGlTextureCount) continue;
    GlTextureObject& record = block.records[name - 1];
    // This also covers a name listed twice: its first deletion cleared the flag, so the second is
    // skipped.
    if ((record.flags & kTextureFlagInUse) == 0u) continue;
    if (record.texture != 0u) {
      // The texture may sit on several units, and each must let go of it before its storage is
      // released.
      for (uint32_t unit = 0; unit < kGlTextureSamplerUnitCount; ++unit) UnbindTextureFromUnit(block, unit, &record);
    }
    ReleaseTextureStorage(record);
    // Keeps the rule that nothing free lies below the hint.
    if (name - 1 < block.free_hint) block.free_hint = name - 1;
    ClearRecord(record);
  }
}

void BindTextureCore(GlTextureState& block, uint32_t target, uint32_t name) {
  be_u32* slot = LookupTargetSlot(block, target);
  uint32_t unit = 0;
  // All arguments are checked before the first write, so a bad call changes neither table.
  if (slot == nullptr || name > kGlTextureCount || !ActiveUnit(block, &unit)) return;
  if (name == 0u) {
    *slot = 0u;
    // Clears the active unit whatever it holds, even a texture that was bound through another
    // kind.
    UnbindTextureFromUnit(block, unit, nullptr);
    block.bound_by_unit[unit] = 0u;
    return;
  }
  GlTextureObject& record = block.records[name - 1];
  *slot = TextureRecordReference(&record);
  // The first bind only gives the record its defaults; the device receives a record's state from
  // the second bind on.
  if ((record.flags & kTextureFlagSamplerDefaults) == 0u) {
    WriteSamplerDefaults(record);
  } else {
    ApplySamplerState(block, unit, record);
  }
  block.bound_by_unit[unit] = uint32_t{*slot};
}

void TexEnvCore(GlTextureState& block, uint32_t target, uint32_t pname, const be_u32* value) {
  uint32_t unit = 0;
  if (value == nullptr || !ActiveUnit(block, &unit)) return;
  if (target == kGlTextureFilterControl && pname == kGlTextureLodBias) {
    // The word already holds float bits and goes to the device as it is. The record is not
    // changed, so the next ApplySamplerState on this unit puts the record's own bias back.
    d3d::D3DSetSamplerMipLodBias(CurrentDevice(), unit, *value);
  } else if (target == kGlPointSprite && pname == kGlCoordReplace) {
    // The float is truncated and cut to its low byte: 1.0 gives 1, 0.5 gives 0 and 256.0 gives 0.
    int32_t flag = core::TruncateSaturating<int32_t>(std::bit_cast<float>(uint32_t{*value}));
    SetCoordReplaceCore(RenderState(), unit, static_cast<uint32_t>(flag) & 0xFFu);
  }
  // GL_TEXTURE_ENV and everything else: there is no environment state.
}

void glGenTextures(int32_t count, uint32_t names) { GenTexturesCore(TextureState(), count, names); }

void glDeleteTextures(int32_t count, uint32_t names) {
  GlEntryFrame([&] { DeleteTexturesCore(TextureState(), count, names); });
}

void glBindTexture(uint32_t target, uint32_t name) {
  GlEntryFrame([&] { BindTextureCore(TextureState(), target, name); });
}

uint32_t glIsTexture(uint32_t name) {
  if (name < 1u || name > kGlTextureCount) return 0u;
  return (TextureState().records[name - 1].flags & kTextureFlagInUse) != 0u ? 1u : 0u;
}

uint32_t IsTextureDefined(uint32_t name) {
  if (glIsTexture(name) == 0u) return 0u;
  return TextureState().records[name - 1].texture != 0u ? 1u : 0u;
}

void glTexEnvf(uint32_t target, uint32_t pname, float value) {
  // Stored as a big-endian word so that TexEnvCore can read it like a value in guest memory.
  be_u32 word = std::bit_cast<uint32_t>(value);
  TexEnvCore(TextureState(), target, pname, &word);
}

}  // namespace korvend::render

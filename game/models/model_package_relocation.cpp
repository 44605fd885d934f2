/*
 * Turns a little-endian bank copy into big-endian records in place, with file offsets replaced by
 * guest addresses. RelocateModelBank walks the model table and, for each model, converts the
 * header, then the node trees with their tracks and names, then measures a bounding sphere, and
 * lastly converts the attachments. A record is byte-reversed before its other fields are used and
 * must be reached once, since a second reversal would undo the first. The measuring works on the
 * matrix stack and on corners shared by the whole recursion.
 */
#include "game/models/model_package_relocation.h"

#include "game/data/string_utilities.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/models/image_constants_models.h"
#include "game/settings/user_settings_io.h"
#include "game/sprites/sprite_lookup.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::models {
namespace {

void ReverseWord(uint32_t address) {
  uint8_t* bytes = GuestRecord<uint8_t>(address);
  std::reverse(bytes, bytes + 4);
}

void ReverseHalf(uint32_t address) {
  uint8_t* bytes = GuestRecord<uint8_t>(address);
  std::swap(bytes[0], bytes[1]);
}

// Zero means no record and has to stay zero; adding the base would turn it into a pointer to the
// start of the copy.
void Relocate(be_u32& field, uint32_t base) {
  if (field != 0u) field = field + base;
}

uint32_t LookupLowerCasedName(uint32_t name) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(GuestRecord<uint8_t>(name))));
  // One byte more than the length leaves room for the terminator; the buffer is needed only until
  // the lookup returns.
  const uint32_t buffer = core::OperatorNew(length + 1);
  data::CopyStringLower(name, buffer);
  const uint32_t id = static_cast<uint32_t>(sprites::LookupSpriteByName(buffer));
  core::OperatorDelete(buffer);
  return id;
}

void RelocateTracks(uint32_t track, uint32_t base) {
  // The end mark can be tested before its record is converted because 0xFFFFFFFF reads the same in
  // either byte order.
  for (; GuestRecord<ModelTrack>(track)->channel != kTrackListEnd; track += sizeof(ModelTrack)) {
    ReverseWord(track);
    settings::SwapWordPairBytes(track + offsetof(ModelTrack, key_count));
    ModelTrack& record = *GuestRecord<ModelTrack>(track);
    if (record.keys != 0u) {
      // keys becomes an address before the pair is handed on for the conversion of the keys
      // themselves.
      record.keys = record.keys + base;
      settings::ConvertRecordArray(track + offsetof(ModelTrack, key_count));
    }
  }
}

// Every record is converted and decides by its own type: the list ends at
// the first record of type 0, itself converted.
void RelocateAttachments(uint32_t record, uint32_t base) {
  for (;; record += sizeof(ModelAttachment)) {
    for (uint32_t word = 0; word < 4; ++word) ReverseWord(record + 4 * word);
    ModelAttachment& attachment = *GuestRecord<ModelAttachment>(record);
    if (attachment.type == 0u) return;
    attachment.slot_key = attachment.slot_key + base;
  }
}

void ExtendCorners(const ModelSourceNode& node, float size) {
  ModelBoundsCorners& corners = *gModelBoundsCorners;
  math::MatrixTransformPoint(GuestPtrTo(corners.point), GuestPtrTo(corners.origin));
  for (int axis = 0; axis < 3; ++axis) {
    // The reach takes the node's own scale, not its parents'. A size of 2 and a scale of 1.5 at x
    // = 10 widen the range to take in 7 and 13.
    const float reach = size * node.scale[axis];
    corners.max[axis] = std::max(corners.max[axis].get(), corners.point[axis] + reach);
    corners.min[axis] = std::min(corners.min[axis].get(), corners.point[axis] - reach);
  }
}

uint32_t MeasureNode(uint32_t address) {
  ModelSourceNode& node = *GuestRecord<ModelSourceNode>(address);
  uint32_t count = 0;
  // The transform stays on the stack top for the node's children, even where the node has no
  // sprite and adds nothing to the corners; the caller's push and pop confine it.
  math::MatrixTranslateVec(GuestPtrTo(node.position));
  math::MatrixRotateZYXVec(GuestPtrTo(node.rotation));
  math::MatrixScaleVec(GuestPtrTo(node.scale));
  if (node.sprite_id != kNoSprite) {
    if (const uint32_t rect = sprites::GetSpriteElementRect(node.sprite_id, 0); rect != 0) {
      ExtendCorners(node, GuestRecord<be_f32>(rect)[3]);
      ++count;
    }
  }
  return count;
}

}  // namespace

GuestGlobal<ModelBoundsCorners> gModelBoundsCorners{"ModelBoundsCorners"};

void ConvertModelHeader(uint32_t header) {
  for (uint32_t word = 0; word < sizeof(ModelHeader) / 4; ++word) ReverseWord(header + 4 * word);
}

void ConvertModelNode(uint32_t node) {
  // The two 16-bit fields at 48 and 50 are reversed separately; reversed as one word they would
  // also change places.
  for (uint32_t at = 0; at < offsetof(ModelSourceNode, half48); at += 4) ReverseWord(node + at);
  ReverseHalf(node + offsetof(ModelSourceNode, half48));
  ReverseHalf(node + offsetof(ModelSourceNode, frame_count));
  for (uint32_t at = offsetof(ModelSourceNode, child); at < sizeof(ModelSourceNode); at += 4) ReverseWord(node + at);
}

void RelocateModelNode(uint32_t node, uint32_t base) {
  // Siblings are walked in the loop and only children recurse, so the call depth follows the
  // tree's. The step to the next node reads sibling after it has become an address.
  for (; node != 0; node = GuestRecord<ModelSourceNode>(node)->sibling) {
    ConvertModelNode(node);
    ModelSourceNode& record = *GuestRecord<ModelSourceNode>(node);
    if (record.name == 0u) {
      record.sprite_id = kNoSprite;
    } else {
      record.name = record.name + base;
      record.sprite_id = LookupLowerCasedName(record.name);
    }
    Relocate(record.child, base);
    Relocate(record.sibling, base);
    if (record.tracks != 0u) {
      record.tracks = record.tracks + base;
      RelocateTracks(record.tracks, base);
    }
    if (record.child != 0u) RelocateModelNode(record.child, base);
  }
}

// Siblings are measured in the parent's frame, each under its own push.
uint32_t ComputeModelBounds(uint32_t out, uint32_t node) {
  ModelBoundsCorners& corners = *gModelBoundsCorners;
  // Only the top call resets the corners; the recursion passes 0 and goes on widening the same
  // ones. origin is reset as well, being the point that each node's matrix transforms.
  if (out != 0) {
    for (int axis = 0; axis < 3; ++axis) {
      corners.max[axis] = kModelBoundsStartMax->get();
      corners.min[axis] = kModelBoundsStartMin->get();
      corners.origin[axis] = ClearFloat->get();
    }
  }
  uint32_t count = 0;
  for (uint32_t at = node; at != 0; at = GuestRecord<ModelSourceNode>(at)->sibling) {
    math::MatrixPush();
    count += MeasureNode(at);
    if (const uint32_t child = GuestRecord<ModelSourceNode>(at)->child; child != 0) count += ComputeModelBounds(0, child);
    math::MatrixPop();
  }
  // With no sprite measured the corners still hold their start values, so the sphere is left
  // alone.
  if (out != 0 && count != 0) {
    be_f32* sphere = GuestRecord<be_f32>(out);
    const float h = kModelBoundsFactor->get();
    float extent = corners.max[0] - corners.min[0];
    for (int axis = 0; axis < 3; ++axis) {
      sphere[axis] = (corners.min[axis] + corners.max[axis]) * h;
      extent = std::max(extent, corners.max[axis] - corners.min[axis]);
    }
    // The radius comes from the widest axis alone: extents of 4, 6 and 2 give 6 times the factor.
    // Index 3 is bound_radius, which directly follows bound_centre.
    sphere[3] = h * extent;
  }
  return count;
}

uint32_t RelocateModelBank(uint32_t slot, uint32_t data) {
  ModelBankSlot& bank = *GuestRecord<ModelBankSlot>(slot);
  bank.data = data;
  if (data == 0) return 0;
  uint32_t count = 0;
  for (uint32_t entry = data;; entry += 4, ++count) {
    uint8_t* word = GuestRecord<uint8_t>(entry);
    // A zero word ends the table and can be tested before conversion. Bytes 40 00 00 00 become
    // offset 0x40, which with data at 0x82000000 turns the entry into 0x82000040.
    if (std::all_of(word, word + 4, [](uint8_t b) { return b == 0; })) break;
    ReverseWord(entry);
    const uint32_t header = *GuestRecord<be_u32>(entry) + data;
    *GuestRecord<be_u32>(entry) = header;
    ConvertModelHeader(header);
    ModelHeader& model = *GuestRecord<ModelHeader>(header);
    for (ModelGroup& group : model.groups) {
      if (group.root == 0u) continue;
      group.root = group.root + data;
      RelocateModelNode(group.root, data);
    }
    Relocate(model.extra, data);
    // Starting from identity makes the sphere relative to the model, whatever the caller had on
    // the stack.
    math::MatrixPushIdentity();
    // Group 1 is measured where it has a tree, otherwise group 0. With neither, the header keeps
    // the sphere read from the file.
    const uint32_t measured = model.groups[1].root != 0u ? model.groups[1].root.get() : model.groups[0].root.get();
    if (measured != 0) ComputeModelBounds(header + offsetof(ModelHeader, bound_centre), measured);
    math::MatrixPop();
    if (model.attachments != 0u) {
      model.attachments = model.attachments + data;
      RelocateAttachments(model.attachments, data);
    }
  }
  bank.model_count = count;
  bank.loaded = 1;
  return count;
}

}  // namespace korvend::models

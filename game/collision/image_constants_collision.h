#pragma once
// Title-image data of the collision block: the groups' file names, the
// collision sets, the initial slot placement, the face-plane buffers' owner
// tag and the floats the queries compare and step with.

#include "game/collision/collision_records.h"
#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend::collision {

// Word k holds the address of item k of an image constant of fixed-size
// items; the addresses are known once the registry has placed the items.
template <size_t N>
class ItemAddressTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  ItemAddressTable(const char* name, const GuestGlobalBase& items, uint32_t stride)
      : GuestGlobal<std::array<be_u32, N>>(name), items_(items), stride_(stride) {}

  void WriteInitialValue(uint8_t* host) const override {
    std::array<be_u32, N> table;
    for (size_t k = 0; k < N; ++k) table[k] = items_.address() + stride_ * static_cast<uint32_t>(k);
    std::memcpy(host, &table, sizeof(table));
  }

 private:
  const GuestGlobalBase& items_;
  uint32_t stride_;
};

inline constexpr uint32_t kCollisionGroupNameWidth = 24;
inline constexpr int32_t kCollisionSetCount = 28;
inline constexpr uint32_t kCollisionSetListLength = 2;  // one group number and the 0 that ends the list

using CollisionGroupNameTexts = std::array<core::ImageText<kCollisionGroupNameWidth>, kCollisionGroupCount>;
using CollisionSetListWords = std::array<std::array<be_u32, kCollisionSetListLength>, kCollisionSetCount>;

// "collision\groupNN.col" for group NN, and the table of their addresses.
extern ImageConstant<CollisionGroupNameTexts> kCollisionGroupNameTexts;
extern ItemAddressTable<kCollisionGroupCount> kCollisionGroupNames;
// The group numbers of each collision set, each list ended by 0, and the
// table of the lists' addresses.
extern ImageConstant<CollisionSetListWords> kCollisionSetListWords;
extern ItemAddressTable<kCollisionSetCount> kCollisionSetLists;

extern ImageConstant<std::array<be_f32, 16>> kInitialSlotMatrix;
extern ImageConstant<core::ImageText<16>> kFacePlaneOwnerTag;

extern ImageConstant<be_f32> kCollisionBaseLevel;       // in front of a face: n.p - d not below it
extern ImageConstant<be_f32> kCollisionUnitValue;       // 1
extern ImageConstant<be_f32> kCollisionDegenerateLimit;  // a smaller direction or denominator counts as none
extern ImageConstant<be_f32> kCollisionFarReciprocal;   // the reciprocal of a direction that counts as none
extern ImageConstant<be_f32> kCollisionFarValue;        // a distance beyond every crossing, finite
extern ImageConstant<be_f32> kGroundProbeDepth;         // how far below a point the ground probe looks
extern ImageConstant<be_f32> kNoGroundHeight;           // the ground probes' answer when they find no face
// Added to a vector after it is scaled to unit length.
extern ImageConstant<std::array<be_f32, 4>> kNormaliseAddend;

}  // namespace korvend::collision

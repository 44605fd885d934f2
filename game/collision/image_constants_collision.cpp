/*
 * Defines the constant data that the group loader and the collision queries read from the title
 * image. The name texts and set lists are built by small functions, and an ItemAddressTable beside
 * each gives the address of an item by its number. The remaining constants are single values or
 * small arrays, some of them shared by several tests.
 */
#include "game/collision/image_constants_collision.h"

namespace korvend::collision {
namespace {

// Positions 15 and 16 are the two digits of the template, so group 7 becomes
// "collision\group07.col". With its terminator the name takes 22 of the 24 bytes.
consteval CollisionGroupNameTexts MakeGroupNames() {
  CollisionGroupNameTexts texts{};
  for (int32_t g = 0; g < kCollisionGroupCount; ++g) {
    char name[] = "collision\\group00.col";
    name[15] = static_cast<char>('0' + g / 10);
    name[16] = static_cast<char>('0' + g % 10);
    texts[static_cast<size_t>(g)] = core::MakeImageText<kCollisionGroupNameWidth>(name);
  }
  return texts;
}

// Set k loads the one group 1 + k mod 9 (group 0 cannot stand in a list: 0
// ends it).
CollisionSetListWords MakeSetLists() {
  CollisionSetListWords lists{};
  for (int32_t k = 0; k < kCollisionSetCount; ++k) {
    // Sets nine apart name the same group: sets 1, 10 and 19 are all {2, 0}.
    lists[static_cast<size_t>(k)] = {be_u32{static_cast<uint32_t>(1 + k % 9)}, be_u32{0}};
  }
  return lists;
}

constexpr std::array<be_f32, 16> kIdentity = {be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f},
                                              be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},
                                              be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f},
                                              be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}};

}  // namespace

ImageConstant<CollisionGroupNameTexts> kCollisionGroupNameTexts{"kCollisionGroupNameTexts", MakeGroupNames()};
ItemAddressTable<kCollisionGroupCount> kCollisionGroupNames{"CollisionGroupNames", kCollisionGroupNameTexts,
                                                            kCollisionGroupNameWidth};
ImageConstant<CollisionSetListWords> kCollisionSetListWords{"kCollisionSetListWords", MakeSetLists()};
// The stride is one list of two words, 8 bytes, so list 5 starts 40 bytes in.
ItemAddressTable<kCollisionSetCount> kCollisionSetLists{"CollisionSetLists", kCollisionSetListWords,
                                                        kCollisionSetListLength * 4};

ImageConstant<std::array<be_f32, 16>> kInitialSlotMatrix{"InitialSlotMatrix", kIdentity};
ImageConstant<core::ImageText<16>> kFacePlaneOwnerTag{"FacePlaneOwnerTag", core::MakeImageText<16>("FacePlanes")};

// Also the lower end of the edge parameter in PushSphereOffFaceEdges, so a change moves that limit
// together with the plane tests.
ImageConstant<be_f32> kCollisionBaseLevel{"CollisionBaseLevel", be_f32{0.0f}};
ImageConstant<be_f32> kCollisionUnitValue{"CollisionUnitValue", be_f32{1.0f}};
// Compared with a squared length in the edge test, where it means an edge of 0.001, but with a
// plain coordinate difference in the grid walk.
ImageConstant<be_f32> kCollisionDegenerateLimit{"CollisionDegenerateLimit", be_f32{1e-6f}};
ImageConstant<be_f32> kCollisionFarReciprocal{"CollisionFarReciprocal", be_f32{1e18f}};
ImageConstant<be_f32> kCollisionFarValue{"CollisionFarValue", be_f32{1e30f}};
ImageConstant<be_f32> kGroundProbeDepth{"GroundProbeDepth", be_f32{1000.0f}};
ImageConstant<be_f32> kNoGroundHeight{"NoGroundHeight", be_f32{-1.0e6f}};
ImageConstant<std::array<be_f32, 4>> kNormaliseAddend{"NormaliseAddend", std::array<be_f32, 4>{}};

}  // namespace korvend::collision

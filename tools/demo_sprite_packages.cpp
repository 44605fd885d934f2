#include "tools/demo_sprite_packages.h"

#include "tools/demo_craft_elements.h"
#include "tools/demo_figure_elements.h"
#include "tools/demo_flare_elements.h"
#include "tools/demo_ground_elements.h"
#include "tools/draw_data_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace korvend::tools {
namespace {

constexpr uint32_t kModelInstancePackage = 21;
// The ground's package: the key registry's sprite 12, which the scene-layer
// show and the options scene add, is its last element.
constexpr uint32_t kGroundPackage = 24;
constexpr uint32_t kGroundElementCount = 13;
// The key registry's sprite 12: a wide upright band behind the scene (the
// registry draws it first, without the depth test, around the game point),
// whose texture (the striped texture 1, repeated) the registry's layer
// offsets scroll. Seen from the shows' cameras, some 200 units away, it
// spans the view's width and a third of its height.
constexpr uint32_t kScrollingElement = 12;
// Sprite 4, which the figure show's five-column ground adds, draws the same
// band.
constexpr uint32_t kSecondScrollingElement = 4;
constexpr uint32_t kStripedTexture = 1;
constexpr uint32_t kRepeatBoth = 0x3;  // texture stage flags: repeat s and t
constexpr float kScrollingHalfWidth = 320.0f;
constexpr float kScrollingHalfHeight = 80.0f;
constexpr float kStripeRepeats = 2.0f;
constexpr uint32_t kPackTextureFormat = 2;  // four bytes a texel
constexpr uint32_t kPackTextureSide = 8;
// Element 0x13 of package 21: the projected texture task 'SDCL' searches.
constexpr uint32_t kSdclElement = 0x13;
// Element 0x15 of package 21: a flat square in the x-z plane (half-size 1,
// facing +y) for a shadow receiver. Its stages 4 and 5 set the shader
// options that ask the "receiver" programs for the shadow slot's depth and
// the projected and soft shadows (units 7-9); the group's name is longer
// than a material's name field, so a draw reaches it by the package
// header's shader-name override.
constexpr uint32_t kReceiverElement = 0x15;
constexpr uint32_t kReceiverDepthStage = 4;
constexpr uint32_t kReceiverSoftStage = 5;
constexpr float kReceiverGrey = 0.8f;
constexpr uint32_t kNormalStream = 1;
constexpr uint32_t kColourStream = 8;
constexpr uint32_t kTwoSided = 0x8;  // material flag
// The model instances' node, mount and facing sprites, which the generic model
// types' node lists draw (the nodes' kinds take those types): dressed in
// colours of their own so the nodes show on the clear colour.
constexpr uint32_t kNodeSpriteRuns[][2] = {{0x1D, 0x1F}, {0x26, 0x2B}};

// The one-quad elements' colours, which tell the packages' sprites apart on
// the clear colour: element k of package p takes colour p + k.
constexpr float kQuadColours[][3] = {
    {0.2f, 0.45f, 0.9f}, {0.95f, 0.6f, 0.1f}, {0.25f, 0.7f, 0.3f}, {0.7f, 0.25f, 0.75f}, {0.1f, 0.7f, 0.75f},
};

// Gives a one-quad element what the sprite meshes draw it with: a normal
// per vertex (the meshes' vertex layout holds one after every position,
// the coordinates from byte 24 on; a part without normals draws nothing),
// its colour, and both sides drawn, as a sprite turned about shows either.
void DressQuad(SpriteElementSpec& element, uint32_t colour) {
  const float* rgb = kQuadColours[colour % std::size(kQuadColours)];
  SpritePartSpec& quad = element.parts[0];
  std::vector<float>& normals = quad.streams[kNormalStream];
  std::vector<float>& colours = quad.streams[kColourStream];
  for (uint32_t v = 0; v < quad.vertex_count; ++v) {
    normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    colours.insert(colours.end(), {rgb[0], rgb[1], rgb[2], 1.0f});
  }
  SpriteMaterialSpec material = DefaultSpriteMaterial(0);
  material.flags = kTwoSided;
  element.materials = {material};
}

void DressReceiver(SpriteElementSpec& element) {
  SpritePartSpec& quad = element.parts[0];
  quad.streams[0] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1};
  std::vector<float>& normals = quad.streams[kNormalStream];
  std::vector<float>& colours = quad.streams[kColourStream];
  for (uint32_t v = 0; v < quad.vertex_count; ++v) {
    normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
    colours.insert(colours.end(), {kReceiverGrey, kReceiverGrey, kReceiverGrey, 1.0f});
  }
  element.rect = {0.0f, 0.0f, 0.0f, std::sqrt(2.0f)};
  SpriteMaterialSpec material = DefaultSpriteMaterial(0);
  material.flags = kTwoSided;
  material.stages[kReceiverDepthStage].texture = 0;
  material.stages[kReceiverSoftStage].texture = 0;
  element.materials = {material};
}

// The model-instance package's pack: white textures, with the flares' glow
// as texture 1.
std::vector<uint8_t> ModelInstancePack(size_t count) {
  std::vector<PackTextureSpec> textures;
  for (size_t k = 0; k < count; ++k) {
    textures.push_back(k == kFlareGlowTexture
                           ? MakeFlareGlowTexture(PackForm::kNew)
                           : MakePackTexture(PackForm::kNew, kPackTextureFormat, kPackTextureSide, kPackTextureSide, 1));
  }
  return BuildTexturePack(PackForm::kNew, textures);
}

}  // namespace

// Elements not named here are one-quad fillers that nothing draws by number.
const ElementMapEntry kModelInstanceElementMap[] = {
    {kFlareFirstElements, kFlareLastFirstElements,
     "the screen flares' sprites 1-13, also the cluster sparks (1-3) and the emitters' sprites (4-6)"},
    {kSdclElement, kSdclElement, "the projected texture of task 'SDCL' (one quad; its material's first stage names texture 0)"},
    {0x14, 0x14, "the showcase's spinning sprites and the player's boost sprite (one quad)"},
    {kReceiverElement, kReceiverElement, "a shadow receiver: a flat square whose stages 4 and 5 ask for the shadows"},
    {0x1D, 0x1F, "the model instances' node and mount sprites (one quad each)"},
    {kFlareFirstTailElement, kFlareLastTailElement, "the screen flares' sprites 14-19"},
    {0x26, 0x2B, "the model instances' node, mount and facing sprites, the roster's boost sprite (one quad each)"},
    {kCraftFirstElement, kCraftFirstElement + kCraftElementCount - 1,
     "the player's craft: five parts in four colour variants (model types 1-3, 40-42)"},
};
const size_t kModelInstanceElementMapSize = std::size(kModelInstanceElementMap);

uint32_t DemoPackageElementCount(uint32_t slot) {
  if (slot == kGroundPackage) return kGroundElementCount;
  if (slot == kFigurePackage) return kFigureElementCount;
  if (HoldsOverlayPatches(slot)) return kGroundTileFirstElement + kGroundTileCount + kOverlayPatchCount;
  if (HoldsGroundTiles(slot)) return kGroundTileFirstElement + kGroundTileCount;
  if (IsRefillPackage(slot)) return kRefillTileCount;
  if (slot != kModelInstancePackage) return 3;
  uint32_t count = 0;
  for (const ElementMapEntry& entry : kModelInstanceElementMap) count = std::max(count, entry.last + 1);
  return count;
}

SpriteModelSpec DemoPackageModel(uint32_t slot) {
  char base[8];
  std::snprintf(base, sizeof(base), "pkg%02u", slot);
  if (slot == kFigurePackage) return {DemoFigureElements(), {}};
  SpriteModelSpec spec = DemoSpriteModel(base, DemoPackageElementCount(slot));
  if (slot != kModelInstancePackage) {
    for (uint32_t k = 0; k < spec.elements.size(); ++k) DressQuad(spec.elements[k], slot + k);
    if (HoldsGroundTiles(slot)) {
      for (uint32_t k = 0; k < kGroundTileCount; ++k) {
        spec.elements[kGroundTileFirstElement + k] = DemoGroundElement(slot, k);
      }
    }
    if (HoldsOverlayPatches(slot)) {
      for (uint32_t k = 0; k < kOverlayPatchCount; ++k) {
        spec.elements[kGroundTileFirstElement + kGroundTileCount + k] = DemoOverlayPatch(k);
      }
    }
    if (IsRefillPackage(slot)) {
      for (uint32_t k = 0; k < kRefillTileCount; ++k) spec.elements[k] = DemoGroundElement(slot, k);
    }
    if (slot == kGroundPackage) {
      SpriteElementSpec& band = spec.elements[kScrollingElement];
      SpritePartSpec& quad = band.parts[0];
      const float w = kScrollingHalfWidth, h = kScrollingHalfHeight;
      quad.streams[0] = {-w, -h, 0, w, -h, 0, w, h, 0, -w, h, 0};
      const float u = kStripeRepeats * w / h;
      quad.streams[4] = {0, 0, u, 0, u, kStripeRepeats, 0, kStripeRepeats};
      band.rect = {0.0f, 0.0f, 0.0f, std::hypot(w, h)};
      SpriteMaterialSpec striped = band.materials.at(0);
      striped.stages[0].texture = kStripedTexture;
      striped.stages[0].flags = kRepeatBoth;
      band.materials = {striped};
      SpriteElementSpec& second = spec.elements[kSecondScrollingElement];
      second.parts = band.parts;
      second.rect = band.rect;
      second.materials = band.materials;
    }
  } else {
    std::vector<SpriteElementSpec> craft = DemoCraftElements();
    for (uint32_t k = 0; k < kCraftElementCount; ++k) spec.elements[kCraftFirstElement + k] = std::move(craft[k]);
    for (uint32_t k = 0; k < spec.elements.size(); ++k) {
      if (IsFlareElement(k)) DressFlareElement(spec.elements[k], k);
    }
    for (const auto& run : kNodeSpriteRuns) {
      for (uint32_t k = run[0]; k <= run[1]; ++k) DressQuad(spec.elements[k], k);
    }
    SpriteMaterialSpec projected = DefaultSpriteMaterial(0);
    projected.stage_count = 1;
    spec.elements[kSdclElement].materials = {projected};
    DressReceiver(spec.elements[kReceiverElement]);
  }
  return spec;
}

std::vector<uint8_t> DemoPackagePack(uint32_t slot, const std::vector<uint32_t>& ids) {
  if (slot == kModelInstancePackage) return ModelInstancePack(std::max<size_t>(ids.size(), kFlareGlowTexture + 1));
  if (slot != kGroundPackage) return BuildSpritePack(static_cast<uint32_t>(ids.size()), ids, slot == 5);
  std::vector<PackTextureSpec> textures;
  for (size_t k = 0; k < ids.size(); ++k) {
    textures.push_back(MakePackTexture(PackForm::kNew, kPackTextureFormat, kPackTextureSide, kPackTextureSide, 1));
  }
  // Diagonal stripes two texels wide, white on a light grey; every byte of a
  // texel alike, so the stripes read the same in any channel order.
  std::vector<uint8_t>& texels = textures.at(kStripedTexture).images[0].data;
  for (uint32_t y = 0; y < kPackTextureSide; ++y) {
    for (uint32_t x = 0; x < kPackTextureSide; ++x) {
      const uint8_t level = ((x + y) / 2) % 2 == 0 ? 0xFF : 0x90;
      std::fill_n(&texels[4 * (y * kPackTextureSide + x)], 4, level);
    }
  }
  return BuildTexturePack(PackForm::kNew, textures);
}

}  // namespace korvend::tools

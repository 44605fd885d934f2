/*
 * Checks how a node's own values are folded into the parameter record that travels down the tree.
 * Two nodes are constructed in scratch memory from an empty row, and the tests write own words and
 * parameters directly before applying them as a container or as a leaf. Offset and scale pairs
 * compose as maps, while other fields are added, replaced, or filled under an override bit. The
 * first node can act as the parent: apply it, hand its record to the second with PassDown, then
 * apply the second.
 */
#include "soundengine/tree/node_params.h"

#include "soundengine/tree/sound_nodes.h"
#include "tests/soundengine/engine_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace korvend::soundengine::test {
namespace {

class NodeParamsTest : public EngineTest {
 protected:
  // Both nodes come from one descriptor whose fields are zero apart from the row, and the row is
  // zero too. What a test finds in them beyond its own writes is therefore the constructor's
  // default.
  NodeParamsTest() : row_(8), descriptor_(sizeof(NodeDescriptor)), first_(sizeof(SoundLeaf)), second_(sizeof(SoundLeaf)) {
    std::memset(row_.as<uint8_t>(), 0, 8);
    NodeDescriptor& d = *descriptor_.as<NodeDescriptor>();
    d = NodeDescriptor{};
    d.row = row_.address();
    ConstructSoundNode(first_.address(), descriptor_.address());
    ConstructSoundNode(second_.address(), descriptor_.address());
  }

  static NodeParams& Params(uint32_t node) { return GuestRecord<SoundNode>(node)->params; }
  static be_u32* Own(uint32_t node) { return GuestRecord<SoundNode>(node)->own.words; }
  // The offset is that of the field in NodeParams, since the own area follows the same layout. The
  // scale sits in the word right after the offset value.
  static void SetOwnPair(uint32_t node, size_t offset, float o, float s) {
    Own(node)[OwnWordAt(offset)] = std::bit_cast<uint32_t>(o);
    Own(node)[OwnWordAt(offset) + 1] = std::bit_cast<uint32_t>(s);
  }
  // Reads by byte offset so that one loop can cover many pairs; adding 4 to the offset gives the
  // scale.
  static float ParamFloat(uint32_t node, size_t offset) {
    return *GuestRecord<be_f32>(node + offsetof(SoundNode, params) + static_cast<uint32_t>(offset));
  }
  // The record of the first node handed to the second, as a parent hands it
  // to its child.
  void PassDown() { std::memcpy(&Params(second_.address()), &Params(first_.address()), sizeof(NodeParams)); }

  GuestStackScratch row_;
  GuestStackScratch descriptor_;
  GuestStackScratch first_;
  GuestStackScratch second_;
};

TEST_F(NodeParamsTest, DefaultsAreIdentityPairsAndFullProbability) {
  const NodeParams& p = Params(first_.address());
  // Offset 0 and scale 1 leave a value as it is, so a root's own pair passes through unchanged.
  const size_t pairs[] = {offsetof(NodeParams, volume),    offsetof(NodeParams, pitch),
                          offsetof(NodeParams, delay),     offsetof(NodeParams, filterFirst),
                          offsetof(NodeParams, panWeight), offsetof(NodeParams, panAngle),
                          offsetof(NodeParams, panFocus)};
  for (const size_t at : pairs) {
    EXPECT_EQ(ParamFloat(first_.address(), at), 0.0f) << at;
    EXPECT_EQ(ParamFloat(first_.address(), at + 4), 1.0f) << at;
  }
  // This pair composes on one minus its value, so its neutral offset is 1 and not 0.
  EXPECT_EQ(float{p.filterSecond}, 1.0f);
  EXPECT_EQ(float{p.filterSecondScale}, 1.0f);
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    EXPECT_EQ(float{p.laneSums[k]}, 0.0f);
    EXPECT_EQ(float{p.laneWeights[k]}, 1.0f);
    EXPECT_EQ(float{p.values[k]}, 0.0f);
    EXPECT_EQ(float{p.scales[k]}, 1.0f);
  }
  EXPECT_EQ(p.probability, 100u);
  EXPECT_EQ(float{p.startDelay}, 0.0f);
  EXPECT_EQ(float{p.silenceLevel}, 0.0f);
  EXPECT_EQ(*GuestRecord<be_u32>(first_.address() + offsetof(SoundNode, params) + 80u), 5u);
  EXPECT_EQ(p.layerFlag, 0u);
  EXPECT_EQ(p.overrideMaskA, 0u);
  EXPECT_EQ(p.overrideMaskB, 0u);
  EXPECT_EQ(p.manager, 0u);
}

TEST_F(NodeParamsTest, PairsComposeAsAffineMapsDownTheTree) {
  const size_t pairs[] = {offsetof(NodeParams, volume), offsetof(NodeParams, pitch), offsetof(NodeParams, delay),
                          offsetof(NodeParams, panWeight), offsetof(NodeParams, panAngle),
                          offsetof(NodeParams, panFocus)};
  for (const size_t at : pairs) {
    // Different numbers for offset and scale, on both nodes, make a swapped order or a missing
    // factor visible.
    SetOwnPair(first_.address(), at, 2.0f, 3.0f);
    SetOwnPair(second_.address(), at, 5.0f, 7.0f);
  }
  SetOwnPair(second_.address(), offsetof(NodeParams, filterFirst), 5.0f, 7.0f);
  ApplyContainerOwnParameters(first_.address());
  for (const size_t at : pairs) {
    // Over the default pair the container's own values come out unchanged: 1 x 2 + 0 = 2 and 1 x 3
    // = 3.
    EXPECT_EQ(ParamFloat(first_.address(), at), 2.0f) << at;
    EXPECT_EQ(ParamFloat(first_.address(), at + 4), 3.0f) << at;
  }
  // A container leaves the leaf-only pairs alone.
  EXPECT_EQ(ParamFloat(first_.address(), offsetof(NodeParams, filterFirst) + 4), 1.0f);
  // Has to come after the container is applied and before the leaf is, so that the leaf composes
  // onto its parent's result.
  PassDown();
  ApplyLeafOwnParameters(second_.address());
  for (const size_t at : pairs) {
    // The child's offset is scaled by the parent: 3 x 5 + 2 = 17. The scales multiply: 3 x 7 = 21.
    EXPECT_EQ(ParamFloat(second_.address(), at), 17.0f) << at;
    EXPECT_EQ(ParamFloat(second_.address(), at + 4), 21.0f) << at;
  }
  // The container passed this pair down as 0 and 1, so the leaf's own offset arrives as it is.
  EXPECT_EQ(float{Params(second_.address()).filterFirst}, 5.0f);
}

TEST_F(NodeParamsTest, LayeredDelayOffsetsGoToTheAccumulator) {
  NodeParams& p = Params(first_.address());
  // With the flag set, the own offset is added to startDelay without the scale: 0.25 + 3 = 3.25,
  // where scaling by 4 would give 12.25. The delay keeps 1.5, and the scales still multiply to 8.
  p.layerFlag = 1u;
  p.delay = 1.5f;
  p.delayScale = 4.0f;
  p.startDelay = 0.25f;
  SetOwnPair(first_.address(), offsetof(NodeParams, delay), 3.0f, 2.0f);
  ApplyContainerOwnParameters(first_.address());
  EXPECT_EQ(float{p.delay}, 1.5f);
  EXPECT_EQ(float{p.startDelay}, 3.25f);
  EXPECT_EQ(float{p.delayScale}, 8.0f);
}

TEST_F(NodeParamsTest, ComplementPairComposesOnOneMinusItsValues) {
  NodeParams& p = Params(first_.address());
  p.filterSecond = 0.8f;
  p.filterSecondScale = 1.0f;
  SetOwnPair(first_.address(), offsetof(NodeParams, filterSecond), 0.5f, 0.5f);
  ApplyLeafOwnParameters(first_.address());
  // On the complements, 1 - 0.8 = 0.2 and 1 - 0.5 = 0.5 compose to 1 x 0.5 + 0.2 = 0.7, and 1 -
  // 0.7 gives 0.3. The tolerance is there because 0.8 has no exact float value.
  EXPECT_NEAR(float{p.filterSecond}, 0.3f, 1e-6f);
  EXPECT_EQ(float{p.filterSecondScale}, 0.5f);
}

// levelA is a sum, 2 + 5 = 7, while the name, the instance limit and the probability take the
// leaf's value. The own probability is a single byte, so it is written through a byte pointer.
TEST_F(NodeParamsTest, LeafValuesAreAddedReplacedAndTheLeafNamed) {
  NodeParams& p = Params(first_.address());
  p.levelA = 2;
  p.name = 0x1111u;
  p.instanceLimit = 9u;
  p.probability = 100u;
  Own(first_.address())[OwnWordAt(offsetof(NodeParams, levelA))] = 5u;
  Own(first_.address())[OwnWordAt(offsetof(NodeParams, name))] = 0x2222u;
  Own(first_.address())[OwnWordAt(offsetof(NodeParams, instanceLimit))] = 3u;
  *GuestRecord<uint8_t>(first_.address() + offsetof(SoundNode, own) + offsetof(NodeParams, probability)) = 40u;
  ApplyLeafOwnParameters(first_.address());
  EXPECT_EQ(p.levelA, 7);
  EXPECT_EQ(p.name, 0x2222u);
  EXPECT_EQ(p.instanceLimit, 3u);
  EXPECT_EQ(p.probability, 40u);
  EXPECT_EQ(p.leafApplied, 1u);
  EXPECT_EQ(p.ownerNode, first_.address());
  // A wrapping sum.
  p.levelA = -1;
  // As a signed word this is the lowest value, and adding it to -1 wraps round to the highest.
  Own(first_.address())[OwnWordAt(offsetof(NodeParams, levelA))] = 0x80000000u;
  ApplyLeafOwnParameters(first_.address());
  EXPECT_EQ(p.levelA, 0x7FFFFFFF);
}

// Each masked field: kept when the caller's record has its bit set, else
// filled from the leaf with the bit set.
TEST_F(NodeParamsTest, MaskedFieldsAreFilledOnlyByTheFirstLeaf) {
  // The offset picks the one word that is checked for each bit; for the envelope it is the word 20
  // bytes in.
  const struct {
    const char* name;
    be_u32 NodeParams::*mask;  // null: overrideFlagE
    uint32_t bit;
    size_t offset;
  } cases[] = {
      {"sourceInfo", &NodeParams::overrideMaskA, kOverrideSourceInfo, offsetof(NodeParams, dataSize)},
      {"envelope", &NodeParams::overrideMaskA, kOverrideEnvelope, offsetof(NodeParams, envelope) + 20},
      {"silenceRule", &NodeParams::overrideMaskA, kOverrideSilenceRule, offsetof(NodeParams, silenceRule)},
      {"levelStepDelay", &NodeParams::overrideMaskB, kOverrideLevelStepDelay, offsetof(NodeParams, levelStepDelay)},
      {"wordK", &NodeParams::overrideMaskB, kOverrideWordK, offsetof(NodeParams, wordK)},
      {"wordL", &NodeParams::overrideMaskB, kOverrideWordL, offsetof(NodeParams, wordL)},
      {"wordM", &NodeParams::overrideMaskB, kOverrideWordM, offsetof(NodeParams, wordM)},
      {"tieRule", nullptr, 1u, offsetof(NodeParams, tieRule)},
  };
  for (const auto& c : cases) {
    for (const bool preset : {true, false}) {
      const uint32_t leaf = first_.address();
      // Clears the masks and fields left by the previous round. Without it a bit set by an earlier
      // leaf would make the next fill look refused.
      InitNodeParams(leaf + offsetof(SoundNode, params));
      NodeParams& p = Params(leaf);
      be_u32& mask = c.mask != nullptr ? p.*c.mask : p.overrideFlagE;
      mask = preset ? c.bit : 0u;
      be_u32& field = *GuestRecord<be_u32>(leaf + offsetof(SoundNode, params) + static_cast<uint32_t>(c.offset));
      // Differs from the own value written next, so the result tells which of the two was kept.
      field = 1u;
      Own(leaf)[OwnWordAt(c.offset)] = 0xABCDu;
      ApplyLeafOwnParameters(leaf);
      EXPECT_EQ(uint32_t{field}, preset ? 1u : 0xABCDu) << c.name << " preset " << preset;
      // The bit is set in both rounds, so a later leaf finds the field taken.
      EXPECT_EQ(mask & c.bit, c.bit) << c.name;
    }
  }
}

TEST_F(NodeParamsTest, LevelStepCopiesOneByteUnderItsBit) {
  NodeParams& p = Params(first_.address());
  p.levelStep = 4;
  *GuestRecord<int8_t>(first_.address() + offsetof(SoundNode, own) + offsetof(NodeParams, levelStep)) = -2;
  // Fills the three bytes after the level step with ones. If the whole word were copied, pad161[0]
  // would read 0xFF instead of 0.
  Own(first_.address())[OwnWordAt(offsetof(NodeParams, levelStep))] =
      Own(first_.address())[OwnWordAt(offsetof(NodeParams, levelStep))] | 0x00FFFFFFu;
  ApplyLeafOwnParameters(first_.address());
  EXPECT_EQ(p.levelStep, -2);
  EXPECT_EQ(p.pad161[0], 0u);
  EXPECT_EQ(p.overrideMaskB & kOverrideLevelStep, kOverrideLevelStep);
}

TEST_F(NodeParamsTest, PairArraysComposeFusedWithTheOldScale) {
  // o S + O = (1 + 2^-23)(1 - 2^-23) - 1 = -2^-46 only when fused.
  const float o = 1.0f + 0x1p-23f;
  // The exact product of the two is 1 - 2^-46, which rounds to 1 as a float. Rounding before the
  // addition would therefore give 0.
  const float scale = 1.0f - 0x1p-23f;
  NodeParams& p = Params(first_.address());
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    p.laneSums[k] = -1.0f;
    p.laneWeights[k] = scale;
    p.values[k] = -1.0f;
    p.scales[k] = scale;
    Own(first_.address())[OwnWordAt(offsetof(NodeParams, laneSums)) + k] = std::bit_cast<uint32_t>(o);
    // An own scale of 2 also fixes the order: if the scale were updated before the offset is
    // composed, the sums would come out near 1 instead of -2^-46.
    Own(first_.address())[OwnWordAt(offsetof(NodeParams, laneWeights)) + k] = std::bit_cast<uint32_t>(2.0f);
    Own(first_.address())[OwnWordAt(offsetof(NodeParams, values)) + k] = std::bit_cast<uint32_t>(o);
    Own(first_.address())[OwnWordAt(offsetof(NodeParams, scales)) + k] = std::bit_cast<uint32_t>(2.0f);
    Own(first_.address())[OwnWordAt(offsetof(NodeParams, wordsN)) + k] = 10u + k;
  }
  // Each entry of wordsN has an override byte of its own. Entry 3 is marked as taken and keeps 77,
  // while its neighbours are filled: entry 2 gets 12 and entry 4 gets 14. Afterwards every byte is
  // set.
  p.overrideBytes[3] = 1u;
  p.wordsN[3] = 77u;
  ApplyLeafOwnParameters(first_.address());
  for (uint32_t k = 0; k < kParamPairArrayLength; ++k) {
    EXPECT_EQ(float{p.laneSums[k]}, -0x1p-46f) << k;
    EXPECT_EQ(float{p.laneWeights[k]}, 2.0f * scale) << k;
    EXPECT_EQ(float{p.values[k]}, -0x1p-46f) << k;
    EXPECT_EQ(float{p.scales[k]}, 2.0f * scale) << k;
    EXPECT_EQ(p.wordsN[k], k == 3u ? 77u : 10u + k) << k;
    EXPECT_EQ(p.overrideBytes[k], 1u) << k;
  }
}

}  // namespace
}  // namespace korvend::soundengine::test

/*
 * Supplies the tuning values, key tables and effect tables for updating model instances. Almost
 * everything is a literal; DefaultModelKeys fills two tables with equal contents, and kTurnF gives
 * the pose spin its limit and step. Constants with a PinnedAt keep a fixed place, so their size is
 * bound by their pinned neighbours, while the others name no address here.
 */
#include "game/scene/image_constants_model_update.h"

#include <numbers>

namespace korvend::scene {
namespace {

// The spin wraps by whole turns.
constexpr float kTurnF = 2.0f * std::numbers::pi_v<float>;

// Keys 1..8, every element enabled.
std::array<ModelKeyEntry, kModelKeyTableCount> DefaultModelKeys() {
  std::array<ModelKeyEntry, kModelKeyTableCount> keys{};
  // The key is the slot index plus one, so slot 4 holds key 5 and no slot holds key 0. Fields
  // other than key and enable stay zero.
  for (int32_t i = 0; i < kModelKeyTableCount; ++i) {
    keys[static_cast<size_t>(i)].key = i + 1;
    keys[static_cast<size_t>(i)].enable = 1u;
  }
  return keys;
}

}  // namespace

ImageConstant<be_f32> kStillSpeed{"kStillSpeed", PinnedAt{0x82008BA4}, be_f32{0.2f}};
// The next constant but one, kFactorDecay, is pinned four bytes above this one, so a wider type
// here would overlap it.
ImageConstant<be_f32> kMirrorScale{"kMirrorScale", PinnedAt{0x82008C08}, be_f32{0.5f}};
ImageConstant<be_f32> kSpeedFollowFraction{"kSpeedFollowFraction", PinnedAt{0x82008C14}, be_f32{0.1f}};
ImageConstant<be_f32> kFactorDecay{"kFactorDecay", PinnedAt{0x82008C0C}, be_f32{0.05f}};
ImageConstant<be_f32> kSpeedFloor{"kSpeedFloor", PinnedAt{0x82005960}, be_f32{0.75f}};

ImageConstant<be_f32> kDampingFloor{"kDampingFloor", be_f32{0.25f}};
ImageConstant<be_f32> kBlendStart{"kBlendStart", be_f32{0.3f}};
ImageConstant<be_f32> kBlendScale{"kBlendScale", be_f32{2.0f}};
ImageConstant<be_f32> kAssistThreshold{"kAssistThreshold", be_f32{0.2f}};
ImageConstant<be_f32> kAssistScale{"kAssistScale", be_f32{1.25f}};
ImageConstant<be_f32> kResponseRate{"kResponseRate", be_f32{0.2f}};

ImageConstant<be_f32> kType15Pivot{"kType15Pivot", be_f32{0.5f}};
ImageConstant<be_f32> kType16PivotRate{"kType16PivotRate", be_f32{0.1f}};
ImageConstant<be_f32> kPoseSpinRate{"kPoseSpinRate", be_f32{0.1f}};
// The limit and the step share one value so that a wrap keeps the heading: an angle of 6.30 less
// one turn becomes about 0.017. Changing only one of them would make the pose jump at the wrap.
ImageConstant<be_f32> kPoseSpinLimit{"kPoseSpinLimit", be_f32{kTurnF}};
ImageConstant<be_f32> kPoseSpinStep{"kPoseSpinStep", be_f32{kTurnF}};

ImageConstant<be_f32> kEmitCountdownStart{"kEmitCountdownStart", be_f32{30.0f}};
ImageConstant<be_f32> kEmitDirectionZ{"kEmitDirectionZ", be_f32{1.0f}};
ImageConstant<be_f32> kEmitLength{"kEmitLength", be_f32{8.0f}};
ImageConstant<be_f32> kCountdownVectorY{"kCountdownVectorY", be_f32{1.0f}};
ImageConstant<be_f32> kCountdownVectorZ{"kCountdownVectorZ", be_f32{0.25f}};

// The identity matrix: used as it stands, it adds no turn, scale or offset.
ImageConstant<math::Matrix44Constant> kPartPointTemplate{"kPartPointTemplate", math::Matrix44Constant{
    be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}}};
ImageConstant<be_f32> kPartPointLayerLength{"kPartPointLayerLength", be_f32{40.0f}};
ImageConstant<be_f32> kPartPointLength{"kPartPointLength", be_f32{20.0f}};
ImageConstant<be_f32> kPartPointIdle{"kPartPointIdle", be_f32{0.01f}};

ImageConstant<be_f32> kAttachmentSpeedWeight{"kAttachmentSpeedWeight", be_f32{0.25f}};

}  // namespace korvend::scene

namespace korvend::scene {

ImageConstant<be_f32> kEntryKind6TimerStart{"kEntryKind6TimerStart", be_f32{30.0f}};
ImageConstant<be_f32> kEntryKind7TimerStart{"kEntryKind7TimerStart", be_f32{20.0f}};
ImageConstant<be_f32> kEntryLevelFall{"kEntryLevelFall", be_f32{0.05f}};
ImageConstant<be_f32> kEntryGateCeiling{"kEntryGateCeiling", be_f32{1.5f}};
ImageConstant<be_f32> kEntryGateFirst{"kEntryGateFirst", be_f32{0.75f}};
ImageConstant<be_f32> kEntryKind1FactorScale{"kEntryKind1FactorScale", be_f32{2.0f}};
// Full gate (one object of each kind) with no kind-2 point, open from four on.
ImageConstant<be_f32> kEntryCountBase{"kEntryCountBase", be_f32{8.0f}};
// The base, slope and offset fit the rule above only together: 8.0 * 0.25 - 1.0 is 1.0 for no
// point, and (8.0 - 4.0) * 0.25 - 1.0 is 0 for four. Changing one alone moves both ends.
ImageConstant<be_f32> kEntryCountSlope{"kEntryCountSlope", be_f32{0.25f}};
ImageConstant<be_f32> kEntryCountOffset{"kEntryCountOffset", be_f32{1.0f}};

// The single entry is already the end mark, so a walk over this table finds no effect and needs no
// separate test for an empty list.
ImageConstant<std::array<InstanceEffectEntry, 1>> kDefaultEffectEntryTable{
    "kDefaultEffectEntryTable", PinnedAt{0x82008C28}, std::array<InstanceEffectEntry, 1>{InstanceEffectEntry{
                                                          be_u32{kEffectEntryEnd}, {}, {}, {}}}};
ImageConstant<std::array<ModelKeyEntry, kModelKeyTableCount>> kDefaultTableModelKeys{
    "kDefaultTableModelKeys", PinnedAt{0x82008B20}, DefaultModelKeys()};
// Equal in content to the table above but a copy of its own, so a change to one does not reach the
// other. It is pinned 120 bytes below that table, which its entries together must not exceed.
ImageConstant<std::array<ModelKeyEntry, kModelKeyTableCount>> kDefaultStateModelKeys{
    "kDefaultStateModelKeys", PinnedAt{0x82008AA8}, DefaultModelKeys()};

// The three tables hold twelve consecutive numbers, four each, so entry i of table t, both counted
// from 0, is 21 + 4 * t + i: the third entry of the last table is 21 + 8 + 2 = 31.
ImageConstant<PivotEffectTable> kPivotEffectsA{"kPivotEffectsA", PivotEffectTable{be_u32{21}, be_u32{22}, be_u32{23}, be_u32{24}}};
ImageConstant<PivotEffectTable> kPivotEffectsB{"kPivotEffectsB", PivotEffectTable{be_u32{25}, be_u32{26}, be_u32{27}, be_u32{28}}};
ImageConstant<PivotEffectTable> kPivotEffectsC{"kPivotEffectsC", PivotEffectTable{be_u32{29}, be_u32{30}, be_u32{31}, be_u32{32}}};

ImageConstant<be_f32> kLinkedHeightOffset{"kLinkedHeightOffset", be_f32{0.5f}};
ImageConstant<be_f32> kLinkedState2Height{"kLinkedState2Height", be_f32{2.0f}};
ImageConstant<be_f32> kLinkedOtherStateHeight{"kLinkedOtherStateHeight", be_f32{1.0f}};

}  // namespace korvend::scene

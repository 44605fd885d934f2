#pragma once
// How the ground pool ties into the scene's look: the tint it sets before it
// draws, the screen effects the current parameter set asks for while it
// lives, and the fade of tile content with row distance.

#include "game/object_pool/ground/pool_records.h"
#include "game/screen_effects/screen_effect_records.h"

#include <cstdint>

namespace korvend::object_pool {

inline constexpr int32_t kScreenEffectKeyCount = 29;
// A request kind whose copy carries the pool's running effect time.
inline constexpr int32_t kTimedScreenEffectKind = 36;
// The colour that stands for "the current parameter set's fog colour".
inline constexpr uint32_t kPoolTintFromFog = 0xFFFFFF;

struct ScreenEffectTableEntry {
  be_i32 count;
  GuestPtr<screen_effects::ScreenEffectRequest> requests;
};
KORVEND_RECORD_SIZE(ScreenEffectTableEntry, 8);
using ScreenEffectTable = std::array<ScreenEffectTableEntry, kScreenEffectKeyCount>;

// The screen-effect requests of the table, one block; the table points into
// it.
inline constexpr uint32_t kScreenEffectRequestCount = 1;
using ScreenEffectRequestBlock = std::array<screen_effects::ScreenEffectRequest, kScreenEffectRequestCount>;
extern ImageConstant<ScreenEffectRequestBlock> kScreenEffectRequests;

class ScreenEffectTableImage final : public GuestGlobal<ScreenEffectTable> {
 public:
  ScreenEffectTableImage(const char* name, const ImageConstant<ScreenEffectRequestBlock>& requests)
      : GuestGlobal<ScreenEffectTable>(name), requests_(requests) {}
  void WriteInitialValue(uint8_t* host) const override;

 private:
  const ImageConstant<ScreenEffectRequestBlock>& requests_;
};
extern ScreenEffectTableImage kScreenEffectTable;
extern ImageConstant<be_f64> kPoolTintBase;
extern ImageConstant<be_f32> kPoolTintOffset;
extern ImageConstant<be_f32> kPoolRangeFloor;
extern ImageConstant<be_f64> kPoolRangeMargin;
extern ImageConstant<be_f32> kPoolFadeTolerance;

// 0 (nothing set) when the layer is not in use; else sets the global tint
// from the layer's colour and answers 1.
uint32_t ApplyPoolLayerTint(PoolLayer& layer);
void SubmitPoolScreenEffects(PoolWorkArea& work);
// The far end of the layer's first row range from the view's far distance.
void FitRowValueRangeToView(PoolLayer& layer);
// The fade factor of a row between the range's ends, in [R, U].
float RowRamp(const PoolLayer& layer, int32_t row, float low, float high);

}  // namespace korvend::object_pool

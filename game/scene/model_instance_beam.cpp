/*
 * Turns the captured matrix and end point of an instance into view-space beam ends and submits two
 * strips between them. One strip runs exactly from end to end and the other is lengthened at both
 * ends. The matrix stack is pushed once and popped once around the work, and the disabled case
 * returns before the push.
 */
#include "game/scene/model_instance_beam.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/effects/beam_quads.h"
#include "game/views/view_values.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::scene {
namespace {

constexpr int32_t kBeamStripPieces = 16;

struct BeamScratch {
  be_f32 origin[3];
  be_f32 start[3];
  be_f32 end[3];
  be_f32 long_start[3];
  be_f32 long_end[3];
  be_f32 colour[4];
};

}  // namespace

void DrawModelInstanceBeam(ModelInstance& instance) {
  ModelType27Area& area = TypeArea<ModelType27Area>(instance);
  const uint32_t control = area.capture_flags;
  if (!(control & kCaptureEnabled)) return;
  // One flicker for both strips and every pass.
  const float r = math::RandomUnitFloat();
  // A draw below the flicker constant scales the alpha by that constant; any other draw leaves it
  // at full strength.
  const float flicker = *kBeamFlicker > r ? float{*kBeamFlicker} : float{*math::kOne};

  GuestStackScratch scratch(sizeof(BeamScratch));
  BeamScratch& s = *scratch.as<BeamScratch>();
  math::MatrixPushLoad(views::CopyViewMatrix(GuestPtr<be_f32>()));
  // The end point is transformed while the stack holds the view matrix alone. Multiplying in the
  // captured matrix first would move it by that matrix as well; only the origin below needs both.
  math::MatrixTransformPointAlt(GuestPtrTo(&s.end[0]), GuestPtrTo(&area.vector[0]));
  math::MatrixMultiply(GuestPtrTo(&area.matrix[0]));
  for (be_f32& c : s.origin) c = *math::kZero;
  math::MatrixTransformPointAlt(GuestPtrTo(&s.start[0]), GuestPtrTo(&s.origin[0]));

  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = s.end[i] - s.start[i];
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float overhang = *kBeamOverhang;
  for (int i = 0; i < 3; ++i) {
    // For a start at (0, 0, 0) and an end at (3, 0, 4) the length is 5 and the direction (0.6, 0,
    // 0.8), so the long end moves out by that times the overhang.
    const float n = length > 0.0f ? d[i] / length : 0.0f;
    s.long_end[i] = s.end[i] + overhang * n;
    s.long_start[i] = s.start[i] - overhang * n;
  }

  const int32_t passes = (control & kCaptureSecond) ? 3 : 1;
  for (int32_t pass = 0; pass < passes; ++pass) {
    for (int32_t strip = 0; strip < 2; ++strip) {
      const float one = *math::kOne;
      s.colour[0] = one;
      s.colour[1] = one;
      s.colour[2] = one;
      // The first two beam values scale the alpha of strips 0 and 1; the next two go to the draw
      // call as its last argument.
      s.colour[3] = flicker * area.beam[strip];
      effects::DrawBeamSegment(strip, GuestPtrTo(strip == 0 ? &s.start[0] : &s.long_start[0]),
                            GuestPtrTo(strip == 0 ? &s.end[0] : &s.long_end[0]), GuestPtrTo(&s.colour[0]),
                            kBeamStripPieces, area.beam[2 + strip]);
    }
  }
  math::MatrixPop();
}

}  // namespace korvend::scene

/*
 * Fills a request in guest memory with the starting values of its kind, so that a caller only has
 * to change the words it cares about. InitScreenEffectRequest writes the kind, lifetime and extra
 * word, then SetKindDefaults chooses the parameter words and writes them through Set. The words
 * are untyped: Bits stores a float as its bit pattern, while other values go in as plain integers.
 * The float values come from image constants read on each call, and for two kinds also from the
 * view size.
 */
#include "game/screen_effects/screen_effect_defaults.h"

#include <bit>
#include <initializer_list>

#include "game/score/view_settings.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/screen_effect_records.h"

namespace korvend::screen_effects {
namespace {

// Keeps the float's bit pattern instead of converting its value: 1.0f becomes 0x3F800000, not 1.
// Whoever reads a word has to use the type that was stored in it.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
uint32_t Bits(const ImageConstant<be_f32>& constant) { return Bits(constant->get()); }

// Writes one value into each listed word.
void Set(ScreenEffectRequest& request, std::initializer_list<int> words, uint32_t value) {
  // Word indices must lie within 0 to 31, the length of params.
  for (int word : words) request.params[word] = value;
}

// Words 0 to 3 are the anchor constant times the view size at the time of the call, so a later
// change of view size does not reach a request already filled. An anchor of 0.5 in a 1280 by 720
// view would give 640, 360, 640, 360 as floats. PostScreenEffect replaces words 0 to 2 and leaves
// the others as set here.
void SetViewCentreDefaults(ScreenEffectRequest& r) {
  const float anchor = kDefaultAnchor->get();
  Set(r, {0, 2}, Bits(anchor * score::GetViewWidth()));
  Set(r, {1, 3}, Bits(anchor * score::GetViewHeight()));
  Set(r, {4, 5}, Bits(kFxConstE));
  Set(r, {6}, Bits(kFxConstF));
  Set(r, {7}, Bits(kFxConstJ));
  Set(r, {8, 9}, Bits(kDefaultScale));
}

void SetKindDefaults(int32_t kind, ScreenEffectRequest& r) {
  const uint32_t origin = Bits(kOriginValue);
  const uint32_t scale = Bits(kDefaultScale);
  const uint32_t anchor = Bits(kDefaultAnchor);
  switch (kind) {
    case 1:
      Set(r, {0, 1, 2, 3}, Bits(kFxConstE));
      Set(r, {4, 5, 6, 7}, Bits(kFxConstG));
      Set(r, {8, 9, 10, 11}, Bits(kFxConstF));
      break;
    case 2:
    case 3:
      Set(r, {0}, 0xFFFFFFFF);
      break;
    case 5:
      Set(r, {0}, Bits(kFxConstN));
      Set(r, {1}, Bits(kFxConstM));
      // A plain integer, unlike the float patterns around it; Bits(10.0f) would store 0x41200000
      // instead.
      Set(r, {2}, 10);
      Set(r, {3}, scale);
      Set(r, {4}, 255);
      Set(r, {5}, 0);
      break;
    case 6:
      Set(r, {0}, 1);
      Set(r, {1}, 0);
      Set(r, {2}, scale);
      break;
    case 9:
      Set(r, {0, 1}, origin);
      Set(r, {2, 4}, scale);
      Set(r, {5}, Bits(kFxConstL));
      break;
    case 10:
      Set(r, {0}, origin);
      Set(r, {1, 2, 3, 4}, scale);
      Set(r, {5}, 10);
      Set(r, {6}, anchor);
      break;
    case 13:
      Set(r, {0}, scale);
      break;
    case 14:
      Set(r, {0}, scale);
      Set(r, {1}, 0);
      break;
    case 18:
      r.frames = 1;
      Set(r, {0, 1}, 0xFF7F0000);
      Set(r, {2}, 0);
      Set(r, {3}, 0xFFFFFFFF);
      break;
    case 19:
      Set(r, {0}, 0x00BFBFFF);
      break;
    case 20:
      Set(r, {0}, 0x00797F8E);
      break;
    case 21:
      Set(r, {0}, 0);
      break;
    case 22:
      Set(r, {0}, 0xFFB2FFB2);
      Set(r, {1}, 0xFF191919);
      Set(r, {2, 3}, 1);
      Set(r, {4}, 0x80404040);
      Set(r, {5}, origin);
      break;
    case kLongKind:
      r.frames = 60;
      Set(r, {0}, scale);
      Set(r, {1}, origin);
      Set(r, {2}, 1);
      Set(r, {3}, 0xFFFFFFFF);
      break;
    case 24:
      Set(r, {0, 1}, origin);
      Set(r, {2}, Bits(kFxConstD));
      Set(r, {3}, Bits(kFxConstK));
      break;
    case 25:
      Set(r, {0, 5, 6}, Bits(kFxConstM));
      Set(r, {1, 2, 3, 4}, scale);
      Set(r, {7}, origin);
      Set(r, {8}, Bits(kFxConstH));
      break;
    case 27:
      Set(r, {0}, 0xCCCCCCCC);
      Set(r, {1}, origin);
      break;
    case 28:
      Set(r, {0, 1, 2}, origin);
      Set(r, {3, 4, 5, 6}, scale);
      break;
    case 29:
      Set(r, {0}, 0xFFFFFFFF);
      Set(r, {1}, 0);
      Set(r, {2}, origin);
      break;
    case 30:
      Set(r, {0, 1}, 0);
      break;
    case kScreenFadeKind:
    case kViewCentreKind:
      SetViewCentreDefaults(r);
      break;
    case 33:
      Set(r, {0}, Bits(kFxConstF));
      Set(r, {1, 2, 3}, anchor);
      Set(r, {4}, 10);
      Set(r, {5}, Bits(kFxConstI));
      break;
    case 34:
      Set(r, {0}, Bits(kFxConstD));
      break;
    case 35:
      Set(r, {0}, Bits(kFxConstO));
      Set(r, {1, 2, 3, 4}, scale);
      break;
    case 36:
      Set(r, {1, 2, 5, 6, 7, 12}, origin);
      Set(r, {3, 8, 9, 10, 11, 14}, scale);
      Set(r, {13}, 10);
      break;
    default:
      // Kinds 4, 7, 8, 11, 12, 15 to 17 and 26 have none; nor has any
      // value outside 1 to 36.
      break;
  }
}

}  // namespace

void InitScreenEffectRequest(int32_t kind, uint32_t request) {
  ScreenEffectRequest& r = *GuestRecord<ScreenEffectRequest>(request);
  r.kind = kind;
  r.frames = 1;
  r.extra = 0;
  // Has to run after the common fields are set, because a kind may replace the lifetime: kind 23
  // ends with 60 frames, and the reverse order would leave it 1.
  SetKindDefaults(kind, r);
}

}  // namespace korvend::screen_effects

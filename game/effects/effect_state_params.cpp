/*
 * Stores caller-supplied values into the payload of an effect object, at word positions chosen by
 * the object's layout type. SetEffectStateParams looks the positions up in a table with one row
 * per layout, with layouts 5 and 23 partly handled in code, while UpdateObjectLinkMotion has its
 * own switch. Both copy guest words unconverted and leave a field alone when its address is 0.
 */
#include "game/effects/effect_state_params.h"

#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstring>

namespace korvend::effects {
namespace {

// Negative because 0 is itself a valid payload index.
constexpr int8_t kNone = -1;

// Where SetEffectStateParams puts each argument of one layout.
struct StateParamLayout {
  int8_t word = kNone;     // payload word of the word argument
  bool word_flag = false;  // only whether it is non-zero, into the word's first byte
  int8_t floats = kNone;   // first payload word of the floats
  int8_t float_count = 0;
  int8_t matrix = kNone;   // first payload word of the matrix
};

// Floats(1, 10) fills payload words 1 to 10.
constexpr StateParamLayout Floats(int8_t first, int8_t count) { return {kNone, false, first, count, kNone}; }
// A matrix takes 16 words, so Matrix(1) fills payload words 1 to 16.
constexpr StateParamLayout Matrix(int8_t first) { return {kNone, false, kNone, 0, first}; }

// Layout 5's three floats go to words 4, 29 and 5; layout 23 marks word 0
// when it was given a matrix. Both are handled beside the table.
constexpr std::array<StateParamLayout, kEffectLayoutCount> kStateParamLayouts = {{
    Floats(3, 3), Floats(3, 3), Floats(3, 3), {},                      // 0-3
    Floats(1, 10), {25, true, kNone, 0, 6}, Matrix(1), {},             // 4-7
    Matrix(2), {}, Matrix(1), {kNone, false, 1, 1, 2},                 // 8-11
    Floats(1, 1), {}, Floats(1, 3), Floats(1, 3),                      // 12-15
    {30, false, 1, 6, 7}, {}, {}, Floats(1, 3),                        // 16-19
    Matrix(1), {19, false, 17, 1, 1}, {6, false, 1, 3, kNone}, {32, true, 3, 6, 9},  // 20-23
}};

constexpr uint32_t kLayoutFive = 5;
constexpr uint32_t kLayoutTwentyThree = 23;
constexpr int8_t kLayoutFiveFloatWords[3] = {4, 29, 5};

be_u32* Payload(uint32_t object) { return GuestRecord<EffectObject>(object)->payload; }

// The bytes are copied as they are, so floats stay in guest byte order.
void CopyPayloadWords(be_u32* to, uint32_t from, int32_t count) {
  std::memcpy(static_cast<void*>(to), GuestRecord<be_u32>(from), 4 * static_cast<size_t>(count));
}

void StoreFlagByte(be_u32* word, uint32_t value) {
  // Byte 0 is the high byte of the big-endian word; the other three keep their contents.
  reinterpret_cast<uint8_t*>(word)[0] = value != 0u ? 1 : 0;
}

}  // namespace

void SetEffectStateParams(uint32_t object, uint32_t word, uint32_t floats, GuestPtr<be_f32> matrix) {
  if (object == 0u) return;
  const uint32_t type = GuestRecord<EffectObject>(object)->type;
  if (type >= kEffectLayoutCount) return;
  const StateParamLayout& layout = kStateParamLayouts[type];
  be_u32* payload = Payload(object);
  // The test is on the address, so a given word whose value is 0 is still stored.
  if (word != 0u && layout.word != kNone) {
    const uint32_t value = *GuestRecord<be_u32>(word);
    if (layout.word_flag) {
      StoreFlagByte(&payload[layout.word], value);
    } else {
      payload[layout.word] = value;
    }
  }
  // Tested before the table because this layout's floats are not consecutive: the second one, at
  // floats + 4, goes to word 29.
  if (floats != 0u && type == kLayoutFive) {
    for (int i = 0; i < 3; ++i) CopyPayloadWords(&payload[kLayoutFiveFloatWords[i]], floats + 4 * i, 1);
  } else if (floats != 0u && layout.floats != kNone) {
    CopyPayloadWords(&payload[layout.floats], floats, layout.float_count);
  }
  if (matrix && layout.matrix != kNone) {
    CopyPayloadWords(&payload[layout.matrix], matrix.address(), 16);
    // Sets the top bit and keeps the rest of word 0; a call without a matrix does not clear it.
    if (type == kLayoutTwentyThree) payload[0] = payload[0] | 0x80000000u;
  }
}

void UpdateObjectLinkMotion(uint32_t object, uint32_t params) {
  if (object == 0u || params == 0u) return;
  const be_u32* p = GuestRecord<be_u32>(params);
  be_u32* payload = Payload(object);
  auto copy = [&](int i, int first, int count) {
    if (p[i] != 0u) CopyPayloadWords(&payload[first], p[i], count);
  };
  switch (GuestRecord<EffectObject>(object)->type) {
    case 4:
      // The same ten words the table gives layout 4, here from four separate addresses.
      copy(0, 1, 3), copy(1, 4, 3), copy(2, 7, 3), copy(3, 10, 1);
      break;
    case 21:
      // The first address must cover 16 words here, not the three of the other layouts.
      copy(0, 1, 16), copy(1, 19, 1), copy(2, 17, 1), copy(3, 18, 1);
      break;
    case 22:
      copy(0, 1, 3), copy(1, 6, 1), copy(2, 4, 1), copy(3, 5, 1);
      break;
    default:
      break;
  }
}

}  // namespace korvend::effects

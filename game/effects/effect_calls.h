#pragma once
// What the model instances asked of the effect manager, its instance records
// and the spawn routines, and the objects they got back.
//
// While a reader watches the log (`EffectCallWatch`), every call is kept,
// the last 256 in order, with the values its pointers addressed at the
// moment of the call. The placed-object creator and transform, the
// instance-record setters (effect_objects.h), the model-bound creators
// (model_effect_common.h) and the slotted model effects (spray_effects.h)
// add their calls, so that the model instances' checks see what those
// passed; the parameter setters and the single step keep no record (their
// checks read the objects). Only the tests and benchmarks read the log: the
// running program watches none, so no call builds a note there.

#include "generated/default/guest_pointer.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

namespace korvend::effects {

enum class EffectCallKind {
  kCreateEffectObject,
  kApplyObjectTransform,
  kSetInstanceFactor,
  kSetInstancePosition,
  kCreateModelEffectObject,
  kCreateHandledEffectObject,
  kCreateHandledEffectObjectB,
  kCreateHandledEffectObjectC,
  kCreateHandledEffectObjectD,
  kCreateTypeFiveEffectObject,
  kCreateTypeEightEffectObject,
  kSpawnEffectObjectAtMatrix,
  kCreateSlottedModelEffect,
};

// One call. Pointer arguments stay in `args` as addresses; what they addressed
// is copied into the value fields below (zeros for a null pointer). For the
// calls that take an `EffectTransformSource`, `source` holds its six words and
// the value fields what those point to (factor, matrix, and the pair in
// block[0..1]).
struct EffectCall {
  EffectCallKind kind = EffectCallKind::kCreateEffectObject;
  std::array<uint32_t, 6> args{};    // in order; a float argument by its bits
  uint32_t result = 0;               // the object made (0 = refused), or 1/0 applied
  std::array<uint32_t, 6> source{};  // EffectTransformSource words, when one is given
  std::array<float, 3> position{};   // first vector (an offset or position)
  std::array<float, 3> second{};     // second vector (a direction)
  std::array<float, 3> third{};      // third vector (a scale)
  float factor = 0.0f;               // float argument or the value behind a factor pointer
  std::array<float, 16> matrix{};
  std::array<uint32_t, 8> block{};   // words behind a parameter block, link block or pair pointer
  uint32_t word = 0;                 // the value behind a word pointer
};

// Calls are kept from the first watch made until the last one ends, which
// empties the log. Watches nest.
class EffectCallWatch {
 public:
  EffectCallWatch();
  ~EffectCallWatch();
  EffectCallWatch(const EffectCallWatch&) = delete;
  EffectCallWatch& operator=(const EffectCallWatch&) = delete;
};

// The watches alive; read through `EffectCallsWatched`.
extern constinit int32_t gEffectCallWatches;
// The makers build and record a note only while this holds.
inline bool EffectCallsWatched() { return gEffectCallWatches > 0; }

// Oldest first; empty while nobody watches.
std::vector<EffectCall> GetEffectCalls();
void ClearEffectCalls();

// A call as its maker notes it, kept once `Record` is called while the log
// is watched; makers build one only then (`EffectCallsWatched`). Making a note
// sets only its header; the arguments given and each guest copy are marked
// as they are written, and a field never written reads as zeros. The note is
// one aligned block that goes into the log's slot as a whole, and the rarer
// third vector and matrix are kept apart, copied only when given. The copies
// take a guest address; a null address copies nothing.
class EffectCallNote {
 public:
  struct Words;
  struct RareCopies;

  // The call's arguments in order (at most 6).
  template <typename... Values>
  explicit EffectCallNote(EffectCallKind kind, Values... values);
  EffectCallNote(EffectCallKind kind, const std::array<uint32_t, 6>& args);
  // A note as the log keeps it.
  EffectCallNote(const Words& words, const RareCopies& rare);

  void SetResult(uint32_t result);
  uint32_t Result() const;
  void SetFactor(float factor);
  void SetWord(uint32_t word);
  void SetSource(const std::array<uint32_t, 6>& words);
  void CopyPosition(uint32_t address) { Copy(words_.position, address, kPosition); }
  void CopySecond(uint32_t address) { Copy(words_.second, address, kSecond); }
  void CopyThird(uint32_t address) { Copy(rare_.third, address, kThird); }
  void CopyMatrix(uint32_t address) { Copy(rare_.matrix, address, kMatrix); }
  // The first `count` words (at most 8).
  void CopyBlock(uint32_t address, int32_t count);
  void Record() const;
  EffectCall Call() const;

  // Guest copies as the guest stores them (big-endian).
  struct alignas(16) Words {
    uint8_t kind;    // an EffectCallKind
    uint8_t copied;  // which of the copies and the source are set
    uint8_t arg_count;
    uint8_t block_words;
    uint32_t result;
    float factor;
    uint32_t word;
    std::array<uint32_t, 6> args;
    std::array<uint32_t, 6> source;
    uint32_t position[3];
    uint32_t second[3];
    uint32_t block[8];
  };
  struct RareCopies {
    uint32_t third[3];
    uint32_t matrix[16];
  };

 private:
  enum : uint8_t { kSource = 1, kPosition = 2, kSecond = 4, kThird = 8, kMatrix = 16 };
  void Start(EffectCallKind kind, uint8_t arg_count);
  template <std::size_t N>
  void Copy(uint32_t (&to)[N], uint32_t address, uint8_t mark);

  Words words_;
  RareCopies rare_;
};

inline void EffectCallNote::Start(EffectCallKind kind, uint8_t arg_count) {
  words_.kind = static_cast<uint8_t>(kind);
  words_.copied = 0;
  words_.arg_count = arg_count;
  words_.block_words = 0;
  words_.result = 0;
  words_.factor = 0.0f;
  words_.word = 0;
}

template <typename... Values>
EffectCallNote::EffectCallNote(EffectCallKind kind, Values... values) {
  static_assert(sizeof...(Values) <= 6, "a call has at most 6 arguments");
  Start(kind, sizeof...(Values));
  std::size_t i = 0;
  ((words_.args[i++] = static_cast<uint32_t>(values)), ...);
}

inline EffectCallNote::EffectCallNote(EffectCallKind kind, const std::array<uint32_t, 6>& args) {
  Start(kind, 6);
  words_.args = args;
}

inline EffectCallNote::EffectCallNote(const Words& words, const RareCopies& rare) : words_(words), rare_(rare) {}

inline void EffectCallNote::SetResult(uint32_t result) { words_.result = result; }
inline uint32_t EffectCallNote::Result() const { return words_.result; }
inline void EffectCallNote::SetFactor(float factor) { words_.factor = factor; }
inline void EffectCallNote::SetWord(uint32_t word) { words_.word = word; }

inline void EffectCallNote::SetSource(const std::array<uint32_t, 6>& words) {
  words_.source = words;
  words_.copied |= kSource;
}

inline void EffectCallNote::CopyBlock(uint32_t address, int32_t count) {
  if (address == 0u || count <= 0) return;
  words_.block_words = static_cast<uint8_t>(count < 8 ? count : 8);
  std::memcpy(words_.block, GuestRecord<uint8_t>(address), 4u * words_.block_words);
}

template <std::size_t N>
void EffectCallNote::Copy(uint32_t (&to)[N], uint32_t address, uint8_t mark) {
  if (address == 0u) return;
  std::memcpy(to, GuestRecord<uint8_t>(address), sizeof(to));
  words_.copied |= mark;
}

}  // namespace korvend::effects

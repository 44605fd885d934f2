#pragma once
// What the model instances asked of the effect manager, its instance records
// and the spawn routines, and the objects they got back.
//
// Those creators do not exist yet: their stand-ins hand out new objects of
// the effect manager's pool (no handlers, so they live until their owner
// detaches them) or 0 when there is no manager, the pool is full, the game
// is paused where the real routine refuses, or a test asked for refusals.
// Every call is kept, the last 256 in order, with the values its pointers
// addressed at the moment of the call. The placed-object creator and
// transform, the instance-record setters (effect_objects.h) and the
// model-bound creators (model_effect_common.h), which are built, add their
// calls too, so that the model instances' checks see what those passed; the
// parameter setters and the single step keep no record (their checks read
// the objects).

#include <array>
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
  kSpawnEffectGroup,  // SpawnEffectGroupDefault records itself as this, word -1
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

// Oldest first.
std::vector<EffectCall> GetEffectCalls();
// Also drops refusals still due.
void ClearEffectCalls();
// The next `count` creations from the pool answer 0 (and are recorded so);
// `CreateHandledEffectObjectB` takes game-heap blocks and is not counted.
void RefuseEffectCreations(int32_t count);

// For the creators: a new pool object of the given layout type without an
// instance record (and the identity as its layout-7 matrix), or 0 when no
// object is had or a refusal is due.
uint32_t NewEffectObject(uint32_t type);

// A call as its maker notes it, kept once `Record` is called: the words at
// once, each value field only when copied in (one never copied reads as
// zeros), so that noting the placements of every update costs only what
// they copy. The copies take a guest address; a null address copies nothing.
class EffectCallNote {
 public:
  EffectCallNote() = default;
  // The call's arguments in order (at most 6).
  template <typename... Words>
  explicit EffectCallNote(EffectCallKind kind, Words... args) : kind_(static_cast<uint8_t>(kind)), args_{static_cast<uint32_t>(args)...} {}
  EffectCallNote(EffectCallKind kind, const std::array<uint32_t, 6>& args) : kind_(static_cast<uint8_t>(kind)), args_(args) {}
  void SetResult(uint32_t result) { result_ = result; }
  uint32_t Result() const { return result_; }
  void SetFactor(float factor) { factor_ = factor; }
  void SetWord(uint32_t word) { word_ = word; }
  void SetSource(const std::array<uint32_t, 6>& words) { source_ = words; }
  void CopyPosition(uint32_t address);
  void CopySecond(uint32_t address);
  void CopyThird(uint32_t address);
  void CopyMatrix(uint32_t address);
  // The first `count` words (at most 8).
  void CopyBlock(uint32_t address, int32_t count);
  void Record() const;
  EffectCall Call() const;

 private:
  enum : uint8_t { kPosition = 1, kSecond = 2, kThird = 4, kMatrix = 8 };
  uint8_t kind_ = 0;    // an EffectCallKind
  uint8_t copied_ = 0;  // which of the guest copies below are set
  uint8_t block_words_ = 0;
  uint32_t result_ = 0;
  float factor_ = 0.0f;
  uint32_t word_ = 0;
  std::array<uint32_t, 6> args_{};
  std::array<uint32_t, 6> source_{};
  // Words as the guest stores them (big-endian), unset until copied. The
  // words above fill one cache line of the log's slot, and the copies most
  // calls make the next.
  uint32_t position_[3];
  uint32_t second_[3];
  uint32_t block_[8];
  uint32_t third_[3];
  uint32_t matrix_[16];
};

}  // namespace korvend::effects

#pragma once
// A constant of the title image laid out at start-up: bytes with guest
// words that point into the constant itself or at registered functions,
// resolved when the image loads and the constant has its place.

#include "generated/default/function_table.h"
#include "generated/default/guest_global.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvend::render {

class ImageBlobBuilder {
 public:
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  // Offset of `count` zero bytes added at the end, 4-aligned.
  uint32_t Reserve(uint32_t count);
  uint32_t Text(std::string_view text);  // terminated
  void Word(uint32_t at, uint32_t value);
  void Byte(uint32_t at, uint8_t value) { bytes_[at] = value; }
  // The word at `at` will hold the guest address of offset `target`.
  void Pointer(uint32_t at, uint32_t target);
  // The word at `at` will hold the guest address of `function`.
  void Function(uint32_t at, PPCFunc* function);
  // The bytes as they lie at guest address `address` (`host` its memory).
  void WriteAt(uint8_t* host, uint32_t address) const;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<std::pair<uint32_t, uint32_t>> pointers_;
  std::vector<std::pair<uint32_t, PPCFunc*>> functions_;
};

class ImageBlob final : public GuestGlobalBase {
 public:
  ImageBlob(const char* name, ImageBlobBuilder built);
  ~ImageBlob() = default;
  void WriteInitialValue(uint8_t* host) const override;

 private:
  ImageBlobBuilder built_;
};

}  // namespace korvend::render

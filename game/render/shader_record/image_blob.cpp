/*
 * Builds a constant as offsets first and guest addresses last: bytes grow at the end, words that
 * must hold addresses are only recorded, and WriteAt fills them in once the constant's place is
 * known.
 */
#include "game/render/shader_record/image_blob.h"

#include "generated/default/be.h"

#include <cstring>

namespace korvend::render {

uint32_t ImageBlobBuilder::Reserve(uint32_t count) {
  // Rounds the size up to a multiple of 4: after 5 bytes the block starts at 8, and resize zeroes
  // the gap too.
  const uint32_t at = (size() + 3u) & ~3u;
  bytes_.resize(at + count);
  return at;
}

uint32_t ImageBlobBuilder::Text(std::string_view text) {
  // The extra byte stays zero from Reserve and ends the text.
  const uint32_t at = Reserve(static_cast<uint32_t>(text.size()) + 1);
  std::memcpy(bytes_.data() + at, text.data(), text.size());
  return at;
}

void ImageBlobBuilder::Word(uint32_t at, uint32_t value) {
  const be_u32 word = value;
  std::memcpy(bytes_.data() + at, &word, 4);
}

void ImageBlobBuilder::Pointer(uint32_t at, uint32_t target) { pointers_.emplace_back(at, target); }

void ImageBlobBuilder::Function(uint32_t at, PPCFunc* function) { functions_.emplace_back(at, function); }

// The base is initialised first, so size() is read before built is moved from.
ImageBlob::ImageBlob(const char* name, ImageBlobBuilder built)
    : GuestGlobalBase(name, built.size(), 4, 0), built_(std::move(built)) {}

void ImageBlobBuilder::WriteAt(uint8_t* host, uint32_t address) const {
  std::memcpy(host, bytes_.data(), bytes_.size());
  for (auto [at, target] : pointers_) {
    const be_u32 word = address + target;
    std::memcpy(host + at, &word, 4);
  }
  for (auto [at, function] : functions_) {
    const be_u32 word = GuestAddressOf(function);
    std::memcpy(host + at, &word, 4);
  }
}

void ImageBlob::WriteInitialValue(uint8_t* host) const { built_.WriteAt(host, address()); }

}  // namespace korvend::render

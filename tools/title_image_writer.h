#pragma once
// Writes minimal title images: a valid container header with the fields the
// runtime reads, and a few bytes of payload. There is no original image; the
// code it would carry is already translated into the program.

#include "generated/default/image_layout.h"
#include "platform/runtime/guest_stacks.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvend::tools {

constexpr uint32_t kDefaultTitleId = 0x4B560001;

// An empty field leaves its optional header out.
struct TitleImageFields {
  std::optional<uint32_t> entry_point = kTitleEntryPoint;
  std::optional<uint32_t> title_id = kDefaultTitleId;
  std::optional<uint32_t> default_stack_size = vela::kDefaultGuestStackSize;
};

std::vector<uint8_t> BuildTitleImage(const TitleImageFields& fields);

// Empty on success, else why the file could not be written.
std::string WriteTitleImage(const std::filesystem::path& path, const std::vector<uint8_t>& image);

}  // namespace korvend::tools

#pragma once
// Reads the fields of a title image header that the runtime uses, checking
// that everything it reads lies inside the file. The payload is not decoded:
// the code it would hold is already translated into this program.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace vela::xex {

struct ImageHeader {
  std::optional<uint32_t> entry_point;
  uint32_t title_id = 0;  // 0 when the image has no execution info
  std::optional<uint32_t> default_stack_size;
};

struct ImageHeaderResult {
  ImageHeader header;
  std::string error;  // empty on success; says which field is wrong and how
};

ImageHeaderResult ReadImageHeader(std::istream& file, uint64_t file_size);

}  // namespace vela::xex

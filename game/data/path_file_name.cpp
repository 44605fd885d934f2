/*
 * Finds the last separator in the source string object and copies the text after it into the
 * destination.
 */
#include "game/data/path_file_name.h"

#include "game/data/image_constants_files.h"
#include "game/data/string_object.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <cstring>
#include <string_view>

namespace korvend::data {

void GetPathFileName(uint32_t destination, uint32_t source) {
  // Leaves the empty result for a path ending in a separator, which assigns nothing below. Source
  // and destination must differ, as this empties the destination before the source is read.
  AssignStringObject(destination, StringObjectText(destination), 0);
  uint32_t text = StringObjectText(source);
  std::string_view path(reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(text)),
                        GuestRecord<StringObject>(source)->size);
  std::string_view separators(kPathSeparatorSet->data());
  size_t last = path.find_last_of(separators);
  if (last == std::string_view::npos) {
    AssignStringObject(destination, text, static_cast<uint32_t>(path.size()));
  } else if (last + 1 < path.size()) {
    // For "a/bc.x" the last separator is at 1, so 4 characters from index 2 are copied.
    uint32_t start = static_cast<uint32_t>(last) + 1;
    AssignStringObject(destination, text + start, static_cast<uint32_t>(path.size()) - start);
  }
}

}  // namespace korvend::data

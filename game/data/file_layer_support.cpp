/*
 * Gives the file operations their shared steps: finding a record, keeping the platform's error and
 * converting a path. StoreFileLayerError belongs directly after the failed platform call, before
 * another call can replace the error.
 */
#include "game/data/file_layer_support.h"

#include "game/data/image_constants_files.h"
#include "generated/default/guest_string.h"
#include "platform/xapi/last_error.h"

#include <cstring>
#include <string>

namespace korvend::data {

// Matches on the id alone, so a closed record is found as well.
FileLayerRecord* FindFileRecord(int32_t id) {
  for (FileLayerRecord& record : gFileLayerTable->records) {
    if (static_cast<int32_t>(uint32_t{record.id}) == id) return &record;
  }
  return nullptr;
}

void StoreFileLayerError() { gFileLayerLastError->last_error = xapi::GetLastError(); }

namespace {

std::string_view PathText(uint32_t path) { return path == 0 ? std::string_view() : ReadGuestString(path); }

}  // namespace

// Runs before the constructor's body to size the scratch block; the 1 is for the terminator.
uint32_t ConvertedPath::CopySize(uint32_t path) { return static_cast<uint32_t>(PathText(path).size()) + 1; }

ConvertedPath::ConvertedPath(uint32_t path) : scratch_(CopySize(path)) {
  std::string text(PathText(path));
  const core::ImageText<4>& field = *kAltPathSeparator;
  // The field may fill all 4 characters without a terminator, so the search for its end is
  // bounded.
  std::string_view separator(field.data(), strnlen(field.data(), field.size()));
  // Searching on past each replacement ends even for a separator that a
  // backslash would match again.
  if (!separator.empty()) {
    // One character is overwritten in place, so the text keeps the length CopySize measured.
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1)) text[at] = '\\';
  }
  WriteGuestString(scratch_.address(), text, static_cast<uint32_t>(text.size()) + 1);
}

}  // namespace korvend::data

/*
 * Builds candidate paths for stream files from the search roots and turns full paths back into
 * short ones for logs. FindStreamFile joins the text on the host, then copies it to guest memory,
 * because the file layer works on guest addresses. StreamDataPath undoes that join by walking the
 * same roots in the same order.
 */
#include "game/audio/stream_paths.h"

#include "game/audio/image_constants_streams.h"
#include "game/data/file_layer.h"
#include "game/data/string_object.h"
#include "game/data/string_utilities.h"
#include "game/services/search_root.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cstring>
#include <string>

namespace korvend::audio {
namespace {

std::string GuestText(uint32_t address) { return GuestRecord<const char>(address); }

bool PathExists(const std::string& path, uint32_t text) {
  GuestStackScratch object(sizeof(data::StringObject));
  data::ConstructStringObject(object.address());
  // The length comes from `path` but the characters from `text`, so both must hold the same
  // string.
  data::AssignStringObject(object.address(), text, static_cast<uint32_t>(path.size()));
  const bool exists = data::FileExists(object.address()) != 0;
  data::DestroyStringObject(object.address());
  return exists;
}

}  // namespace

bool FindStreamFile(uint32_t name, uint32_t path) {
  for (uint32_t i = 0;; ++i) {
    const uint32_t root = services::GetSearchRoot(i);
    if (root == 0) return false;
    const std::string joined = GuestText(root) + GuestText(kStreamPathSeparator.address()) +
                               GuestText(kStreamDirectory.address()) + GuestText(name);
    // Rounds the length plus terminator up to a multiple of 4: 7 characters take 8 bytes, 8
    // characters take 12.
    GuestStackScratch text((static_cast<uint32_t>(joined.size()) + 4) & ~3u);
    std::memcpy(GuestRecord<char>(text.address()), joined.c_str(), joined.size() + 1);
    if (PathExists(joined, text.address())) {
      data::CopyStringLimited(path, text.address(), kStreamPathBytes);
      return true;
    }
  }
}

std::string StreamDataPath(std::string_view path) {
  for (uint32_t i = 0;; ++i) {
    const uint32_t root = services::GetSearchRoot(i);
    if (root == 0) break;
    const std::string text = GuestText(root);
    // The first root that is a prefix of the path wins and ends the search; a path under no root
    // passes through whole.
    if (path.substr(0, text.size()) != text) continue;
    path.remove_prefix(text.size());
    const std::string separator = GuestText(kStreamPathSeparator.address());
    if (path.substr(0, separator.size()) == separator) path.remove_prefix(separator.size());
    break;
  }
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return std::string(path);
}

std::string StreamDataPathOf(uint32_t name) {
  // The joined temporary lives until the call returns, and the result is a copy, so no view
  // outlives its text.
  return StreamDataPath(GuestText(kStreamDirectory.address()) + GuestText(name));
}

}  // namespace korvend::audio

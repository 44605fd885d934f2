#pragma once
// Where the slots find stream files and the stream bank: for each search
// root in turn, root + separator + directory + name, the first path the file
// layer can open.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvend::audio {

// The first existing path of the guest text `name`, copied into the 256-byte
// guest buffer `path` (empty when it is 256 characters or longer). False,
// with the buffer untouched, when no root holds the file.
bool FindStreamFile(uint32_t name, uint32_t path);
// The file's path in the data folder ("stream\\music01.wav"), as logs name
// it: `path` without the search root (and the separator) that
// FindStreamFile put in front, or the guest text `name` below the stream
// directory.
std::string StreamDataPath(std::string_view path);
std::string StreamDataPathOf(uint32_t name);

constexpr uint32_t kStreamPathBytes = 256;

}  // namespace korvend::audio

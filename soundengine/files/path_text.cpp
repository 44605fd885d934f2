/*
 * Copies, joins and compares path texts in guest memory, turning forward slashes into backslashes
 * on the way. Arguments are guest addresses, which Bytes and TextLength turn into host pointers.
 * JoinPath builds on CopyPathText, continuing at the place where the first copy put its
 * terminator.
 */
#include "soundengine/files/path_text.h"

#include "generated/default/be.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/file_texts.h"

#include <cctype>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint8_t kSlash = '/';
constexpr uint8_t kBackslash = '\\';
constexpr uint32_t kLocationRecordWords = 8;

uint8_t* Bytes(uint32_t address) { return GuestRecord<uint8_t>(address); }

uint32_t TextLength(uint32_t address) { return static_cast<uint32_t>(std::strlen(GuestRecord<char>(address))); }

// _strnicmp over at most `count` characters.
bool StartsWithIgnoringCase(uint32_t text, uint32_t prefix, uint32_t count) {
  const uint8_t* a = Bytes(text);
  const uint8_t* b = Bytes(prefix);
  // Bytes are unsigned, which keeps them in the range std::tolower accepts. A text shorter than
  // the prefix fails at its terminator, so nothing beyond it is read.
  for (uint32_t i = 0; i < count; ++i) {
    if (std::tolower(a[i]) != std::tolower(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

}  // namespace

uint32_t CopyPathText(uint32_t destination, uint32_t capacity, uint32_t source, uint32_t length) {
  const uint32_t n = length < capacity ? length + 1 : capacity;
  uint8_t* out = Bytes(destination);
  // An empty copy does not touch the source, so callers may pass 0 with length 0.
  const uint8_t* in = n > 1 ? Bytes(source) : nullptr;
  uint32_t written = 0;
  for (uint32_t count = 1; count < n;) {
    const uint8_t byte = in[written];
    out[written++] = byte == kSlash ? kBackslash : byte;
    ++count;
    if (byte >= kLeadByte && count < n) {
      out[written] = in[written];
      ++written;
      ++count;
    }
  }
  out[written] = 0;
  return destination + written;
}

void JoinPath(uint32_t destination, uint32_t capacity, uint32_t directory, uint32_t name) {
  uint8_t* out = Bytes(destination);
  // Emptying the result first leaves a valid text when both parts are missing, and means
  // destination must not be the directory's own address.
  out[0] = 0;
  uint32_t used = 0;
  if (directory != 0u && Bytes(directory)[0] != 0) {
    used = CopyPathText(destination, capacity, directory, TextLength(directory)) - destination;
    if (capacity >= 2 && used > 0 && out[used - 1] != kBackslash && used <= capacity - 2) {
      out[used++] = kBackslash;
      out[used] = 0;
    }
  }
  if (used >= capacity || name == 0u) return;
  // Leading separators of the name are dropped when a backslash already stands before them: d:\snd
  // and /a.wav give d:\snd\a.wav, while /a.wav without a directory becomes \a.wav.
  if (used > 0 && out[used - 1] == kBackslash) {
    while (Bytes(name)[0] == kBackslash || Bytes(name)[0] == kSlash) ++name;
  }
  if (Bytes(name)[0] != 0) CopyPathText(destination + used, capacity - used, name, TextLength(name));
}

uint32_t MatchEntryName(uint32_t record, uint32_t entry_name, uint32_t wanted_name, uint32_t output) {
  if (output != 0u) std::memset(Bytes(output), 0, kLocationRecordWords * 4);
  const uint8_t* entry = Bytes(entry_name);
  const uint8_t* wanted = Bytes(wanted_name);
  bool second_byte = false;
  for (;; ++entry, ++wanted) {
    if (*entry == 0) {
      if (*wanted != 0) return 0;
      break;
    }
    if (*wanted == 0) return 0;
    uint8_t want = *wanted;
    // The lead-byte state follows the entry alone, which is enough because the loop goes on only
    // while both bytes agree.
    if (second_byte) {
      second_byte = false;
    } else if (*entry >= kLeadByte) {
      second_byte = true;
    } else if (want == kSlash) {
      want = kBackslash;
    }
    if (*entry != want) return 0;
  }
  if (output != 0u) {
    const be_u32* from = GuestRecord<be_u32>(record);
    be_u32* to = GuestRecord<be_u32>(output);
    to[0] = from[0];
    for (uint32_t word = 2; word < kLocationRecordWords; ++word) to[word] = from[word];
  }
  return 1;
}

uint32_t CopyPathWithBackslashes(uint32_t destination, uint32_t size, uint32_t source) {
  if (source == 0u || destination == 0u) return 0u;
  const uint32_t n = TextLength(source) + 1;
  // Unlike CopyPathText this refuses instead of cutting: a text of 5 characters needs size 6.
  if (n > size) return 0u;
  const uint8_t* in = Bytes(source);
  uint8_t* out = Bytes(destination);
  for (uint32_t i = 0; i < n; ++i) out[i] = in[i] == kSlash ? kBackslash : in[i];
  return destination;
}

int32_t IsRelativeEnginePath(uint32_t path, uint32_t flag) {
  if (path == 0u || flag == 0u) {
    ReportEngineErrorByCode(kReportError, kTextRelativePathArgument.address(), kEngineErrorArgument);
    return kEngineErrorState;
  }
  const bool on_device = StartsWithIgnoringCase(path, kTextDiscDevicePrefix.address(), kDiscDevicePrefixLength) ||
                         StartsWithIgnoringCase(path, kTextGameDevicePrefix.address(), kGameDevicePrefixLength);
  *GuestRecord<be_u32>(flag) = on_device ? 0u : 1u;
  return 0;
}

std::span<const GuestFunctionDef> PathTextGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CopyPathText),           GUEST_FUNCTION(JoinPath),
      GUEST_FUNCTION(MatchEntryName),         GUEST_FUNCTION(CopyPathWithBackslashes),
      GUEST_FUNCTION(IsRelativeEnginePath),
  };
  return functions;
}

}  // namespace korvend::soundengine

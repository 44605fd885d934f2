/*
 * Inflates one gzip member across several calls, with a single host-side zlib stream holding the
 * real state. BeginStreamInflate parses the header, resets that stream and marks it active; each
 * ContinueStreamInflate call then runs one inflate step and extends the CRC over the new output.
 * Once the deflate data ends, the remaining calls only collect trailer bytes, and the last of them
 * runs the check, clears the active byte and releases zlib's state. The guest record is rewritten
 * after a begin that got past the header and after each step, for readers on the guest side.
 */
#include "game/data/stream_inflate.h"

#include "game/data/crc32_update.h"
#include "game/data/gzip_member.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace korvend::data {

GuestGlobal<StreamInflateState> gStreamInflateState{"StreamInflateState", PinnedAt{0x825BEEE8}};
GuestGlobal<uint8_t> gStreamInflateActive{"StreamInflateActive", PinnedAt{0x825BEF20}};

namespace {

// Negative window bits make zlib expect bare deflate data with a 32 KB window, so it neither
// parses the gzip header nor checks the trailer; both are handled here.
constexpr int kRawDeflate = -15;

// What the guest record cannot hold: zlib's own stream and the trailer check.
struct HostStream {
  z_stream stream{};
  bool open = false;            // zlib's state is allocated
  bool deflate_ended = false;   // only trailer bytes are still due
  bool failed = false;
  uint32_t crc = 0;
  uint32_t trailer_size = 0;
  uint8_t trailer[kGzipTrailerSize]{};
};

HostStream gHost;

uint32_t GuestOf(const uint8_t* host) { return host != nullptr ? vela::GuestMemory::GuestAddress(host) : 0; }

// Copies one way, host to guest: a change made to the guest record never reaches zlib. The fields
// msg to opaque are not written.
void MirrorStream() {
  const z_stream& stream = gHost.stream;
  StreamInflateState& state = *gStreamInflateState;
  state.next_in = GuestOf(stream.next_in);
  state.avail_in = stream.avail_in;
  state.total_in = static_cast<uint32_t>(stream.total_in);
  state.next_out = GuestOf(stream.next_out);
  state.avail_out = stream.avail_out;
  state.total_out = static_cast<uint32_t>(stream.total_out);
  state.data_type = stream.data_type;
  state.adler = static_cast<uint32_t>(stream.adler);
}

void CloseHostStream() {
  if (gHost.open) inflateEnd(&gHost.stream);
  gHost.open = false;
}

// Takes trailer bytes from the input, never more than it holds; once all 8
// are in, checks them and ends the stream.
void TakeTrailer() {
  z_stream& stream = gHost.stream;
  // The trailer may be split between pieces: if 3 bytes came with the end of the deflate data, the
  // next call takes at most 8 - 3 = 5.
  uint32_t take = std::min(kGzipTrailerSize - gHost.trailer_size, static_cast<uint32_t>(stream.avail_in));
  std::memcpy(gHost.trailer + gHost.trailer_size, stream.next_in, take);
  gHost.trailer_size += take;
  stream.next_in += take;
  stream.avail_in -= take;
  if (gHost.trailer_size < kGzipTrailerSize) return;
  if (!GzipTrailerMatches(gHost.trailer, gHost.crc, static_cast<uint32_t>(stream.total_out))) gHost.failed = true;
  *gStreamInflateActive = 0;
  CloseHostStream();
  stream.next_in = nullptr;
}

// Z_BUF_ERROR is left out because zlib reports it when a step could make no progress, and the
// stream can go on with more input or output room.
bool IsFailure(int result) {
  return result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR || result == Z_STREAM_ERROR;
}

}  // namespace

int32_t BeginStreamInflate(uint32_t output, uint32_t output_size, uint32_t input, uint32_t input_size) {
  int32_t header = ParseGzipHeader(input, input_size);
  // Returning here leaves a stream that is already running untouched, its failure flag included.
  if (header < 0) return header;
  // A stream left open by an abandoned load is dropped rather than leaked.
  CloseHostStream();
  // Must follow the close, since the reset wipes both the open flag and zlib's state pointer that
  // inflateEnd needs.
  gHost = HostStream{};
  z_stream& stream = gHost.stream;
  stream.next_in = vela::GuestMemory::HostAddress(input + static_cast<uint32_t>(header));
  stream.avail_in = input_size - static_cast<uint32_t>(header);
  stream.next_out = vela::GuestMemory::HostAddress(output);
  stream.avail_out = output_size;
  int result = inflateInit2_(&stream, kRawDeflate, ZlibVersionText(), static_cast<int>(sizeof(z_stream)));
  if (result == Z_OK) {
    gHost.open = true;
    *gStreamInflateActive = 1;
  }
  MirrorStream();
  return result;
}

int32_t ContinueStreamInflate(uint32_t produced, uint32_t output, uint32_t output_size, uint32_t input,
                              uint32_t input_size) {
  if (*gStreamInflateActive == 0 || !gHost.open) return 0;
  z_stream& stream = gHost.stream;
  // Unused input stays in place, so the input arguments are ignored until zlib has consumed the
  // previous piece.
  if (stream.avail_in == 0) {
    stream.next_in = input != 0 ? vela::GuestMemory::HostAddress(input) : nullptr;
    stream.avail_in = input != 0 ? input_size : 0;
  }
  if (output != 0) {
    stream.next_out = vela::GuestMemory::HostAddress(output);
    stream.avail_out = output_size;
  }
  uint32_t step_output = 0;
  // Preset for calls made after the deflate data has ended: they skip inflate and go straight to
  // TakeTrailer.
  int result = Z_STREAM_END;
  if (!gHost.deflate_ended) {
    // Taken before the step because inflate advances next_out; the CRC must cover exactly the
    // bytes this step wrote.
    const uint8_t* output_start = stream.next_out;
    uLong total_before = stream.total_out;
    result = inflate(&stream, Z_NO_FLUSH);
    step_output = static_cast<uint32_t>(stream.total_out - total_before);
    gHost.crc = UpdateCrc32(gHost.crc, output_start, step_output);
  }
  if (produced != 0) *GuestRecord<be_u32>(produced) = step_output;
  int32_t more = 0;
  if (result == Z_OK) {
    more = stream.avail_in != 0 ? 1 : 0;
  } else if (result == Z_STREAM_END) {
    gHost.deflate_ended = true;
    TakeTrailer();
  } else if (IsFailure(result)) {
    gHost.failed = true;
  }
  MirrorStream();
  return more;
}

uint8_t IsStreamInflateActive() { return *gStreamInflateActive; }

int32_t HasStreamInflateFailed() { return gHost.failed ? 1 : 0; }

}  // namespace korvend::data

// Both instances of the walk visit the file in the conversion's own order:
// the header, each element entry with its timeline and its kind data, then
// the table block. The check instance claims every record's words in a
// bitmap and refuses at the first fault; the conversion instance reverses
// the words in place and rebases the offsets.

#include "game/stage/scene_layer/layer_file_walk.h"

#include "game/audio/music_control.h"
#include "game/settings/user_settings_io.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/scene_layer_work.h"
#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace korvend::stage {
namespace {

// Load copies file bytes straight into a host integer, which gives the stored value only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little);

// Bounds the recursion of ConvertModelNode. Only the check tests it; the conversion relies on the
// check having passed.
constexpr int kMaxTreeDepth = 64;
// The channels of an animated point's position: x, y, z.
constexpr int16_t kPointPositionChannels = 3;

constexpr uint32_t Swap(uint32_t v) { return __builtin_bswap32(v); }
constexpr uint16_t Swap(uint16_t v) { return __builtin_bswap16(v); }

// Runs the same walk in two modes, so that the check and the conversion cannot disagree about
// which words belong to a record. With convert_ false nothing is written and each range is tested;
// with convert_ true the range tests return at once and the words are changed. Offsets are kept as
// stored during the whole walk, even after the fields that hold them have become addresses.
class LayerFileWalk {
 public:
  // Check: bytes as stored, size known. Conversion: the guest block at base.
  LayerFileWalk(uint8_t* bytes, uint64_t size, uint32_t base, bool convert)
      : bytes_(bytes), size_(size), base_(base), convert_(convert), claimed_(convert ? 0 : size / 256 + 1) {}

  // The header has to come first, since it supplies the flags, the element count and the two
  // offsets that the later steps start from.
  bool Run() {
    if (!SwapLayerFileHeader()) return false;
    if (!ConvertElementTable()) return false;
    if (!ConvertTableBlock()) return false;
    return convert_ || CheckAfterWalk();
  }

  const std::string& failure() const { return failure_; }

 private:
  // --- primitives --------------------------------------------------------

  bool Fail(std::string_view what, uint64_t offset) {
    // Only the first fault is kept, so callers can pass a failure up without its text being
    // replaced.
    if (failure_.empty()) failure_ = fmt::format("{} at offset 0x{:X}", what, offset);
    return false;
  }

  // Returns the bytes as they lie in memory. After Word has run on the same field in the
  // conversion they are already reversed, so a caller that loads the field again has to apply Swap
  // to get the stored value.
  uint32_t Load(uint32_t off) const {
    uint32_t v;
    std::memcpy(&v, bytes_ + off, 4);
    return v;
  }

  // The stored (little-endian) value of the word at off, reversed in place
  // by the conversion.
  uint32_t Word(uint32_t off) {
    const uint32_t v = Load(off);
    if (convert_) {
      const uint32_t swapped = Swap(v);
      std::memcpy(bytes_ + off, &swapped, 4);
    }
    return v;
  }
  int32_t SignedWord(uint32_t off) { return static_cast<int32_t>(Word(off)); }

  // Two halves that share a word are reversed one by one and keep their places: bytes 01 00 02 00
  // become 00 01 00 02. Word would turn them into 00 02 00 01 and exchange the two fields.
  int16_t Half(uint32_t off) {
    uint16_t v;
    std::memcpy(&v, bytes_ + off, 2);
    if (convert_) {
      const uint16_t swapped = Swap(v);
      std::memcpy(bytes_ + off, &swapped, 2);
    }
    return static_cast<int16_t>(v);
  }

  // The converted offset field at off becomes a guest address.
  void Rebase(uint32_t off, uint32_t value) {
    if (!convert_) return;
    // Takes the stored offset, not the field's present content, and writes the sum in guest order
    // over what Word left there. Offset 0x40 with base 0x82100000 is written as the bytes 82 10 00
    // 40.
    const uint32_t address = Swap(value + base_);
    std::memcpy(bytes_ + off, &address, 4);
  }

  // A record of `bytes` at off: 4-aligned, inside, none of its words reached
  // before.
  bool Claim(const char* what, uint64_t off, uint64_t bytes) {
    if (convert_) return true;
    // Comparing with size_ - off, after off is known not to exceed size_, avoids a sum that could
    // wrap around.
    if (off % 4 != 0 || off > size_ || bytes > size_ - off) return Fail(what, off);
    // 64 words at a time.
    for (uint64_t word = off / 4, last = (off + bytes) / 4; word < last;) {
      // Each pass stays within one bitmap element. A record of 16 bytes at offset 248 covers words
      // 62 to 65: the first pass sets the top two bits of element 0, the second the low two bits
      // of element 1.
      const uint64_t stop = std::min(last, (word / 64 + 1) * 64);
      const uint64_t count = stop - word;
      // A full element is handled apart, because shifting a 64-bit value by 64 is undefined in
      // C++.
      const uint64_t mask = (count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << (word % 64);
      uint64_t& bits = claimed_[word / 64];
      // A word reached twice would be reversed twice and end up in file order again. Refusing it
      // also ends walks whose links lead back to an earlier record.
      if ((bits & mask) != 0) return Fail(what, off);
      bits |= mask;
      word = stop;
    }
    return true;
  }
  bool Claimed(uint64_t word) const { return (claimed_[word / 64] >> (word % 64) & 1u) != 0; }

  // An offset the walk follows without converting what lies there.
  bool Inside(const char* what, uint64_t off, uint64_t bytes) {
    if (convert_) return true;
    // With 0 bytes an offset equal to the file size still passes, so an empty table may point at
    // the very end of the file.
    if (off % 4 != 0 || off > size_ || bytes > size_ - off) return Fail(what, off);
    return true;
  }

  // `bytes` bytes at off, at any alignment.
  bool Bytes(const char* what, uint64_t off, uint64_t bytes) {
    if (convert_) return true;
    if (off > size_ || bytes > size_ - off) return Fail(what, off);
    return true;
  }

  // A NUL-terminated string at off (checked after the walk against the
  // converted words).
  bool String(const char* what, uint32_t off) {
    if (convert_) return true;
    if (off >= size_) return Fail(what, off);
    const void* nul = std::memchr(bytes_ + off, 0, size_ - off);
    if (nul == nullptr) return Fail(what, off);
    // Keeps the start and the position of the NUL, because records claimed later in the walk could
    // still overlap the text. Strings claim nothing themselves, so several records may share one
    // name.
    strings_.push_back({off, static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - bytes_)});
    return true;
  }

  bool Count(const char* what, uint32_t off, int32_t count, uint64_t record) {
    if (convert_) return true;
    // Bounds the loops that follow and the size products: 100 sprites of 28 bytes need a file of
    // at least 2800 bytes. The sign is tested first, since a negative count would become huge in
    // the cast.
    if (count < 0 || static_cast<uint64_t>(count) * record > size_) return Fail(what, off);
    return true;
  }

  // --- channels -----------------------------------------------------------

  enum class KeysRebase { kWhenCounted, kAlways };

  // Reverses the pair, rebases its keys and converts them.
  bool ConvertChannel(uint32_t off, KeysRebase rebase) {
    if (!Claim("channel outside the file or reached twice", off, kChannelSize)) return false;
    if (convert_) {
      settings::SwapWordPairBytes(base_ + off);
      // The pair is already in guest order here, so both words are swapped back for use on the
      // host.
      const int32_t count = static_cast<int32_t>(Swap(Load(off)));
      const uint32_t keys = Swap(Load(off + 4));
      // With kWhenCounted an empty channel keeps its keys word as a plain offset; with kAlways it
      // becomes an address even without keys.
      if (count != 0 || rebase == KeysRebase::kAlways) Rebase(off + 4, keys);
      // This call gets nothing but the channel's address and has to find the keys through it, so
      // the rebase must come before it.
      settings::ConvertRecordArray(base_ + off);
      return true;
    }
    const int32_t count = static_cast<int32_t>(Load(off));
    const uint32_t keys = Load(off + 4);
    if (count < 0 || count > kMaxChannelKeys) return Fail("channel key count out of range", off);
    if (count == 0) {
      // A channel whose keys word is rebased even when empty must hold an offset inside the file;
      // otherwise the unused word is not looked at.
      return rebase == KeysRebase::kWhenCounted || Inside("channel keys outside the file", keys, 0);
    }
    // Three keys claim 48 bytes.
    return Claim("channel keys outside the file or reached twice", keys,
                 static_cast<uint64_t>(count) * kChannelKeySize);
  }

  bool ConvertChannels(uint32_t off, uint32_t count, KeysRebase rebase) {
    for (uint32_t k = 0; k < count; ++k) {
      if (!ConvertChannel(off + kChannelSize * k, rebase)) return false;
    }
    return true;
  }

  // --- header and element table -------------------------------------------

  bool SwapLayerFileHeader() {
    if (!Claim("header outside the file", 0, sizeof(LayerFileHeader))) return false;
    for (uint32_t k = 0; k < 10; ++k) Word(4 * k);
    // These loads follow the Word calls, so they give stored values in the check and reversed ones
    // in the conversion, which swaps them back below.
    flags_ = Load(0);
    element_count_ = static_cast<int32_t>(Load(20));
    elements_ = Load(24);
    tables_ = Load(28);
    const uint32_t extra = Load(32);
    if (convert_) {
      flags_ = Swap(flags_);
      element_count_ = static_cast<int32_t>(Swap(static_cast<uint32_t>(element_count_)));
      elements_ = Swap(elements_);
      tables_ = Swap(tables_);
      const uint32_t extra_offset = Swap(extra);
      // An empty element table keeps its offset unrebased. The table block's offset is rebased
      // without a test, since ConvertTableBlock requires that block in every file.
      if (element_count_ > 0) Rebase(24, elements_);
      Rebase(28, tables_);
      if (extra_offset != 0) Rebase(32, extra_offset);
      return true;
    }
    if (!Count("element count out of range", 20, element_count_, sizeof(ElementEntry))) return false;
    if (element_count_ > 0 && !Claim("element table outside the file", elements_,
                                     static_cast<uint64_t>(element_count_) * sizeof(ElementEntry))) {
      return false;
    }
    // The extra block is not walked; its start only has to be aligned and inside the file.
    if (extra != 0 && !Inside("extra block outside the file", extra, 0)) return false;
    return true;
  }

  bool ConvertElementTable() {
    for (int32_t i = 0; i < element_count_; ++i) {
      // elements_ is still the file offset here, although the header field already holds an
      // address in the conversion.
      const uint32_t entry = elements_ + 16u * static_cast<uint32_t>(i);
      const uint32_t kind = Word(entry);
      const uint32_t data = Word(entry + 4);
      const uint32_t events = Word(entry + 8);
      const uint32_t name = Word(entry + 12);
      if (data != 0) Rebase(entry + 4, data);
      if (events != 0) Rebase(entry + 8, events);
      if (name != 0) {
        Rebase(entry + 12, name);
        if (!String("element name not terminated inside", name)) return false;
      }
      if (!ConvertEventList(events)) return false;
      // For an element without data, or of kind 12 and above, only the entry and its timeline are
      // converted.
      if (kind >= 12 || data == 0) continue;
      if (!ConvertKindData(entry, kind, data)) return false;
    }
    return true;
  }

  bool ConvertKindData(uint32_t entry, uint32_t kind, uint32_t data) {
    // A kind without a case here leaves its data as stored; the caller has already rebased the
    // offset to it.
    switch (kind) {
      case kElementCamera:
        return ConvertCamera(data);
      case kElementModel:
        return ConvertModelTree(data);
      case kElementFigure:
        return ConvertFigureItems(data, true);
      case kElementSpeed:
        return ConvertChannels(data, 2, KeysRebase::kWhenCounted);
      case kElementTracks:
        return ConvertTrackTableList(data);
      case kElementCameraSwitch:
        // A camera switch holds a single channel, and its keys word is rebased even when the
        // channel is empty.
        return ConvertChannel(data, KeysRebase::kAlways);
      case kElementMarker:
        return ConvertFigureItems(data, false);
      default:
        (void)entry;
        return true;
    }
  }

  // --- events -------------------------------------------------------------

  // Words an event of this type needs, header included, and whether it fits.
  bool EventFits(uint32_t off, int32_t type, int32_t length) {
    if (convert_) return true;
    // Four header words and one parameter, which is what the default case of SwapEventHeader
    // converts.
    int32_t need = 5;
    switch (type) {
      case 1:
        // The header and five parameters.
        need = 9;
        break;
      case 2:
      case 4:
        need = (flags_ & kLayerFileNamedType24) != 0 ? 5 : 4;
        break;
      case 8:
        need = 9;
        // The last word converted for this type is word 8, counted from the event's start, so nine
        // are needed.
        break;
      case 12:
        need = 6;
        break;
      case 16: {
        // Its first parameter, the sub-type, lies inside the event only from
        // five words on; a shorter one is refused without reading it.
        if (length < 5) break;
        // The low half of the little-endian word is the event's first half-word, the same one
        // SwapEventHeader reads as the sub-type.
        const uint16_t sub = static_cast<uint16_t>(Load(off + 16) & 0xFFFF);
        // Sub-type 1 has six words after the one with the two halves: 4 + 1 + 6 = 11.
        need = sub == 1 ? 11 : 5;
        break;
      }
      case 17:
        need = 4;
        break;
      default:
        break;
    }
    return length >= need || Fail("event too short for its type", off);
  }

  bool ConvertEventList(uint32_t first) {
    if (first == 0) return true;
    uint32_t event = first;
    for (;;) {
      if (!Inside("event list not ended inside", event, 4)) return false;
      // The end mark reads the same in both byte orders, so it is recognised in both modes and
      // needs no conversion. It is claimed all the same, so that two lists cannot share one.
      if (Load(event) == kListEnd) return Claim("event list end reached twice", event, 4);
      if (!Inside("event header outside the file", event, sizeof(ElementEvent))) return false;
      // Read before SwapEventHeader reverses the word, because the step to the next event needs
      // the stored length.
      const int32_t stored_length = static_cast<int32_t>(Load(event + 12));
      if (!convert_) {
        // A length below the four header words is refused. This also makes each step move forward,
        // where a length of 0 would stay on the same event.
        if (stored_length < 4 || static_cast<uint64_t>(stored_length) * 4 > size_) {
          return Fail("event length out of range", event + 12);
        }
        if (!Claim("event outside the file or reached twice", event, static_cast<uint64_t>(stored_length) * 4)) {
          return false;
        }
      }
      if (!SwapEventHeader(event)) return false;
      // The length counts the header too, so an event of 9 words puts the next one 36 bytes on.
      event += 4u * static_cast<uint32_t>(stored_length);
    }
  }

  bool SwapEventHeader(uint32_t event) {
    Word(event);
    const int32_t type = SignedWord(event + 4);
    Word(event + 8);
    const int32_t length = SignedWord(event + 12);
    // Has to pass before any parameter is touched, since the cases below do not test the length
    // against the words they convert.
    if (!EventFits(event, type, length)) return false;
    const uint32_t p = event + 16;
    switch (type) {
      case 1: {
        // The parameters are read in guest order whatever the flag; +16 is a
        // name only with the flag.
        const uint32_t name = Word(p);
        for (uint32_t k = 1; k < 5; ++k) Word(p + 4 * k);
        if ((flags_ & kLayerFileNamedType1) != 0) {
          Rebase(p, name);
          return String("event name not terminated inside", name);
        }
        return true;
      }
      case 2:
      case 4:
        if ((flags_ & kLayerFileNamedType24) != 0) {
          // The name word exists only with the flag; without it the event may end right after its
          // header, and nothing is converted.
          const uint32_t name = Word(p);
          Rebase(p, name);
          // An overlay's name is a music code, read as seven bytes whatever
          // its terminator.
          if (type == 4 && !Bytes("overlay music code runs past the file", name, audio::kMusicCodeLength)) return false;
          return String("event name not terminated inside", name);
        }
        return true;
      case 7:
        // The parameter is two 16-bit values, so it must not be reversed as one word.
        Half(p);
        Half(p + 2);
        return true;
      case 8:
        // Only the first and the fifth parameter are converted; the three words between them stay
        // as stored.
        Word(p);
        Word(p + 16);
        return true;
      case 12:
        Word(p);
        Word(p + 4);
        return true;
      case 16: {
        const int16_t sub = Half(p);
        Half(p + 2);
        if (sub == 1) {
          for (uint32_t k = 0; k < 6; ++k) Word(p + 4 + 4 * k);
        } else if (length == 7) {
          Word(p + 4);
          Word(p + 8);
        }
        return true;
      }
      case 17:
        // All words after the header are parameters; a length of 4 has none and the loop does not
        // run.
        for (int32_t k = 0; k < length - 4; ++k) Word(p + 4 * static_cast<uint32_t>(k));
        return true;
      default:
        Word(p);
        return true;
    }
  }

  // --- kind data ----------------------------------------------------------

  bool ConvertCamera(uint32_t camera) {
    if (!Claim("camera outside the file or reached twice", camera, sizeof(CameraEntry))) return false;
    for (uint32_t k = 0; k < 6; ++k) Word(camera + 4 * k);
    int32_t count = static_cast<int32_t>(Load(camera + 8));
    uint32_t channels = Load(camera + 12);
    if (convert_) {
      count = static_cast<int32_t>(Swap(static_cast<uint32_t>(count)));
      channels = Swap(channels);
    }
    // The channel offset is rebased even when the count is 0, so an empty camera still needs an
    // offset inside the file.
    Rebase(camera + 12, channels);
    if (!Count("camera channel count out of range", camera + 8, count, kChannelSize)) return false;
    if (count == 0) return Inside("camera channels outside the file", channels, 0);
    return ConvertChannels(channels, static_cast<uint32_t>(count), KeysRebase::kAlways);
  }

  bool ConvertModelTree(uint32_t header) {
    if (!Claim("model tree header outside the file or reached twice", header, sizeof(ModelTreeHeader))) {
      return false;
    }
    Word(header);
    const uint32_t root = Word(header + 4);
    const int32_t node_count = SignedWord(header + 8);
    if (root != 0) Rebase(header + 4, root);
    // The node count belongs to one tree, so it restarts here, while node_starts_ and slots_
    // collect over all the trees of the file.
    tree_nodes_ = 0;
    if (root != 0 && !ConvertModelNode(root, 1)) return false;
    // The nodes reached must match the header exactly: a root with two children and no further
    // nodes needs a count of 3.
    if (!convert_ && tree_nodes_ != static_cast<int64_t>(node_count)) {
      return Fail("model tree node count differs from its nodes", header + 8);
    }
    return true;
  }

  bool ConvertModelNode(uint32_t node, int depth) {
    if (!convert_ && depth > kMaxTreeDepth) return Fail("model tree deeper than 64", node);
    if (!Claim("model node outside the file or reached twice", node, sizeof(ModelNodeRecord))) return false;
    ++tree_nodes_;
    // Figure nodes may refer to any model node, so the starts are kept for the test after the
    // walk.
    node_starts_.push_back(node);
    for (uint32_t k = 0; k < 17; ++k) Word(node + 4 * k);
    uint32_t name = Load(node + 12);
    int32_t slot = static_cast<int32_t>(Load(node + 52));
    uint32_t channels = Load(node + 56);
    uint32_t children = Load(node + 64);
    if (convert_) {
      name = Swap(name);
      slot = static_cast<int32_t>(Swap(static_cast<uint32_t>(slot)));
      channels = Swap(channels);
      children = Swap(children);
    }
    if (name != 0) Rebase(node + 12, name);
    if (channels != 0) Rebase(node + 56, channels);
    if (children != 0) Rebase(node + 64, children);
    if (!convert_) {
      if (name != 0 && !String("node name not terminated inside", name)) return false;
      // Only the lower bound can be tested here, -1 meaning no matrix. The upper bound depends on
      // how many nodes have a slot, which is known once all the trees are walked.
      if (slot < -1) return Fail("node matrix slot out of range", node + 52);
      if (slot != -1) slots_.push_back({node + 52, slot});
    }
    if (channels != 0 && !ConvertChannels(channels, kNodeChannelCount, KeysRebase::kWhenCounted)) return false;
    const int32_t child_count = static_cast<int32_t>(convert_ ? Swap(Load(node + 60)) : Load(node + 60));
    if (!Count("node child count out of range", node + 60, child_count, sizeof(ModelNodeRecord))) return false;
    if (!convert_ && child_count > 0 && children == 0) return Fail("node children missing", node + 64);
    // Children are consecutive records of 68 bytes, so child 2 starts 136 bytes after the first.
    // Each child is walked with its whole subtree before the next one.
    for (int32_t i = 0; i < child_count && children != 0; ++i) {
      if (!ConvertModelNode(children + static_cast<uint32_t>(sizeof(ModelNodeRecord)) * static_cast<uint32_t>(i),
                            depth + 1)) {
        return false;
      }
    }
    return true;
  }

  // Kind 2 (figure) rebases both offsets when the chain is non-empty, the
  // name even when it is 0 (it then names the file's first byte), and a name
  // of an empty chain as kind 11 does; kind 11 (marker) each offset when
  // non-zero.
  bool ConvertFigureItems(uint32_t header, bool figure) {
    if (!Claim("figure chain header outside the file or reached twice", header, sizeof(FigureChainHeader))) {
      return false;
    }
    Word(header);
    const uint32_t name = Word(header + 4);
    const uint32_t first = Word(header + 8);
    if (name == 0 && figure && first != 0) {
      // The name then names the file's flags word, which must read as an
      // empty text (its first byte in guest order, the top one, is 0).
      Rebase(header + 4, name);
      if (!convert_ && (Load(0) >> 24) != 0) return Fail("figure without a name reads the header flags", header + 4);
    } else if (name != 0) {
      Rebase(header + 4, name);
      if (figure && !String("figure name not terminated inside", name)) return false;
      // A marker's name only has to start inside the file; unlike a figure's, it is not searched
      // for a terminator.
      if (!figure && !Inside("marker name outside the file", name, 0)) return false;
    }
    if (first == 0) return true;
    Rebase(header + 8, first);
    // The chain ends at a next of 0. A link back to an earlier node fails its claim in the check,
    // so a file that passed cannot keep the conversion looping.
    for (uint32_t record = first; record != 0;) {
      if (!Claim("figure node outside the file or reached twice", record, sizeof(FigureNodeRecord))) return false;
      for (uint32_t k = 0; k < 15; ++k) Word(record + 4 * k);
      uint32_t matrix_ref = Load(record + 44);
      uint32_t channels = Load(record + 48);
      uint32_t next = Load(record + 56);
      if (convert_) {
        matrix_ref = Swap(matrix_ref);
        channels = Swap(channels);
        next = Swap(next);
      }
      if (matrix_ref != 0) {
        Rebase(record + 44, matrix_ref);
        // The model node may belong to an element later in the table, so the reference is tested
        // after the walk.
        if (!convert_) matrix_refs_.push_back(matrix_ref);
      }
      if (channels != 0) Rebase(record + 48, channels);
      if (next != 0) Rebase(record + 56, next);
      if (channels != 0 && !ConvertChannels(channels, kNodeChannelCount, KeysRebase::kWhenCounted)) return false;
      record = next;
    }
    return true;
  }

  bool ConvertTrackTableList(uint32_t track) {
    for (;;) {
      if (!Inside("track list not ended inside", track, 4)) return false;
      // The end mark takes the place of an entry's key, so it is tested before a whole entry is
      // claimed; the list may end with fewer than 8 bytes left in the file.
      if (Load(track) == kListEnd) return Claim("track list end reached twice", track, 4);
      if (!Claim("track entry outside the file or reached twice", track, sizeof(TrackTableEntry))) return false;
      if (convert_) {
        settings::SwapWordPairBytes(base_ + track);
      }
      const uint32_t channels = convert_ ? Swap(Load(track + 4)) : Load(track + 4);
      // Each track has its two channels, so the offset is rebased without a test for 0.
      Rebase(track + 4, channels);
      if (!ConvertChannels(channels, 2, KeysRebase::kWhenCounted)) return false;
      track += sizeof(TrackTableEntry);
    }
  }

  // --- table block --------------------------------------------------------

  bool ConvertTableBlock() {
    if (!Claim("table block outside the file or reached twice", tables_, sizeof(TableBlock))) return false;
    // SwapFiveWords.
    const int32_t sprite_count = SignedWord(tables_);
    const uint32_t sprites = Word(tables_ + 4);
    const int32_t point_count = SignedWord(tables_ + 8);
    const uint32_t points = Word(tables_ + 12);
    const uint32_t path = Word(tables_ + 16);
    // Both counts are tested before they enter the size products and loops below.
    if (!Count("sprite count out of range", tables_, sprite_count, sizeof(SpriteEntry))) return false;
    if (!Count("point count out of range", tables_ + 8, point_count, sizeof(ReferencePointEntry))) return false;
    // An empty sprite table keeps its offset unrebased and unchecked, as an empty point table does
    // below.
    if (sprite_count > 0) {
      Rebase(tables_ + 4, sprites);
      if (!Claim("sprite table outside the file or reached twice", sprites,
                 static_cast<uint64_t>(sprite_count) * sizeof(SpriteEntry))) {
        return false;
      }
      for (int32_t i = 0; i < sprite_count; ++i) {
        const uint32_t entry = sprites + static_cast<uint32_t>(sizeof(SpriteEntry)) * static_cast<uint32_t>(i);
        const uint32_t name = Word(entry);  // SwapSpriteEntry
        for (uint32_t k = 1; k < 7; ++k) Word(entry + 4 * k);
        // A sprite's name is not optional: an offset of 0 is rebased and tested like any other.
        Rebase(entry, name);
        if (!String("sprite name not terminated inside", name)) return false;
      }
    }
    if (point_count > 0) {
      Rebase(tables_ + 12, points);
      if (!Claim("point table outside the file or reached twice", points,
                 static_cast<uint64_t>(point_count) * sizeof(ReferencePointEntry))) {
        return false;
      }
      for (int32_t i = 0; i < point_count; ++i) {
        if (!ConvertPoint(points + static_cast<uint32_t>(sizeof(ReferencePointEntry)) * static_cast<uint32_t>(i), i)) {
          return false;
        }
      }
    }
    // The path is optional; when present it has all six channels.
    if (path != 0) {
      Rebase(tables_ + 16, path);
      if (!ConvertChannels(path, kPathChannelCount, KeysRebase::kWhenCounted)) return false;
    }
    return true;
  }

  // A kind-1 point's channels are converted; a kind-0 point's three floats
  // are converted with it, since they are read in guest order. The point's
  // position is always read from its first three channels, so an animated
  // point with fewer would have unconverted words read as channels.
  bool ConvertPoint(uint32_t entry, int32_t index) {
    const int16_t kind = Half(entry);
    const int16_t channel_count = Half(entry + 2);
    const uint32_t data = Word(entry + 4);
    Rebase(entry + 4, data);
    if (kind == kPointAnimated) {
      // This also refuses a negative count, which the cast below would turn into a very large one.
      if (!convert_ && channel_count < kPointPositionChannels) {
        return Fail(fmt::format("animated point {} with {} of its three position channels", index, channel_count),
                    entry);
      }
      return ConvertChannels(data, static_cast<uint32_t>(channel_count), KeysRebase::kWhenCounted);
    }
    if (kind == 0) {
      if (!Claim("point outside the file or reached twice", data, 12)) return false;
      for (uint32_t k = 0; k < 3; ++k) Word(data + 4 * k);
      return true;
    }
    // For any other kind only the start of the data is tested, and the data stays as stored.
    return Inside("point data outside the file", data, 0);
  }

  // --- after the walk -----------------------------------------------------

  bool CheckAfterWalk() {
    for (const auto& [begin, nul] : strings_) {
      // Each word the text touches is tested, the NUL's included: a string from byte 41 to a NUL
      // at byte 46 covers words 10 and 11. Converting one of them would scramble the text's bytes.
      for (uint64_t word = begin / 4; word <= nul / 4; ++word) {
        if (Claimed(word)) return Fail("string overlaps a converted record", begin);
      }
    }
    const int64_t slotted = static_cast<int64_t>(slots_.size());
    for (const auto& [offset, slot] : slots_) {
      // Slots run from 0 to one less than the number of nodes that have one, over all trees: with
      // three such nodes, slot 3 is refused.
      if (slot >= slotted) return Fail("node matrix slot out of range", offset);
    }
    // The starts were added in walk order, and the binary search needs them sorted.
    std::sort(node_starts_.begin(), node_starts_.end());
    for (uint32_t ref : matrix_refs_) {
      // The reference must be the exact start of a model node; an offset into the middle of one is
      // refused.
      if (!std::binary_search(node_starts_.begin(), node_starts_.end(), ref)) {
        return Fail("figure node follows no model node", ref);
      }
    }
    return true;
  }

  uint8_t* bytes_;
  uint64_t size_;
  // The guest address that is added to offsets; the check passes 0 and does not use it.
  uint32_t base_;
  bool convert_;
  // An element covers 64 words or 256 bytes, so a file of 1000 bytes has 4 of them. The conversion
  // leaves the vector empty.
  std::vector<uint64_t> claimed_;  // one bit per word of the file
  std::string failure_;
  uint32_t flags_ = 0;
  int32_t element_count_ = 0;
  uint32_t elements_ = 0;
  uint32_t tables_ = 0;
  int64_t tree_nodes_ = 0;
  // The offsets of each string's first byte and of its NUL.
  std::vector<std::pair<uint32_t, uint32_t>> strings_;
  // The offset of the slot field, for the failure text, and the slot number read from it.
  std::vector<std::pair<uint32_t, int32_t>> slots_;
  std::vector<uint32_t> node_starts_;
  std::vector<uint32_t> matrix_refs_;
};

}  // namespace

LayerFileCheck CheckSceneLayerFile(const uint8_t* bytes, uint32_t size) {
  // The cast does not lead to a write: with convert false, Word, Half and Rebase leave the bytes
  // alone.
  LayerFileWalk walk(const_cast<uint8_t*>(bytes), size, 0, false);
  LayerFileCheck result;
  result.ok = walk.Run();
  if (!result.ok) result.failure = walk.failure();
  return result;
}

void ConvertSceneLayerFile(uint32_t base) {
  // The size is 0 because the conversion does not consult it; the block must have passed
  // CheckSceneLayerFile first. It may be converted only once, since a second run would take the
  // reversed words for stored ones.
  LayerFileWalk walk(vela::GuestMemory::HostAddress(base), 0, base, true);
  walk.Run();
}

}  // namespace korvend::stage

/*
 * Turns a pack in guest memory into texture records and GL textures. FixupTexturePack must run
 * first, and once, because the later reads expect header and directory in native order.
 * CreateEntry then picks an id and the description's form, the description is converted in place,
 * and a record is acquired; only a record without an earlier holder gets a name and uploads. The
 * records go into a list with its length one word in front, which FreePackTextures walks to give
 * the references back. Byte totals are kept in gTextureTable.
 */
#include "game/draw/texture_pack.h"

#include "game/draw/file_words.h"
#include "game/draw/image_constants_banks.h"
#include "game/draw/image_constants_draw.h"
#include "game/draw/texture_pack_formats.h"
#include "game/draw/texture_table.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_pixel_store.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::draw {
namespace {

using namespace render;

bool IsNewForm(uint32_t magic) { return magic == kPackMagicV3 || magic == kPackMagicV13; }

// Reads native order, so on file words it is right only after SwapFileWords has passed over them.
uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }

// The description of entry i of a converted pack.
uint32_t EntryDescription(uint32_t pack, uint32_t i) {
  // The new form has one offset word per entry from +12, the old form a 16-byte entry from +8 that
  // starts with the offset. Entry 2 is found through the word at pack + 20 or pack + 40. Offsets
  // count from the start of the pack.
  if (IsNewForm(Word(pack))) return pack + Word(pack + 12 + 4 * i);
  return pack + Word(pack + 8 + 16 * i);
}

void AddToPeak(uint32_t record) {
  if (record == 0) return;
  const PackTexture& texture = *GuestRecord<PackTexture>(record);
  // A texture that existed before has more than one reference by now; adding its bytes again would
  // count the same pixels twice.
  if (texture.references != 1) return;
  TextureTable& table = *gTextureTable;
  table.live_bytes = table.live_bytes + texture.bytes;
}

void UpdatePeak() {
  TextureTable& table = *gTextureTable;
  if (table.live_bytes > table.peak_bytes) table.peak_bytes = uint32_t{table.live_bytes};
}

uint32_t CreateEntry(uint32_t pack, uint32_t ids, uint32_t i) {
  // An id is generated in two cases: there is no id table, or the table's word is
  // kGenerateTextureId. The table must already be in native order.
  uint32_t id = ids != 0 ? Word(ids + 4 * i) : kGenerateTextureId;
  if (id == kGenerateTextureId) id = NextGeneratedTextureId();
  uint32_t description = EntryDescription(pack, i);
  uint32_t record = IsNewForm(Word(pack)) ? CreateTextureFromDescription(description, id)
                                          : CreateTextureFromOldDescription(description, id);
  AddToPeak(record);
  return record;
}

// A list of `length` words behind its length word, all 0; the list's address.
uint32_t AllocTextureList(uint32_t length) {
  // A length of 5 asks for 24 bytes. The caller gets block + 4, so list - 4 is both the length
  // word and the address to free. Zeroed words let entries that are never filled read as "no
  // record".
  uint32_t block = ui::AllocGameMemoryZeroed(static_cast<int32_t>((length + 1) * 4), kTextureListOwnerTag.address());
  if (block == 0) {
    VELA_LOG("render", spdlog::level::err, "texture pack: no memory for a list of {} textures", length);
    return 0;
  }
  *GuestRecord<be_u32>(block) = length;
  return block + 4;
}

// Generates a name, binds it and sets the unpack alignment; 0 (nothing
// bound) when the renderer has no name left.
uint32_t BindNewTexture(uint32_t target) {
  GuestStackScratch scratch(4);
  glGenTextures(1, scratch.address());
  uint32_t name = Word(scratch.address());
  if (name == 0) return 0;
  glBindTexture(target, name);
  // Rows in the pack are read as tightly packed; GL's default alignment of 4 would expect padding
  // after rows whose byte length is not a multiple of 4.
  glPixelStorei(kGlUnpackAlignment, 1);
  return name;
}

void SetCommonParameters(uint32_t target, uint32_t levels, bool wrap_r) {
  glTexParameteri(target, kGlTextureWrapS, kGlClampToEdge);
  glTexParameteri(target, kGlTextureWrapT, kGlClampToEdge);
  if (wrap_r) glTexParameteri(target, kGlTextureWrapR, kGlClampToEdge);
  glTexParameteri(target, kGlTextureMagFilter, kGlLinear);
  // A mipmap filter is used only when there is more than one level to blend between.
  glTexParameteri(target, kGlTextureMinFilter, levels == 1 ? kGlLinear : kGlLinearMipmapLinear);
}

// The record is released and the name deleted: nothing keeps a record
// without a texture.
uint32_t RefuseFormat(uint32_t record, uint32_t format, uint32_t id) {
  VELA_LOG("render", spdlog::level::err, "texture 0x{:08X}: pixel format {} is not in the format table", id, format);
  ReleasePackTexture(record);
  return 0;
}

void FillRecord(uint32_t record, uint32_t width, uint32_t height, uint32_t target) {
  PackTexture& texture = *GuestRecord<PackTexture>(record);
  texture.width = static_cast<int16_t>(width);
  texture.height = static_cast<int16_t>(height);
  texture.target = target;
}

// The id's record, newly acquired (references 1), or 0: also when the
// texture exists already, then with *existing set to its record.
uint32_t AcquireNewRecord(uint32_t id, uint32_t* existing) {
  *existing = 0;
  uint32_t record = AcquirePackTexture(id);
  if (record == 0) return 0;
  // More than one reference means the id was already in use. The reference just taken is kept and
  // belongs to the caller's list entry, so each entry is matched by one release.
  if (GuestRecord<PackTexture>(record)->references > 1) {
    *existing = record;
    return 0;
  }
  return record;
}

// The generated name goes straight into the record so that a release of the
// record deletes it. False, with the record released, when there is none.
bool GiveRecordName(uint32_t record, uint32_t target, uint32_t id) {
  uint32_t name = BindNewTexture(target);
  if (name == 0) {
    VELA_LOG("render", spdlog::level::err, "texture 0x{:08X}: the renderer has no texture name left", id);
    ReleasePackTexture(record);
    return false;
  }
  GuestRecord<PackTexture>(record)->name = name;
  return true;
}

struct NewImage {
  uint32_t width;
  uint32_t height;
  uint32_t format;
  uint32_t size;
  uint32_t data;
};

NewImage ConvertNewImage(uint32_t description, uint32_t index) {
  uint32_t image = description + Word(description + 12 + 4 * index);
  // Only the six header words are reversed; the pixel data from +24 on stays as the file has it. A
  // second call for the same image would turn the header back to file order.
  SwapFileWords(image, 6);
  return {Word(image + 4), Word(image + 8), Word(image + 12), Word(image + 20), image + 24};
}

void UploadNewImage(uint32_t target, uint32_t level, const PackPixelFormat& format, const NewImage& image) {
  UploadTextureLevel(target, level, format.format, format.internal_format, format.type, image.width, image.height,
                     image.size, image.data);
}

}  // namespace

uint32_t PackEntryCount(uint32_t pack) { return Word(pack + 4); }

void FixupTexturePack(uint32_t pack) {
  // The magic and the count become readable only after this swap, and both decide what is
  // converted next.
  SwapFileWords(pack, 2);
  uint32_t count = Word(pack + 4);
  if (IsNewForm(Word(pack))) {
    // The extra word is the one at +8, ahead of the offsets: with 3 entries, the words at +8, +12,
    // +16 and +20 are converted.
    SwapFileWords(pack + 8, 1 + count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) SwapFileWords(pack + 8 + 16 * i, 2);
}

int32_t CreatePackTexturesInto(uint32_t pack, uint32_t list_out, uint32_t ids, uint32_t limit, uint32_t length) {
  if (pack == 0 || list_out == 0) return 0;
  uint32_t list = AllocTextureList(length);
  if (list == 0) return 0;
  // A failed entry is stored as 0 and the loop goes on, so positions in the list keep matching
  // positions in the pack. With a limit of 3 and a length of 5, entries 3 and 4 stay 0.
  for (uint32_t i = 0; i < limit; ++i) *GuestRecord<be_u32>(list + 4 * i) = CreateEntry(pack, ids, i);
  UpdatePeak();
  *GuestRecord<be_u32>(list_out) = list;
  return 1;
}

int32_t CreatePackTextures(uint32_t pack, uint32_t list_out, uint32_t ids) {
  if (pack == 0) return 0;
  uint32_t count = PackEntryCount(pack);
  return CreatePackTexturesInto(pack, list_out, ids, count, count);
}

int32_t CreatePackTexture(uint32_t pack, uint32_t list_in_out, uint32_t ids, int32_t n) {
  if (pack == 0 || list_in_out == 0) return 0;
  uint32_t count = PackEntryCount(pack);
  uint32_t k = n < 0 ? 0 : static_cast<uint32_t>(n);
  uint32_t list = Word(list_in_out);
  if (n <= 0) {
    list = AllocTextureList(count);
    if (list == 0) return 0;
  }
  // An n at or past the count creates nothing, yet the call still returns 1.
  if (static_cast<int32_t>(count) > 0 && k < count) {
    uint32_t record = CreateEntry(pack, ids, k);
    if (list != 0 && k < PackTextureListLength(list)) *GuestRecord<be_u32>(list + 4 * k) = record;
    UpdatePeak();
  }
  if (n <= 0) *GuestRecord<be_u32>(list_in_out) = list;
  return 1;
}

uint32_t PackTextureListLength(uint32_t list) { return Word(list - 4); }

void FreePackTextures(uint32_t list) {
  if (list == 0) return;
  uint32_t length = PackTextureListLength(list);
  // Gives back one reference per entry, so a texture shared with another list is released here
  // only for this list's share.
  for (uint32_t i = 0; i < length; ++i) ReleasePackTexture(Word(list + 4 * i));
  core::FreeGameMemory(list - 4);
}

uint32_t CreateTextureFromDescription(uint32_t description, uint32_t id) {
  // Conversion comes before the id is looked up, so it happens even when the texture already
  // exists. The image count must be in native order before it can size the second swap.
  SwapFileWords(description, 3);
  uint32_t images = Word(description + 4);
  SwapFileWords(description + 12, images);
  if (images == 0) return 0;
  bool cube = Word(description) == kCubeDescriptionMagic;
  uint32_t target = cube ? kPackTextureCube : kPackTexture2D;
  uint32_t existing = 0;
  uint32_t record = AcquireNewRecord(id, &existing);
  if (record == 0) return existing;
  if (!GiveRecordName(record, target, id)) return 0;
  SetCommonParameters(target, images, true);
  glTexParameteri(target, kGlTextureBaseLevel, 0);
  // A cube's images are divided among six faces: 12 images make 2 levels per face, and the highest
  // level is 1.
  uint32_t levels = cube ? images / 6 : images;
  glTexParameteri(target, kGlTextureMaxLevel, static_cast<int32_t>(levels) - 1);
  if (!cube) glTexParameterf(target, kGlTextureMaxAnisotropy, kAnisotropyLevel->get());
  // The first image is converted ahead of the loop because its format and size describe the whole
  // texture; the loop reuses it, as converting it twice would undo the swap.
  NewImage first = ConvertNewImage(description, 0);
  const PackPixelFormat* format = NewPackPixelFormat(first.format);
  if (format == nullptr) {
    glBindTexture(target, 0);
    return RefuseFormat(record, first.format, id);
  }
  FillRecord(record, first.width, first.height, target);
  uint32_t bytes = 0;
  for (uint32_t g = 0; g < (cube ? levels * 6 : images); ++g) {
    NewImage image = g == 0 ? first : ConvertNewImage(description, g);
    // Images are ordered by face, then by level. With 2 levels, image 5 goes to face 5 / 2 = 2 at
    // level 5 % 2 = 1.
    uint32_t level_target = cube ? kCubeFaceTargets->at(g / levels).get() : kPackTexture2D;
    UploadNewImage(level_target, cube ? g % levels : g, *format, image);
    bytes += image.size;
  }
  GuestRecord<PackTexture>(record)->bytes = bytes;
  glBindTexture(target, 0);
  return record;
}

uint32_t CreateTextureFromOldDescription(uint32_t description, uint32_t id) {
  SwapFileWords(description, 5);
  uint32_t levels = Word(description + 16);
  // Each level has two words, offset and size: level 2 has them at +36 and +40. The offset counts
  // from the description, not from the pack.
  SwapFileWords(description + 20, 2 * levels);
  if (levels == 0) return 0;
  uint32_t existing = 0;
  uint32_t record = AcquireNewRecord(id, &existing);
  if (record == 0) return existing;
  uint32_t code = Word(description + 4);
  const PackPixelFormat* format = OldPackPixelFormat(code);
  // Checked before a name is generated, so a refusal here leaves no texture bound.
  if (format == nullptr) return RefuseFormat(record, code, id);
  if (!GiveRecordName(record, kPackTexture2D, id)) return 0;
  SetCommonParameters(kPackTexture2D, levels, false);
  uint32_t width = Word(description + 8);
  uint32_t height = Word(description + 12);
  FillRecord(record, width, height, kPackTexture2D);
  glTexParameteri(kPackTexture2D, kGlTextureBaseLevel, 0);
  glTexParameteri(kPackTexture2D, kGlTextureMaxLevel, static_cast<int32_t>(levels) - 1);
  glTexParameterf(kPackTexture2D, kGlTextureMaxAnisotropy, kAnisotropyLevel->get());
  uint32_t bytes = 0;
  for (uint32_t k = 0; k < levels; ++k) {
    uint32_t offset = Word(description + 20 + 8 * k);
    uint32_t size = Word(description + 24 + 8 * k);
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the cap at 31. A width of
    // 256 becomes 32 at level 3.
    uint32_t shift = k < 32 ? k : 31;
    UploadTextureLevel(kPackTexture2D, k, format->format, format->internal_format, kGlUnsignedByte, width >> shift,
                       height >> shift, size, description + offset);
    bytes += size;
  }
  GuestRecord<PackTexture>(record)->bytes = bytes;
  glBindTexture(kPackTexture2D, 0);
  return record;
}

void UploadTextureLevel(uint32_t target, uint32_t level, uint32_t format, uint32_t internal_format, uint32_t type,
                        uint32_t width, uint32_t height, uint32_t size, uint32_t data) {
  // Takes out an error left by an earlier call, so that it is not logged as this upload's.
  glGetError();
  if (IsCompressedPackFormat(format)) {
    glCompressedTexImage2D(target, level, format, width, height, 0, size, data);
  } else {
    glTexImage2D(target, level, internal_format, width, height, 0, format, type, data);
  }
  uint32_t error = glGetError();
  if (error != 0) {
    VELA_LOG("render", spdlog::level::err, "texture upload failed: error 0x{:X} at level {} of target 0x{:X}", error,
             level, target);
  }
}

}  // namespace korvend::draw

#pragma once
// Texture packs: the part of a loaded file that holds a set of textures, in
// a new form ("TXP" with version 3 or 0x13, descriptions with images of ten
// pixel formats, cube maps) and an old form (descriptions with level tables
// of seven formats). Owners check a pack against its loaded size, convert it
// to native order once, and turn its entries into texture-table records
// through the renderer's GL interface; the pixel data is uploaded at once.
//
// A texture list is `length` record words (0 for an entry that failed)
// behind a word holding the length, so a release reaches every entry.

#include <cstdint>
#include <string>

namespace korvend::draw {

constexpr uint32_t kPackMagicV3 = 0x03505854;
constexpr uint32_t kPackMagicV13 = 0x13505854;
constexpr uint32_t kCubeDescriptionMagic = 0x05505854;
constexpr uint32_t kNewPixelFormatCount = 10;
constexpr uint32_t kOldPixelFormatCount = 7;
// An entry id that asks for a generated one.
constexpr uint32_t kGenerateTextureId = 0xFFFFFFFF;

// Empty when the unconverted pack of `size` bytes can be converted and
// created from safely: directory, descriptions, image headers and level
// tables inside it and none overlapping another (each is converted once),
// and each image's data inside it and as large as its upload reads.
// Otherwise what failed, with its value.
std::string CheckTexturePack(uint32_t pack, uint32_t size);
// CheckTexturePack for a pack whose id table (magic kPackMagicV13: one word
// per entry at the offset in word +8) is also reversed in place.
std::string CheckTexturePackWithIds(uint32_t pack, uint32_t size);

// The entry count of a converted pack.
uint32_t PackEntryCount(uint32_t pack);

// Converts the pack header and directory to native order in place.
void FixupTexturePack(uint32_t pack);

// Creates every entry's texture into a new list stored at *list_out; `ids`
// is 0 or one id per entry (kGenerateTextureId for a generated one). 1, or 0
// for a null pack or list_out or a list that cannot be allocated.
int32_t CreatePackTextures(uint32_t pack, uint32_t list_out, uint32_t ids);
// As CreatePackTextures, for the first `limit` entries only, into a list of
// `length` words (length >= the entries created).
int32_t CreatePackTexturesInto(uint32_t pack, uint32_t list_out, uint32_t ids, uint32_t limit, uint32_t length);
// Creates entry n only (n below 0 counts as 0). For n <= 0 a new list of the
// pack's length is allocated and stored at *list_in_out; otherwise the list
// there is used (a null one is allowed: nothing is stored).
int32_t CreatePackTexture(uint32_t pack, uint32_t list_in_out, uint32_t ids, int32_t n);

// Releases every record of the list and frees it; nothing for 0.
void FreePackTextures(uint32_t list);
// The list's length word.
uint32_t PackTextureListLength(uint32_t list);

// Convert the description, then acquire the id's record and, when it is new,
// create and upload its texture. 0 for no images / levels or a full table;
// a pixel format outside the tables releases the record and deletes the name.
uint32_t CreateTextureFromDescription(uint32_t description, uint32_t id);
uint32_t CreateTextureFromOldDescription(uint32_t description, uint32_t id);

// One level through glCompressedTexImage2D for the S3TC formats, else
// glTexImage2D; a renderer error after it is logged.
void UploadTextureLevel(uint32_t target, uint32_t level, uint32_t format, uint32_t internal_format, uint32_t type,
                        uint32_t width, uint32_t height, uint32_t size, uint32_t data);

}  // namespace korvend::draw

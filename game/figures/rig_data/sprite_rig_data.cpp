/*
 * Brings the animation, description and name files into memory and keeps their addresses in the
 * shared module record. BeginSpriteRigDataLoad submits the first two with completion callbacks,
 * which check the stored bytes, convert them in place and write the data's address into the field
 * that IsSpriteRigDataLoading polls. The name file has a request of its own, and lookups read its
 * data through that request. The animation file alone is counted, in its own header, so it is
 * dropped through ReleaseRigAnimFile.
 */
#include "game/figures/rig_data/sprite_rig_data.h"

#include "game/data/file_load_request.h"
#include "game/data/name_directory.h"
#include "game/data/text_format.h"
#include "game/figures/image_constants_figure_data.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <string_view>

namespace korvend::figures {
namespace {

constexpr uint32_t kRigFileNameSize = 64;
constexpr uint32_t kRigFileHeap = data::kLoadDefaultHeap;

// The fields' guest addresses travel with the requests as `where`, and the callbacks store the
// loaded data's address through them.
uint32_t AnimFileField() { return GuestPtrTo(&RigShared().anim_file).address(); }
uint32_t DescFileField() { return GuestPtrTo(&RigShared().desc_file).address(); }
uint32_t AnimRequest() { return GuestPtrTo(&RigShared().anim_request).address(); }
uint32_t DescRequest() { return GuestPtrTo(&RigShared().desc_request).address(); }

// Formats the name into a 64-byte buffer (cut at 63) and submits it.
void SubmitRigFile(uint32_t request, uint32_t name, uint32_t callback, uint32_t where, int32_t number, bool numbered) {
  GuestStackScratch buffer(kRigFileNameSize);
  if (numbered) {
    data::FormatToBuffer(buffer.address(), kRigFileNameSize, name, number);
  } else {
    data::FormatToBuffer(buffer.address(), kRigFileNameSize, name);
  }
  // Byte 63 is forced to zero, so a name that fills the buffer still ends inside it for the submit
  // and the log.
  GuestRecord<uint8_t>(buffer.address())[kRigFileNameSize - 1] = 0;
  if (!data::SubmitLoadRequest(request, buffer.address(), kRigFileHeap)) {
    VELA_LOG("figures", spdlog::level::err, "figure data file \"{}\": its load could not start",
             ReadGuestString(buffer.address()));
    return;
  }
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, callback, where);
}

// Little-endian, as the file is stored.
uint32_t StoredRecordCount(uint32_t file) {
  // Built byte by byte because the header's be_i32 would read the unconverted word in the wrong
  // order: stored bytes 02 01 00 00 give 258.
  const uint8_t* bytes = GuestRecord<const uint8_t>(file + offsetof(RigFileHeader, count));
  return static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

// The check on the request's size, then the conversion; a refused file is
// logged with its name and becomes an empty one (the loader's buffers hold
// the header). The figures are made from these files' records: a file of
// none (an all-zero file reads so) is refused as well.
bool CheckRigFile(uint32_t file, uint32_t request, const char* kind,
                  std::string (*check)(uint32_t, uint32_t)) {
  const data::LoadRequest& loaded = data::LoadRequestAt(request);
  const uint32_t size = loaded.size;
  std::string failed = check(file, size);
  // The count is read only after the check has passed, and must still be in stored order, so this
  // has to run before any header swap.
  if (failed.empty() && StoredRecordCount(file) == 0u) failed = "it holds no records";
  if (failed.empty()) return true;
  VELA_LOG("figures", spdlog::level::err, "{} \"{}\" refused ({} bytes): {}; no figure can be made", kind,
           loaded.path != 0u ? ReadGuestString(loaded.path) : std::string_view("?"), size, failed);
  // The empty file is written in converted form. The false result tells the callbacks to skip the
  // swap and fixup, which would turn its words round again.
  WriteEmptyRigFile(file);
  return false;
}

}  // namespace

void BeginSpriteRigDataLoad() {
  SpriteRigShared& shared = RigShared();
  // Cleared before the loads start, because LoadRigAnimFile takes a nonzero anim_file as a loaded
  // file and would only add a reference to it.
  shared.anim_file = 0;
  shared.desc_file = 0;
  shared.name_request = 0;
  LoadRigAnimFile();
  SubmitRigFile(DescRequest(), RigDescFileNameFormat.address(), GuestAddressOf<&OnRigDescLoaded>(), DescFileField(), 0,
                false);
  shared.name_request = data::CreateFileLoadRequest(RigAnimNameFileName.address());
}

// A refused file counts as present, since its callback stores the address of the empty file. Once
// both addresses and the name request exist, the name request's status alone decides.
uint32_t IsSpriteRigDataLoading() {
  const SpriteRigShared& shared = RigShared();
  if (shared.anim_file == 0u || shared.desc_file == 0u || shared.name_request == 0u) return 1;
  return data::LoadRequestStatusForward(shared.name_request) ? 1u : 0u;
}

void ShutdownPosedFigures() {
  SpriteRigShared& shared = RigShared();
  // Gives up one reference only; an animation file with further references stays loaded. The
  // description file has no count and is cancelled outright.
  ReleaseRigAnimFile();
  if (shared.desc_file != 0u) {
    data::CancelLoadRequest(DescRequest(), 1);
    shared.desc_file = 0;
  }
  if (shared.name_request != 0u) data::DestroyLoadRequest(shared.name_request);
  shared.name_request = 0;
}

uint32_t LoadRigAnimFile() {
  SpriteRigShared& shared = RigShared();
  if (shared.anim_file != 0u) {
    // The count lives in the converted header, so it is touched only through a nonzero anim_file.
    // The first caller's reference is not added here: the completion callback sets it to 1.
    RigFileHeader& header = *GuestRecord<RigFileHeader>(shared.anim_file);
    header.references = static_cast<int16_t>(header.references + 1);
    return 1;
  }
  SubmitRigFile(AnimRequest(), RigAnimFileNameFormat.address(), GuestAddressOf<&OnRigAnimFileLoaded>(), AnimFileField(),
                kRigAnimFileNumber, true);
  return 1;
}

uint32_t ReleaseRigAnimFile() {
  SpriteRigShared& shared = RigShared();
  if (shared.anim_file == 0u) return 1;
  RigFileHeader& header = *GuestRecord<RigFileHeader>(shared.anim_file);
  header.references = static_cast<int16_t>(header.references - 1);
  // From 2 references one release leaves 1 and the file stays; from 1 it reaches 0, the request is
  // cancelled and the field cleared, so the next LoadRigAnimFile submits a new load. The header is
  // last written before the cancel.
  if (header.references <= 0) {
    header.references = 0;
    data::CancelLoadRequest(AnimRequest(), 1);
    shared.anim_file = 0;
  }
  return 1;
}

int32_t LookupRigAnimation(uint32_t name) {
  const uint32_t request = RigShared().name_request;
  // Without a name request the answer is the same -1 that the directory lookup is given as its
  // default.
  if (request == 0u) return -1;
  return data::LookupNameDirectory(data::LoadRequestDataForward(request), name, -1);
}

uint32_t OnRigAnimFileLoaded(uint32_t data, uint32_t where) {
  if (data == 0u) return 0;
  // The order matters: the check reads stored byte order, the swap then makes the header
  // big-endian, the reference count is written as a big-endian field, and the fixup expects a
  // swapped header. A refused file skips both conversions but still gets its address stored and a
  // count of 1.
  const bool passed = CheckRigFile(data, AnimRequest(), "animation file", CheckRigAnimFile);
  if (passed) SwapRigAnimFileHeader(data);
  *GuestRecord<be_u32>(where) = data;
  GuestRecord<RigFileHeader>(data)->references = 1;
  if (passed) FixupRigAnimFile(data);
  return 0;
}

uint32_t OnRigDescLoaded(uint32_t data, uint32_t where) {
  if (data == 0u) return 0;
  *GuestRecord<be_u32>(where) = data;
  // No separate header swap here, as FixupRigDescFile converts the header along with the rest.
  if (CheckRigFile(data, DescRequest(), "description file", CheckRigDescFile)) FixupRigDescFile(data);
  return 0;
}

void InitRigAnimRequestRow() {
  // This fixed address is the anim_request inside the module record: 0x84AE1958 + 260 + 116 =
  // 0x84AE1AD0. Moving either field means changing the constant too.
  data::InitLoadRequest(kRigAnimRequestAddress);
  crt::atexit(kRigAnimRequestStub);
}

void InitRigDescRequestRow() {
  data::InitLoadRequest(kRigDescRequestAddress);
  crt::atexit(kRigDescRequestStub);
}

void ReleaseRigAnimRequestStub() { data::ReleaseLoadRequest(kRigAnimRequestAddress); }
void ReleaseRigDescRequestStub() { data::ReleaseLoadRequest(kRigDescRequestAddress); }

}  // namespace korvend::figures

/*
 * Keeps compiled modules in files, one for each combination of compiler identity, entry point,
 * stage and text. A hash of these names the file; the file also holds them in full and loading
 * compares them, so two shaders with the same hash give a miss, not a wrong module. Storing writes
 * a temporary file and renames it into place. Serialise and Parse must agree on the order of the
 * fields.
 */
#include "platform/shader_compiler/module_cache.h"

#include <fmt/format.h>
#include <glslang/build_info.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace korvend::shader_compiler {
namespace {

// File layout, host byte order (a file from a host of the other order fails
// the magic): magic, format, then the identity, entry point, text and log as
// length-prefixed bytes, the stage, the word count and words, and last a
// checksum of everything before it.
constexpr uint32_t kMagic = 0x4353564B;  // "KVSC" read as host bytes
// Raise this when the layout changes, so that Parse turns older files away.
constexpr uint32_t kFormat = 1;
constexpr uint32_t kSpirvMagic = 0x07230203;
constexpr uint64_t kMaxFileBytes = 16u << 20;

// Passing an earlier result as hash continues it: "b" hashed onto the hash of "a" equals the hash
// of "ab". The loop reads unsigned char so that bytes from 0x80 up are not sign-extended.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xCBF29CE484222325ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

std::string_view AsBytes(const void* data, size_t size) { return {static_cast<const char*>(data), size}; }

void PutWord(std::string& out, uint32_t word) { out.append(AsBytes(&word, sizeof(word))); }

// "main" becomes the word 4 and then its four bytes, 8 in all, with no padding after a field of
// odd length.
void PutBytes(std::string& out, std::string_view bytes) {
  PutWord(out, static_cast<uint32_t>(bytes.size()));
  out.append(bytes);
}

// Reads the file's fields in order; any read past its end fails it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Word(uint32_t* word) {
    if (bytes_.size() - at_ < sizeof(*word)) return false;
    std::memcpy(word, bytes_.data() + at_, sizeof(*word));
    at_ += sizeof(*word);
    return true;
  }
  bool Bytes(std::string_view* out) {
    uint32_t size = 0;
    // at_ never passes the end, so the subtraction cannot wrap, as a sum of at_ and a huge size
    // from the file might.
    if (!Word(&size) || bytes_.size() - at_ < size) return false;
    *out = bytes_.substr(at_, size);
    at_ += size;
    return true;
  }
  size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

std::string Serialise(std::string_view text, std::string_view entry_point, ShaderStage stage,
                      const CachedModule& module) {
  std::string out;
  PutWord(out, kMagic);
  PutWord(out, kFormat);
  PutBytes(out, CompilerIdentity());
  PutBytes(out, entry_point);
  PutBytes(out, text);
  PutBytes(out, module.log);
  PutWord(out, static_cast<uint32_t>(stage));
  PutWord(out, static_cast<uint32_t>(module.words.size()));
  out.append(AsBytes(module.words.data(), module.words.size() * sizeof(uint32_t)));
  // Taken before the checksum is appended, as Parse hashes just the bytes ahead of the last eight.
  uint64_t checksum = Fnv1a(out);
  out.append(AsBytes(&checksum, sizeof(checksum)));
  return out;
}

std::optional<CachedModule> Parse(std::string_view file, std::string_view text, std::string_view entry_point,
                                  ShaderStage stage) {
  // Keeps the subtraction below from wrapping for a file shorter than its checksum.
  if (file.size() < sizeof(uint64_t)) return std::nullopt;
  std::string_view body = file.substr(0, file.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  std::memcpy(&checksum, file.data() + body.size(), sizeof(checksum));
  if (checksum != Fnv1a(body)) return std::nullopt;
  Reader in(body);
  uint32_t magic = 0, format = 0, file_stage = 0, count = 0;
  std::string_view identity, file_entry, file_text, log;
  if (!in.Word(&magic) || magic != kMagic || !in.Word(&format) || format != kFormat) return std::nullopt;
  if (!in.Bytes(&identity) || identity != CompilerIdentity()) return std::nullopt;
  if (!in.Bytes(&file_entry) || file_entry != entry_point) return std::nullopt;
  if (!in.Bytes(&file_text) || file_text != text) return std::nullopt;
  if (!in.Bytes(&log) || !in.Word(&file_stage) || file_stage != static_cast<uint32_t>(stage)) return std::nullopt;
  // The product is 64-bit: in 32 bits a count of 0x40000001 would come out as 4 bytes. The words
  // must fill the rest of the body exactly, which also bounds the resize below.
  if (!in.Word(&count) || count == 0 || body.size() - in.at() != uint64_t{count} * sizeof(uint32_t)) {
    return std::nullopt;
  }
  CachedModule module;
  module.words.resize(count);
  std::memcpy(module.words.data(), body.data() + in.at(), body.size() - in.at());
  if (module.words[0] != kSpirvMagic) return std::nullopt;
  // Copied, since log is a view into the file bytes, which LoadCachedModule frees on return.
  module.log = std::string(log);
  return module;
}

// Set once before the title starts compiling.
std::filesystem::path g_folder;

}  // namespace

std::filesystem::path DefaultCacheFolder() {
  // A relative XDG_CACHE_HOME is passed over and HOME is tried. With neither, the result is an
  // empty path, which as the module cache folder means no cache.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "korvend";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".cache" / "korvend";
  }
  return {};
}

// Takes no lock, and ModuleCacheFolder hands out a reference that a compile goes on using, so this
// belongs before the first compile on any thread.
void UseModuleCache(const std::filesystem::path& folder) { g_folder = folder; }

const std::filesystem::path& ModuleCacheFolder() { return g_folder; }

std::string_view CompilerIdentity() {
  static const std::string identity =
      fmt::format("glslang {}.{}.{}{} hlsl dx9 vulkan1.0 spv1.0 no-opt", GLSLANG_VERSION_MAJOR, GLSLANG_VERSION_MINOR,
                  GLSLANG_VERSION_PATCH, GLSLANG_VERSION_FLAVOR);
  return identity;
}

std::filesystem::path CachedModulePath(const std::filesystem::path& folder, std::string_view text,
                                       std::string_view entry_point, ShaderStage stage) {
  uint64_t key = Fnv1a(CompilerIdentity());
  // The length is given because "\0" read as a plain C string would be empty. This byte and the
  // stage between newlines keep neighbouring fields from running together in the hash.
  key = Fnv1a(entry_point, Fnv1a(AsBytes("\0", 1), key));
  key = Fnv1a(text, Fnv1a(fmt::format("\n{}\n", static_cast<uint32_t>(stage)), key));
  return folder / "programs" / fmt::format("{:016x}.spv", key);
}

std::optional<CachedModule> LoadCachedModule(const std::filesystem::path& folder, std::string_view text,
                                             std::string_view entry_point, ShaderStage stage) {
  std::ifstream file(CachedModulePath(folder, text, entry_point, stage), std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  // The file was opened at its end, so the position is the size. A failure gives -1, which the
  // next test turns into a miss.
  std::streamoff size = file.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxFileBytes) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), size)) return std::nullopt;
  return Parse(bytes, text, entry_point, stage);
}

bool StoreCachedModule(const std::filesystem::path& folder, std::string_view text, std::string_view entry_point,
                       ShaderStage stage, const CachedModule& module) {
  static std::atomic<uint32_t> serial{0};
  std::filesystem::path path = CachedModulePath(folder, text, entry_point, stage);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::filesystem::path temporary = path;
  // The process id and the serial keep threads and processes that store the same module from
  // writing to one temporary file.
  temporary += fmt::format(".{}.{}.tmp", getpid(), serial++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    std::string bytes = Serialise(text, entry_point, stage, module);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // write may only fill the stream's buffer, so a full disk can first show at the flush.
    if (!out.flush()) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // The block above has closed the file by now. A rename within one folder replaces an existing
  // file in a single step, so a reader finds a whole file or none.
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace korvend::shader_compiler

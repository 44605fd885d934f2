#include "platform/xam/user_content.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace korvend::xam {
namespace {

std::filesystem::path g_folder;

std::filesystem::path TemporaryPath(uint32_t user) {
  std::filesystem::path path = UserContentPath(user);
  path += ".tmp";
  return path;
}

bool Fail(uint32_t user, const char* what, const std::filesystem::path& path, int error) {
  VELA_LOG("io", spdlog::level::err, "saved content of user {}: {} {} failed: {}", user, what,
           vela::path_to_utf8(path), std::strerror(error));
  return false;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

void SetUserContentFolder(std::filesystem::path folder) { g_folder = std::move(folder); }

std::filesystem::path UserContentPath(uint32_t user) {
  if (g_folder.empty()) return {};
  return g_folder / ("profile" + std::to_string(user) + ".sav");
}

bool WriteUserContentTemporary(uint32_t user, std::span<const uint8_t> bytes) {
  std::filesystem::path path = TemporaryPath(user);
  if (g_folder.empty()) {
    VELA_LOG("io", spdlog::level::err, "saved content of user {}: no user data folder", user);
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(g_folder, error);
  if (error) return Fail(user, "creating", g_folder, error.value());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(user, "opening", path, errno);
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int saved_errno = errno;
  if (::close(fd) != 0 && written) return Fail(user, "closing", path, errno);
  if (!written) return Fail(user, "writing", path, saved_errno);
  return true;
}

bool CommitUserContent(uint32_t user) {
  std::filesystem::path path = UserContentPath(user);
  if (path.empty()) return false;
  std::filesystem::path temporary = TemporaryPath(user);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return Fail(user, "renaming over", path, errno);
  // The rename itself lasts only once the folder's entry is on the disk.
  int folder = ::open(g_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool WriteUserContent(uint32_t user, std::span<const uint8_t> bytes) {
  return WriteUserContentTemporary(user, bytes) && CommitUserContent(user);
}

std::optional<std::vector<uint8_t>> ReadUserContent(uint32_t user, size_t limit) {
  std::filesystem::path path = UserContentPath(user);
  if (path.empty()) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    VELA_LOG("io", spdlog::level::info, "saved content of user {}: no file {}", user, vela::path_to_utf8(path));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(limit + 1);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  size_t count = static_cast<size_t>(file.gcount());
  if (count > limit) {
    VELA_LOG("io", spdlog::level::err, "saved content of user {}: {} is longer than {} bytes", user,
             vela::path_to_utf8(path), limit);
    return std::nullopt;
  }
  bytes.resize(count);
  return bytes;
}

}  // namespace korvend::xam

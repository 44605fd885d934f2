#include "platform/xam/user_content.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// At most `limit` bytes of the open file; nothing (logged) when it is not a
// regular file, is longer or cannot be read.
std::optional<std::vector<uint8_t>> ReadRegularFile(uint32_t user, int fd, const std::filesystem::path& path,
                                                    size_t limit) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    Fail(user, "examining", path, errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    VELA_LOG("io", spdlog::level::err, "saved content of user {}: {} is not a regular file; it is not read", user,
             vela::path_to_utf8(path));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(limit + 1);
  size_t count = 0;
  while (count < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + count, bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fail(user, "reading", path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    count += static_cast<size_t>(got);
  }
  if (count > limit) {
    VELA_LOG("io", spdlog::level::err, "saved content of user {}: {} is longer than {} bytes", user,
             vela::path_to_utf8(path), limit);
    return std::nullopt;
  }
  bytes.resize(count);
  return bytes;
}

// A write stopped before its rename (the program killed, the machine off)
// leaves its temporary beside the previous file, which is whole. Nothing
// writes before the folder is set, so whatever temporary lies there then is
// such a leftover.
void RemoveStaleTemporaries() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(g_folder, error)) {
    const std::string name = vela::path_to_utf8(entry.path().filename());
    if (!name.starts_with("profile") || !name.ends_with(".sav.tmp")) continue;
    if (::unlink(entry.path().c_str()) != 0) {
      Fail(0, "removing the stale", entry.path(), errno);
      continue;
    }
    VELA_LOG("io", spdlog::level::warn, "saved content: removed {}, left by a save that did not finish; the saved "
             "content beside it is the last whole one", vela::path_to_utf8(entry.path()));
  }
}

}  // namespace

void SetUserContentFolder(std::filesystem::path folder) {
  g_folder = std::move(folder);
  RemoveStaleTemporaries();
}

const std::filesystem::path& UserContentFolder() { return g_folder; }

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
  // A fresh file of our own: whatever lay at the path (a pipe that would
  // block the write, a link elsewhere) is not written through.
  if (::unlink(path.c_str()) == 0) {
    VELA_LOG("io", spdlog::level::warn, "saved content of user {}: removed {}, left by a save that did not finish",
             user, vela::path_to_utf8(path));
  } else if (errno != ENOENT) {
    return Fail(user, "removing", path, errno);
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(user, "opening", path, errno);
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int saved_errno = errno;
  bool closed = ::close(fd) == 0;
  if (!closed && written) saved_errno = errno;
  if (written && closed) return true;
  // A partial file (a full disk) is of no use to anyone.
  ::unlink(path.c_str());
  return Fail(user, written ? "closing" : "writing", path, saved_errno);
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
  // Not blocking on open: a pipe at the path must not stall the start-up.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      VELA_LOG("io", spdlog::level::info, "saved content of user {}: no file {}", user, vela::path_to_utf8(path));
    } else {
      Fail(user, "opening", path, errno);
    }
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(user, fd, path, limit);
  ::close(fd);
  return bytes;
}

}  // namespace korvend::xam

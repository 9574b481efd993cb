#include "platform/files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/errors.h"

namespace platform {
namespace {

// Pending bytes are written out in pieces of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;
// Names left behind by an earlier process with the same id are skipped; this many tries at most.
constexpr int kNameAttempts = 100;

std::string error_text(int error) { return std::system_category().message(error); }

// Temporaries are named ".NAME.PID-N.tmp": hidden, and telling which process made them.
std::string temporary_prefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned long> counter{0};
  std::string name = temporary_prefix(target);
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter++);
  name += ".tmp";
  return target.parent_path() / name;
}

struct Temporary {
  std::string target;  // the file name it was to replace
  pid_t maker = 0;
};

// What a name of ours tells: ".TARGET.PID-N.tmp".
std::optional<Temporary> parse_temporary(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(".tmp")) return std::nullopt;
  name.remove_suffix(4);
  const std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot < 2) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data() + dot + 1, name.data() + dash, pid);
  if (error != std::errc{} || pid <= 0 || end != name.data() + dash) return std::nullopt;
  return Temporary{std::string(name.substr(1, dot - 1)), pid};
}

// Temporaries whose process is gone were left by a kill during a write.
template <typename TargetTest>
void remove_stale_temporaries_where(const std::filesystem::path& folder, TargetTest&& wanted) {
  std::error_code error;
  const std::filesystem::path where = folder.empty() ? "." : folder;
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    const std::optional<Temporary> temporary = parse_temporary(it->path().filename().string());
    if (temporary && wanted(temporary->target) && ::kill(temporary->maker, 0) != 0 && errno == ESRCH)
      ::unlink(it->path().c_str());
  }
}

void remove_stale_temporaries(const std::filesystem::path& target) {
  const std::string name = target.filename().string();
  remove_stale_temporaries_where(target.parent_path(), [&](const std::string& of) { return of == name; });
}

// File systems without hard links (vfat, exfat) refuse link() with one of these.
bool links_refused(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// A file this process may not write is not replaced either, as writing it in place would fail.
void check_replaceable(const std::filesystem::path& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  if (::access(target.c_str(), W_OK) != 0) {
    throw FileError("cannot write " + target.string() + ": " + error_text(errno));
  }
}

bool changed_owner(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group) == 0; }

}  // namespace

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target)) {
  remove_stale_temporaries(target_);
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temporary_ = temporary_beside(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) throw FileError("cannot create a file beside " + target_.string() + ": " + error_text(errno));
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kFlushBytes) flush();
}

void ReplacementFile::write_at(std::uint64_t offset, std::string_view bytes) {
  flush();
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail("cannot write");
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

void ReplacementFile::commit() {
  try {
    check_replaceable(target_);
  } catch (const FileError&) {
    discard();
    throw;
  }
  keep_permissions();
  complete();
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace");
  temporary_.clear();
  sync_folder();
}

bool ReplacementFile::commit_as_new(const std::filesystem::path& name) {
  complete();
  target_ = target_.parent_path() / name;
  // A hard link is made only where no name is: nothing can be replaced, not even by a race.
  if (::link(temporary_.c_str(), target_.c_str()) == 0) {
    ::unlink(temporary_.c_str());
  } else {
    if (errno == EEXIST) return false;
    if (!links_refused(errno)) fail("cannot create");
    // Without hard links the name is taken first, empty, and the file renamed over it.
    const int reserved = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0) {
      if (errno == EEXIST) return false;
      fail("cannot create");
    }
    ::close(reserved);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      const int error = errno;
      ::unlink(target_.c_str());
      errno = error;
      fail("cannot create");
    }
  }
  temporary_.clear();
  sync_folder();
  return true;
}

void ReplacementFile::complete() {
  if (fd_ < 0) return;
  flush();
  if (::fsync(fd_) != 0) fail("cannot sync");
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) fail("cannot close");
}

void ReplacementFile::keep_permissions() {
  struct stat old {};
  if (::lstat(target_.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  // The owner can be kept only by a process allowed to give files away, the group often; else the
  // file is the saver's own, as any new file is.
  if (!changed_owner(fd_, old.st_uid, old.st_gid)) changed_owner(fd_, static_cast<uid_t>(-1), old.st_gid);
  if (::fchmod(fd_, old.st_mode & 07777) != 0) fail("cannot set the permissions of");
}

void ReplacementFile::sync_folder() {
  // The file itself is complete and in place by now: a folder that cannot be synced is no failure.
  const std::filesystem::path parent = target_.has_parent_path() ? target_.parent_path() : ".";
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

void ReplacementFile::flush() {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail("cannot write");
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  pending_.clear();
}

void ReplacementFile::fail(std::string_view what) {
  const int error = errno;
  discard();
  throw FileError(std::string(what) + " " + target_.string() + ": " + error_text(error));
}

void ReplacementFile::discard() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void remove_stale_temporaries_of(const std::filesystem::path& folder, std::string_view prefix) {
  remove_stale_temporaries_where(folder, [&](const std::string& of) { return of.starts_with(prefix); });
}

void replace_file(const std::filesystem::path& target, std::string_view bytes) {
  ReplacementFile file(target);
  file.write(bytes);
  file.commit();
}

std::string write_new_file(const std::filesystem::path& folder, std::string_view stem,
                           std::string_view extension, std::string_view bytes) {
  constexpr int kNames = 100;
  std::string name = std::string(stem) + std::string(extension);
  ReplacementFile file(folder / name);
  file.write(bytes);
  for (int n = 2; n <= kNames + 1; ++n) {
    if (file.commit_as_new(name)) return name;
    name = std::string(stem) + '-' + std::to_string(n) + std::string(extension);
  }
  throw FileError("every name like " + (folder / stem).string() + std::string(extension) + " is taken");
}

}  // namespace platform

#include "OrbaPath.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string g_lastError;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The text of a folder path, ending in '/'.
std::string FolderText(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

fs::path HomeFolder() {
  if (std::string home = Environment("VEMO_HOME"); !home.empty()) return home;
  if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return fs::path(xdg) / "vemo";
  std::string userHome = Environment("HOME");
  if (userHome.empty()) {
    if (const passwd* entry = getpwuid(getuid())) userHome = entry->pw_dir;
  }
  return fs::path(userHome) / ".local/share/vemo";
}

fs::path ShareFolder() {
  if (std::string share = Environment("VEMO_SHARE"); !share.empty()) return share;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "share/vemo";
}

// Why a file operation failed, in the words a user acts on.
std::string Cause(int error) {
  switch (error) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EFBIG:
      return "the file would exceed the allowed file size";
    case EACCES:
    case EPERM:
      return "the folder is not writable";
    case EROFS:
      return "the folder lies on a read-only file system";
  }
  return std::strerror(error);
}

// A file descriptor closed when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now; false when closing reports an error (a delayed write error).
  bool Close() { return close(std::exchange(m_fd, -1)) == 0; }

 private:
  int m_fd;
};

// Reads a shipped file whole into bytes; returns why it could not, or an empty text.
std::string ReadShipped(const fs::path& file, std::string& bytes) {
  FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return std::strerror(errno);
  struct stat status {};
  if (fstat(fd.Get(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (bytes.size() != static_cast<size_t>(status.st_size))
    return "read " + std::to_string(bytes.size()) + " of its " + std::to_string(status.st_size) + " bytes";
  return "";
}

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether the file holds exactly bytes.
bool HoldsExactly(int fd, const std::string& bytes) {
  std::string read(bytes.size() + 1, '\0');
  size_t done = 0;
  for (ssize_t n; done < read.size(); done += static_cast<size_t>(n)) {
    n = pread(fd, read.data() + done, read.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) n = 0;
    else if (n <= 0) break;
  }
  return done == bytes.size() && read.compare(0, done, bytes) == 0;
}

// Writes bytes into a new temporary file beside target, checks it and links it in as target; the
// temporary name goes in every case, so a failed seed leaves nothing behind. A target that
// appeared meanwhile (another process seeding, the user) is kept.
std::string PlaceSeed(const std::string& bytes, const fs::path& target) {
  std::random_device random;
  std::string temporary;
  int created = -1;
  for (int attempt = 0; created < 0 && attempt < 8; ++attempt) {
    temporary = (target.parent_path() / ("." + target.filename().string() + ".seed-" + std::to_string(getpid()) +
                                         "-" + std::to_string(random())))
                    .string();
    created = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) return Cause(errno);
  }
  if (created < 0) return "no free temporary name";
  FileDescriptor fd(created);
  std::string why;
  if (!WriteAll(fd.Get(), bytes) || fsync(fd.Get()) != 0) why = Cause(errno);
  else if (!HoldsExactly(fd.Get(), bytes)) why = "the copy does not read back as the shipped file";
  else if (!fd.Close()) why = Cause(errno);
  else if (link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) why = Cause(errno);
  unlink(temporary.c_str());
  return why;
}

// Creates the data folder and copies every shipped file it lacks; a user's file is never replaced.
// Returns why it failed, or an empty text.
std::string PrepareDataFolder(const fs::path& data, const fs::path& share) {
  std::error_code error;
  fs::create_directories(data, error);
  if (error) return "cannot create the data folder " + FolderText(data) + ": " + Cause(error.value());
  fs::directory_iterator shipped(share, error);
  if (error) return "cannot read the shipped folder " + FolderText(share) + ": " + error.message();
  for (const fs::directory_entry& entry : shipped) {
    if (entry.is_directory(error)) continue;
    // Anything at the target's name, even a dangling link, is the user's.
    const fs::path target = data / entry.path().filename();
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found) continue;
    std::string bytes;
    if (std::string why = ReadShipped(entry.path(), bytes); !why.empty())
      return "the shipped file " + entry.path().string() + " cannot be read whole (" + why + "): it was not copied";
    if (std::string why = PlaceSeed(bytes, target); !why.empty())
      return "cannot copy " + entry.path().string() + " to " + FolderText(data) + ": " + why;
  }
  return "";
}

}  // namespace

CString gKel_GetOrbaPath(int type) {
  g_lastError.clear();
  switch (type) {
    case ORBA_PATH_HOME:
      return FromUtf8(FolderText(HomeFolder()));
    case ORBA_PATH_SHARE:
      return FromUtf8(FolderText(ShareFolder()));
    case ORBA_PATH_DATA: {
      fs::path data = HomeFolder() / "data";
      g_lastError = PrepareDataFolder(data, ShareFolder());
      return FromUtf8(FolderText(data));
    }
  }
  g_lastError = "unknown folder type " + std::to_string(type);
  return CString();
}

CString gKel_GetOrbaPath(OrbaPathType type) { return gKel_GetOrbaPath(static_cast<int>(type)); }

std::string OrbaPathError() { return g_lastError; }

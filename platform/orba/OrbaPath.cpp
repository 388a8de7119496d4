#include "OrbaPath.h"

#include <fcntl.h>
#include <signal.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>
#include <utility>

#include "ShippedFile.h"

namespace fs = std::filesystem;

namespace {

// Why the last preparation of the data folder failed: for all files, and file by file.
std::string g_folderError;
std::map<std::string, std::string> g_seedErrors;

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
      return "磁盘已满。";
    case EDQUOT:
      return "磁盘配额已用完。";
    case EFBIG:
      return "文件超出了允许的大小。";
    case EACCES:
    case EPERM:
      return "文件夹不可写。";
    case EROFS:
      return "文件夹所在的文件系统只读。";
  }
  return std::string(std::strerror(error)) + "。";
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

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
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

// The temporary name of a seed: hidden, with the seeding process's id in it.
constexpr const char* kSeedMark = ".seed-";
std::string SeedName(const fs::path& target, unsigned number) {
  return "." + target.filename().string() + kSeedMark + std::to_string(getpid()) + "-" + std::to_string(number);
}

// Writes bytes into a new temporary file beside target, checks it and links it in as target; the
// temporary name goes in every case, so a failed seed leaves nothing behind. A target that
// appeared meanwhile (another process seeding, the user) is kept.
std::string PlaceSeed(const std::string& bytes, const fs::path& target) {
  std::random_device random;
  std::string temporary;
  int created = -1;
  for (int attempt = 0; created < 0 && attempt < 8; ++attempt) {
    temporary = (target.parent_path() / SeedName(target, random())).string();
    created = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) return Cause(errno);
  }
  if (created < 0) return "没有空闲的临时文件名。";
  FileDescriptor fd(created);
  std::string why;
  if (!WriteAll(fd.Get(), bytes) || fsync(fd.Get()) != 0) why = Cause(errno);
  else if (!HoldsExactly(fd.Get(), bytes)) why = "复制的文件读回来与安装的文件不同。";
  else if (!fd.Close()) why = Cause(errno);
  else if (link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) why = Cause(errno);
  unlink(temporary.c_str());
  return why;
}

// The process id in a seed's temporary name, or 0 when name is none.
pid_t SeedingProcess(const std::string& name) {
  const size_t mark = name.rfind(kSeedMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos) return 0;
  const std::string rest = name.substr(mark + std::strlen(kSeedMark));
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789-") != std::string::npos) return 0;
  return static_cast<pid_t>(std::strtol(rest.substr(0, dash).c_str(), nullptr, 10));
}

// Removes the temporary files of seeds whose process is gone (killed half way).
void RemoveStaleSeeds(const fs::path& data) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
    const pid_t process = SeedingProcess(entry.path().filename().string());
    if (process > 0 && kill(process, 0) != 0 && errno == ESRCH) unlink(entry.path().c_str());
  }
}

// Larger shipped files are no data of ours.
constexpr std::uintmax_t kMaxSeedBytes = 64u << 20;

// Creates the data folder and copies every shipped file it lacks; a user's file is never replaced.
// Each file that could not be copied gets its reason in failures; returns a reason that concerns
// every file (the folders), or an empty text.
std::string PrepareDataFolder(const fs::path& data, const fs::path& share, std::map<std::string, std::string>& failures) {
  std::error_code error;
  fs::create_directories(data, error);
  if (error) return "无法建立数据文件夹 " + FolderText(data) + "：" + Cause(error.value());
  RemoveStaleSeeds(data);
  fs::directory_iterator shipped(share, error);
  if (error) return "无法读取安装目录 " + FolderText(share) + "：" + error.message() + "。";
  for (const fs::directory_entry& entry : shipped) {
    if (entry.is_directory(error)) continue;
    // Anything at the target's name, even a dangling link, is the user's.
    const std::string name = entry.path().filename().string();
    const fs::path target = data / name;
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found) continue;
    std::string bytes;
    if (const std::wstring why = ReadShippedFile(entry.path(), share, kMaxSeedBytes, bytes); !why.empty())
      failures[name] = "安装的文件 " + entry.path().string() + " " + ToUtf8(why);
    else if (std::string placed = PlaceSeed(bytes, target); !placed.empty())
      failures[name] = "复制到 " + FolderText(data) + " 失败：" + placed;
  }
  return "";
}

}  // namespace

CString gKel_GetOrbaPath(int type) {
  g_folderError.clear();
  g_seedErrors.clear();
  switch (type) {
    case ORBA_PATH_HOME:
      return FromUtf8(FolderText(HomeFolder()));
    case ORBA_PATH_SHARE:
      return FromUtf8(FolderText(ShareFolder()));
    case ORBA_PATH_DATA: {
      fs::path data = HomeFolder() / "data";
      g_folderError = PrepareDataFolder(data, ShareFolder(), g_seedErrors);
      return FromUtf8(FolderText(data));
    }
  }
  g_folderError = "未知的文件夹类型 " + std::to_string(type);
  return CString();
}

CString gKel_GetOrbaPath(OrbaPathType type) { return gKel_GetOrbaPath(static_cast<int>(type)); }

std::string OrbaPathError() {
  std::string text = g_folderError;
  for (const auto& [name, why] : g_seedErrors) text += (text.empty() ? "" : "\n") + name + "：" + why;
  return text;
}

std::string OrbaSeedError(const std::string& fileName) {
  if (!g_folderError.empty()) return g_folderError;
  const auto found = g_seedErrors.find(fileName);
  return found == g_seedErrors.end() ? "" : "未能从安装目录复制：" + found->second;
}

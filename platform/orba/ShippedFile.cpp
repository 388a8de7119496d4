/*
 * Resolves the file and its folder to real paths, compares them as text, checks the file by name,
 * opens it, checks the open descriptor, and then reads until end of file or a full buffer. Each
 * failed step returns its reason at once. The output is emptied first and again after a failed
 * read, so a refusal leaves no partial content.
 */
#include "ShippedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <mfc/CString.h>

namespace {

std::wstring SystemText(int error) { return FromUtf8(std::strerror(error)); }

std::wstring SizeText(std::uintmax_t bytes) {
  // Whole megabytes, rounded down: 3500000 bytes gives "3 MB", while 1048575 is still shown in
  // bytes.
  if (bytes >= (1u << 20)) return std::to_wstring(bytes >> 20) + L" MB";
  return std::to_wstring(bytes) + L" 字节";
}

// The path with every link resolved; false (errno set) when it names nothing.
bool Resolved(const std::filesystem::path& path, std::string& resolved) {
  const std::unique_ptr<char, decltype(&std::free)> text(realpath(path.c_str(), nullptr), &std::free);
  if (!text) return false;
  resolved = text.get();
  return true;
}

std::wstring OpenFailure(int error) {
  if (error == ENOENT) return L"文件不存在。";
  if (error == EACCES || error == EPERM) return L"没有读取权限。";
  return L"无法打开（" + SystemText(error) + L"）。";
}

}  // namespace

std::wstring ReadShippedFile(const std::filesystem::path& file, const std::filesystem::path& folder,
                             std::uintmax_t maxBytes, std::string& bytes) {
  bytes.clear();
  std::string resolvedFile, resolvedFolder;
  if (!Resolved(file, resolvedFile)) return OpenFailure(errno);
  if (!Resolved(folder, resolvedFolder)) return OpenFailure(errno);
  // The added "/" keeps out a sibling with the same beginning: /opt/app-old/x does not start with
  // /opt/app/.
  if (resolvedFile.rfind(resolvedFolder + "/", 0) != 0) return L"是指向安装目录以外的链接，未读取。";
  // Looked at before it is opened: opening a device can act on it.
  struct stat status {};
  if (lstat(resolvedFile.c_str(), &status) != 0) return OpenFailure(errno);
  if (!S_ISREG(status.st_mode)) return L"不是普通文件。";
  const int fd = open(resolvedFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // ELOOP means the resolved name has since become a link, which is reported as a missing file.
  if (fd < 0) return OpenFailure(errno == ELOOP ? ENOENT : errno);
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  // The name may have changed since lstat, so type and size are taken again from what was really
  // opened.
  if (fstat(fd, &status) != 0) return OpenFailure(errno);
  if (!S_ISREG(status.st_mode)) return L"不是普通文件。";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return L"文件过大（超过 " + SizeText(maxBytes) + L"）。";
  // One byte more than the size: a file that grew is no whole copy either.
  bytes.resize(static_cast<size_t>(status.st_size) + 1);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      bytes.clear();
      return L"读取失败（" + SystemText(error) + L"）。";
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // For a size of 10 the buffer holds 11: a grown file gives 11, one cut short gives fewer, and
  // both are refused.
  if (done != static_cast<size_t>(status.st_size)) {
    bytes.clear();
    return L"读出 " + std::to_wstring(done) + L" 字节，与文件大小 " + std::to_wstring(status.st_size) + L" 字节不符。";
  }
  bytes.resize(done);
  return L"";
}

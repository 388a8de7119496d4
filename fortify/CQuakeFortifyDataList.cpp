#include "CQuakeFortifyDataList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

#include "QuakeFortifyFile.h"

// A block holds more than the shipped database's towns.
IMPLEMENT_FIXED_ALLOC(QuakeFortifyData, 4096)

namespace {

// More group index entries than this is a corrupt count, not an index: it is refused as
// memory that cannot be had rather than allocated (a real file has one entry per province).
constexpr DWORD kMaxIndexCount = 65536;

CString FortifyPath() { return gKel_GetOrbaPath(2) + L"QuakeFortify.dat"; }

// The open failure of a name that is no regular file.
constexpr int kNotRegularFile = -1;

// Opens the file anew for reading and writing; it must exist and is never created. A link, FIFO,
// device or folder at its name is no town database: it is refused (kNotRegularFile) without
// following it or waiting on it. On failure nOpenError says why (errno or kNotRegularFile).
FILE* OpenFortifyFile(int& nOpenError) {
  nOpenError = 0;
  const int fd = open(ToUtf8(FortifyPath().str()).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    nOpenError = errno == ELOOP || errno == EISDIR ? kNotRegularFile : errno;
    return nullptr;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    nOpenError = kNotRegularFile;
    close(fd);
    return nullptr;
  }
  FILE* pFile = fdopen(fd, "rb+");
  if (!pFile) {
    nOpenError = errno;
    close(fd);
  }
  return pFile;
}

// The operation's message, and for a file that is refused the reason on a line of its own.
void ShowFailure(LPCTSTR text, LPCTSTR reason = nullptr) {
  CString message = text;
  if (reason) message += CString(L"\r\n") + FortifyPath() + L" " + reason;
  AfxMessageBox(message, MB_OK);
}

// The file must exist and be writable (its header is written back); the cause is named in the
// words a user acts on, and when the data folder could not be seeded, the seeding's reason.
void ShowOpenFailure(LPCTSTR text, int nOpenError) {
  const std::string seedError = nOpenError != 0 ? OrbaSeedError("QuakeFortify.dat") : "";
  const auto show = [&](const CString& reason) {
    ShowFailure(text, (seedError.empty() ? reason : reason + L"\r\n" + FromUtf8(seedError).c_str()).GetString());
  };
  switch (nOpenError) {
    case 0:
      ShowFailure(text);
      return;
    case kNotRegularFile:
      show(L"不是普通文件（符号链接、管道、设备或文件夹），未打开。");
      return;
    case ENOENT:
      show(L"不存在。");
      return;
    case EACCES:
    case EPERM:
      show(L"不可读写（没有权限），未打开。");
      return;
    case EROFS:
      show(L"所在的文件系统只读，未打开。");
      return;
  }
  show(CString(L"无法打开：") + FromUtf8(std::strerror(nOpenError)).c_str());
}

BOOL ReadBlock(FILE* pFile, BYTE* pBytes, size_t size) { return std::fread(pBytes, 1, size, pFile) == size; }

// The index agrees with the header: the groups' counts add up to DataCount.
BOOL IndexMatchesHead(const CArray<QuakeFortifyIndex>& index, DWORD dataCount) {
  if (index.GetSize() == 0) return TRUE;
  long long sum = 0;
  for (const QuakeFortifyIndex& entry : index) {
    if (entry.Count < 0) return FALSE;
    sum += entry.Count;
  }
  return sum == dataCount;
}

// Bytes of the header before the last query: texts and counts, never changed by the program.
constexpr size_t kFixedHeadBytes = 84;

// Town records read with one system call: some 64 KB.
constexpr size_t kRecordsPerRead = (1 << 16) / QUAKE_DATA_SIZE;

}  // namespace

CQuakeFortifyDataList::~CQuakeFortifyDataList() { RemoveAllData(); }

void CQuakeFortifyDataList::RemoveAllData() {
  while (pFirst) {
    QuakeFortifyData* pNext = pFirst->pNext;
    delete pFirst;
    pFirst = pNext;
  }
}

int CQuakeFortifyDataList::OnInitData() {
  m_bLoaded = FALSE;
  int nOpenError;
  FILE* pFile = OpenFortifyFile(nOpenError);
  if (!pFile) {
    ShowOpenFailure(L"打开文件失败[OnInitData]", nOpenError);
    return 0;
  }

  // A file that ends inside the header or the index is refused. Head is taken once it has been
  // read whole, Index only once every entry has been read.
  BYTE headBytes[QUAKE_HEAD_SIZE];
  if (!ReadBlock(pFile, headBytes, sizeof headBytes)) {
    std::fclose(pFile);
    AfxMessageBox(L"读取文件头失败[OnInitData]", MB_OK);
    return 0;
  }
  QuakeDecodeHead(headBytes, Head);

  CArray<QuakeFortifyIndex> index;
  try {
    if (Head.IndexCount > kMaxIndexCount) throw std::bad_alloc();
    index.SetSize(Head.IndexCount);
  } catch (const std::bad_alloc&) {
    std::fclose(pFile);
    AfxMessageBox(L"申请空间失败[OnInitData]", MB_OK);
    return 0;
  }

  for (QuakeFortifyIndex& entry : index) {
    BYTE entryBytes[QUAKE_INDEX_SIZE];
    if (!ReadBlock(pFile, entryBytes, sizeof entryBytes)) {
      std::fclose(pFile);
      AfxMessageBox(L"读取索引失败[OnInitData]", MB_OK);
      return 0;
    }
    QuakeDecodeIndex(entryBytes, entry);
  }

  Index = index;
  std::memcpy(m_headBytes, headBytes, sizeof headBytes);
  m_bLoaded = TRUE;

  if (std::fclose(pFile) != 0) AfxMessageBox(L"关闭文件文件失败[]OnInitData", MB_OK);
  return 1;
}

int CQuakeFortifyDataList::ReadFromDisk() {
  RemoveAllData();

  // The records are read in chunks of whole records, each straight from the file into the
  // chunk (the stream is unbuffered): one system call for some 340 records, no copy.
  const auto chunk = std::make_unique_for_overwrite<BYTE[]>(kRecordsPerRead * QUAKE_DATA_SIZE);
  int nOpenError;
  FILE* pFile = OpenFortifyFile(nOpenError);
  if (!pFile) {
    ShowOpenFailure(L"文件指针为空[ReadFromDisk]", nOpenError);
    return 0;
  }
  std::setvbuf(pFile, nullptr, _IONBF, 0);

  // A position past the end of the file simply finds no records.
  const long long nFirstData =
      static_cast<long long>(QUAKE_HEAD_SIZE) + static_cast<long long>(QUAKE_INDEX_SIZE) * Head.IndexCount;
  const BOOL bPositioned = fseeko(pFile, static_cast<off_t>(nFirstData), SEEK_SET) == 0;

  QuakeFortifyData** ppNext = &pFirst;
  DWORD nRead = 0;
  while (bPositioned && nRead < Head.DataCount) {
    // The end of the file ends the list: only a record read whole is appended.
    const size_t nWanted = std::min<size_t>(kRecordsPerRead, Head.DataCount - nRead);
    const size_t nWhole = std::fread(chunk.get(), QUAKE_DATA_SIZE, nWanted, pFile);
    for (size_t i = 0; i < nWhole; ++i, ++nRead) {
      QuakeFortifyData* pData = new (std::nothrow) QuakeFortifyData;
      if (!pData) {
        std::fclose(pFile);
        AfxMessageBox(L"申请空间失[UpdateAllData]\n败", MB_OK);
        return 0;
      }
      QuakeDecodeData(chunk.get() + i * QUAKE_DATA_SIZE, *pData);
      *ppNext = pData;
      ppNext = &pData->pNext;
    }
    if (nWhole < nWanted) break;
  }

  if (std::fclose(pFile) != 0) {
    AfxMessageBox(L"关闭文件文件失败[ReadFromDisk]", MB_OK);
    return 0;
  }
  // A file cut short (a copy that stopped half way) keeps the towns read, but the user is told:
  // a town missing from it would otherwise be reported as having no data.
  if (nRead < Head.DataCount) {
    CString reason;
    reason.Format(L"的城镇记录不全：文件头记有 %lu 个，只读到 %lu 个。删除此文件后重新打开，将复制安装的默认数据库。",
                  static_cast<unsigned long>(Head.DataCount), static_cast<unsigned long>(nRead));
    ShowFailure(L"城镇数据不全[ReadFromDisk]", reason);
  }
  return 1;
}

int CQuakeFortifyDataList::WriteHeadToDisk() {
  // Only into the file that loaded as a town database: a damaged file (its loading failed with a
  // message of its own), or one whose index contradicts its header, keeps its bytes.
  if (m_bLoaded && !IndexMatchesHead(Index, Head.DataCount)) {
    ShowFailure(L"文件指针为空[ReadFromDisk]", L"的分组索引与文件头的记录数不符，文件头未写回。");
    return 0;
  }
  int nOpenError = 0;
  FILE* pFile = m_bLoaded ? OpenFortifyFile(nOpenError) : nullptr;
  if (!pFile) {
    ShowOpenFailure(L"文件指针为空[ReadFromDisk]", nOpenError);
    return 0;
  }
  // A file put in its place since loading (its fixed header bytes differ) is not written either.
  BYTE headBytes[QUAKE_HEAD_SIZE];
  if (!ReadBlock(pFile, headBytes, sizeof headBytes) ||
      std::memcmp(headBytes, m_headBytes, kFixedHeadBytes) != 0) {
    std::fclose(pFile);
    ShowFailure(L"文件指针为空[ReadFromDisk]", L"读入后已被替换或改动，文件头未写回。");
    return 0;
  }

  std::memcpy(headBytes, m_headBytes, sizeof headBytes);
  QuakeEncodeHead(Head, headBytes);
  // A short write counts as a failed close: the header is on disk only when both succeed.
  const BOOL bWritten = std::fseek(pFile, 0, SEEK_SET) == 0 &&
                        std::fwrite(headBytes, 1, sizeof headBytes, pFile) == sizeof headBytes;
  if (std::fclose(pFile) != 0 || !bWritten) {
    AfxMessageBox(L"关闭文件文件失败[ReadFromDisk]", MB_OK);
    return 0;
  }
  return 1;
}

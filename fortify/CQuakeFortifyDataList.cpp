#include "CQuakeFortifyDataList.h"

#include <cstdio>
#include <new>

#include <mfc/MessageBox.h>
#include <orba/OrbaPath.h>

#include "QuakeFortifyFile.h"

namespace {

// More group index entries than this is a corrupt count, not an index: it is refused as
// memory that cannot be had rather than allocated (a real file has one entry per province).
constexpr DWORD kMaxIndexCount = 65536;

// Opens the file anew for reading and writing; it must exist and is never created.
FILE* OpenFortifyFile() {
  const CString strPath = gKel_GetOrbaPath(2) + L"QuakeFortify.dat";
  return std::fopen(ToUtf8(strPath.str()).c_str(), "rb+");
}

BOOL ReadBlock(FILE* pFile, BYTE* pBytes, size_t size) { return std::fread(pBytes, 1, size, pFile) == size; }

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
  FILE* pFile = OpenFortifyFile();
  if (!pFile) {
    AfxMessageBox(L"打开文件失败[OnInitData]", MB_OK);
    return 0;
  }

  // A file that ends inside the header or the index is refused. Head is taken once it has been
  // read whole, so that the header write puts back what the file holds; Index only once every
  // entry has been read.
  BYTE headBytes[QUAKE_HEAD_SIZE];
  if (!ReadBlock(pFile, headBytes, sizeof headBytes)) {
    std::fclose(pFile);
    AfxMessageBox(L"读取文件头失败[OnInitData]", MB_OK);
    return 0;
  }
  QuakeDecodeHead(headBytes, Head);
  m_bHeadLoaded = TRUE;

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

  if (std::fclose(pFile) != 0) AfxMessageBox(L"关闭文件文件失败[]OnInitData", MB_OK);
  return 1;
}

int CQuakeFortifyDataList::ReadFromDisk() {
  RemoveAllData();

  FILE* pFile = OpenFortifyFile();
  if (!pFile) {
    AfxMessageBox(L"文件指针为空[ReadFromDisk]", MB_OK);
    return 0;
  }

  // A position past the end of the file simply finds no records.
  const long long nFirstData =
      static_cast<long long>(QUAKE_HEAD_SIZE) + static_cast<long long>(QUAKE_INDEX_SIZE) * Head.IndexCount;
  const BOOL bPositioned = fseeko(pFile, static_cast<off_t>(nFirstData), SEEK_SET) == 0;

  QuakeFortifyData** ppNext = &pFirst;
  for (DWORD i = 0; bPositioned && i < Head.DataCount; ++i) {
    // The end of the file ends the list without a message: only a record read whole is appended.
    BYTE dataBytes[QUAKE_DATA_SIZE];
    if (!ReadBlock(pFile, dataBytes, sizeof dataBytes)) break;
    QuakeFortifyData* pData = new (std::nothrow) QuakeFortifyData;
    if (!pData) {
      std::fclose(pFile);
      AfxMessageBox(L"申请空间失[UpdateAllData]\n败", MB_OK);
      return 0;
    }
    QuakeDecodeData(dataBytes, *pData);
    *ppNext = pData;
    ppNext = &pData->pNext;
  }

  if (std::fclose(pFile) != 0) {
    AfxMessageBox(L"关闭文件文件失败[ReadFromDisk]", MB_OK);
    return 0;
  }
  return 1;
}

int CQuakeFortifyDataList::WriteHeadToDisk() {
  // Only a header that was read whole is written back: an empty one would put empty texts and
  // zero counts over a file whose header could not be read.
  FILE* pFile = m_bHeadLoaded ? OpenFortifyFile() : nullptr;
  if (!pFile) {
    AfxMessageBox(L"文件指针为空[ReadFromDisk]", MB_OK);
    return 0;
  }

  BYTE headBytes[QUAKE_HEAD_SIZE];
  QuakeEncodeHead(Head, headBytes);
  // A short write counts as a failed close: the header is on disk only when both succeed.
  const BOOL bWritten = std::fwrite(headBytes, 1, sizeof headBytes, pFile) == sizeof headBytes;
  if (std::fclose(pFile) != 0 || !bWritten) {
    AfxMessageBox(L"关闭文件文件失败[ReadFromDisk]", MB_OK);
    return 0;
  }
  return 1;
}

// The town database in memory: the header, the group index and the town list of
// QuakeFortify.dat in the data folder, loaded from the file and the header written back.
#pragma once
#include <mfc/CArray.h>

#include "QuakeFortifyData.h"
#include "QuakeFortifyFile.h"

class CQuakeFortifyDataList {
 public:
  CQuakeFortifyDataList() = default;
  ~CQuakeFortifyDataList();
  CQuakeFortifyDataList(const CQuakeFortifyDataList&) = delete;
  CQuakeFortifyDataList& operator=(const CQuakeFortifyDataList&) = delete;

  // Each returns 1 on success, 0 on failure after showing its message.
  // Loads Head and Index.
  int OnInitData();
  // Loads the town list; runs after OnInitData, whose counts it uses.
  int ReadFromDisk();
  // Writes Head back into the first 159 bytes of the file; the rest is left as it is. Fields not
  // changed since loading keep their bytes.
  int WriteHeadToDisk();

  QuakeFortifyHead Head;
  CArray<QuakeFortifyIndex> Index;
  QuakeFortifyData* pFirst = nullptr;

 private:
  void RemoveAllData();

  // Whether OnInitData read header and index whole, and the header's bytes as it read them.
  BOOL m_bLoaded = FALSE;
  BYTE m_headBytes[QUAKE_HEAD_SIZE] = {};
};

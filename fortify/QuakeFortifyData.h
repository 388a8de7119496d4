// The three records of the town database file QuakeFortify.dat, in their in-memory form.
// Texts are wide and zero-terminated, each with a fixed room of characters.
#pragma once
#include <cstddef>
#include <cwchar>

#include <mfc/CFixedAlloc.h>
#include <mfc/WinTypes.h>

// The file header. Each text has room for as many characters (terminator included) as its
// file field has bytes.
struct QuakeFortifyHead {
  wchar_t HeadText1[6] = {};
  wchar_t HeadText2[20] = {};
  wchar_t HeadText3[20] = {};
  wchar_t HeadText4[30] = {};
  DWORD DataCount = 0;
  DWORD IndexCount = 0;
  wchar_t LastProvince[25] = {};
  wchar_t LastCity[20] = {};
  wchar_t LastDistrict[30] = {};
};

// One entry of the group index: one group of town records, that is one province.
// In memory Extra stands before Count; in the file it follows it.
struct QuakeFortifyIndex {
  wchar_t Name[25] = {};
  wchar_t Code[7] = {};
  int Extra = 0;
  int Count = 0;
};

// One town record, a node of the data list's town list. The thousands read at once come from
// large blocks.
struct QuakeFortifyData {
  wchar_t Province[25] = {};
  wchar_t City[60] = {};
  wchar_t District[60] = {};
  int Intensity = 6;
  double Acceleration = 0.5;
  int Group = 1;
  wchar_t Remark[60] = {};
  QuakeFortifyData* pNext = nullptr;

  DECLARE_FIXED_ALLOC(QuakeFortifyData)
};

// Copies a text into a fixed text field: cut to the field's room, always terminated.
template <size_t N>
void SetFortifyText(wchar_t (&field)[N], LPCTSTR text) {
  const size_t length = text ? std::wcslen(text) : 0;
  const size_t kept = length < N ? length : N - 1;
  std::wmemcpy(field, text ? text : L"", kept);
  field[kept] = L'\0';
}

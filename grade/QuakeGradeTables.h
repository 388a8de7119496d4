// The seismic code tables of the grade query: grade rows, maximum-height rows and the
// selection lists whose entries the rules address by index.
#pragma once
#include <mfc/afxwin.h>

// One row of the seismic grade table.
struct QuakeGrade {
  CString StructType;
  int Intensity = 0;
  int HeightLimit = 0;  // 0: the row applies at every height
  int HeightUpper = 0;  // read only for HeightRule 2
  int HeightRule = 0;   // 0: H <= HeightLimit; 1: H > HeightLimit; 2: HeightLimit < H <= HeightUpper
  CString Component;
  CString Grade;        // "一" to "四", or "-1": the structure form is not to be used
};

// One row of the maximum-height table.
struct MaxHeight {
  CString StructType;
  int Intensity = 0;
  int Height = 0;        // metres; -1: the structure type is not to be used
  int AccelVariant = 0;  // 0: the single row of 6, 7 and 9 degrees; 1: 8 degrees at 0.20g; 2: at 0.30g
};

// Empty the array, then append the 35 rows of the maximum-height table in order.
void BuildMaxHeightTable(CArray<MaxHeight>& arrMaxHeight);
// Empty the array, then append the 97 rows of the seismic grade table in order.
void BuildGradeTable(CArray<QuakeGrade>& arrQuakeGrade);

// Selection lists, in their order.
inline constexpr LPCTSTR g_szStructType[] = {
    L"框架结构", L"框架-抗震墙结构", L"抗震墙结构", L"部分框支抗震墙结构",
    L"框架-核心筒", L"筒中筒", L"板柱-抗震墙结构"};
inline constexpr LPCTSTR g_szImportance[] = {L"甲类", L"乙类", L"丙类", L"丁类"};
inline constexpr LPCTSTR g_szSite[] = {L"Ⅰ类", L"Ⅱ类", L"Ⅲ类", L"Ⅳ类"};
inline constexpr LPCTSTR g_szGroup[] = {L"第一组", L"第二组", L"第三组", L"第四组"};

// An intensity entry: its text, degree, maximum-height variant and design accelerations.
struct QuakeIntensity {
  LPCTSTR szName;
  int nDegree;
  int nAccelVariant;
  int nAccelerationCount;
  LPCTSTR szAcceleration[2];
};

inline constexpr QuakeIntensity g_QuakeIntensity[] = {
    {L"6度", 6, 0, 1, {L"0.05g", nullptr}},
    {L"7度", 7, 0, 2, {L"0.10g", L"0.15g"}},
    {L"8度(0.2g)", 8, 1, 2, {L"0.20g", L"0.30g"}},
    {L"8度(0.3g)", 8, 2, 2, {L"0.20g", L"0.30g"}},
    {L"9度", 9, 0, 1, {L"0.40g", nullptr}},
};

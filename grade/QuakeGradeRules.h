// The grade, maximum-height and measure rules: each builds its result text from the page's
// inputs and the code tables.
#pragma once
#include "QuakeGradeTables.h"

// The grade query page's inputs as the rules read them; -1 marks a list without a selection.
struct QuakeGradeInput {
  int nStructType = -1;
  CString strStructType;
  int nImportance = -1;
  int nSite = -1;
  int nIntensity = -1;
  int nAcceleration = -1;  // index in the acceleration list of the current intensity
  int nHeight = 0;         // metres
  BOOL bSmallClassB = FALSE;  // 240 "较小的乙类建筑"
  BOOL bIrregular = FALSE;    // 241 "平面和竖向均不规则的结构"
  BOOL bLargeSpan = FALSE;    // 242 "剧场、体育馆等大型跨度建筑"
  BOOL bPodium = FALSE;       // 244 "裙房和主楼相连"
  BOOL bBasement = FALSE;     // 245 "地下室地顶板作为上部结构的嵌固部位"
  // Option 243 is shown for "框架-抗震墙结构" but no rule reads it.
};

// The height field's text as a whole number, converted as _wtoi does (no leading digits: 0).
int HeightValue(const CString& strHeight);

// Degree D of an intensity entry; 6 when none is selected.
int QuakeDegree(int nIntensity);
// Lookup degree D': one degree higher (at most 9) for "甲类" and for "乙类" without option 240.
int LookupDegree(const QuakeGradeInput& input);

CString GradeText(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade);
CString MaxHeightText(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight);
CString SeismicMeasuresText(const QuakeGradeInput& input);
CString ConstructionMeasuresText(const QuakeGradeInput& input);

// The grade, maximum-height and measure rules: each builds its result text from the page's
// inputs and the code tables.
#pragma once
#include <vector>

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
  BOOL bBasement = FALSE;     // 245 "地下室顶板作为上部结构的嵌固部位"
  // Option 243 is shown for "框架-抗震墙结构" but no rule reads it.
};

// The height field's text as a whole number, converted as _wtoi does (no leading digits: 0).
int HeightValue(const CString& strHeight);

// Degree D of an intensity entry; 6 when none is selected.
int QuakeDegree(int nIntensity);
// Lookup degree D': one degree higher (at most 9) for "甲类" and for "乙类" without option 240.
int LookupDegree(const QuakeGradeInput& input);

// The grade rows that apply, in table order, as the grade rule writes them: for "框架结构" and
// "抗震墙结构" the first only; a not-allowed row ("-1") ends the list.
std::vector<const QuakeGrade*> ApplyingGradeRows(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade);
// The structure type's maximum height at the lookup degree; -1: not to be used (or no row).
int TableMaxHeight(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight);
// The maximum height the building may reach: the table's, reduced to 0.8 of it on site "Ⅳ类" or
// for an irregular structure.
int AllowedMaxHeight(const QuakeGradeInput& input, int nTableHeight);

// The intensity a kind of measures conforms to, and the clauses that gave it.
struct QuakeMeasure {
  int nDegree;       // 10: more than 9 degrees
  BOOL bLower;       // "丁类": may be somewhat lower
  LPCTSTR szClause;  // "3.1.3", "3.3.2", "3.3.3", "3.3.3、3.1.3"
};
// Seismic measures (抗震措施); the intensity entry must be selected.
QuakeMeasure SeismicMeasure(const QuakeGradeInput& input);
// Construction measures (抗震构造措施); the site class and the intensity entry must be selected.
QuakeMeasure ConstructionMeasure(const QuakeGradeInput& input);

CString GradeText(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade);
CString MaxHeightText(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight);
CString SeismicMeasuresText(const QuakeGradeInput& input);
CString ConstructionMeasuresText(const QuakeGradeInput& input);

// Which rules a query runs.
struct QuakeQueryKinds {
  BOOL bGrade = FALSE, bMaxHeight = FALSE, bSeismic = FALSE, bConstruction = FALSE;
};
// What the calculation sheet's results rest on: the code tables and clauses.
extern const LPCTSTR g_szQuakeBasis;
// The values the query's rules looked up, one line per "\r\n", for the calculation sheet.
CString QuakeCalcInfo(const QuakeGradeInput& input, const QuakeQueryKinds& kinds,
                      const CArray<QuakeGrade>& arrQuakeGrade, const CArray<MaxHeight>& arrMaxHeight);

/*
 * Turns the page's selections into result sentences by looking up code tables. The selected
 * intensity gives a degree, which the importance class may raise. The raised degree picks the
 * grade and maximum-height rows, and the measure rules apply their own raises to the unraised
 * degree. The sentence builders and the calculation sheet call the same lookup functions, so both
 * report the same rows, limits and measures. No state is kept between calls: inputs and tables are
 * passed in and only read.
 */
#include "QuakeGradeRules.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// These values are positions in the selection lists g_szStructType, g_szImportance and g_szSite,
// and in an intensity's acceleration list. Reordering a list without changing them makes the rules
// test the wrong entry.
constexpr int kStructFrame = 0;      // "框架结构"
constexpr int kStructShearWall = 2;  // "抗震墙结构"
constexpr int kImportanceA = 0;      // "甲类"
constexpr int kImportanceB = 1;      // "乙类"
constexpr int kImportanceC = 2;      // "丙类"
constexpr int kImportanceD = 3;      // "丁类"
constexpr int kSiteI = 0;            // "Ⅰ类"
constexpr int kSiteIII = 2;          // "Ⅲ类"
constexpr int kSiteIV = 3;           // "Ⅳ类"
constexpr int kHigherAcceleration = 1;  // 0.15g under 7 degrees, 0.30g under 8
constexpr int kAboveNine = 10;          // a measure's degree: more than 9 degrees

// "甲类", and "乙类" without option 240, are designed one degree higher.
BOOL IsRaisedClass(const QuakeGradeInput& input) {
  return input.nImportance == kImportanceA || (input.nImportance == kImportanceB && !input.bSmallClassB);
}

// Lower bounds are exclusive and upper bounds inclusive, so adjoining rows don't overlap: with a
// limit of 24 and an upper of 60, rule 2 refuses 24 and accepts 25 to 60, while a rule 0 row with
// limit 24 takes 24. A limit of 0 is tested first and makes the rule irrelevant; an unknown rule
// matches nothing.
BOOL HeightApplies(const QuakeGrade& row, int nHeight) {
  if (row.HeightLimit == 0) return TRUE;
  switch (row.HeightRule) {
    case 0: return nHeight <= row.HeightLimit;
    case 1: return nHeight > row.HeightLimit;
    case 2: return row.HeightLimit < nHeight && nHeight <= row.HeightUpper;
    default: return FALSE;
  }
}

// The requirement sentences R6 to R9, L7 to L9 (bLower) and, above 9 degrees, the sentence
// that asks for more than 9 degrees.
CString Requirement(const QuakeMeasure& measure) {
  // Degree 10 must be caught before the format, which would otherwise print it as a real degree.
  if (measure.nDegree >= kAboveNine) return L"应符合比9度抗震设防更高的要求.\r\n";
  CString strText;
  strText.Format(measure.bLower ? L"应符合%d度抗震设防的要求,可以适当降低.\r\n" : L"应符合%d度抗震设防的要求.\r\n",
                 measure.nDegree);
  return strText;
}

// "9度" or "高于9度", with "，可适当降低" for a lowered measure.
CString MeasureDegreeText(const QuakeMeasure& measure) {
  CString strText;
  if (measure.nDegree >= kAboveNine) strText = L"高于9度";
  else strText.Format(L"%d度", measure.nDegree);
  if (measure.bLower) strText += L"，可适当降低";
  return strText;
}

}  // namespace

int HeightValue(const CString& strHeight) {
  // Text too large for a long saturates instead of wrapping, and a minus sign is kept, so the
  // result can be negative.
  const long nValue = std::wcstol(strHeight.GetString(), nullptr, 10);
  // Matters where long is wider than int: the cast alone could then change the value.
  return static_cast<int>(std::clamp<long>(nValue, INT_MIN, INT_MAX));
}

// Any non-negative index is used unchecked, so it must be a valid position in g_QuakeIntensity.
int QuakeDegree(int nIntensity) {
  return nIntensity >= 0 ? g_QuakeIntensity[nIntensity].nDegree : 6;
}

int LookupDegree(const QuakeGradeInput& input) {
  const int nDegree = QuakeDegree(input.nIntensity);
  // The cap keeps the lookup inside the tables: a raised class at 9 degrees still reads the
  // 9-degree rows. The measure rules don't cap, and there the same building gets 10.
  return IsRaisedClass(input) ? std::min(nDegree + 1, 9) : nDegree;
}

// The pointers refer to elements of the caller's array and hold only while that array is neither
// changed nor destroyed. The result is empty when no row fits, for example without a selected
// structure type that matches a row.
std::vector<const QuakeGrade*> ApplyingGradeRows(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade) {
  const int nLookup = LookupDegree(input);
  // "框架结构" reads either its large-span rows or its ordinary frame rows.
  const LPCTSTR szFrameComponent = input.bLargeSpan ? L"大跨度框架" : L"框架";
  const BOOL bOneRow = input.nStructType == kStructFrame || input.nStructType == kStructShearWall;

  std::vector<const QuakeGrade*> rows;
  for (const QuakeGrade& row : arrQuakeGrade) {
    if (row.StructType != input.strStructType || row.Intensity != nLookup || !HeightApplies(row, input.nHeight))
      continue;
    if (input.nStructType == kStructFrame && row.Component != szFrameComponent) continue;
    rows.push_back(&row);
    // The row is stored before the break, so callers still see "-1" and can write the refusal.
    if (row.Grade == L"-1" || bOneRow) break;
  }
  return rows;
}

CString GradeText(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade) {
  CString strText;
  // The sentence names the selected degree, although the rows are read at the lookup degree.
  strText.Format(L"按抗震设防烈度为%d度,结构类型为%s，查表得,", QuakeDegree(input.nIntensity),
                 input.strStructType.GetString());
  // Counts the rows written for the types with several components: the first opens the sentence
  // and ends in a comma, later ones complete the line.
  int n = 0;
  for (const QuakeGrade* row : ApplyingGradeRows(input, arrQuakeGrade)) {
    if (row->Grade == L"-1")
      strText += L"不适宜采用此种结构形式.\r\n";
    else if (input.nStructType == kStructFrame)
      strText.AppendFormat(input.bLargeSpan ? L"剧场、体育馆等大跨度公共建筑，抗震等级为框架%s级.\r\n"
                                            : L"抗震等级为框架%s级.\r\n",
                           row->Grade.GetString());
    else if (input.nStructType == kStructShearWall)
      strText.AppendFormat(L"抗震等级为抗震墙结构%s级.\r\n", row->Grade.GetString());
    else
      strText.AppendFormat(n++ == 0 ? L"抗震等级为%s%s级," : L"%s%s级.\r\n", row->Component.GetString(),
                           row->Grade.GetString());
  }

  if (input.bPodium) {
    strText += L"根据抗震规范,裙房与主楼相连,除应按裙房本身确定外,不应低于主楼的\r\n";
    strText += L"抗震等级;主楼结构在裙房顶层及相邻上下各一层应适当加强抗震构造措施.\r\n";
  }
  if (input.bBasement) {
    strText += L"根据抗震规范,当地下室顶板作为上部结构的嵌固部位时,地下一层的抗震\r\n";
    strText += L"等级应与上部结构相同,地下一层以下的抗震等级可逐层降一级，但不应低于\r\n";
    strText += L"四级。地下室中无上部结构部分，抗震构造措施的等级可根据具体情况采\r\n";
    strText += L"用三级或者四级\r\n";
  }
  return strText;
}

int TableMaxHeight(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight) {
  const int nDegree = QuakeDegree(input.nIntensity);
  const int nLookup = LookupDegree(input);
  // A raised degree reads the single row at 9 degrees and, at 8 degrees (raised from 7),
  // the 0.20g row (variant 1): the table has no variant-0 row at 8 degrees.
  int nVariant = input.nIntensity >= 0 ? g_QuakeIntensity[input.nIntensity].nAccelVariant : 0;
  if (nLookup != nDegree) nVariant = nLookup == 8 ? 1 : 0;

  for (const MaxHeight& row : arrMaxHeight)
    if (row.StructType == input.strStructType && row.Intensity == nLookup && row.AccelVariant == nVariant)
      return row.Height;
  return -1;  // a structure type without rows is treated as not to be used
}

// Callers must handle -1 first: 0.8 of it truncates to 0, which would pass for a real limit. A
// table height of 60 becomes 48.
int AllowedMaxHeight(const QuakeGradeInput& input, int nTableHeight) {
  // Site "Ⅳ类" or an irregular structure: 0.8 of the table's height, truncated to whole metres.
  if (input.nSite == kSiteIV || input.bIrregular) return static_cast<int>(0.8 * nTableHeight);
  return nTableHeight;
}

CString MaxHeightText(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight) {
  const int nDegree = QuakeDegree(input.nIntensity);
  const int nTable = TableMaxHeight(input, arrMaxHeight);
  CString strText;
  if (nTable == -1) {
    strText.Format(L"对于%d度抗震设防的%s,查表得,不应采用.\r\n", nDegree, input.strStructType.GetString());
    return strText;
  }
  const int nMax = AllowedMaxHeight(input, nTable);
  if (input.nHeight > nMax)
    strText = L"此房屋超过适用的最大高度，应进行专门研究和论证，采取有效的加强措施.\r\n";
  else
    strText.Format(L"对于%d度抗震设防的%s,查表得,适用的最大高度为%dm.\r\n", nDegree,
                   input.strStructType.GetString(), nMax);
  return strText;
}

QuakeMeasure SeismicMeasure(const QuakeGradeInput& input) {
  const int nDegree = QuakeDegree(input.nIntensity);
  // Not capped, so 9 degrees becomes 10, the value the text functions word as above 9.
  if (IsRaisedClass(input)) return {nDegree + 1, FALSE, L"3.1.3"};
  return {nDegree, input.nImportance == kImportanceD && nDegree > 6, L"3.1.3"};
}

QuakeMeasure ConstructionMeasure(const QuakeGradeInput& input) {
  const int nDegree = QuakeDegree(input.nIntensity);
  if (input.nSite == kSiteI) {
    // Site Ⅰ: "丙类" one degree lower except at 6 degrees, "甲类" and "乙类" at the intensity.
    if (input.nImportance == kImportanceC) return {nDegree > 6 ? nDegree - 1 : nDegree, FALSE, L"3.3.2"};
    if (input.nImportance == kImportanceD) return {nDegree, nDegree > 6, L"3.1.3"};
    return {nDegree, FALSE, L"3.3.2"};
  }
  // Sites Ⅲ and Ⅳ at 0.15g and 0.30g as at 8 (0.20g) and 9 degrees (0.40g), then one degree
  // higher for the raised classes.
  const BOOL bSiteRaise =
      input.nSite >= kSiteIII && input.nAcceleration == kHigherAcceleration && (nDegree == 7 || nDegree == 8);
  const BOOL bClassRaise = IsRaisedClass(input);
  const LPCTSTR szClause = bSiteRaise ? (bClassRaise ? L"3.3.3、3.1.3" : L"3.3.3") : L"3.1.3";
  // The raises add up: site "Ⅲ类", 0.15g and "乙类" without option 240 give 7 + 1 + 1 = 9, and the
  // same at 8 degrees with 0.30g gives 10. Without an importance class only the site raise can
  // apply.
  return {nDegree + (bSiteRaise ? 1 : 0) + (bClassRaise ? 1 : 0), FALSE, szClause};
}

CString SeismicMeasuresText(const QuakeGradeInput& input) {
  CString strText;
  if (input.nImportance < 0) return strText;
  strText.Format(L"根据抗震规范,%s建筑,", g_szImportance[input.nImportance]);
  // Without an intensity the opening words are returned alone, since the measure rule would
  // otherwise assume 6 degrees.
  if (input.nIntensity < 0) return strText;
  return strText + Requirement(SeismicMeasure(input));
}

CString ConstructionMeasuresText(const QuakeGradeInput& input) {
  CString strText;
  if (input.nSite < 0) return strText;
  strText.Format(L"根据抗震规范,建筑场地为%s,", g_szSite[input.nSite]);
  // On site "Ⅰ类" the class decides the degree, so the text stops here without one; on the other
  // sites a requirement can still be given.
  if (input.nImportance < 0 && input.nSite == kSiteI) return strText;
  if (input.nImportance >= 0) strText.AppendFormat(L"%s建筑,", g_szImportance[input.nImportance]);
  if (input.nIntensity < 0) return strText;
  return strText + Requirement(ConstructionMeasure(input));
}

const LPCTSTR g_szQuakeBasis =
    L"GB/T 50011-2010（2024年版）表6.1.1、表6.1.2，第3.1.3、3.3.2、3.3.3、6.1.3条；GB 55002-2021 表5.2.1";

CString QuakeCalcInfo(const QuakeGradeInput& input, const QuakeQueryKinds& kinds,
                      const CArray<QuakeGrade>& arrQuakeGrade, const CArray<MaxHeight>& arrMaxHeight) {
  const int nDegree = QuakeDegree(input.nIntensity);
  const int nLookup = LookupDegree(input);
  CString strIntensity = input.nIntensity >= 0 ? g_QuakeIntensity[input.nIntensity].szName : L"（未选）";
  // The index must be below the entry's nAccelerationCount: the unused second slot at 6 and 9
  // degrees is null.
  if (input.nIntensity >= 0 && input.nAcceleration >= 0)
    strIntensity.AppendFormat(L"，%s", g_QuakeIntensity[input.nIntensity].szAcceleration[input.nAcceleration]);

  CString strText;
  if (kinds.bGrade || kinds.bMaxHeight) {
    strText.Format(L"结构类别：%s；房屋高度 H = %d m\r\n", input.strStructType.GetString(), input.nHeight);
    strText.AppendFormat(L"抗震设防烈度：%s；查表烈度：%d度", strIntensity.GetString(), nLookup);
    // The degrees differ only for a raised class, so the importance index is valid here. At 9
    // degrees the cap hides the raise and no note is written.
    if (nLookup != nDegree) strText.AppendFormat(L"（%s建筑提高一度，第3.1.3条）", g_szImportance[input.nImportance]);
    strText += L"\r\n";
  }
  if (kinds.bGrade) {
    CString strGrades;
    for (const QuakeGrade* row : ApplyingGradeRows(input, arrQuakeGrade)) {
      if (!strGrades.IsEmpty()) strGrades += L"，";
      if (row->Grade == L"-1") strGrades += L"不适宜采用此种结构形式";
      else strGrades.AppendFormat(L"%s%s级", row->Component.GetString(), row->Grade.GetString());
    }
    if (strGrades.IsEmpty()) strGrades = L"表中无此项";
    strText.AppendFormat(L"抗震等级（表6.1.2，%d度，H = %d m）：%s\r\n", nLookup, input.nHeight, strGrades.GetString());
  }
  if (kinds.bMaxHeight) {
    const int nTable = TableMaxHeight(input, arrMaxHeight);
    strText.AppendFormat(L"适用的最大高度（表6.1.1，%d度）：", nLookup);
    // Tested before the reduction so that the mark -1 is never scaled or printed as a height.
    if (nTable == -1) {
      strText += L"不应采用\r\n";
    } else {
      const int nMax = AllowedMaxHeight(input, nTable);
      strText.AppendFormat(L"%d m", nTable);
      if (nMax != nTable) strText.AppendFormat(L"，0.8 × %d = %d m", nTable, nMax);
      strText.AppendFormat(L"；H = %d m %s %d m\r\n", input.nHeight, input.nHeight > nMax ? L">" : L"≤", nMax);
    }
  }
  if (kinds.bSeismic && input.nImportance >= 0 && input.nIntensity >= 0) {
    const QuakeMeasure measure = SeismicMeasure(input);
    strText.AppendFormat(L"抗震措施：按%s（第%s条）\r\n", MeasureDegreeText(measure).GetString(), measure.szClause);
  }
  // Same conditions under which ConstructionMeasuresText reaches a requirement, so the sheet has
  // no line for an unfinished sentence.
  if (kinds.bConstruction && input.nSite >= 0 && input.nIntensity >= 0 && (input.nSite != kSiteI || input.nImportance >= 0)) {
    const QuakeMeasure measure = ConstructionMeasure(input);
    strText.AppendFormat(L"抗震构造措施：按%s（第%s条）\r\n", MeasureDegreeText(measure).GetString(), measure.szClause);
  }
  return strText;
}

#include "QuakeGradeRules.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

constexpr int kStructFrame = 0;      // "框架结构"
constexpr int kStructShearWall = 2;  // "抗震墙结构"
constexpr int kImportanceA = 0;      // "甲类"
constexpr int kImportanceB = 1;      // "乙类"
constexpr int kImportanceD = 3;      // "丁类"
constexpr int kSiteI = 0;            // "Ⅰ类"
constexpr int kSiteIII = 2;          // "Ⅲ类"
constexpr int kSiteIV = 3;           // "Ⅳ类"
constexpr int kHigherAcceleration = 1;  // 0.15g under 7 degrees, 0.30g under 8

// "甲类", and "乙类" without option 240, are designed one degree higher.
BOOL IsRaisedClass(const QuakeGradeInput& input) {
  return input.nImportance == kImportanceA || (input.nImportance == kImportanceB && !input.bSmallClassB);
}

BOOL HeightApplies(const QuakeGrade& row, int nHeight) {
  if (row.HeightLimit == 0) return TRUE;
  switch (row.HeightRule) {
    case 0: return nHeight <= row.HeightLimit;
    case 1: return nHeight > row.HeightLimit;
    case 2: return row.HeightLimit < nHeight && nHeight <= row.HeightUpper;
    default: return FALSE;
  }
}

// The requirement sentences R6 to R9, and L7 to L9 (bLower) for "丁类".
CString Requirement(int nDegree, BOOL bLower) {
  CString strText;
  strText.Format(bLower ? L"应符合%d度抗震设防的要求,可以适当降低.\r\n" : L"应符合%d度抗震设防的要求.\r\n", nDegree);
  return strText;
}

// A raised requirement at 9 degrees: the code asks for more than 9 degrees, in its own words.
constexpr LPCTSTR kAboveNine = L"应符合比9度抗震设防更高的要求.\r\n";

}  // namespace

int HeightValue(const CString& strHeight) {
  const long nValue = std::wcstol(strHeight.GetString(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(nValue, INT_MIN, INT_MAX));
}

int QuakeDegree(int nIntensity) {
  return nIntensity >= 0 ? g_QuakeIntensity[nIntensity].nDegree : 6;
}

int LookupDegree(const QuakeGradeInput& input) {
  const int nDegree = QuakeDegree(input.nIntensity);
  return IsRaisedClass(input) ? std::min(nDegree + 1, 9) : nDegree;
}

CString GradeText(const QuakeGradeInput& input, const CArray<QuakeGrade>& arrQuakeGrade) {
  const int nLookup = LookupDegree(input);
  const BOOL bFrame = input.nStructType == kStructFrame;
  // "框架结构" reads either its large-span rows or its ordinary frame rows.
  const LPCTSTR szFrameComponent = input.bLargeSpan ? L"大跨度框架" : L"框架";

  CString strText;
  strText.Format(L"按抗震设防烈度为%d度,结构类型为%s，查表得,", QuakeDegree(input.nIntensity),
                 input.strStructType.GetString());
  int n = 0;
  for (const QuakeGrade& row : arrQuakeGrade) {
    if (row.StructType != input.strStructType || row.Intensity != nLookup || !HeightApplies(row, input.nHeight))
      continue;
    if (bFrame && row.Component != szFrameComponent) continue;

    if (row.Grade == L"-1") {
      strText += L"不适宜采用此种结构形式.\r\n";
      break;
    }
    if (bFrame) {
      strText.AppendFormat(input.bLargeSpan ? L"剧场、体育馆等大跨度公共建筑，抗震等级为框架%s级.\r\n"
                                            : L"抗震等级为框架%s级.\r\n",
                           row.Grade.GetString());
      break;
    }
    if (input.nStructType == kStructShearWall) {
      strText.AppendFormat(L"抗震等级为抗震墙结构%s级.\r\n", row.Grade.GetString());
      break;
    }
    strText.AppendFormat(n == 0 ? L"抗震等级为%s%s级," : L"%s%s级.\r\n", row.Component.GetString(),
                         row.Grade.GetString());
    ++n;
  }

  if (input.bPodium) {
    strText += L"根据抗震规范,裙房与主楼相连,除应按裙房本身确定外,不应低于主楼的\r\n";
    strText += L"抗震等级;主楼结构在裙房顶层及相邻上下各一层应适当加强抗震构造措施.\r\n";
  }
  if (input.bBasement) {
    strText += L"根据抗震规范,当地下室顶板作为上部结构的嵌固部位时,地下一层的抗震\r\n";
    strText += L"等级应与上部结构相同,地下一层以下的抗震等级可逐层降一级，但不能\r\n";
    strText += L"四级。地下室中无上部结构部分，抗震构造措施的等级可根据具体情况采\r\n";
    strText += L"用三级或者四级\r\n";
  }
  return strText;
}

CString MaxHeightText(const QuakeGradeInput& input, const CArray<MaxHeight>& arrMaxHeight) {
  const int nDegree = QuakeDegree(input.nIntensity);
  const int nLookup = LookupDegree(input);
  // A raised degree reads the single row at 9 degrees and, at 8 degrees (raised from 7),
  // the 0.20g row (variant 1): the table has no variant-0 row at 8 degrees.
  int nVariant = input.nIntensity >= 0 ? g_QuakeIntensity[input.nIntensity].nAccelVariant : 0;
  if (nLookup != nDegree) nVariant = nLookup == 8 ? 1 : 0;

  int nMax = -1;  // a structure type without rows is treated as not to be used
  for (const MaxHeight& row : arrMaxHeight) {
    if (row.StructType == input.strStructType && row.Intensity == nLookup && row.AccelVariant == nVariant) {
      nMax = row.Height;
      break;
    }
  }

  CString strText;
  if (nMax == -1) {
    strText.Format(L"对于%d度抗震设防的%s,查表得,不应采用.\r\n", nDegree, input.strStructType.GetString());
    return strText;
  }
  // Site "Ⅳ类" or an irregular structure: 0.8 of the table's height, truncated to whole metres.
  if (input.nSite == kSiteIV || input.bIrregular) nMax = static_cast<int>(0.8 * nMax);

  if (input.nHeight > nMax)
    strText = L"此房屋超过适用的最大高度，应进行专门研究和论证，采取有效的加强措施.\r\n";
  else
    strText.Format(L"对于%d度抗震设防的%s,查表得,适用的最大高度为%dm.\r\n", nDegree,
                   input.strStructType.GetString(), nMax);
  return strText;
}

CString SeismicMeasuresText(const QuakeGradeInput& input) {
  CString strText;
  if (input.nImportance < 0) return strText;
  strText.Format(L"根据抗震规范,%s建筑,", g_szImportance[input.nImportance]);
  if (input.nIntensity < 0) return strText;

  const int nDegree = QuakeDegree(input.nIntensity);
  if (IsRaisedClass(input))
    strText += nDegree == 9 ? CString(kAboveNine) : Requirement(nDegree + 1, FALSE);
  else
    strText += Requirement(nDegree, input.nImportance == kImportanceD && nDegree > 6);
  return strText;
}

CString ConstructionMeasuresText(const QuakeGradeInput& input) {
  CString strText;
  if (input.nSite < 0) return strText;
  strText.Format(L"根据抗震规范,建筑场地为%s,", g_szSite[input.nSite]);
  if (input.nImportance < 0 && input.nSite == kSiteI) return strText;
  if (input.nImportance >= 0) strText.AppendFormat(L"%s建筑,", g_szImportance[input.nImportance]);
  if (input.nIntensity < 0) return strText;

  int nDegree = QuakeDegree(input.nIntensity);
  BOOL bLower = FALSE;
  if (input.nSite == kSiteI)
    bLower = input.nImportance == kImportanceD && nDegree > 6;
  else if (input.nSite >= kSiteIII && input.nAcceleration == kHigherAcceleration && (nDegree == 7 || nDegree == 8))
    ++nDegree;
  strText += Requirement(nDegree, bLower);
  return strText;
}

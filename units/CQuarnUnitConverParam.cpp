#include "units/CQuarnUnitConverParam.h"

IMPLEMENT_DYNAMIC(CQuarnUnitConverParam, CVemoParam)

static const int kMaxUnits = 6;

static const LPCTSTR kUnitNames[CQuarnUnitConverParam::FAMILY_COUNT][kMaxUnits] = {
    {L"英里", L"英尺", L"英寸", L"千米", L"米", L"毫米"},
    {L"平方英里", L"平方英尺", L"平方英寸", L"公顷", L"平方米", L"平方厘米"},
    {L"立方英尺", L"立方英寸", L"立方米", L"立方厘米"},
    {L"夸脱", L"品脱", L"升"},
};
static const int kUnitCounts[CQuarnUnitConverParam::FAMILY_COUNT] = {6, 6, 4, 3};

// The factors are the tool's own decimal values, the inexact ones included (5280.0102 feet to
// the mile): the page's first results are made from them.
static const double kFactors[CQuarnUnitConverParam::FAMILY_COUNT][kMaxUnits][kMaxUnits] = {
    // mile, foot, inch, kilometre, metre, millimetre
    {{1, 5280.0102, 63360.123, 1.6093, 1609.347, 1609347},
     {-1, 1, 12, 3.0479e-4, 0.3048, 304.8},
     {-1, -1, 1, 2.5399e-5, 0.0253, 25.399},
     {-1, -1, -1, 1, 1000, 1000000},
     {-1, -1, -1, -1, 1, 1000},
     {-1, -1, -1, -1, -1, 1}},
    // square mile, square foot, square inch, hectare, square metre, square centimetre.
    // Square inch to square metre is taken through square centimetres: 6.4511 / 10000.
    {{1, 27878397, 4.014e9, 258.9988, 2589987.9, 2.589e10},
     {-1, 1, 144, 9.2903e-6, 0.0929, 929.03},
     {-1, -1, 1, 6.451e-8, 6.4511 / 10000, 6.4511},
     {-1, -1, -1, 1, 10000, 1e8},
     {-1, -1, -1, -1, 1, 10000},
     {-1, -1, -1, -1, -1, 1}},
    // cubic foot, cubic inch, cubic metre, cubic centimetre.
    // Cubic foot to cubic centimetre is taken through cubic metres: 0.0283 * 1000000.
    {{1, 1728, 0.0283, 0.0283 * 1000000},
     {-1, 1, 1.64e-5, 16.4},
     {-1, -1, 1, 1000000},
     {-1, -1, -1, 1}},
    // quart, pint, litre
    {{1, 2, 1.136},
     {-1, 1, 0.568},
     {-1, -1, 1}},
};

CQuarnUnitConverParam::CQuarnUnitConverParam() { CQuarnUnitConverParam::InitDefaultParam(); }

CQuarnUnitConverParam::~CQuarnUnitConverParam() = default;

int CQuarnUnitConverParam::GetUnitCount(int nFamily) {
  return nFamily >= 0 && nFamily < FAMILY_COUNT ? kUnitCounts[nFamily] : 0;
}

LPCTSTR CQuarnUnitConverParam::GetUnitName(int nFamily, int nIndex) {
  return nIndex >= 0 && nIndex < GetUnitCount(nFamily) ? kUnitNames[nFamily][nIndex] : L"";
}

double CQuarnUnitConverParam::GetFactor(int nFamily, int i, int j) { return kFactors[nFamily][i][j]; }

// A position outside the family's list (a damaged store, a unit box without a selection) has no
// factor: the result stays as it was.
void CQuarnUnitConverParam::Convert(int nFamily, int nFrom, int nTo, double& dRevalue) const {
  int n = GetUnitCount(nFamily);
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo >= n) return;
  double f = GetFactor(nFamily, nFrom, nTo);
  dRevalue = f > 0 ? dNumber * f : dNumber / GetFactor(nFamily, nTo, nFrom);
}

double CQuarnUnitConverParam::ConvertLong() {
  Convert(FAMILY_LONG, nIndexLong1, nIndexLong2, dLongRevalue);
  return dLongRevalue;
}

double CQuarnUnitConverParam::ConvertArea() {
  Convert(FAMILY_AREA, nIndexArea1, nIndexArea2, dAreaRevalue);
  return dAreaRevalue;
}

double CQuarnUnitConverParam::ConvertVolume() {
  Convert(FAMILY_VOLUME, nIndexVolume1, nIndexVolume2, dVolumeRevalue);
  return dVolumeRevalue;
}

double CQuarnUnitConverParam::ConvertCubage() {
  Convert(FAMILY_CUBAGE, nIndexCubage1, nIndexCubage2, dCubageRevalue);
  return dCubageRevalue;
}

int CQuarnUnitConverParam::ReadParam(const CString& key) {
  int nResult = CVemoParam::ReadParam(key);
  CVemoSave::GetValue(key + L"/strNumber", strNumber, strNumber);
  CVemoSave::GetValue(key + L"/dNumber", dNumber, dNumber);
  CVemoSave::GetValue(key + L"/nIndexLong1", nIndexLong1, nIndexLong1);
  CVemoSave::GetValue(key + L"/nIndexLong2", nIndexLong2, nIndexLong2);
  CVemoSave::GetValue(key + L"/nIndexArea1", nIndexArea1, nIndexArea1);
  CVemoSave::GetValue(key + L"/nIndexArea2", nIndexArea2, nIndexArea2);
  CVemoSave::GetValue(key + L"/nIndexVolume1", nIndexVolume1, nIndexVolume1);
  CVemoSave::GetValue(key + L"/nIndexVolume2", nIndexVolume2, nIndexVolume2);
  CVemoSave::GetValue(key + L"/nIndexCubage1", nIndexCubage1, nIndexCubage1);
  CVemoSave::GetValue(key + L"/nIndexCubage2", nIndexCubage2, nIndexCubage2);
  CVemoSave::GetValue(key + L"/dLong", dLong, dLong);
  CVemoSave::GetValue(key + L"/dArea", dArea, dArea);
  CVemoSave::GetValue(key + L"/dVolume", dVolume, dVolume);
  CVemoSave::GetValue(key + L"/dCubage", dCubage, dCubage);
  CVemoSave::GetValue(key + L"/dLongRevalue", dLongRevalue, dLongRevalue);
  CVemoSave::GetValue(key + L"/dAreaRevalue", dAreaRevalue, dAreaRevalue);
  CVemoSave::GetValue(key + L"/dVolumeRevalue", dVolumeRevalue, dVolumeRevalue);
  CVemoSave::GetValue(key + L"/dCubageRevalue", dCubageRevalue, dCubageRevalue);
  return nResult & 1;
}

int CQuarnUnitConverParam::WriteParam(const CString& key) {
  int nResult = CVemoParam::WriteParam(key);
  CVemoSave::SetValue(key + L"/strNumber", strNumber);
  CVemoSave::SetValue(key + L"/dNumber", dNumber);
  CVemoSave::SetValue(key + L"/nIndexLong1", nIndexLong1);
  CVemoSave::SetValue(key + L"/nIndexLong2", nIndexLong2);
  CVemoSave::SetValue(key + L"/nIndexArea1", nIndexArea1);
  CVemoSave::SetValue(key + L"/nIndexArea2", nIndexArea2);
  CVemoSave::SetValue(key + L"/nIndexVolume1", nIndexVolume1);
  CVemoSave::SetValue(key + L"/nIndexVolume2", nIndexVolume2);
  CVemoSave::SetValue(key + L"/nIndexCubage1", nIndexCubage1);
  CVemoSave::SetValue(key + L"/nIndexCubage2", nIndexCubage2);
  CVemoSave::SetValue(key + L"/dLong", dLong);
  CVemoSave::SetValue(key + L"/dArea", dArea);
  CVemoSave::SetValue(key + L"/dVolume", dVolume);
  CVemoSave::SetValue(key + L"/dCubage", dCubage);
  CVemoSave::SetValue(key + L"/dLongRevalue", dLongRevalue);
  CVemoSave::SetValue(key + L"/dAreaRevalue", dAreaRevalue);
  CVemoSave::SetValue(key + L"/dVolumeRevalue", dVolumeRevalue);
  CVemoSave::SetValue(key + L"/dCubageRevalue", dCubageRevalue);
  return nResult & 1;
}

int CQuarnUnitConverParam::BuildWordS() { return TRUE; }

int CQuarnUnitConverParam::BuildWordC() { return TRUE; }

void CQuarnUnitConverParam::GetListData() {
  strCmdType = L"单位换算";
  g_VemoMainInfo.SetCurCmdType(L"");
  g_VemoMainInfo.SetCurCmdDimInfo(L"");
  g_VemoMainInfo.SetCurCmdLoadInfo(L"");
  g_VemoMainInfo.SetCurCmdResultInfo(L"");
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

// The area result default is 10.7639, though the table gives 10.7643 for one square metre.
void CQuarnUnitConverParam::InitDefaultParam() {
  strCmdType = L"单位换算";
  strNumber = L"JC-2";
  dNumber = 0;
  nIndexLong1 = 4;
  nIndexLong2 = 1;
  nIndexArea1 = 4;
  nIndexArea2 = 1;
  nIndexVolume1 = 2;
  nIndexVolume2 = 0;
  nIndexCubage1 = 0;
  nIndexCubage2 = 1;
  dLong = 1;
  dArea = 1;
  dVolume = 1;
  dCubage = 1;
  dLongRevalue = 3.28084;
  dAreaRevalue = 10.7639;
  dVolumeRevalue = 35.3357;
  dCubageRevalue = 2;
}

int CQuarnUnitConverParam::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"DWHS", 0);
  return TRUE;
}

/*
 * Converts a number between units of length, area, volume and capacity, stores the values, units
 * and results under a key, and writes the conversions as text for the calculation sheet. A
 * conversion reads dNumber, not the family's own value field, so the caller sets dNumber and the
 * two unit positions before calling the family's Convert method. HasResult then tells whether the
 * stored result is usable, and the text methods print the stored fields without converting again.
 * The tables are indexed by family and unit position, so their orders must agree with each other,
 * the family enum and positions already saved.
 */
#include "units/CQuarnUnitConverParam.h"

#include <cmath>
#include <string>

IMPLEMENT_DYNAMIC(CQuarnUnitConverParam, CVemoParam)

static const int kMaxUnits = 6;

// The last two families have fewer than six units, so the rest of their rows are null pointers;
// GetUnitName checks kUnitCounts first and returns an empty text instead of one of these. Moving a
// name means moving its row and column in kFactors too, and changes the meaning of saved
// positions.
static const LPCTSTR kUnitNames[CQuarnUnitConverParam::FAMILY_COUNT][kMaxUnits] = {
    {L"英里", L"英尺", L"英寸", L"千米", L"米", L"毫米"},
    {L"平方英里", L"平方英尺", L"平方英寸", L"公顷", L"平方米", L"平方厘米"},
    {L"立方英尺", L"立方英寸", L"立方米", L"立方厘米"},
    {L"夸脱", L"品脱", L"升"},
};
// Must equal the number of names in each row above: a larger count would let null names and zero
// factors through the range checks.
static const int kUnitCounts[CQuarnUnitConverParam::FAMILY_COUNT] = {6, 6, 4, 3};
static const LPCTSTR kFamilyNames[CQuarnUnitConverParam::FAMILY_COUNT] = {L"长度", L"面积", L"体积", L"容积"};

// Pointers to members, one row per family, let the same code serve all four. The Convert methods
// are virtual, so a call through pConvert still reaches an override in a derived class.
static const CQuarnUnitConverParam::FamilyFields kFamilyFields[CQuarnUnitConverParam::FAMILY_COUNT] = {
    {&CQuarnUnitConverParam::nIndexLong1, &CQuarnUnitConverParam::nIndexLong2, &CQuarnUnitConverParam::dLong,
     &CQuarnUnitConverParam::ConvertLong, &CQuarnUnitConverParam::dLongRevalue},
    {&CQuarnUnitConverParam::nIndexArea1, &CQuarnUnitConverParam::nIndexArea2, &CQuarnUnitConverParam::dArea,
     &CQuarnUnitConverParam::ConvertArea, &CQuarnUnitConverParam::dAreaRevalue},
    {&CQuarnUnitConverParam::nIndexVolume1, &CQuarnUnitConverParam::nIndexVolume2, &CQuarnUnitConverParam::dVolume,
     &CQuarnUnitConverParam::ConvertVolume, &CQuarnUnitConverParam::dVolumeRevalue},
    {&CQuarnUnitConverParam::nIndexCubage1, &CQuarnUnitConverParam::nIndexCubage2, &CQuarnUnitConverParam::dCubage,
     &CQuarnUnitConverParam::ConvertCubage, &CQuarnUnitConverParam::dCubageRevalue},
};

// The factors by the units' definitions: 1 in = 25.4 mm, 1 ft = 12 in = 0.3048 m,
// 1 mile = 5280 ft = 1609.344 m and their squares and cubes, 1 ha = 10000 m², the imperial
// quart 1.1365225 L and the pint half a quart. Each is its exact decimal value.
static const double kFactors[CQuarnUnitConverParam::FAMILY_COUNT][kMaxUnits][kMaxUnits] = {
    // mile, foot, inch, kilometre, metre, millimetre
    {{1, 5280, 63360, 1.609344, 1609.344, 1609344},
     {-1, 1, 12, 3.048e-4, 0.3048, 304.8},
     {-1, -1, 1, 2.54e-5, 0.0254, 25.4},
     {-1, -1, -1, 1, 1000, 1000000},
     {-1, -1, -1, -1, 1, 1000},
     {-1, -1, -1, -1, -1, 1}},
    // square mile, square foot, square inch, hectare, square metre, square centimetre
    {{1, 27878400, 4014489600, 258.9988110336, 2589988.110336, 25899881103.36},
     {-1, 1, 144, 9.290304e-6, 0.09290304, 929.0304},
     {-1, -1, 1, 6.4516e-8, 6.4516e-4, 6.4516},
     {-1, -1, -1, 1, 10000, 1e8},
     {-1, -1, -1, -1, 1, 10000},
     {-1, -1, -1, -1, -1, 1}},
    // cubic foot, cubic inch, cubic metre, cubic centimetre
    {{1, 1728, 0.028316846592, 28316.846592},
     {-1, 1, 1.6387064e-5, 16.387064},
     {-1, -1, 1, 1000000},
     {-1, -1, -1, 1}},
    // quart, pint, litre
    {{1, 2, 1.1365225},
     {-1, 1, 0.56826125},
     {-1, -1, 1}},
};

// The numeric fields have no initialisers of their own, so this call is what gives them their
// first values.
CQuarnUnitConverParam::CQuarnUnitConverParam() { CQuarnUnitConverParam::InitDefaultParam(); }

CQuarnUnitConverParam::~CQuarnUnitConverParam() = default;

// An unknown family counts as having no units, so GetUnitName and IsInList refuse every position
// in it.
int CQuarnUnitConverParam::GetUnitCount(int nFamily) {
  return nFamily >= 0 && nFamily < FAMILY_COUNT ? kUnitCounts[nFamily] : 0;
}

LPCTSTR CQuarnUnitConverParam::GetUnitName(int nFamily, int nIndex) {
  return nIndex >= 0 && nIndex < GetUnitCount(nFamily) ? kUnitNames[nFamily][nIndex] : L"";
}

// Does no range check: both positions must already be within the family's list, as Convert and
// GetConversionText ensure before they call it.
double CQuarnUnitConverParam::GetFactor(int nFamily, int i, int j) { return kFactors[nFamily][i][j]; }

const CQuarnUnitConverParam::FamilyFields& CQuarnUnitConverParam::GetFamilyFields(int nFamily) {
  return kFamilyFields[nFamily];
}

static BOOL IsInList(int nFamily, int nIndex) { return nIndex >= 0 && nIndex < CQuarnUnitConverParam::GetUnitCount(nFamily); }

// Tests only that both units are in the list and that the result is neither infinite nor NaN. It
// cannot tell whether the result still belongs to the current value and units. nFamily itself must
// be valid.
BOOL CQuarnUnitConverParam::HasResult(int nFamily) const {
  const FamilyFields& fields = kFamilyFields[nFamily];
  return IsInList(nFamily, this->*fields.pIndexFrom) && IsInList(nFamily, this->*fields.pIndexTo) &&
         std::isfinite(this->*fields.pRevalue);
}

CString CQuarnUnitConverParam::GetOverflowMessage(int nFamily) const {
  const FamilyFields& fields = kFamilyFields[nFamily];
  CString text;
  text.Format(L"%.15g %s换算为%s的结果超出了数值范围，请检查输入的数值!", this->*fields.pValue,
              GetUnitName(nFamily, this->*fields.pIndexFrom), GetUnitName(nFamily, this->*fields.pIndexTo));
  return text;
}

// A factor with all its decimals and no exponent: 2.54e-05 shows as 0.0000254.
static CString FormatFactor(double dFactor) {
  CString text;
  text.Format(L"%.15g", dFactor);
  if (text.Find(L'e') < 0) return text;
  // Reached only by table factors below 0.0001, the largest ones being far under 15 digits. The
  // decimals are chosen to keep 15 significant digits: for 2.54e-05 the exponent is -5, giving 14
  // + 5 = 19 decimals. The factor must be positive for the logarithm.
  const int nExponent = static_cast<int>(std::floor(std::log10(dFactor)));
  text.Format(L"%.*f", 14 - nExponent, dFactor);
  std::wstring digits = text.str();
  // The text has a decimal point here, so trimming stops there at the latest and cannot eat zeros
  // of the whole part.
  digits.erase(digits.find_last_not_of(L'0') + 1);
  if (digits.back() == L'.') digits.pop_back();
  return CString(digits);
}

// "2 米 = 2 ÷ 0.3048 英尺 = 6.56168 英尺", after the factor's definition "1 英尺 = 0.3048 米";
// the value as its box shows it, the result as the page does.
CString CQuarnUnitConverParam::GetConversionText(int nFamily) const {
  if (!HasResult(nFamily)) return L"";
  const FamilyFields& fields = kFamilyFields[nFamily];
  const int i = this->*fields.pIndexFrom;
  const int j = this->*fields.pIndexTo;
  const LPCTSTR from = GetUnitName(nFamily, i);
  const LPCTSTR to = GetUnitName(nFamily, j);
  const double dValue = this->*fields.pValue;
  const double dResult = this->*fields.pRevalue;
  CString text;
  // The same unit on both sides needs no factor, so the line shows just the equality.
  if (i == j) {
    text.Format(L"%s：%.15g %s = %g %s", kFamilyNames[nFamily], dValue, from, dResult, to);
  } else if (i < j) {
    const CString factor = FormatFactor(GetFactor(nFamily, i, j));
    // From a smaller to a larger position the table holds the factor itself: 3 miles to kilometres
    // reads 1.609344 and shows 3 × 1.609344 = 4.82803. GetString() is needed because a variadic
    // call does not convert the object to the pointer that %s expects.
    text.Format(L"%s：1 %s = %s %s，%.15g %s = %.15g × %s %s = %g %s", kFamilyNames[nFamily], from,
                factor.GetString(), to, dValue, from, dValue, factor.GetString(), to, dResult, to);
  } else {
    // The entry for i > j is only the -1 mark, so the mirrored one is read and shown as a divisor,
    // with its definition starting from the target unit.
    const CString factor = FormatFactor(GetFactor(nFamily, j, i));
    text.Format(L"%s：1 %s = %s %s，%.15g %s = %.15g ÷ %s %s = %g %s", kFamilyNames[nFamily], to,
                factor.GetString(), from, dValue, from, dValue, factor.GetString(), to, dResult, to);
  }
  return text;
}

// A position outside the family's list (a damaged store, a unit box without a selection) has no
// factor: the result stays as it was.
void CQuarnUnitConverParam::Convert(int nFamily, int nFrom, int nTo, double& dRevalue) const {
  if (!IsInList(nFamily, nFrom) || !IsInList(nFamily, nTo)) return;
  double f = GetFactor(nFamily, nFrom, nTo);
  // The -1 mark selects division by the mirrored factor: 6 pints to quarts finds -1 and gives 6 /
  // 2 = 3, while 3 quarts to pints gives 3 * 2 = 6. A product too large for a double becomes
  // infinite, which HasResult rejects.
  dRevalue = f > 0 ? dNumber * f : dNumber / GetFactor(nFamily, nTo, nFrom);
}

// The return value alone does not show success: with a unit outside the list it is the previous
// result. The other three families behave alike.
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

// The keys must match those in WriteParam, so a new field needs a line in both. Positions are not
// checked here; one outside its list is caught later by IsInList. Results are read back, not
// recalculated.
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
  // Keeps only the lowest bit of the base class's result; the reads above do not affect it.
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

// The sheet's basis and calculation: the units' definitions and each row's conversion with its factor.
void CQuarnUnitConverParam::GetListData() {
  strCmdType = L"单位换算";
  g_VemoMainInfo.SetCurCmdType(L"");
  g_VemoMainInfo.SetCurCmdDimInfo(L"");
  g_VemoMainInfo.SetCurCmdLoadInfo(L"");
  g_VemoMainInfo.SetCurCmdResultInfo(L"");
  // This text repeats the definitions behind kFactors, so a changed factor must be changed here as
  // well.
  g_VemoMainInfo.SetCurCmdBasis(
      L"换算系数由单位的定义算得，1 英寸 = 25.4 毫米，1 英尺 = 12 英寸 = 0.3048 米，1 英里 = 5280 英尺 = 1609.344 米，"
      L"面积、体积单位为其平方、立方，1 公顷 = 10000 平方米；英制容量 1 夸脱 = 1.1365225 升，1 品脱 = 1/2 夸脱");
  CString calc;
  for (int nFamily = 0; nFamily < FAMILY_COUNT; ++nFamily) {
    const CString row = GetConversionText(nFamily);
    if (row.IsEmpty()) continue;
    // The break goes in before each row but the first one written, so skipped families leave no
    // blank lines.
    if (!calc.IsEmpty()) calc += L"\r\n";
    calc += row;
  }
  g_VemoMainInfo.SetCurCmdCalcInfo(calc);
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

// The results are those of one unit of each family's default units, as "%g" shows them.
void CQuarnUnitConverParam::InitDefaultParam() {
  strCmdType = L"单位换算";
  strNumber = L"JC-2";
  // The results below are constants, not computed from this zero; calling a Convert method before
  // dNumber is set would replace them with 0.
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
  // Metre to foot (positions 4 and 1) is 1 / 0.3048 = 3.28084 to six digits. Changing a default
  // unit or value means changing its result by hand.
  dLongRevalue = 3.28084;
  dAreaRevalue = 10.7639;
  dVolumeRevalue = 35.3147;
  dCubageRevalue = 2;
}

// The argument is ignored, so the same topic opens whichever control asked for help.
int CQuarnUnitConverParam::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"DWHS", 0);
  return TRUE;
}

// The unit tables and the conversion parameter: conversions both ways, the tables' shape,
// positions outside a list, the defaults and the store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "units/CQuarnUnitConverDlg.h"
#include "units/CQuarnUnitConverParam.h"

namespace {

using Param = CQuarnUnitConverParam;

// Sets the family's value and units, runs its conversion through the virtual slot.
double Convert(Param& param, int family, int from, int to, double value) {
  param.dNumber = value;
  switch (family) {
    case Param::FAMILY_LONG:
      param.nIndexLong1 = from;
      param.nIndexLong2 = to;
      return param.ConvertLong();
    case Param::FAMILY_AREA:
      param.nIndexArea1 = from;
      param.nIndexArea2 = to;
      return param.ConvertArea();
    case Param::FAMILY_VOLUME:
      param.nIndexVolume1 = from;
      param.nIndexVolume2 = to;
      return param.ConvertVolume();
    default:
      param.nIndexCubage1 = from;
      param.nIndexCubage2 = to;
      return param.ConvertCubage();
  }
}

double& Result(Param& param, int family) {
  switch (family) {
    case Param::FAMILY_LONG: return param.dLongRevalue;
    case Param::FAMILY_AREA: return param.dAreaRevalue;
    case Param::FAMILY_VOLUME: return param.dVolumeRevalue;
    default: return param.dCubageRevalue;
  }
}

struct ConversionCase {
  const char* name;
  int family, from, to;
  double value, expected;
};

// Positions: length mile 0, foot 1, inch 2, kilometre 3, metre 4, millimetre 5; area square inch 2,
// square metre 4; volume cubic foot 0, cubic centimetre 3; capacity quart 0, pint 1, litre 2.
const ConversionCase kConversions[] = {
    {"metre to metre", Param::FAMILY_LONG, 4, 4, 7.5, 7.5},
    {"litre to litre", Param::FAMILY_CUBAGE, 2, 2, 3, 3},
    {"metre to foot", Param::FAMILY_LONG, 4, 1, 1, 1 / 0.3048},
    {"foot to metre", Param::FAMILY_LONG, 1, 4, 1, 0.3048},
    {"quart to pint", Param::FAMILY_CUBAGE, 0, 1, 1, 2},
    {"pint to quart", Param::FAMILY_CUBAGE, 1, 0, 1, 0.5},
    {"litre to quart", Param::FAMILY_CUBAGE, 2, 0, 1, 1 / 1.136},
    {"mile to millimetre", Param::FAMILY_LONG, 0, 5, 1, 1609347},
    {"millimetre to mile", Param::FAMILY_LONG, 5, 0, 1, 1 / 1609347.0},
    {"foot to mile", Param::FAMILY_LONG, 1, 0, 1, 1 / 5280.0102},
    {"inch to foot", Param::FAMILY_LONG, 2, 1, 12, 1},
    {"square metre to square foot", Param::FAMILY_AREA, 4, 1, 1, 1 / 0.0929},
    {"square inch to square metre", Param::FAMILY_AREA, 2, 4, 10000, 6.4511},
    {"square metre to square inch", Param::FAMILY_AREA, 4, 2, 6.4511e-4, 1},
    {"cubic metre to cubic foot", Param::FAMILY_VOLUME, 2, 0, 1, 1 / 0.0283},
    {"cubic foot to cubic centimetre", Param::FAMILY_VOLUME, 0, 3, 1, 28300},
    {"cubic centimetre to cubic foot", Param::FAMILY_VOLUME, 3, 0, 28300, 1},
};

TEST(UnitConverParamTest, ConvertsBetweenTheListedUnits) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.name);
    Param param;
    double result = Convert(param, c.family, c.from, c.to, c.value);
    EXPECT_NEAR(result, c.expected, 1e-12 * std::fabs(c.expected));
    EXPECT_EQ(Result(param, c.family), result);
  }
}

// Every factor of the four tables, row by row above the diagonal: one unit i in units j.
TEST(UnitConverParamTest, OneUnitConvertsToTheListedFactor) {
  const std::vector<double> factors[Param::FAMILY_COUNT] = {
      {5280.0102, 63360.123, 1.6093, 1609.347, 1609347, 12, 3.0479e-4, 0.3048, 304.8, 2.5399e-5, 0.0253, 25.399,
       1000, 1000000, 1000},
      {27878397, 4.014e9, 258.9988, 2589987.9, 2.589e10, 144, 9.2903e-6, 0.0929, 929.03, 6.451e-8, 6.4511e-4,
       6.4511, 10000, 1e8, 10000},
      {1728, 0.0283, 28300, 1.64e-5, 16.4, 1000000},
      {2, 1.136, 0.568},
  };
  for (int family = 0; family < Param::FAMILY_COUNT; ++family) {
    size_t next = 0;
    for (int i = 0; i < Param::GetUnitCount(family); ++i) {
      for (int j = i + 1; j < Param::GetUnitCount(family); ++j) {
        SCOPED_TRACE(testing::Message() << "family " << family << " " << i << " to " << j);
        ASSERT_LT(next, factors[family].size());
        Param param;
        EXPECT_DOUBLE_EQ(Convert(param, family, i, j, 1), factors[family][next++]);
      }
    }
    EXPECT_EQ(next, factors[family].size());
  }
}

TEST(UnitConverParamTest, TablesAreSquareWithMarkedLowerTriangle) {
  const int counts[] = {6, 6, 4, 3};
  for (int family = 0; family < Param::FAMILY_COUNT; ++family) {
    ASSERT_EQ(Param::GetUnitCount(family), counts[family]);
    for (int i = 0; i < counts[family]; ++i) {
      EXPECT_STRNE(Param::GetUnitName(family, i), L"");
      for (int j = 0; j < counts[family]; ++j) {
        SCOPED_TRACE(testing::Message() << "family " << family << " T[" << i << "][" << j << "]");
        double f = Param::GetFactor(family, i, j);
        if (i == j) {
          EXPECT_EQ(f, 1);
        } else if (i > j) {
          EXPECT_EQ(f, -1);
        } else {
          EXPECT_GT(f, 0);
        }
        Param param;
        double there = Convert(param, family, i, j, 3.5);
        EXPECT_NEAR(Convert(param, family, j, i, there), 3.5, 1e-12);
      }
    }
  }
}

TEST(UnitConverParamTest, UnitListsInPageOrder) {
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_LONG, 0), L"英里");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_LONG, 5), L"毫米");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_AREA, 3), L"公顷");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_VOLUME, 3), L"立方厘米");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_CUBAGE, 2), L"升");
}

// One of each family with the default units, shown as the page shows its results: the texts a
// new page starts with.
TEST(UnitConverParamTest, DefaultUnitsGiveThePageFirstTexts) {
  Param param;
  param.dNumber = 1;
  CQuarnUnitConverDlg page;
  const struct {
    double value;
    const wchar_t* text;
    const CString& pageText;
  } results[] = {{param.ConvertLong(), L"3.28084", page.m_strLongResult},
                 {param.ConvertArea(), L"10.7643", page.m_strAreaResult},
                 {param.ConvertVolume(), L"35.3357", page.m_strVolumeResult},
                 {param.ConvertCubage(), L"2", page.m_strCubageResult}};
  for (const auto& r : results) {
    CString text;
    text.Format(L"%g", r.value);
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(r.pageText, r.text);
  }
}

TEST(UnitConverParamTest, ConversionReadsOnlyTheHandedValue) {
  Param param;
  param.dLong = 99;
  param.dNumber = 2;
  EXPECT_DOUBLE_EQ(param.ConvertLong(), 2 / 0.3048);
  EXPECT_EQ(param.dArea, 1);
  EXPECT_EQ(param.dAreaRevalue, 10.7639);
}

struct OutsideCase {
  int family, from, to;
};

TEST(UnitConverParamTest, PositionOutsideTheListLeavesTheResult) {
  const OutsideCase cases[] = {{Param::FAMILY_LONG, -1, 1}, {Param::FAMILY_LONG, 6, 1},
                               {Param::FAMILY_LONG, 4, -1}, {Param::FAMILY_AREA, 4, 6},
                               {Param::FAMILY_VOLUME, 4, 0}, {Param::FAMILY_CUBAGE, 0, 3},
                               {Param::FAMILY_CUBAGE, -1, -1}};
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " " << c.from << " to " << c.to);
    Param param;
    Result(param, c.family) = 42;
    EXPECT_EQ(Convert(param, c.family, c.from, c.to, 1), 42);
  }
}

TEST(UnitConverParamTest, HugeValuesOverflowToInfinity) {
  Param param;
  EXPECT_EQ(Convert(param, Param::FAMILY_LONG, 0, 5, 1e308), std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(Convert(param, Param::FAMILY_LONG, 5, 0, 1e308), 1e308 / 1609347);
}

TEST(UnitConverParamTest, FreshObjectStoresTheDefaults) {
  Param param;
  EXPECT_EQ(param.strCmdType, L"单位换算");
  ASSERT_TRUE(param.WriteParam(L"DWHS"));

  CString number;
  CVemoSave::GetValue(L"DWHS/strNumber", number, L"");
  EXPECT_EQ(number, L"JC-2");
  const struct {
    const wchar_t* key;
    int value;
  } ints[] = {{L"DWHS/nIndexLong1", 4},   {L"DWHS/nIndexLong2", 1},   {L"DWHS/nIndexArea1", 4},
              {L"DWHS/nIndexArea2", 1},   {L"DWHS/nIndexVolume1", 2}, {L"DWHS/nIndexVolume2", 0},
              {L"DWHS/nIndexCubage1", 0}, {L"DWHS/nIndexCubage2", 1}};
  for (const auto& s : ints) {
    int value = -7;
    CVemoSave::GetValue(s.key, value, -7);
    EXPECT_EQ(value, s.value) << ToUtf8(s.key);
  }
  const struct {
    const wchar_t* key;
    double value;
  } doubles[] = {{L"DWHS/dNumber", 0},           {L"DWHS/dLong", 1},
                 {L"DWHS/dArea", 1},             {L"DWHS/dVolume", 1},
                 {L"DWHS/dCubage", 1},           {L"DWHS/dLongRevalue", 3.28084},
                 {L"DWHS/dAreaRevalue", 10.7639}, {L"DWHS/dVolumeRevalue", 35.3357},
                 {L"DWHS/dCubageRevalue", 2}};
  for (const auto& s : doubles) {
    double value = -7;
    CVemoSave::GetValue(s.key, value, -7);
    EXPECT_EQ(value, s.value) << ToUtf8(s.key);
  }
}

TEST(UnitConverParamTest, StoredStateComesBack) {
  Param param;
  param.strNumber = L"JC-9";
  param.dNumber = 12;
  param.nIndexLong1 = 2;
  param.nIndexArea2 = 5;
  param.nIndexVolume1 = 3;
  param.nIndexCubage2 = 2;
  param.dVolume = 6.5;
  param.dCubageRevalue = 0.125;
  ASSERT_TRUE(param.WriteParam(L"DWHS"));

  Param loaded;
  ASSERT_TRUE(loaded.ReadParam(L"DWHS"));
  EXPECT_EQ(loaded.strNumber, L"JC-9");
  EXPECT_EQ(loaded.dNumber, 12);
  EXPECT_EQ(loaded.nIndexLong1, 2);
  EXPECT_EQ(loaded.nIndexLong2, 1);
  EXPECT_EQ(loaded.nIndexArea2, 5);
  EXPECT_EQ(loaded.nIndexVolume1, 3);
  EXPECT_EQ(loaded.nIndexCubage2, 2);
  EXPECT_EQ(loaded.dVolume, 6.5);
  EXPECT_EQ(loaded.dCubageRevalue, 0.125);
}

TEST(UnitConverParamTest, InitDefaultParamRestoresEveryField) {
  Param param;
  param.strNumber = L"X";
  param.strCmdType = L"Y";
  param.nIndexVolume2 = 3;
  param.dAreaRevalue = 5;
  param.InitDefaultParam();
  EXPECT_EQ(param.strNumber, L"JC-2");
  EXPECT_EQ(param.strCmdType, L"单位换算");
  EXPECT_EQ(param.nIndexVolume2, 0);
  EXPECT_EQ(param.dAreaRevalue, 10.7639);
}

TEST(UnitConverParamTest, ListDataHandsAnEmptyRecord) {
  g_VemoMainInfo.SetCurCmdType(L"方程");
  g_VemoMainInfo.SetCurCmdDimInfo(L"a");
  g_VemoMainInfo.SetCurCmdLoadInfo(L"b");
  g_VemoMainInfo.SetCurCmdResultInfo(L"c");
  g_VemoMainInfo.SetCurCmdBPrint(0);
  Param param;
  param.strCmdType = L"";
  param.GetListData();
  EXPECT_EQ(param.strCmdType, L"单位换算");
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strType, L"");
  EXPECT_EQ(record.strDimInfo, L"");
  EXPECT_EQ(record.strLoadInfo, L"");
  EXPECT_EQ(record.strResultInfo, L"");
  EXPECT_EQ(record.nBPrint, 1);
}

}  // namespace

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
  // The converters take their input from dNumber alone. The family's own value field, such as
  // dLong, is not filled here, so a test whose text quotes that field has to set it itself.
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

// Returns a reference, so a test can read what a conversion stored and can also plant a result
// beforehand to see whether a conversion overwrites it.
double& Result(Param& param, int family) {
  switch (family) {
    case Param::FAMILY_LONG: return param.dLongRevalue;
    case Param::FAMILY_AREA: return param.dAreaRevalue;
    case Param::FAMILY_VOLUME: return param.dVolumeRevalue;
    default: return param.dCubageRevalue;
  }
}

// The size of each unit in its family's SI unit (m, m², m³, L), from the definitions alone:
// 1 in = 25.4 mm, 1 ft = 12 in, 1 mile = 5280 ft, 1 ha = 10000 m², the imperial quart
// 1.1365225 L and the pint half a quart. Positions as in the unit lists.
std::vector<double> UnitSizes(int family) {
  // Each size is built from the one before it: a foot is 12 × 0.0254 = 0.3048 m and a mile 5280 ×
  // 0.3048 = 1609.344 m. Areas and volumes are products of these lengths, so no figure is copied
  // from the table under test.
  const double inch = 0.0254, foot = 12 * inch, mile = 5280 * foot;
  switch (family) {
    case Param::FAMILY_LONG: return {mile, foot, inch, 1000, 1, 0.001};
    case Param::FAMILY_AREA: return {mile * mile, foot * foot, inch * inch, 10000, 1, 0.01 * 0.01};
    case Param::FAMILY_VOLUME: return {foot * foot * foot, inch * inch * inch, 1, 0.01 * 0.01 * 0.01};
    default: return {1.1365225, 1.1365225 / 2, 1};
  }
}

// Every ordered pair of every family, both ways through the table.
TEST(UnitConverParamTest, EveryPairConvertsByTheUnitsDefinitions) {
  for (int family = 0; family < Param::FAMILY_COUNT; ++family) {
    const std::vector<double> sizes = UnitSizes(family);
    // Both loops run to GetUnitCount and index sizes with it, so a list longer than sizes would
    // read past the vector. The assertion stops the test before that.
    ASSERT_EQ(static_cast<int>(sizes.size()), Param::GetUnitCount(family));
    for (int i = 0; i < Param::GetUnitCount(family); ++i) {
      for (int j = 0; j < Param::GetUnitCount(family); ++j) {
        SCOPED_TRACE(testing::Message() << "family " << family << " " << i << " to " << j);
        Param param;
        // Goes through the SI unit: 2.5 feet in metres is 2.5 × 0.3048 / 1 = 0.762. This holds
        // only while sizes keeps the order of the unit list.
        const double expected = 2.5 * sizes[i] / sizes[j];
        const double result = Convert(param, family, i, j, 2.5);
        // The second bound is the stricter one. A factor rounded to 3.28084 instead of 1 / 0.3048
        // is off by about 3e-8 of its value: it passes here and fails the next check, so a failure
        // of that one alone points to lost digits, not to a wrong unit.
        EXPECT_LT(std::fabs(result - expected), 5e-7 * expected);
        EXPECT_NEAR(result, expected, 1e-13 * expected);
        // A conversion both returns its result and leaves it in the family's result field, which
        // the page, the sheet and the store read later.
        EXPECT_EQ(Result(param, family), result);
      }
    }
  }
}

// One conversion with its exact answer; from and to are positions in the family's unit list.
struct ConversionCase {
  const char* name;
  int family, from, to;
  double value, expected;
};

// Positions: length mile 0, foot 1, inch 2, metre 4, millimetre 5; capacity quart 0, pint 1, litre 2.
TEST(UnitConverParamTest, SameUnitAndWholeRatiosGiveExactValues) {
  const ConversionCase cases[] = {
      {"metre to metre", Param::FAMILY_LONG, 4, 4, 7.5, 7.5},
      {"litre to litre", Param::FAMILY_CUBAGE, 2, 2, 3, 3},
      {"foot to metre", Param::FAMILY_LONG, 1, 4, 1, 0.3048},
      {"quart to pint", Param::FAMILY_CUBAGE, 0, 1, 1, 2},
      {"pint to quart", Param::FAMILY_CUBAGE, 1, 0, 1, 0.5},
      {"mile to millimetre", Param::FAMILY_LONG, 0, 5, 1, 1609344},
      {"inch to foot", Param::FAMILY_LONG, 2, 1, 12, 1},
      {"mile to foot", Param::FAMILY_LONG, 0, 1, 1, 5280},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Param param;
    // Compared without a tolerance, so the converter's arithmetic must not add a rounding step
    // here: 12 inches have to give 1 foot, not a neighbouring double.
    EXPECT_EQ(Convert(param, c.family, c.from, c.to, c.value), c.expected);
  }
}

TEST(UnitConverParamTest, TablesAreSquareWithMarkedLowerTriangle) {
  // Indexed by the family constants, so the order is length, area, volume, capacity. A new family
  // needs its count here, or the loop runs past the array.
  const int counts[] = {6, 6, 4, 3};
  for (int family = 0; family < Param::FAMILY_COUNT; ++family) {
    ASSERT_EQ(Param::GetUnitCount(family), counts[family]);
    for (int i = 0; i < counts[family]; ++i) {
      EXPECT_STRNE(Param::GetUnitName(family, i), L"");
      for (int j = 0; j < counts[family]; ++j) {
        SCOPED_TRACE(testing::Message() << "family " << family << " T[" << i << "][" << j << "]");
        // Only the cells above the diagonal hold ratios. Below it, -1 marks a cell without a
        // factor of its own, so inch to foot, T[2][1], cannot use its cell and has to rest on
        // T[1][2], the 12 inches of a foot.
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
        // Converting back returns to the starting unit, so one absolute bound serves every pair,
        // even where the value between is large: 3.5 square miles are about 9.07e10 square
        // centimetres.
        EXPECT_NEAR(Convert(param, family, j, i, there), 3.5, 1e-12);
      }
    }
  }
}

// The store keeps a unit's position and not its name, so reordering a list would make state that
// is already stored select other units.
TEST(UnitConverParamTest, UnitListsInPageOrder) {
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_LONG, 0), L"英里");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_LONG, 5), L"毫米");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_AREA, 3), L"公顷");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_VOLUME, 3), L"立方厘米");
  EXPECT_STREQ(Param::GetUnitName(Param::FAMILY_CUBAGE, 2), L"升");
}

// One of each family with the default units, shown as the page shows its results: the texts a
// new page and a fresh object's stored results give, so opening and "=" show the same digits.
TEST(UnitConverParamTest, DefaultUnitsGiveThePageFirstTexts) {
  Param param;
  // No conversion is run on this object, so its results are the initial constants and not computed
  // values.
  const Param defaults;
  // A fresh object's dNumber is 0, which would turn all four conversions into 0.
  param.dNumber = 1;
  // The page is only constructed, with no window opened, so its texts are those its constructor
  // sets.
  CQuarnUnitConverDlg page;
  const struct {
    double value;
    double stored;
    const wchar_t* text;
    const CString& pageText;
  } results[] = {{param.ConvertLong(), defaults.dLongRevalue, L"3.28084", page.m_strLongResult},
                 {param.ConvertArea(), defaults.dAreaRevalue, L"10.7639", page.m_strAreaResult},
                 {param.ConvertVolume(), defaults.dVolumeRevalue, L"35.3147", page.m_strVolumeResult},
                 {param.ConvertCubage(), defaults.dCubageRevalue, L"2", page.m_strCubageResult}};
  for (const auto& r : results) {
    SCOPED_TRACE(ToUtf8(r.text));
    CString text;
    // Six significant digits, the format the page's ConvertRow uses: 1 / 0.3048 = 3.2808399
    // becomes 3.28084.
    text.Format(L"%g", r.value);
    EXPECT_EQ(text, r.text);
    text.Format(L"%g", r.stored);
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(r.pageText, r.text);
  }
}

TEST(UnitConverParamTest, ConversionReadsOnlyTheHandedValue) {
  Param param;
  // If the conversion read dLong, the result would be about 324.8 feet instead of about 6.56.
  param.dLong = 99;
  param.dNumber = 2;
  EXPECT_DOUBLE_EQ(param.ConvertLong(), 2 / 0.3048);
  // A length conversion must leave the other families' values and results as they were.
  EXPECT_EQ(param.dArea, 1);
  EXPECT_EQ(param.dAreaRevalue, 10.7639);
}

// A family with a pair of positions of which at least one is not in its list.
struct OutsideCase {
  int family, from, to;
};

// The last valid positions are 5, 5, 3 and 2, so the cases sit just before the first unit or just
// after the last. Position 4 is a metre in the length list but is already outside the volume list.
TEST(UnitConverParamTest, PositionOutsideTheListLeavesTheResult) {
  const OutsideCase cases[] = {{Param::FAMILY_LONG, -1, 1}, {Param::FAMILY_LONG, 6, 1},
                               {Param::FAMILY_LONG, 4, -1}, {Param::FAMILY_AREA, 4, 6},
                               {Param::FAMILY_VOLUME, 4, 0}, {Param::FAMILY_CUBAGE, 0, 3},
                               {Param::FAMILY_CUBAGE, -1, -1}};
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " " << c.from << " to " << c.to);
    Param param;
    // 42 is a mark no conversion of 1 in these cases would leave by chance. Getting it back shows
    // that the stored result is untouched and that the call returns that stored result.
    Result(param, c.family) = 42;
    EXPECT_EQ(Convert(param, c.family, c.from, c.to, 1), 42);
  }
}

// The converter computes; HasResult tells the page that an infinity is no result to show.
TEST(UnitConverParamTest, HugeValuesOverflowToInfinityWhichIsNoResult) {
  Param param;
  // One mile is 1609344 mm, so 1e308 miles exceed the largest double, about 1.8e308.
  EXPECT_EQ(Convert(param, Param::FAMILY_LONG, 0, 5, 1e308), std::numeric_limits<double>::infinity());
  EXPECT_FALSE(param.HasResult(Param::FAMILY_LONG));
  // The message quotes the row's value. Convert fills only dNumber, so dLong gets the same number
  // here, as the page's ConvertRow sets both.
  param.dLong = 1e308;
  EXPECT_EQ(param.GetOverflowMessage(Param::FAMILY_LONG), L"1e+308 英里换算为毫米的结果超出了数值范围，请检查输入的数值!");
  // The same object now converts the other way, to about 6.2e301, and HasResult has to follow the
  // latest conversion.
  EXPECT_DOUBLE_EQ(Convert(param, Param::FAMILY_LONG, 5, 0, 1e308), 1e308 / 1609344);
  EXPECT_TRUE(param.HasResult(Param::FAMILY_LONG));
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
    // The fallback -7 equals no default, so a key that was never written fails the check. A
    // fallback of 0 would hide a missing nIndexVolume2, whose default is 0.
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
                 {L"DWHS/dAreaRevalue", 10.7639}, {L"DWHS/dVolumeRevalue", 35.3147},
                 {L"DWHS/dCubageRevalue", 2}};
  for (const auto& s : doubles) {
    double value = -7;
    CVemoSave::GetValue(s.key, value, -7);
    // Equality is exact, so the stored defaults are the six-digit constants: 3.28084, not 1 /
    // 0.3048 = 3.2808399.
    EXPECT_EQ(value, s.value) << ToUtf8(s.key);
  }
}

// Every field changed here gets a value other than its default, so one that is not written or not
// read back shows up as its default.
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
  // Reading does not convert again: 0.125 comes back although one quart is 1.1365225 litres. The
  // page brings results in line with their units when it loads the object.
  EXPECT_EQ(loaded.dCubageRevalue, 0.125);
}

// Samples one field of each kind: a text, the command type, a position and a result.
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

// One row's input and its expected sheet line; an empty text means the row writes nothing.
struct SheetRowCase {
  const char* name;
  int family, from, to;
  double value;
  const wchar_t* text;
};

// Each row as the sheet writes it: the factor's definition, then the conversion with it. The
// results are worked out by hand: 2 × 25.4 = 50.8, 2 ÷ 0.3048 = 6.56168, 3 ÷ 5280 = 0.000568182.
TEST(UnitConverParamTest, SheetRowsShowTheFactorByDefinition) {
  // The positions, not the sizes, decide the operation. A unit listed before its target is
  // multiplied by the factor, one listed after it is divided: square feet to hectares multiplies
  // by 0.000009290304 although the hectare is larger, while metres to feet divides by 0.3048. The
  // same unit twice needs no factor.
  const SheetRowCase cases[] = {
      {"multiplied", Param::FAMILY_LONG, 2, 5, 2, L"长度：1 英寸 = 25.4 毫米，2 英寸 = 2 × 25.4 毫米 = 50.8 毫米"},
      {"divided", Param::FAMILY_LONG, 4, 1, 2, L"长度：1 英尺 = 0.3048 米，2 米 = 2 ÷ 0.3048 英尺 = 6.56168 英尺"},
      {"to the larger unit", Param::FAMILY_LONG, 1, 0, 3, L"长度：1 英里 = 5280 英尺，3 英尺 = 3 ÷ 5280 英里 = 0.000568182 英里"},
      {"small factor without exponent", Param::FAMILY_AREA, 1, 3, 1,
       L"面积：1 平方英尺 = 0.000009290304 公顷，1 平方英尺 = 1 × 0.000009290304 公顷 = 9.2903e-06 公顷"},
      {"capacity", Param::FAMILY_CUBAGE, 2, 1, 1.5, L"容积：1 品脱 = 0.56826125 升，1.5 升 = 1.5 ÷ 0.56826125 品脱 = 2.63963 品脱"},
      {"same unit", Param::FAMILY_VOLUME, 2, 2, 7.25, L"体积：7.25 立方米 = 7.25 立方米"},
      {"no unit", Param::FAMILY_LONG, -1, 1, 2, L""},
      {"too large", Param::FAMILY_LONG, 0, 5, 1e308, L""},
  };
  for (const SheetRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Param param;
    Convert(param, c.family, c.from, c.to, c.value);
    // The line quotes the family's own value field, which Convert leaves alone, so it is set to
    // the number just converted.
    switch (c.family) {
      case Param::FAMILY_LONG: param.dLong = c.value; break;
      case Param::FAMILY_AREA: param.dArea = c.value; break;
      case Param::FAMILY_VOLUME: param.dVolume = c.value; break;
      default: param.dCubage = c.value; break;
    }
    EXPECT_EQ(ToUtf8(param.GetConversionText(c.family).str()), ToUtf8(c.text));
  }
}

// The record's own texts stay empty; the basis and one line per row go to the sheet.
TEST(UnitConverParamTest, ListDataHandsTheBasisAndEveryRowsConversion) {
  // The current record is global and outlives a test. It is filled with foreign texts and a print
  // flag of 0, so the checks below pass only if GetListData itself replaces them.
  g_VemoMainInfo.SetCurCmdType(L"方程");
  g_VemoMainInfo.SetCurCmdDimInfo(L"a");
  g_VemoMainInfo.SetCurCmdLoadInfo(L"b");
  g_VemoMainInfo.SetCurCmdResultInfo(L"c");
  g_VemoMainInfo.SetCurCmdBPrint(0);
  Param param;
  param.strCmdType = L"";
  // A row without a unit must vanish whole, leaving no blank line between the length and volume
  // lines.
  param.nIndexArea1 = -1;
  param.GetListData();
  EXPECT_EQ(param.strCmdType, L"单位换算");
  const CurCmdRecord& record = g_VemoMainInfo.GetCurCmd();
  EXPECT_EQ(record.strType, L"");
  EXPECT_EQ(record.strDimInfo, L"");
  EXPECT_EQ(record.strLoadInfo, L"");
  EXPECT_EQ(record.strResultInfo, L"");
  EXPECT_EQ(record.nBPrint, 1);
  for (const wchar_t* definition : {L"1 英寸 = 25.4 毫米", L"1 英尺 = 12 英寸 = 0.3048 米", L"1 英里 = 5280 英尺 = 1609.344 米",
                                    L"1 公顷 = 10000 平方米", L"1 夸脱 = 1.1365225 升", L"1 品脱 = 1/2 夸脱"})
    EXPECT_NE(record.strBasis.Find(definition), -1) << ToUtf8(definition);
  // The default rows, the area row without its first unit left out.
  EXPECT_EQ(ToUtf8(record.strCalcInfo.str()),
            "长度：1 英尺 = 0.3048 米，1 米 = 1 ÷ 0.3048 英尺 = 3.28084 英尺\r\n"
            "体积：1 立方英尺 = 0.028316846592 立方米，1 立方米 = 1 ÷ 0.028316846592 立方英尺 = 35.3147 立方英尺\r\n"
            "容积：1 夸脱 = 2 品脱，1 夸脱 = 1 × 2 品脱 = 2 品脱");
}

}  // namespace

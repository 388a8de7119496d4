#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <mfc/CArray.h>
#include <mfc/CString.h>

TEST(CString, FormatTakesWideArgumentsForPercentS) {
  CString name(L"框架");
  CString text;
  // Here %s takes a wide string, where standard C wide formatting would read a narrow one and need
  // %ls.
  text.Format(L"抗震等级为%s%s级,", name.GetString(), L"一");
  EXPECT_EQ(text, CString(L"抗震等级为框架一级,"));
  text.Format(L"X=%.3lf  \r\nX=%.3lf  \r\n", 2.0, 1.0);
  EXPECT_EQ(text, CString(L"X=2.000  \r\nX=1.000  \r\n"));
  text.Format(L"%d度 %.2fg %c 100%%", 8, 0.3, L'度');
  EXPECT_EQ(text, CString(L"8度 0.30g 度 100%"));
  text.Format(L"%g", 3.280839895013123);
  EXPECT_EQ(text, CString(L"3.28084"));
}

// Formats of ASCII text and numbers only (the list's cells, a town's acceleration) print as the
// C library prints them, long results included.
TEST(CString, NumericFormatsPrintAsPrintfDoes) {
  CString text;
  text.Format(L"%f", 0.2);
  EXPECT_EQ(text, CString(L"0.200000"));
  text.Format(L"%d", -2147483647 - 1);
  EXPECT_EQ(text, CString(L"-2147483648"));
  // 2.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 2.2.
  text.Format(L"%.15g|%5.1f|%-4d|%x|%e", 0.1, 2.25, 7, 255u, 1e-300);
  EXPECT_EQ(text, CString(L"0.1|  2.2|7   |ff|1.000000e-300"));
  text.Format(L"%g %g 100%%", -0.0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(text, CString(L"-0 inf 100%"));
  text.Format(L"%0300d", 5);
  EXPECT_EQ(text.GetLength(), 300);
  EXPECT_EQ(text.Right(2), CString(L"05"));
}

// A number alone prints as printf prints it: rounding halves, signs, extremes, every precision.
TEST(CString, LoneNumbersPrintAsPrintfDoes) {
  const double values[] = {0.05, 0.15, 0.2, 2.5, -2.5, 0.0000005, 0.0000015, 1e-300, -0.0, 123456789.125,
                           1.7976931348623157e308, -4.9e-324, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  const wchar_t* formats[] = {L"%f", L"%lf", L"%.0f", L"%.3f", L"%.3lf", L"%.9f"};
  for (const wchar_t* format : formats) {
    for (double value : values) {
      // 512 characters hold the longest case: the largest double has 309 digits before the point,
      // and %.9f adds the point and nine more, 319 in all.
      wchar_t expected[512];
      std::swprintf(expected, std::size(expected), format, value);
      CString text;
      text.Format(format, value);
      EXPECT_EQ(text, CString(expected)) << format << " " << value;
    }
  }
  for (int value : {0, 7, -1, 2147483647, -2147483647 - 1}) {
    CString text;
    text.Format(L"%d", value);
    EXPECT_EQ(text, CString(std::to_wstring(value)));
  }
}

// A number alone reads its argument from the list it is handed: through FormatV and
// AppendFormat too, onto a text that already holds more or fewer characters than the result.
void FormatThroughV(CString& text, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
}

TEST(CString, LoneNumbersPrintThroughEveryEntry) {
  CString text(L"a longer text than the number");
  FormatThroughV(text, L"%d", -42);
  EXPECT_EQ(text, CString(L"-42"));
  FormatThroughV(text, L"%.2f", 2.675);  // 2.67499999... in binary
  EXPECT_EQ(text, CString(L"2.67"));
  FormatThroughV(text, L"%f", 1e300);  // past 64 bits of digits
  char expected[400];
  std::snprintf(expected, sizeof expected, "%f", 1e300);
  EXPECT_EQ(text, CString(std::wstring(expected, expected + std::strlen(expected))));
  text = L"x=";
  text.AppendFormat(L"%d", 7);
  text.AppendFormat(L"%lf", -0.5);
  EXPECT_EQ(text, CString(L"x=7-0.500000"));
}

// Values that test a fixed-point printer's rounding: random bit patterns; decimals k / 10^d and
// their neighbours up to 3 ulp away; halves of the last printed digit, (2k + 1) / 2^(N + 1) for
// each precision N, and their neighbours; powers of two and their neighbours (the spacing halves
// below them); the ends of the integer ranges; subnormals; and each of these negated.
std::vector<double> RoundingProbes() {
  std::mt19937_64 random(20270104);
  std::vector<double> values;
  auto addWithNeighbours = [&](double value) {
    double below = value, above = value;
    values.push_back(value);
    for (int i = 0; i < 3; ++i) {
      values.push_back(below = std::nextafter(below, -INFINITY));
      values.push_back(above = std::nextafter(above, INFINITY));
    }
  };
  for (int i = 0; i < 4000; ++i) values.push_back(std::bit_cast<double>(random()));
  for (int d = 0; d <= 10; ++d)
    for (int i = 0; i < 300; ++i) addWithNeighbours(static_cast<double>(random() % 1000000) / std::pow(10.0, d));
  for (int n = 0; n <= 9; ++n)
    for (int i = 0; i < 100; ++i) addWithNeighbours(std::ldexp(static_cast<double>(2 * (random() % 100000) + 1), -(n + 1)));
  for (int e = -1074; e <= 1023; e += 3) addWithNeighbours(std::ldexp(1.0, e));
  for (double edge : {0x1p52, 0x1p53, 0x1p63, 0x1p64, 18446744073.709551615, 1.8446744073709552e19 / 1e9,
                      1e15, 1e300, 4.9e-324, 2.2250738585072014e-308, 0.0, 0.5, 1.5, 2.5})
    addWithNeighbours(edge);
  const size_t count = values.size();
  for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

// A lone double prints as printf prints it, for every precision and a large set of values.
TEST(CString, LoneDoublesPrintAsPrintfDoesForEveryPrecision) {
  const std::vector<double> values = RoundingProbes();
  int mismatches = 0;
  for (int precision = 0; precision <= 9; ++precision) {
    char narrowFormat[8];
    std::snprintf(narrowFormat, sizeof narrowFormat, "%%.%df", precision);
    const std::wstring format(narrowFormat, narrowFormat + std::strlen(narrowFormat));
    for (double value : values) {
      char expected[512];
      const int length = std::snprintf(expected, sizeof expected, narrowFormat, value);
      CString text;
      text.Format(format.c_str(), value);
      if (text == CString(std::wstring(expected, expected + length))) continue;
      if (++mismatches <= 10) ADD_FAILURE() << narrowFormat << " of " << std::hexfloat << value << ": " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CString, LongFormatsGrowTheBuffer) {
  const std::wstring longText(5000, L'字');
  CString text;
  text.Format(L"[%s]", longText.c_str());
  EXPECT_EQ(text.GetLength(), 5002);
}

TEST(CString, TrimAndParts) {
  CString text(L"  河北省 \t");
  EXPECT_EQ(text.Trim(), CString(L"河北省"));
  EXPECT_EQ(CString(L"abcdef").Left(2), CString(L"ab"));
  EXPECT_EQ(CString(L"abcdef").Mid(2, 3), CString(L"cde"));
  // A count beyond the length gives the whole text.
  EXPECT_EQ(CString(L"abcdef").Right(10), CString(L"abcdef"));
  EXPECT_EQ(CString(L"abcabc").Find(L"ca"), 2);
  EXPECT_EQ(CString(L"Ab").CompareNoCase(L"aB"), 0);
}

TEST(CArray, AccessOutsideRaisesInvalidArgument) {
  CArray<int, int> list;
  list.Add(1);
  EXPECT_EQ(list[0], 1);
  // The one element has index 0, so index 1, equal to the size, is already outside.
  EXPECT_THROW(list.GetAt(1), CInvalidArgException);
  EXPECT_THROW(list[-1], CInvalidArgException);
  list.RemoveAll();
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
  const std::wstring text = L"抗震 Ⅲ类 😀";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // The literal is split because b is a hex digit and would be read as part of the \xff escape.
  EXPECT_EQ(FromUtf8("a\xff" "b"), L"a\xFFFD" L"b");
  // These two bytes begin a three-byte character that is cut short; each becomes its own U+FFFD.
  EXPECT_EQ(FromUtf8("\xe6\x8a"), L"\xFFFD\xFFFD");
}

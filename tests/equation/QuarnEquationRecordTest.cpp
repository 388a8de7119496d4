/*
 * Compares, character by character, the wide text built for numbers, whole equations and checked
 * roots, so a changed minus sign, superscript or full-width comma fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <equation/QuarnEquationRecord.h>

TEST(QuarnEquationRecordTest, NumbersReadBackAsTypedWithPowersOfTen) {
  const struct {
    double value;
    const wchar_t* text;
  } cases[] = {
      {0.0012345, L"0.0012345"},
      {-3, L"-3"},
      {0.1, L"0.1"},
      // Python's repr, the shortest text that reads back: 16 and 17 digits.
      {1.0 / 3, L"0.3333333333333333"},
      {123456789012345678901.0, L"1.2345678901234568×10²⁰"},
      {1e-20, L"1×10⁻²⁰"},
      {-2.5e300, L"-2.5×10³⁰⁰"},
      {0.1 + 0.2, L"0.30000000000000004"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuarnNumberText(c.value).str(), c.text) << c.value;

  // The second argument limits significant digits, not decimals: 6.789e12 at 3 gives 6.79×10¹².
  // Trailing zeros are dropped, so 0.000144999... at 10 gives 0.000145.
  EXPECT_EQ(QuarnNumberText(0.000144999999999999991L, 10).str(), L"0.000145");
  EXPECT_EQ(QuarnNumberText(-1.0579561740364397L, 10).str(), L"-1.057956174");
  EXPECT_EQ(QuarnNumberText(1.45e-5L, 10).str(), L"1.45×10⁻⁵");
  EXPECT_EQ(QuarnNumberText(6.789e12L, 3).str(), L"6.79×10¹²");
}

TEST(QuarnEquationRecordTest, EquationsInMathematicalNotation) {
  const struct {
    // Highest power first, with degree + 1 entries in use; shorter rows are zero-filled behind
    // them.
    double coef[5];
    int degree;
    // The minus is U+2212 here, but an ASCII hyphen in QuarnNumberText. A coefficient 1 vanishes
    // before x⁴, yet stays in 1×10²¹.
    const wchar_t* text;
  } cases[] = {
      {{2, -3, 0, 1, -5}, 4, L"2x⁴ − 3x³ + x − 5 = 0"},
      {{-1, 0, 1}, 2, L"−x² + 1 = 0"},
      {{0, 2, 4}, 2, L"2x + 4 = 0"},
      {{0, 0, 0}, 2, L"0 = 0"},
      {{1.5e-20, 0, -0.5, -1}, 3, L"1.5×10⁻²⁰·x³ − 0.5x − 1 = 0"},
      {{1, 0.0012345, 0, 0, 1e21}, 4, L"x⁴ + 0.0012345x³ + 1×10²¹ = 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuarnEquationText(c.coef, c.degree).str(), c.text);
}

TEST(QuarnEquationRecordTest, RootsCarryTheirResidual) {
  const double roots32[] = {1, -3, 2};
  // 4 - 6 + 2 is exactly 0, so no relative residual follows.
  EXPECT_EQ(QuarnRootCheckText(roots32, 2, 2, 1).str(), L"x₁ = 2，p(x₁) = 0");
  EXPECT_EQ(QuarnRootCheckText(roots32, 2, 1, 2).str(), L"x₂ = 1，p(x₂) = 0");
  // The double nearest √2 squared misses 2 by 2.7343e-16 (exact decimal arithmetic); the terms
  // add up to 4.
  const double square2[] = {1, 0, -2};
  // The relative part divides by the terms' magnitudes, 2 + 0 + 2: 2.7343e-16 / 4 is about
  // 6.8e-17.
  EXPECT_EQ(QuarnRootCheckText(square2, 2, -std::sqrt(2.0), 3).str(),
            L"x₃ = −1.414213562，p(x₃) = 2.73×10⁻¹⁶，相对残差 6.8×10⁻¹⁷");
}

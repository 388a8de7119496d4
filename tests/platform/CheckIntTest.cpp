/*
 * Runs CheckInt over a table of texts and ranges, then checks the wording of its refusals. A
 * RecordingDriver made before each group of calls collects the messages, so the tests can count
 * and compare them.
 */
#include <gtest/gtest.h>

#include <climits>

#include <vemo/CheckInt.h>

#include "RecordingDriver.h"

namespace {

// Both bounds are inclusive, and the upper one comes first, as in CheckInt's own parameters:
// {L"-10", 10, -10} is accepted at its lower bound.
struct IntCase {
  const wchar_t* text;
  int nMax, nMin;
  bool accepted;
  int value;  // the value received when accepted
};

const IntCase kCases[] = {
    {L"1", 1000, 1, true, 1},
    {L"1000", 1000, 1, true, 1000},
    {L"0", 1000, 1, false, 0},
    {L"1001", 1000, 1, false, 0},
    {L"  42\t", 1000, 1, true, 42},
    {L"+7", 1000, 1, true, 7},
    {L"007", 1000, 1, true, 7},
    {L"-1", 1000, 1, false, 0},
    {L"-10", 10, -10, true, -10},
    {L"12abc", 1000, 1, false, 0},
    {L"1.5", 1000, 1, false, 0},
    {L"1e3", 1000, 1, false, 0},
    {L"0x10", 1000, 1, false, 0},
    {L"1 2", 1000, 1, false, 0},
    {L"", 1000, 1, false, 0},
    {L"   ", 1000, 1, false, 0},
    {L"+", 1000, 1, false, 0},
    {L"- 5", 10, -10, false, 0},
    {L"\uFF11\uFF12", 1000, 1, false, 0},  // full-width digits
    {L"99999999999999999999", 1000, 1, false, 0},
    {L"2147483647", INT_MAX, INT_MIN, true, INT_MAX},
    {L"-2147483648", INT_MAX, INT_MIN, true, INT_MIN},
    {L"2147483648", INT_MAX, INT_MIN, false, 0},
    {L"-99999999999999999999", INT_MAX, INT_MIN, false, 0},
};

}  // namespace

TEST(CheckInt, AcceptsWholeNumbersInRangeOnly) {
  for (const IntCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "text #" << (&c - kCases));
    RecordingDriver driver;
    // No row yields 12345, so finding it afterwards proves that a refused text left the caller's
    // value untouched; a refusal must also give exactly one message.
    int value = 12345;
    int result = CheckInt(c.text, value, c.nMax, c.nMin);
    EXPECT_EQ(result != 0, c.accepted);
    EXPECT_EQ(value, c.accepted ? c.value : 12345);
    EXPECT_EQ(driver.messages.size(), c.accepted ? 0u : 1u);
  }
}

TEST(CheckInt, RejectionNamesTheRange) {
  RecordingDriver driver;
  int value = 0;
  ASSERT_EQ(CheckInt(L"abc", value, 1000, 1), 0);
  ASSERT_EQ(CheckInt(L"11", value, 10, -10), 0);
  EXPECT_EQ(driver.messages, (std::vector<std::wstring>{L"请输入1到1000之间的整数。", L"请输入-10到10之间的整数。"}));
}

// A test with both code tables built as the grade query page builds them.
#pragma once
#include <gtest/gtest.h>

#include <grade/QuakeGradeTables.h>

class QuakeTablesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildMaxHeightTable(m_arrMaxHeight);
    BuildGradeTable(m_arrQuakeGrade);
  }
  CArray<MaxHeight> m_arrMaxHeight;
  CArray<QuakeGrade> m_arrQuakeGrade;
};

// `vemo project`: the project information set once and shown on every sheet.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "TestSupport.h"

// The first `show` counts on a home where nothing is stored yet: it lists the five field names,
// each with an empty text. Each later call reads what an earlier one stored, so the values must
// outlast the call that set them.
TEST(ProjectCommand, SetStoresOneFieldAndShowListsAllInOrder) {
  VemoProcess run = RunVemo({"project", "show"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "工程名称：\n工程编号：\n计算：\n校对：\n审核：\n");

  run = RunVemo({"project", "set", "工程名称", "某住宅楼"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "工程名称：某住宅楼\n");
  // The blank inside the name is part of one argument and must come back unchanged.
  ASSERT_EQ(RunVemo({"project", "set", "校对", "李 四"}).exitCode, 0);
  EXPECT_EQ(RunVemo({"project", "show"}).out, "工程名称：某住宅楼\n工程编号：\n计算：\n校对：李 四\n审核：\n");

  // An empty text clears the field.
  ASSERT_EQ(RunVemo({"project", "set", "工程名称", ""}).exitCode, 0);
  // Only the first two lines are compared, because 校对 still holds the 李 四 stored above.
  EXPECT_TRUE(RunVemo({"project", "show"}).out.startsWith("工程名称：\n工程编号：\n"));
}

TEST(ProjectCommand, WrongCallsAreUsageErrorsAndStoreNothing) {
  const struct {
    QStringList args;
    const char* why;
  } cases[] = {
      {{"project"}, "project takes show, or set FIELD TEXT"},
      {{"project", "list"}, "project takes show, or set FIELD TEXT"},
      {{"project", "set", "工程名称"}, "project set takes a field and its text"},
      {{"project", "set", "名称", "x"}, "no project field 名称 (工程名称, 工程编号, 计算, 校对, 审核)"},
      // A name on a sheet's header holds no escape sequence, bell, tab or line break.
      {{"project", "set", "工程名称", "某\x1b[31m楼"}, "a project text takes no control characters: 某\\x1B[31m楼"},
      {{"project", "set", "校对", "李\t四"}, "a project text takes no control characters: 李\\x09四"},
      {{"project", "set", "审核", "王\n五"}, "a project text takes no control characters: 王\\x0A五"},
  };
  for (const auto& c : cases) {
    // A refused call has to give three things at once: exit code 2, its own reason and the usage
    // text. The reason is looked for as a part of the error output, so other text may stand around
    // it.
    const VemoProcess run = RunVemo(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.why;
    EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("usage: vemo")) << run.err.toStdString();
  }
  // Five empty fields show that even the calls naming a real field, such as 校对 with a tab in its
  // text, were refused before anything was stored. This also needs a home free of the values other
  // tests set.
  EXPECT_EQ(RunVemo({"project", "show"}).out, "工程名称：\n工程编号：\n计算：\n校对：\n审核：\n");
}

TEST(ProjectCommand, EverySheetCarriesTheStoredProject) {
  ASSERT_EQ(RunVemo({"project", "set", "工程名称", "某住宅楼"}).exitCode, 0);
  ASSERT_EQ(RunVemo({"project", "set", "计算", "张三"}).exitCode, 0);
  for (const char* command : {"NCHF", "DWHS"}) {
    QJsonObject book;
    // The step's output is a series of JSON lines, of which the one with the key "book" is wanted.
    // Without such a line book stays empty and the comparisons below fail.
    for (const QJsonObject& line : JsonLines(Drive(command, {"book"})))
      if (line.contains("book")) book = line["book"].toObject();
    EXPECT_EQ(book["project"].toString(), "某住宅楼") << command;
    EXPECT_EQ(book["projectInfo"].toObject()["计算"].toString(), "张三") << command;
  }
  // The grade query's own 工程名称 wins for its sheet; the sign-off names stay the stored ones.
  QJsonObject book;
  // Step 616 types 综合楼 while 某住宅楼 is stored, so the two sources differ and the sheet shows which
  // one it took.
  for (const QJsonObject& line : JsonLines(Drive("KZHDJ", {"type", "616", "综合楼", "book"})))
    if (line.contains("book")) book = line["book"].toObject();
  EXPECT_EQ(book["project"].toString(), "综合楼");
  EXPECT_EQ(book["projectInfo"].toObject()["计算"].toString(), "张三");
}

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vemo/HelpWindow.h>

namespace {

struct Topic {
  const char* name;
  const char* title;
};
const Topic kTopics[] = {
    {"QFCHG", "解N次方程"}, {"NCHF", "内插法"},           {"DWHS", "单位换算"},
    {"SHFLD", "抗震设防烈度查询"}, {"KZHDJ", "抗震等级查询"}, {"GJMTXJS", "截面几何特性计算"},
};

QString Read(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(HelpPages, EveryTopicOpensItsOwnPage) {
  for (const Topic& topic : kTopics) {
    const QString file = HelpWindow::PageFile(topic.name);
    EXPECT_TRUE(file.endsWith(QStringLiteral("/help/") + topic.name + ".html")) << file.toStdString();
    const QString page = Read(file);
    EXPECT_TRUE(page.contains(QStringLiteral("<title>") + QString::fromUtf8(topic.title) + "</title>")) << topic.name;
    EXPECT_TRUE(page.contains("href=\"index.html\"")) << topic.name;
  }
}

TEST(HelpPages, UnknownTopicOpensTheIndexThatLinksEveryPage) {
  for (const char* topic : {"HELP", "", "../QFCHG"}) {
    EXPECT_TRUE(HelpWindow::PageFile(topic).endsWith("/help/index.html")) << topic;
  }
  const QString index = Read(HelpWindow::PageFile(QString()));
  for (const Topic& topic : kTopics) {
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"") + topic.name + ".html\"")) << topic.name;
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(HelpWindow::PageFile(QString())).dir().filePath(QString(topic.name) + ".html")));
  }
}

TEST(HelpPages, SeismicPagesNameTheEditionOfTheCode) {
  // The edition in force, whose Appendix A and section 6.1 are the 2016 edition's, and the
  // mandatory code that holds where they differ.
  for (const char* topic : {"SHFLD", "KZHDJ"}) {
    const QString page = Read(HelpWindow::PageFile(topic));
    for (const char* text : {"GB/T 50011-2010（2024年版）", "GB 50011-2010（2016 年版）", "GB 55002-2021"})
      EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << topic << " " << text;
  }
  // Township-level values are not in the code's appendix.
  EXPECT_TRUE(Read(HelpWindow::PageFile("SHFLD")).contains("GB 18306-2015"));
  // The fortification page says how to use the 2010 table shipped beside the default.
  EXPECT_TRUE(Read(HelpWindow::PageFile("SHFLD")).contains("QuakeFortify-2010.dat"));
}

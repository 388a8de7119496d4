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
  for (const char* topic : {"SHFLD", "KZHDJ"}) {
    EXPECT_TRUE(Read(HelpWindow::PageFile(topic)).contains("GB 50011-2010")) << topic;
    EXPECT_TRUE(Read(HelpWindow::PageFile(topic)).contains("2016 年版")) << topic;
  }
  // The fortification page says how to use the 2010 table shipped beside the default.
  EXPECT_TRUE(Read(HelpWindow::PageFile("SHFLD")).contains("QuakeFortify-2010.dat"));
}

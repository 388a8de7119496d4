#include "HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <mfc/ScreenFit.h>
#include <orba/OrbaPath.h>

namespace {

QPointer<HelpWindow> g_window;

QString HelpFolder() { return QString::fromStdWString(gKel_GetOrbaPath(ORBA_PATH_SHARE).str()) + "help/"; }

// A topic names a page only when it is a plain name, never a path.
bool IsPlainName(const QString& topic) {
  static const QRegularExpression plainName("^[A-Za-z0-9_-]+$");
  return plainName.match(topic).hasMatch();
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("帮助"));
  resize(mfc::SizeWithinScreen(this, QSize(720, 540)));
  m_browser->setOpenExternalLinks(true);

  auto* back = new QPushButton(QStringLiteral("后退"), this);
  auto* forward = new QPushButton(QStringLiteral("前进"), this);
  auto* contents = new QPushButton(QStringLiteral("目录"), this);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, [this] { ShowPage(QString()); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);
}

HelpWindow* HelpWindow::ShowTopic(const QString& topic) {
  // A modal frame blocks every window but its own children: the help window opened from it
  // belongs to it, so that the user can read the help while the frame is open.
  QWidget* owner = QApplication::activeModalWidget();
  if (g_window && g_window->parentWidget() != owner) {
    g_window->close();
    g_window = nullptr;
  }
  if (!g_window) g_window = new HelpWindow(owner);
  g_window->ShowPage(topic);
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return g_window;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

HelpWindow* HelpWindow::Current() { return g_window; }

QString HelpWindow::PageFile(const QString& topic) {
  const QString folder = HelpFolder();
  if (IsPlainName(topic) && QFileInfo::exists(folder + topic + ".html")) return folder + topic + ".html";
  if (QFileInfo::exists(folder + "index.html")) return folder + "index.html";
  return QString();
}

void HelpWindow::ShowPage(const QString& topic) {
  const QString file = PageFile(topic);
  if (file.isEmpty()) {
    m_browser->setPlainText(QStringLiteral("未找到帮助页面：帮助目录 %1 中没有帮助文件。").arg(HelpFolder()));
    return;
  }
  m_browser->setSource(QUrl::fromLocalFile(file));
}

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
#include <orba/ShippedFile.h>

namespace {

QPointer<HelpWindow> g_window;

// Larger files are no help page of ours.
constexpr std::uintmax_t kMaxPageBytes = 4u << 20;

QString HelpFolder() { return QString::fromStdWString(gKel_GetOrbaPath(ORBA_PATH_SHARE).str()) + "help/"; }

// A text browser that reads pages and pictures only from the help folder, through the checked
// reader of shipped files: a FIFO, a device or a link out of the folder in place of a page shows
// why instead of being read, and nothing is fetched from elsewhere.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile()) return {};
    const QString file = url.toLocalFile();
    std::string bytes;
    const std::wstring why =
        ReadShippedFile(file.toStdString(), HelpFolder().toStdString(), kMaxPageBytes, bytes);
    if (why.empty()) return QByteArray::fromStdString(bytes);
    if (type != QTextDocument::HtmlResource) return {};
    return QStringLiteral("<p>无法显示帮助页面 %1：%2</p>")
        .arg(file.toHtmlEscaped(), QString::fromStdWString(why).toHtmlEscaped());
  }
};

// A topic names a page only when it is a plain name, never a path.
bool IsPlainName(const QString& topic) {
  static const QRegularExpression plainName("^[A-Za-z0-9_-]+$");
  return plainName.match(topic).hasMatch();
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new HelpBrowser(this)) {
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
  // The page is read anew each time it is asked for: it may have changed.
  const QUrl page = QUrl::fromLocalFile(file);
  if (m_browser->source() == page) m_browser->reload();
  else m_browser->setSource(page);
}

/*
 * The sheet is laid out into pages once, and a modal dialog then shows them in a scroll area until
 * it is closed. PagesView paints from that one layout and holds only a reference to it, so the
 * pages must outlive the widget. Saving does not use these pages: Save asks the sheet itself to
 * write the chosen file. Both the layout and the writing run under a WaitCursor.
 */
#include "SheetViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include <mfc/MessageBox.h>
#include <mfc/ScreenFit.h>

#include "CalcSheet.h"
#include "SheetPages.h"

namespace {

constexpr double kPreviewScale = 0.28;  // screen pixels per layout unit: an A4 page about 700 wide
constexpr int kPageGap = 12;

// The wait cursor while a long sheet (a province's towns make many pages) is laid out or written.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy of this
  // object would restore twice.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The pages as paper on a grey desk; only the pages in sight are painted.
class PagesView : public QWidget {
 public:
  explicit PagesView(const SheetPages& pages) : m_pages(pages) {
    const QSizeF page = SheetPages::PageSize() * kPreviewScale;
    // One gap lies above the first page and one below each page. With pages of 694 by 982 pixels,
    // three pages need 3 * (982 + 12) + 12 = 2994 in height.
    setFixedSize(static_cast<int>(page.width()) + 2 * kPageGap,
                 m_pages.Count() * (static_cast<int>(page.height()) + kPageGap) + kPageGap);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    const QSizeF size = SheetPages::PageSize() * kPreviewScale;
    // Must round the page height just as the constructor does, or the pages drift from the
    // widget's fixed height.
    const int step = static_cast<int>(size.height()) + kPageGap;
    // Starts at the first page that can touch the exposed area: with a step of 994, a top of 2000
    // gives page 2, counted from 0.
    for (int page = std::max(0, event->rect().top() / step); page < m_pages.Count(); ++page) {
      const QRectF paper(kPageGap, kPageGap + page * step, size.width(), size.height());
      if (paper.top() > event->rect().bottom()) break;
      painter.fillRect(paper, Qt::white);
      // Undoes the shift and scale after each page, since the next one is placed in widget
      // coordinates again.
      painter.save();
      painter.translate(paper.topLeft());
      painter.scale(kPreviewScale, kPreviewScale);
      m_pages.Paint(painter, page);
      painter.restore();
    }
  }

 private:
  const SheetPages& m_pages;
};

void Save(QWidget* parent, const CalcSheetDocument& sheet, const QString& what, const QString& suffix,
          const QString& filter) {
  const QString title = QString::fromStdWString(sheet.GetTitle().str());
  QString file = QFileDialog::getSaveFileName(parent, what, QDir::home().filePath(title + QStringLiteral(" 计算书") + suffix), filter);
  // An empty name means the user cancelled the dialog.
  if (file.isEmpty()) return;
  // "a" becomes "a.pdf", while "a.PDF" is kept as it is.
  if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
  std::string error;
  bool written = false;
  {
    // The inner scope restores the normal cursor before an error message can appear.
    WaitCursor wait;
    written = sheet.Write(CString(file.toStdWString()), error);
  }
  if (!written)
    AfxMessageBox((L"保存计算书失败：" + file.toStdWString() + L"\r\n" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

void ShowSheetViewer(const CalcSheetDocument& sheet, QWidget* parent) {
  const QString title = QString::fromStdWString(sheet.GetTitle().str());
  // Declared before the dialog so that it is destroyed after it: the dialog owns the scroll area,
  // which owns the PagesView that refers to these pages.
  std::unique_ptr<SheetPages> pages;
  {
    WaitCursor wait;
    pages = std::make_unique<SheetPages>(sheet.Blocks(), title + QStringLiteral(" 计算书"),
                                         QString::fromStdWString(sheet.GetProject().str()),
                                         QString::fromStdWString(SheetFooterProgram().str()));
  }
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("计算书 - ") + title);
  auto* scroll = new QScrollArea(&dialog);
  scroll->setWidget(new PagesView(*pages));
  scroll->setAlignment(Qt::AlignHCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  auto* pdf = new QPushButton(QStringLiteral("保存为 PDF"), &dialog);
  auto* odt = new QPushButton(QStringLiteral("保存为 Word 兼容文档"), &dialog);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Capturing locals by reference works because exec below does not return until the dialog is
  // closed.
  QObject::connect(pdf, &QPushButton::clicked, &dialog, [&] {
    Save(&dialog, sheet, QStringLiteral("保存为 PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF 文件 (*.pdf)"));
  });
  QObject::connect(odt, &QPushButton::clicked, &dialog, [&] {
    Save(&dialog, sheet, QStringLiteral("保存为 Word 兼容文档"), QStringLiteral(".odt"),
         QStringLiteral("OpenDocument 文本，Word、WPS 均可打开 (*.odt)"));
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(pdf);
  buttons->addWidget(odt);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(scroll);
  layout->addLayout(buttons);
  // The extra 60 leaves room beside the page view for the scroll bar and margins.
  dialog.resize(mfc::SizeWithinScreen(&dialog, QSize(scroll->widget()->width() + 60, 820)));
  dialog.exec();
}

#include "CalcSheet.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <mfc/HeadlessDriver.h>
#include <mfc/MessageBox.h>

namespace {

QString ToQt(const CString& text) { return QString::fromStdWString(text.str()); }

// The Song-style face the platform stands in for "宋体" with, so that the PDF embeds it.
QFont SheetFont() { return QFont(QStringLiteral("AR PL UMing CN"), 11); }

// A record text as table cell content: escaped, its line breaks kept.
QString CellHtml(const CString& text) {
  if (text.IsEmpty()) return QStringLiteral("（无）");
  QString html = ToQt(text).toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
  html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
  return html;
}

QString Row(const QString& label, const CString& text) {
  return QStringLiteral("<tr><td width=\"22%\" bgcolor=\"#f0f0f0\"><b>%1</b></td><td>%2</td></tr>")
      .arg(label, CellHtml(text));
}

void LoadSheet(QTextDocument& document, const CString& title, const CurCmdRecord& record) {
  document.setDefaultFont(SheetFont());
  document.setHtml(ToQt(CalcSheetHtml(title, record)));
}

}  // namespace

CString CalcSheetHtml(const CString& title, const CurCmdRecord& record) {
  const QString heading = ToQt(title).toHtmlEscaped();
  const QString date = QDate::currentDate().toString(QStringLiteral("yyyy年M月d日"));
  const QString html =
      QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 计算书</title></head><body>"
                     "<h2 align=\"center\">%1 计算书</h2>"
                     "<p align=\"right\">日期：%2</p>"
                     "<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\">")
          .arg(heading, date) +
      Row(QStringLiteral("计算类型"), record.strType) + Row(QStringLiteral("计算编号"), record.strNumber) +
      Row(QStringLiteral("输入数据"), record.strDimInfo) + Row(QStringLiteral("荷载信息"), record.strLoadInfo) +
      Row(QStringLiteral("计算结果"), record.strResultInfo) + QStringLiteral("</table></body></html>");
  return CString(html.toStdWString());
}

BOOL WriteCalcSheetPdf(const CString& path, const CString& title, const CurCmdRecord& record, std::string& error) {
  QFile file(ToQt(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(ToQt(title) + QStringLiteral(" 计算书"));
    QTextDocument document;
    LoadSheet(document, title, record);
    document.print(&writer);
  }
  file.close();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString().toStdString();
    return FALSE;
  }
  return TRUE;
}

std::string CalcSheetJson(const CString& title, const CurCmdRecord& record) {
  return "{\"book\": {\"title\": " + AfxJsonString(title.str()) + ", \"type\": " + AfxJsonString(record.strType.str()) +
         ", \"number\": " + AfxJsonString(record.strNumber.str()) + ", \"dim\": " +
         AfxJsonString(record.strDimInfo.str()) + ", \"load\": " + AfxJsonString(record.strLoadInfo.str()) +
         ", \"result\": " + AfxJsonString(record.strResultInfo.str()) +
         ", \"print\": " + std::to_string(record.nBPrint) + "}}";
}

void ShowCalcSheet(const CString& title, const CurCmdRecord& record, QWidget* parent) {
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    driver->Output(CalcSheetJson(title, record));
    return;
  }
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("计算书 - ") + ToQt(title));
  dialog.resize(640, 720);
  auto* preview = new QTextBrowser(&dialog);
  LoadSheet(*preview->document(), title, record);
  auto* save = new QPushButton(QStringLiteral("保存为PDF"), &dialog);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dialog);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
    QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("保存为PDF"),
                                                QDir::home().filePath(ToQt(title) + QStringLiteral(" 计算书.pdf")),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    std::string error;
    if (!WriteCalcSheetPdf(CString(file.toStdWString()), title, record, error)) {
      AfxMessageBox((L"保存PDF失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    }
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(preview);
  layout->addLayout(buttons);
  dialog.exec();
}

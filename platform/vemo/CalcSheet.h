// The calculation sheet: a readable document in Chinese that a tool's "计算书" makes, shown in a
// preview window that saves it as PDF. Platform libraries build their own sheets with it.
#pragma once
#include <QDate>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include <mfc/CString.h>

#include "CVemoMainInfo.h"

class QTextDocument;
class QWidget;

// The sheet reads, from the top: "<title> 计算书", the date, "工程名称：<project>" when there is
// a project, the blocks in the order they were added, then "计算记录" with the record's texts when
// it has one.
class CalcSheetDocument {
 public:
  explicit CalcSheetDocument(const CString& title, QDate date = QDate::currentDate());

  void SetProject(const CString& name);
  void AddHeading(const CString& text);
  // A paragraph; "\r\n" or "\n" break it into lines, blanks are kept.
  void AddRow(const CString& text);
  // A table with a heading row.
  void AddTable(const std::vector<CString>& columns, const std::vector<std::vector<CString>>& rows);
  // A picture, as wide on paper as its device-independent size on the screen (at most the page
  // width); its pixels are kept, so one rendered at twice the screen resolution prints sharp.
  void AddPicture(const QImage& picture);
  // The current command's record: type, number, input, load and result texts ("（无）" when empty).
  void SetRecord(const CurCmdRecord& record);

  const CString& GetTitle() const { return m_title; }
  const CString& GetProject() const { return m_project; }

  // The sheet as HTML; pictures are the resources "sheet-picture:N", at most maxPictureWidth
  // screen pixels wide.
  CString Html(double maxPictureWidth = 640) const;
  // Loads the sheet into document, pictures included.
  void Load(QTextDocument& document, double maxPictureWidth) const;
  // Writes the sheet as an A4 PDF with "第 N 页  共 M 页" under each page and the sheet's font
  // embedded; FALSE with error when the file cannot be written.
  BOOL WritePdf(const CString& path, std::string& error) const;
  // {"book": {"title", "project", "type", "number", "dim", "load", "result", "print",
  // "contents": [{"heading": …} | {"row": …} | {"table": [[column, …], [cell, …], …]} |
  // {"picture": [w, h]}, …]}}; picture sizes in pixels.
  std::string Json() const;

 private:
  enum class BlockKind { Heading, Row, Table, Picture };
  struct Block {
    BlockKind kind;
    CString text;
    std::vector<std::vector<CString>> cells;  // a table's heading row, then its rows
    int picture = -1;                         // index into m_pictures
  };

  CString m_title;
  QDate m_date;
  CString m_project;
  std::vector<Block> m_blocks;
  std::vector<QImage> m_pictures;
  std::optional<CurCmdRecord> m_record;
};

// A headless driver that takes the sheets shown, to write them where its user asked.
class CalcSheetSink {
 public:
  virtual ~CalcSheetSink();
  virtual void TakeCalcSheet(const CalcSheetDocument& sheet) = 0;
};

// Shows the sheet in a modal preview window with "保存为PDF". Under the headless driver the sheet
// is printed as its Json instead, and handed to the driver when it is a CalcSheetSink.
void ShowCalcSheet(const CalcSheetDocument& sheet, QWidget* parent);

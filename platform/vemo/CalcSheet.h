// The calculation sheet: a readable document in Chinese that a tool's "计算书" makes, shown in a
// viewer that saves it as PDF or as an OpenDocument text that Word, WPS and LibreOffice edit.
// Platform libraries build their own sheets with it.
#pragma once
#include <QDate>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include <mfc/CString.h>

#include "CVemoMainInfo.h"
#include "ProjectInfo.h"
#include "SheetBlock.h"

class QTextDocument;
class QWidget;

// The program and its version, as every sheet's footer names it.
CString SheetFooterProgram();

// The sheet reads, from the top: "<title> 计算书", the date, the project's name and number, the
// basis line "依据：…", the blocks in the order they were added, the calculation ("计算过程"),
// "计算记录" with the record's texts that are not empty, and the sign-off block (计算 / 校对 /
// 审核, their names and a line for the date). Each printed page's footer names the program and
// version and "第 N 页 共 M 页".
class CalcSheetDocument {
 public:
  // The project information is the stored one (ProjectInfo::Load).
  explicit CalcSheetDocument(const CString& title, QDate date = QDate::currentDate());

  void SetProjectInfo(const ProjectInfo& info);
  // The page's own project name, which wins over the stored one.
  void SetProject(const CString& name);
  // What the calculation rests on, and the calculation; lines split at "\r\n".
  void SetBasis(const CString& text);
  void SetCalcInfo(const CString& text);
  void AddHeading(const CString& text);
  // A paragraph; "\r\n" or "\n" break it into lines, blanks are kept.
  void AddRow(const CString& text);
  // A table with a heading row, repeated on every page a long table runs onto.
  void AddTable(const std::vector<CString>& columns, const std::vector<std::vector<CString>>& rows);
  // A picture, as wide on paper as its device-independent size on the screen (at most the page
  // width); its pixels are kept, so one rendered at twice the screen resolution prints sharp.
  void AddPicture(const QImage& picture);
  // A drawing in vectors, its texts as text (SheetDrawing); the word-processor copy holds it as
  // a picture.
  void AddDrawing(const SheetDrawing& drawing);
  // The current command's record: type, number, input, load and result texts (empty ones are left
  // out), its basis and its calculation.
  void SetRecord(const CurCmdRecord& record);

  const CString& GetTitle() const { return m_title; }
  // The page's project name, else the stored one.
  const CString& GetProject() const;
  const ProjectInfo& GetProjectInfo() const { return m_info; }

  // Everything the sheet shows, in reading order.
  std::vector<SheetBlock> Blocks() const;
  // Loads the sheet into document, as the OpenDocument copy holds it.
  void Load(QTextDocument& document) const;
  // Writes the sheet as an A4 PDF, its fonts embedded; FALSE with error when the file cannot be
  // written.
  BOOL WritePdf(const CString& path, std::string& error) const;
  // Writes the sheet as OpenDocument text (.odt).
  BOOL WriteOdt(const CString& path, std::string& error) const;
  // WriteOdt for a name ending in ".odt", WritePdf for ".pdf" (in any letter case); any other
  // name is refused.
  BOOL Write(const CString& path, std::string& error) const;
  // {"book": {"title", "project", "projectInfo": {"工程名称": …, …}, "basis", "calc", "type",
  // "number", "dim", "load", "result", "print", "contents": [{"heading": …} | {"row": …} |
  // {"table": [[column, …], [cell, …], …]} | {"picture": [w, h]} | {"drawing": [w, h]}, …],
  // "footer"}}; picture sizes in pixels, drawing sizes in screen pixels.
  std::string Json() const;

 private:
  CString m_title;
  QDate m_date;
  CString m_project;
  ProjectInfo m_info;
  CString m_basis;
  CString m_calc;
  std::vector<SheetBlock> m_blocks;
  std::optional<CurCmdRecord> m_record;
};

// A headless driver that takes the sheets shown, to write them where its user asked.
class CalcSheetSink {
 public:
  virtual ~CalcSheetSink();
  virtual void TakeCalcSheet(const CalcSheetDocument& sheet) = 0;
};

// Shows the sheet in a modal viewer with "保存为 PDF" and "保存为 Word 兼容文档". Under the
// headless driver the sheet is printed as its Json instead, and handed to the driver when it is
// a CalcSheetSink.
void ShowCalcSheet(const CalcSheetDocument& sheet, QWidget* parent);

#include "SectionBrowserDlg.h"

#include <cwchar>
#include <iterator>

#include <mfc/CDataExchange.h>
#include <mfc/MessageBox.h>

#include "Lum3CalResources.h"
#include "SectionBrowserResource.h"

namespace {

constexpr int kDimensionFields[] = {IDC_SECTION_DIM1, IDC_SECTION_DIM2, IDC_SECTION_DIM3, IDC_SECTION_DIM4};
constexpr int kDimensionLabels[] = {IDC_SECTION_DIM1_LABEL, IDC_SECTION_DIM2_LABEL, IDC_SECTION_DIM3_LABEL,
                                    IDC_SECTION_DIM4_LABEL};

struct Column {
  const wchar_t* heading;
  int width;
};
constexpr Column kColumns[] = {
    {L"名称", 120}, {L"形状", 70},      {L"尺寸(mm)", 150},  {L"A(mm²)", 80},     {L"xc(mm)", 60},
    {L"yc(mm)", 60}, {L"Ix(mm⁴)", 90}, {L"Iy(mm⁴)", 90},    {L"Wx(mm³)", 90},    {L"Wy(mm³)", 90},
    {L"ix(mm)", 60}, {L"iy(mm)", 60},
};

CString Number(double value) {
  CString text;
  text.Format(L"%.6g", value);
  return text;
}

// "b=200, h=400"
CString DimensionsText(const StoredSection& section) {
  const SectionShapeInfo& info = SectionShapeOf(section.shape);
  CString text;
  for (size_t i = 0; i < section.dims.size(); ++i) {
    if (i > 0) text += L", ";
    text += CString(info.dimensions[i]) + L"=" + Number(section.dims[i]);
  }
  return text;
}

// "矩形 200×400"
CString DefaultName(SectionShape shape, const std::vector<double>& dims) {
  CString name = CString(SectionShapeOf(shape).name) + L" ";
  for (size_t i = 0; i < dims.size(); ++i) {
    if (i > 0) name += L"×";
    name += Number(dims[i]);
  }
  return name;
}

CString PropertiesText(const StoredSection& section) {
  const SectionProperties p = ComputeSectionProperties(section.shape, section.dims);
  CString text;
  text.Format(
      L"截面：%s（%s）\r\n"
      L"面积 A = %s mm²\r\n"
      L"形心位置 xc = %s mm，yc = %s mm（自外轮廓左下角量起）\r\n"
      L"惯性矩 Ix = %s mm⁴，Iy = %s mm⁴\r\n"
      L"截面模量 Wx = %s mm³，Wy = %s mm³\r\n"
      L"回转半径 ix = %s mm，iy = %s mm\r\n",
      section.name.c_str(), DimensionsText(section).GetString(), Number(p.A).GetString(), Number(p.xc).GetString(),
      Number(p.yc).GetString(), Number(p.Ix).GetString(), Number(p.Iy).GetString(), Number(p.Wx).GetString(),
      Number(p.Wy).GetString(), Number(p.ix).GetString(), Number(p.iy).GetString());
  return text;
}

// The whole text, blanks aside, must be a number.
BOOL ParseNumber(CString text, double& value) {
  text.Trim();
  if (text.IsEmpty()) return FALSE;
  wchar_t* end = nullptr;
  value = std::wcstod(text.GetString(), &end);
  return *end == L'\0';
}

}  // namespace

BEGIN_MESSAGE_MAP(CSectionBrowserDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_SECTION_SHAPE, CSectionBrowserDlg::OnSelchangeShape)
  ON_BN_CLICKED(IDC_SECTION_ADD, CSectionBrowserDlg::OnAdd)
  ON_BN_CLICKED(IDC_SECTION_DELETE, CSectionBrowserDlg::OnDelete)
  ON_BN_CLICKED(IDC_SECTION_SELECT, CSectionBrowserDlg::OnSelect)
  ON_BN_CLICKED(IDC_SECTION_CLOSE, CSectionBrowserDlg::OnCancel)
END_MESSAGE_MAP()

CSectionBrowserDlg::CSectionBrowserDlg(SectionLibrary& library, CDataItem* item)
    : CDialog(IDD_SECTION_BROWSER), m_library(library), m_pItem(item) {
  SetTemplate(&SectionBrowserTemplate());
}

void CSectionBrowserDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SECTION_LIST, m_SectionList);
  DDX_Control(pDX, IDC_SECTION_SHAPE, m_ShapeCombo);
}

BOOL CSectionBrowserDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(L"截面几何特性计算");
  int column = 0;
  for (const Column& c : kColumns) m_SectionList.InsertColumn(column++, c.heading, LVCFMT_LEFT, c.width);
  m_SectionList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (const SectionShapeInfo& info : SectionShapes()) m_ShapeCombo.AddString(info.name);
  m_ShapeCombo.SetCurSel(0);
  ShowShapeFields();

  std::string error;
  if (!m_library.Load(m_sections, error)) {
    AfxMessageBox((L"读取截面库失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
  }
  for (const StoredSection& section : m_sections) InsertRow(section);
  return TRUE;
}

void CSectionBrowserDlg::OnOK() { OnAdd(); }

const SectionShapeInfo& CSectionBrowserDlg::CurrentShape() const {
  const int sel = m_ShapeCombo.GetCurSel();
  return SectionShapes()[sel >= 0 ? static_cast<size_t>(sel) : 0];
}

void CSectionBrowserDlg::ShowShapeFields() {
  const SectionShapeInfo& info = CurrentShape();
  for (size_t i = 0; i < std::size(kDimensionFields); ++i) {
    const BOOL used = i < info.dimensions.size();
    SetDlgItemText(kDimensionLabels[i], used ? info.dimensions[i] : L"");
    SetDlgItemText(kDimensionFields[i], L"");
    GetDlgItem(kDimensionLabels[i])->ShowWindow(used ? SW_SHOW : SW_HIDE);
    GetDlgItem(kDimensionFields[i])->ShowWindow(used ? SW_SHOW : SW_HIDE);
  }
}

void CSectionBrowserDlg::OnSelchangeShape() {
  ShowShapeFields();
  SetDlgItemText(IDC_SECTION_RESULT, L"");
}

BOOL CSectionBrowserDlg::ReadDimensions(std::vector<double>& dims) {
  const SectionShapeInfo& info = CurrentShape();
  dims.clear();
  for (size_t i = 0; i < info.dimensions.size(); ++i) {
    CString text;
    GetDlgItemText(kDimensionFields[i], text);
    double value = 0;
    if (!ParseNumber(text, value)) {
      AfxMessageBox((std::wstring(L"尺寸 ") + info.dimensions[i] + L" 必须是一个数字，请重新输入。").c_str());
      return FALSE;
    }
    dims.push_back(value);
  }
  const std::wstring error = SectionDimensionError(info.shape, dims);
  if (!error.empty()) {
    AfxMessageBox((error + L"请重新输入。").c_str());
    return FALSE;
  }
  return TRUE;
}

void CSectionBrowserDlg::OnAdd() {
  StoredSection section;
  section.shape = CurrentShape().shape;
  if (!ReadDimensions(section.dims)) return;
  CString name;
  GetDlgItemText(IDC_SECTION_NAME, name);
  name.Trim();
  section.name = (name.IsEmpty() ? DefaultName(section.shape, section.dims) : name).str();

  std::string error;
  if (!m_library.Add(section, error)) {
    AfxMessageBox((L"保存截面失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  m_sections.push_back(section);
  InsertRow(section);
  const int row = static_cast<int>(m_sections.size()) - 1;
  m_SectionList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetDlgItemText(IDC_SECTION_RESULT, PropertiesText(section));
}

void CSectionBrowserDlg::InsertRow(const StoredSection& section) {
  const SectionProperties p = ComputeSectionProperties(section.shape, section.dims);
  const CString cells[] = {section.name,       SectionShapeOf(section.shape).name, DimensionsText(section),
                           Number(p.A),        Number(p.xc),   Number(p.yc),       Number(p.Ix), Number(p.Iy),
                           Number(p.Wx),       Number(p.Wy),   Number(p.ix),       Number(p.iy)};
  const int row = m_SectionList.InsertItem(m_SectionList.GetItemCount(), cells[0]);
  for (int column = 1; column < static_cast<int>(std::size(cells)); ++column) {
    m_SectionList.SetItemText(row, column, cells[column]);
  }
}

int CSectionBrowserDlg::HighlightedRow() const { return m_SectionList.GetNextItem(-1, LVNI_SELECTED); }

void CSectionBrowserDlg::OnDelete() {
  const int row = HighlightedRow();
  if (row < 0) {
    AfxMessageBox(L"请先在列表中选中要删除的截面。");
    return;
  }
  std::string error;
  if (!m_library.Remove(m_sections[row].id, error)) {
    AfxMessageBox((L"删除截面失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  m_sections.erase(m_sections.begin() + row);
  m_SectionList.DeleteAllItems();
  for (const StoredSection& section : m_sections) InsertRow(section);
  SetDlgItemText(IDC_SECTION_RESULT, L"");
}

void CSectionBrowserDlg::OnSelect() {
  const int row = HighlightedRow();
  if (row < 0) {
    AfxMessageBox(L"请先在列表中选中一个截面。");
    return;
  }
  if (m_pItem) {
    m_pItem->m_strName = m_sections[row].name;
    m_pItem->m_strShape = SectionShapeOf(m_sections[row].shape).name;
  }
  EndDialog(IDOK);
}

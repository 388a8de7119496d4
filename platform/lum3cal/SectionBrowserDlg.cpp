/*
 * Runs the browser's window over two sources, the catalogue, which it only reads, and the user's
 * library, which it also changes. m_sections is the in-memory copy of the library, and m_rows ties
 * each list row to one source and an index in it. A change to m_sections therefore has to be
 * followed by FillList before a row is used again. Handlers that act on a section get its row from
 * HighlightedRow, and those that change the library do so first and touch the copy only on
 * success.
 */
#include "SectionBrowserDlg.h"

#include <cwchar>
#include <iterator>

#include <mfc/CDataExchange.h>
#include <mfc/CMFCDynamicLayout.h>
#include <mfc/MessageBox.h>
#include <mfc/WindowImpl.h>
#include <orba/EscapedText.h>
#include <vemo/AdsHelp.h>

#include "Lum3CalResources.h"
#include "SectionBrowserResource.h"
#include "SectionSheet.h"

namespace {

// Entry i here, in kDimensionLabels and in a shape's dimensions belong together. ReadInput indexes
// this array by dimension, so a shape can have at most five.
constexpr int kDimensionFields[] = {IDC_SECTION_DIM1, IDC_SECTION_DIM2, IDC_SECTION_DIM3, IDC_SECTION_DIM4,
                                    IDC_SECTION_DIM5};
constexpr int kDimensionLabels[] = {IDC_SECTION_DIM1_LABEL, IDC_SECTION_DIM2_LABEL, IDC_SECTION_DIM3_LABEL,
                                    IDC_SECTION_DIM4_LABEL, IDC_SECTION_DIM5_LABEL};

// The series list: everything, the catalogue's series, the user's own.
constexpr const wchar_t* kAllSeries = L"全部";
// FillList recognises this entry and the one for everything by their text, so neither may equal a
// catalogue series name.
constexpr const wchar_t* kOwnSeries = L"自定义截面";

struct Column {
  const wchar_t* heading;
  int width;
};
// FillList writes its cells by column number, so this order and the SetItemText calls there must
// change together.
constexpr Column kColumns[] = {{L"名称", 150}, {L"类别", 70}, {L"尺寸(mm)", 320}, {L"标准", 110}};

// "矩形 200×400"; a polygon is named by its corners' count.
CString DefaultName(const SectionInput& input) {
  CString name = CString(SectionShapeOf(input.shape).name) + L" ";
  if (input.shape == SectionShape::Polygon) return name + DimensionsText(input).c_str();
  for (size_t i = 0; i < input.dims.size(); ++i) {
    // ReadInput stores a blank optional field as 0, so a 0 there means not given and stays out of
    // the name.
    if (SectionShapeOf(input.shape).dimensions[i].optional && input.dims[i] == 0) continue;
    if (i > 0) name += L"×";
    name += NumberText(input.dims[i]).c_str();
  }
  return name;
}

// The whole text, blanks aside, must be a number.
BOOL ParseNumber(CString text, double& value) {
  text.Trim();
  if (text.IsEmpty()) return FALSE;
  wchar_t* end = nullptr;
  // wcstod stops at the first character it can't use: "12mm" leaves end at "m" and is refused,
  // "12" leaves it at the terminator. If nothing can be read, end stays at the start of the text,
  // which is refused as well.
  value = std::wcstod(text.GetString(), &end);
  return *end == L'\0';
}

}  // namespace

// Choosing a series, leaving the name field and the search button all rebuild the list through one
// handler. The close button goes to the inherited OnCancel.
BEGIN_MESSAGE_MAP(CSectionBrowserDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_SECTION_SHAPE, CSectionBrowserDlg::OnSelchangeShape)
  ON_CBN_SELCHANGE(IDC_SECTION_SERIES, CSectionBrowserDlg::OnFilterChanged)
  ON_EN_KILLFOCUS(IDC_SECTION_FIND, CSectionBrowserDlg::OnFilterChanged)
  ON_BN_CLICKED(IDC_SECTION_FIND_GO, CSectionBrowserDlg::OnFilterChanged)
  ON_BN_CLICKED(IDC_SECTION_ADD, CSectionBrowserDlg::OnAdd)
  ON_BN_CLICKED(IDC_SECTION_VIEW, CSectionBrowserDlg::OnView)
  ON_BN_CLICKED(IDC_SECTION_DELETE, CSectionBrowserDlg::OnDelete)
  ON_BN_CLICKED(IDC_SECTION_SHEET, CSectionBrowserDlg::OnSheet)
  ON_BN_CLICKED(IDC_SECTION_HELP, CSectionBrowserDlg::OnHelp)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_SECTION_SELECT, CSectionBrowserDlg::OnSelect)
  ON_BN_CLICKED(IDC_SECTION_CLOSE, CSectionBrowserDlg::OnCancel)
END_MESSAGE_MAP()

CSectionBrowserDlg::CSectionBrowserDlg(SectionLibrary& library, const SectionCatalogue& catalogue, CDataItem* item)
    : CDialog(IDD_SECTION_BROWSER), m_library(library), m_catalogue(catalogue), m_pItem(item) {
  // The template has to be set before the window is created. The library and the catalogue are
  // held by reference and must outlive the dialog.
  SetTemplate(&SectionBrowserTemplate());
}

void CSectionBrowserDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SECTION_LIST, m_SectionList);
  DDX_Control(pDX, IDC_SECTION_SHAPE, m_ShapeCombo);
  DDX_Control(pDX, IDC_SECTION_SERIES, m_SeriesCombo);
}

// The window can be resized: the list (and its group box) takes the growth, the form and the
// buttons under it move down, the wide fields widen and the buttons keep to the right edge. On a
// screen too small for the template the list gives up height, down to a few rows.
void CSectionBrowserDlg::MakeResizable() {
  // The layout object exists only once dynamic layout is enabled, so this call comes before
  // GetDynamicLayout.
  EnableDynamicLayout();
  CMFCDynamicLayout* layout = GetDynamicLayout();
  const DialogTemplate& browser = SectionBrowserTemplate();
  // Leaves the list 45 units, which makes the smallest window 362 - 70 = 292 units high.
  const int listGivesUp = 70;  // dialog units of the list's 115
  layout->SetMinSize(CSize(mfc::DluToPixelsX(browser.cx), mfc::DluToPixelsY(browser.cy - listGivesUp)));
  const int formTop = 152;  // dialog units: the list's group box ends above it
  for (HWND control : m_hWnd->children) {
    // The tests below use the template's coordinates and kinds, so moving a control across y = 152
    // there also changes how it resizes.
    const ControlTemplate& t = *control->tmpl;
    using L = CMFCDynamicLayout;
    if (t.y < formTop) {
      // The list and its group box take all of the growth in both directions. The other controls
      // up here get no layout item and stay where they are.
      if (t.id == IDC_SECTION_LIST || t.kind == ControlKind::Group)
        layout->AddItem(control, L::MoveNone(), L::SizeHorizontalAndVertical(100, 100));
    } else if (t.kind == ControlKind::Button) {
      // All buttons of the lower part move by the full growth, so the distances between them stay
      // the same.
      layout->AddItem(control, L::MoveHorizontalAndVertical(100, 100), L::SizeNone());
    } else if (t.kind == ControlKind::Group || t.id == IDC_SECTION_POLYGON || t.id == IDC_SECTION_RESULT) {
      // Group boxes are told by kind because they share IDC_STATIC with the plain labels.
      layout->AddItem(control, L::MoveVertical(100), L::SizeHorizontal(100));
    } else {
      layout->AddItem(control, L::MoveVertical(100), L::SizeNone());
    }
  }
}

BOOL CSectionBrowserDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the list and the two combo boxes; the lines
  // below can't use them before that.
  CDialog::OnInitDialog();
  SetWindowText(L"截面几何特性计算");
  MakeResizable();
  int column = 0;
  for (const Column& c : kColumns) m_SectionList.InsertColumn(column++, c.heading, LVCFMT_LEFT, c.width);
  m_SectionList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // CurrentShape takes the combo's index as an index into SectionShapes(), so the names must be
  // added in that order and the box must not sort them.
  for (const SectionShapeInfo& info : SectionShapes()) m_ShapeCombo.AddString(info.name);
  m_ShapeCombo.SetCurSel(0);
  ShowShapeFields();
  m_SeriesCombo.AddString(kAllSeries);
  for (const std::wstring& series : CatalogueSeries()) m_SeriesCombo.AddString(series.c_str());
  // Has to stay the last entry: OnAdd selects the user's own series by taking the last index.
  m_SeriesCombo.AddString(kOwnSeries);
  m_SeriesCombo.SetCurSel(0);

  std::string error;
  // A failed load is reported but doesn't close the browser, so the catalogue can still be used.
  if (!m_library.Load(m_sections, error)) {
    AfxMessageBox((L"读取截面库失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
  }
  FillList();
  return TRUE;
}

// The base OnOK is not called, so Enter doesn't close the window; OnSelect is what ends it with
// IDOK.
void CSectionBrowserDlg::OnOK() {
  CWnd* focus = GetFocus();
  if (focus && focus->GetDlgCtrlID() == IDC_SECTION_FIND) {
    OnFilterChanged();
  } else {
    OnAdd();
  }
}

const SectionShapeInfo& CSectionBrowserDlg::CurrentShape() const {
  const int sel = m_ShapeCombo.GetCurSel();
  // With nothing selected, the first shape counts as the current one.
  return SectionShapes()[sel >= 0 ? static_cast<size_t>(sel) : 0];
}

void CSectionBrowserDlg::ShowShapeFields() {
  const SectionShapeInfo& info = CurrentShape();
  // Goes through all five fields, not just the used ones: a shape with two dimensions shows the
  // first two and hides three. Every field is emptied, so values typed for the previous shape are
  // not carried over.
  for (size_t i = 0; i < std::size(kDimensionFields); ++i) {
    const BOOL used = i < info.dimensions.size();
    SetDlgItemText(kDimensionLabels[i], used ? info.dimensions[i].symbol : L"");
    SetDlgItemText(kDimensionFields[i], L"");
    GetDlgItem(kDimensionLabels[i])->ShowWindow(used ? SW_SHOW : SW_HIDE);
    GetDlgItem(kDimensionFields[i])->ShowWindow(used ? SW_SHOW : SW_HIDE);
  }
  const BOOL polygon = info.shape == SectionShape::Polygon;
  GetDlgItem(IDC_SECTION_POLYGON_LABEL)->ShowWindow(polygon ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_SECTION_POLYGON)->ShowWindow(polygon ? SW_SHOW : SW_HIDE);
}

void CSectionBrowserDlg::OnSelchangeShape() {
  ShowShapeFields();
  SetDlgItemText(IDC_SECTION_RESULT, L"");
}

void CSectionBrowserDlg::FillList() {
  // Rebuilds m_rows and then the list from it in the same order, so list row n is m_rows[n]. The
  // user's own sections come before the catalogue's. The highlight is lost, since all items are
  // deleted.
  const int sel = m_SeriesCombo.GetCurSel();
  CString series, prefix;
  if (sel >= 0) m_SeriesCombo.GetLBText(sel, series);
  GetDlgItemText(IDC_SECTION_FIND, prefix);
  const bool all = series.str() == kAllSeries;
  m_rows.clear();
  if (all || series.str() == kOwnSeries) {
    for (size_t i = 0; i < m_sections.size(); ++i) {
      if (NameBeginsWith(m_sections[i].name, prefix.str())) m_rows.push_back({false, i});
    }
  }
  if (series.str() != kOwnSeries) {
    // An empty series means no series filter to Find. The indices it returns point into
    // Sections().
    for (size_t i : m_catalogue.Find(all ? L"" : series.str(), prefix.str())) m_rows.push_back({true, i});
  }
  m_SectionList.DeleteAllItems();
  for (const Row& row : m_rows) {
    const SectionReport report =
        row.catalogue ? HeadingOf(m_catalogue.Sections()[row.index]) : HeadingOf(m_sections[row.index]);
    // Appending at the end keeps the list in step with m_rows; a sorted insertion would make
    // HighlightedRow return the wrong section.
    const int item = m_SectionList.InsertItem(m_SectionList.GetItemCount(), report.name.c_str());
    m_SectionList.SetItemText(item, 1, report.kind.c_str());
    m_SectionList.SetItemText(item, 2, report.dimensions.c_str());
    m_SectionList.SetItemText(item, 3, report.standard.c_str());
  }
}

void CSectionBrowserDlg::OnFilterChanged() {
  FillList();
  SetDlgItemText(IDC_SECTION_RESULT, L"");
}

SectionReport CSectionBrowserDlg::ReportOfRow(const Row& row) const {
  // The same index means different sections in the two vectors, so the flag has to be tested
  // first.
  return row.catalogue ? ReportOf(m_catalogue.Sections()[row.index]) : ReportOf(m_sections[row.index]);
}

BOOL CSectionBrowserDlg::ReadInput(SectionInput& input) {
  const SectionShapeInfo& info = CurrentShape();
  // Starts from an empty input, since the dimensions are appended below and nothing of an earlier
  // call may remain.
  input = {};
  input.shape = info.shape;
  if (info.shape == SectionShape::Polygon) {
    CString text;
    GetDlgItemText(IDC_SECTION_POLYGON, text);
    std::wstring error;
    if (!ParseRegion(text.str(), input.region, error)) {
      AfxMessageBox((error + L"请重新输入。").c_str());
      return FALSE;
    }
  }
  for (size_t i = 0; i < info.dimensions.size(); ++i) {
    CString text;
    GetDlgItemText(kDimensionFields[i], text);
    text.Trim();
    double value = 0;
    // A blank optional field skips the parser and keeps 0; a blank required one reaches
    // ParseNumber, which refuses empty text. Either way an accepted field adds one value, so dims
    // stays aligned with the shape's symbols.
    if (!(info.dimensions[i].optional && text.IsEmpty()) && !ParseNumber(text, value)) {
      AfxMessageBox((std::wstring(L"尺寸 ") + info.dimensions[i].symbol + L" 必须是一个数字，请重新输入。").c_str());
      return FALSE;
    }
    input.dims.push_back(value);
  }
  // Up to here each field was only checked for its format; this judges the values together. An
  // empty text means no objection.
  const std::wstring error = SectionInputError(input);
  if (!error.empty()) {
    AfxMessageBox((error + L"请重新输入。").c_str());
    return FALSE;
  }
  return TRUE;
}

void CSectionBrowserDlg::OnAdd() {
  StoredSection section;
  if (!ReadInput(section.input)) return;
  CString name;
  GetDlgItemText(IDC_SECTION_NAME, name);
  name.Trim();
  // A name is one line of the list and of the sheet: no tab, line break or escape sequence.
  if (EscapedControls(name.str()) != name.str()) {
    AfxMessageBox(L"截面名称不能含有制表符、换行符等控制字符。请重新输入。");
    return;
  }
  // The name was trimmed above, so one made of blanks counts as empty and gets the default.
  section.name = (name.IsEmpty() ? DefaultName(section.input) : name).str();

  std::string error;
  // The library is written first; if that fails, neither m_sections nor the list changes and the
  // form keeps its text.
  if (!m_library.Add(section, error)) {
    AfxMessageBox((L"保存截面失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  m_sections.push_back(section);
  // Show the user's own sections, the new one highlighted.
  m_SeriesCombo.SetCurSel(m_SeriesCombo.GetCount() - 1);
  SetDlgItemText(IDC_SECTION_FIND, L"");
  // Selecting an entry from code sends no change notification, so the list has to be refilled
  // here.
  FillList();
  // With the own series chosen and the name filter emptied, the rows are exactly m_sections, so
  // the section just appended is the last row: after three earlier ones it is row 3.
  Highlight(static_cast<int>(m_rows.size()) - 1);
  SetDlgItemText(IDC_SECTION_RESULT, ReportText(ReportOf(section)).c_str());
}

void CSectionBrowserDlg::Highlight(int row) {
  m_SectionList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CSectionBrowserDlg::HighlightedRow(const wchar_t* request) {
  // The search starts before the first item and gives -1 when nothing is selected. The range check
  // lets callers index m_rows with any result that isn't negative.
  const int row = m_SectionList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) {
    AfxMessageBox(request);
    return -1;
  }
  return row;
}

void CSectionBrowserDlg::OnView() {
  const int row = HighlightedRow(L"请先在列表中选中一个截面。");
  if (row < 0) return;
  SetDlgItemText(IDC_SECTION_RESULT, ReportText(ReportOfRow(m_rows[row])).c_str());
}

void CSectionBrowserDlg::OnDelete() {
  const int row = HighlightedRow(L"请先在列表中选中要删除的截面。");
  if (row < 0) return;
  // Must come before the removal: the index of a catalogue row doesn't refer to m_sections.
  if (m_rows[row].catalogue) {
    AfxMessageBox(L"型钢表中的截面不能删除，只能删除自定义截面。");
    return;
  }
  std::string error;
  if (!m_library.Remove(m_sections[m_rows[row].index].id, error)) {
    AfxMessageBox((L"删除截面失败：" + FromUtf8(error)).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // Later sections move down by one, so with index 2 erased the former 3 becomes 2. The indices in
  // m_rows are stale until FillList runs on the next line.
  m_sections.erase(m_sections.begin() + static_cast<long>(m_rows[row].index));
  FillList();
  SetDlgItemText(IDC_SECTION_RESULT, L"");
}

void CSectionBrowserDlg::OnSheet() {
  const int row = HighlightedRow(L"请先在列表中选中一个截面。");
  if (row < 0) return;
  ShowSectionSheet(ReportOfRow(m_rows[row]), mfc::WidgetOf(m_hWnd));
}

void CSectionBrowserDlg::OnHelp() { AdsHelp(L"Orba.chm", L"GJMTXJS", 0); }

BOOL CSectionBrowserDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  // F1 and the help button open the same topic; TRUE marks the request as handled.
  OnHelp();
  return TRUE;
}

void CSectionBrowserDlg::OnSelect() {
  const int row = HighlightedRow(L"请先在列表中选中一个截面。");
  if (row < 0) return;
  // Without an item the browser still closes with IDOK. With one, only the name and the kind are
  // copied, not the dimensions.
  if (m_pItem) {
    const SectionReport report = ReportOfRow(m_rows[row]);
    m_pItem->m_strName = report.name;
    m_pItem->m_strShape = report.kind;
  }
  EndDialog(IDOK);
}

#include "CToolsQuakeFortifyDlg.h"

#include <cwchar>
#include <utility>

#include <vemo/TextConvert.h>

#include "QuakeFortifyProvinces.h"
#include "resources/resource.h"

namespace {

struct ResultColumn {
  LPCTSTR title;
  int width;  // pixels
};

constexpr ResultColumn kResultColumns[] = {
    {L"省、自治区", 80}, {L"直辖市、市、县", 100}, {L"市辖区", 80}, {L"设防烈度", 70},
    {L"加速度", 70},     {L"组别", 50},            {L"备注", 71},
};

}  // namespace

BEGIN_MESSAGE_MAP(CToolsQuakeFortifyDlg, CVemoCaltDlg)
  ON_CBN_SELCHANGE(IDC_COMBO_PROVINCE, CToolsQuakeFortifyDlg::OnSelchangeProvince)
  ON_CBN_SELCHANGE(IDC_COMBO_CITY, CToolsQuakeFortifyDlg::OnSelchangeCity)
  ON_CBN_SELCHANGE(IDC_COMBO_DISTRICT, CToolsQuakeFortifyDlg::OnSelchangeDistrict)
  ON_CBN_KILLFOCUS(IDC_COMBO_PROVINCE, CToolsQuakeFortifyDlg::OnKillfocusProvince)
  ON_CBN_KILLFOCUS(IDC_COMBO_CITY, CToolsQuakeFortifyDlg::OnKillfocusCity)
  ON_CBN_KILLFOCUS(IDC_COMBO_DISTRICT, CToolsQuakeFortifyDlg::OnKillfocusDistrict)
  ON_BN_CLICKED(IDC_BTN_SELECT, CToolsQuakeFortifyDlg::OnSelect)
  ON_WM_HELPINFO()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CToolsQuakeFortifyDlg::CToolsQuakeFortifyDlg(CWnd* pParent)
    : CVemoCaltDlg(IDD_TOOLS_QUAKEFORTIFY, pParent), m_bSelectMode(0), m_bKeepTexts(0) {}

void CToolsQuakeFortifyDlg::DoDataExchange(CDataExchange* pDX) {
  CVemoCaltDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COMBO_PROVINCE, m_ProvinceCombo);
  DDX_Control(pDX, IDC_LIST_RESULT, m_ResultList);
  DDX_Control(pDX, IDC_COMBO_CITY, m_CityCombo);
  DDX_Control(pDX, IDC_COMBO_DISTRICT, m_DistrictCombo);
}

BOOL CToolsQuakeFortifyDlg::OnInitDialog() {
  CVemoCaltDlg::OnInitDialog();

  for (int i = 0; i < static_cast<int>(std::size(kResultColumns)); ++i)
    m_ResultList.InsertColumn(i, kResultColumns[i].title, LVCFMT_LEFT, kResultColumns[i].width, i);
  m_ResultList.SetExtendedStyle(LVS_EX_FULLROWSELECT);

  if (!m_Data.OnInitData()) {
    AfxMessageBox(L"数据库文件打开失败!", MB_OK);
    return FALSE;
  }
  m_Data.ReadFromDisk();
  FillProvinceList();

  const CString strProvince = m_Data.Head.LastProvince;
  const CString strCity = m_Data.Head.LastCity;
  if (!strProvince.IsEmpty() && strCity.IsEmpty()) FillCityList(strProvince);
  RefreshList(0);

  if (m_bSelectMode == 1) {
    GetDlgItem(IDC_BTN_SELECT)->ShowWindow(SW_SHOW);
    CVemoDlg::SetWindowTextW(L"选择抗震设防参数");
  }

  m_ProvinceCombo.SetWindowText(m_Data.Head.LastProvince);
  m_CityCombo.SetWindowText(m_Data.Head.LastCity);
  m_DistrictCombo.SetWindowText(m_Data.Head.LastDistrict);
  m_bKeepTexts = 1;
  return TRUE;
}

// Enter repeats the query; the page stays open.
void CToolsQuakeFortifyDlg::OnOK() { RefreshList(1); }

// The tool has no parameter object: saving the page saves the last query into the file and,
// in the tool's frame, hands the query and the towns found to the calculation book.
void CToolsQuakeFortifyDlg::SaveDataToParam(CVemoParam* /*pParam*/) {
  SaveLastQuery();
  if (m_bSelectMode == 0) GetListData();
}

void CToolsQuakeFortifyDlg::FillProvinceList() {
  for (LPCTSTR province : g_szQuakeProvinces) m_ProvinceCombo.AddString(province);
}

void CToolsQuakeFortifyDlg::FillCityList(const CString& strProvince) {
  if (m_CityCombo.GetCurSel() != CB_ERR) return;
  m_CityCombo.ResetContent();
  // The records of a province stand together: the walk ends with the province's run.
  BOOL bAdded = FALSE;
  for (const QuakeFortifyData* pData = m_Data.pFirst; pData; pData = pData->pNext) {
    if (strProvince == pData->Province) {
      AddCityUnlessListed(pData->City);
      bAdded = TRUE;
    } else if (bAdded) {
      break;
    }
  }
}

void CToolsQuakeFortifyDlg::RefreshList(int fromBoxes) {
  CString strProvince, strCity, strDistrict;
  if (fromBoxes) {
    strProvince = GetBoxText(m_ProvinceCombo);
    strCity = GetBoxText(m_CityCombo);
    strDistrict = GetBoxText(m_DistrictCombo);
  } else {
    strProvince = m_Data.Head.LastProvince;
    strCity = m_Data.Head.LastCity;
    strDistrict = m_Data.Head.LastDistrict;
  }

  m_ResultList.DeleteAllItems();
  int n = 0;
  for (const QuakeFortifyData* pData = m_Data.pFirst; pData; pData = pData->pNext) {
    BOOL bAccept;
    if (strProvince.IsEmpty()) {
      // Case 1: by city alone, or everything; the district is ignored.
      bAccept = strCity.IsEmpty() || strCity == pData->City;
    } else if (strCity.IsEmpty()) {
      // Cases 2 and 3: the province, and the district when one is given.
      bAccept = strProvince == pData->Province && (strDistrict.IsEmpty() || strDistrict == pData->District);
    } else if (strDistrict.IsEmpty()) {
      // Case 4: province and city.
      bAccept = strProvince == pData->Province && strCity == pData->City;
    } else {
      // Case 5: all three; the first district of the city goes into an empty district box.
      bAccept = FALSE;
      if (strProvince == pData->Province && strCity == pData->City) {
        if (m_DistrictCombo.GetCount() == 0) m_DistrictCombo.AddString(pData->District);
        bAccept = strDistrict == pData->District;
      }
    }
    if (bAccept) AddDataToList(pData, n++);
  }

  // Nothing found: the texts and choices stay for the user to correct, the list stays empty.
  // The message comes once for a query: not again when the same query runs once more, as when
  // the focus leaves a box unchanged (the message box itself takes it from one).
  const CString strQuery = strProvince + L"\n" + strCity + L"\n" + strDistrict;
  if (n > 0) {
    m_strUnfoundQuery.Empty();
  } else if (strQuery != m_strUnfoundQuery) {
    m_strUnfoundQuery = strQuery;
    AfxMessageBox(L"没有此项数据！", MB_OK);
  }
}

void CToolsQuakeFortifyDlg::AddDataToList(const QuakeFortifyData* pData, int nRow) {
  m_ResultList.InsertItem(nRow, pData->Province);
  m_ResultList.SetItemText(nRow, 1, pData->City);
  m_ResultList.SetItemText(nRow, 2, pData->District);
  CString strValue;
  strValue.Format(L"%d", pData->Intensity);
  m_ResultList.SetItemText(nRow, 3, strValue);
  strValue.Format(L"%f", pData->Acceleration);
  m_ResultList.SetItemText(nRow, 4, strValue);
  strValue.Format(L"%d", pData->Group);
  m_ResultList.SetItemText(nRow, 5, strValue);
  m_ResultList.SetItemText(nRow, 6, pData->Remark);
}

void CToolsQuakeFortifyDlg::OnSelchangeProvince() {
  const CString strProvince = GetChosenText(m_ProvinceCombo);
  m_CityCombo.ResetContent();
  m_DistrictCombo.ResetContent();
  AddCitiesOf(strProvince);
  m_ProvinceCombo.SetWindowText(strProvince);
  // The remembered city and district belong to the remembered province only: under another one
  // they would find nothing.
  if (!m_bKeepTexts || strProvince != m_Data.Head.LastProvince) {
    m_CityCombo.SetWindowText(L"");
    m_DistrictCombo.SetWindowText(L"");
  }
  m_bKeepTexts = 0;
  RefreshList(1);
}

void CToolsQuakeFortifyDlg::OnSelchangeCity() {
  const CString strCity = GetChosenText(m_CityCombo);
  m_DistrictCombo.ResetContent();
  AddDistrictsOf(strCity);
  m_CityCombo.SetWindowText(strCity);
  m_DistrictCombo.SetWindowText(L"");
  RefreshList(1);
}

void CToolsQuakeFortifyDlg::OnSelchangeDistrict() {
  m_DistrictCombo.SetWindowText(GetChosenText(m_DistrictCombo));
  RefreshList(1);
}

void CToolsQuakeFortifyDlg::OnKillfocusProvince() {
  const CString strProvince = GetBoxText(m_ProvinceCombo);
  m_CityCombo.ResetContent();
  m_DistrictCombo.ResetContent();
  AddCitiesOf(strProvince);
  if (m_bKeepTexts == 1) {
    m_CityCombo.SetWindowText(m_Data.Head.LastCity);
    m_DistrictCombo.SetWindowText(m_Data.Head.LastDistrict);
  } else {
    m_CityCombo.SetWindowText(L"");
    m_DistrictCombo.SetWindowText(L"");
  }
  RefreshList(1);
}

void CToolsQuakeFortifyDlg::OnKillfocusCity() {
  const CString strCity = GetBoxText(m_CityCombo);
  m_DistrictCombo.ResetContent();
  if (!strCity.IsEmpty()) AddDistrictsOf(strCity);
  m_DistrictCombo.SetWindowText(L"");
  RefreshList(1);
}

void CToolsQuakeFortifyDlg::OnKillfocusDistrict() { RefreshList(1); }

void CToolsQuakeFortifyDlg::OnSelect() {
  // One row is taken whether highlighted or not; among several, the highlighted one.
  const int nCount = m_ResultList.GetItemCount();
  const int nRow = nCount == 1 ? 0 : nCount > 1 ? m_ResultList.GetNextItem(-1, LVNI_SELECTED) : -1;
  if (nRow < 0) {
    AfxMessageBox(L"请选择一个查询结果!", MB_OK);
    return;
  }

  // The values are read back from the leading number of the texts AddDataToList wrote.
  SetFortifyText(m_SelectedData.Province, m_ResultList.GetItemText(nRow, 0));
  SetFortifyText(m_SelectedData.City, m_ResultList.GetItemText(nRow, 1));
  SetFortifyText(m_SelectedData.District, m_ResultList.GetItemText(nRow, 2));
  m_SelectedData.Intensity = static_cast<int>(std::wcstol(m_ResultList.GetItemText(nRow, 3), nullptr, 10));
  m_SelectedData.Acceleration = std::wcstod(m_ResultList.GetItemText(nRow, 4), nullptr);
  m_SelectedData.Group = static_cast<int>(std::wcstol(m_ResultList.GetItemText(nRow, 5), nullptr, 10));
  SetFortifyText(m_SelectedData.Remark, m_ResultList.GetItemText(nRow, 6));

  // The host page's OK ends the page with the OK result; the page's own only queries again.
  CVemoCaltDlg::OnOK();
}

BOOL CToolsQuakeFortifyDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  AdsHelp(L"Orba.chm", L"SHFLD", 0);
  return TRUE;
}

void CToolsQuakeFortifyDlg::OnDestroy() {
  CVemoDlg::OnDestroy();
  SaveLastQuery();
}

// A text left unfinished in its box (the page closed with the focus in it) is completed as on
// leaving the box, so that the next opening queries the item it names.
void CToolsQuakeFortifyDlg::SaveLastQuery() {
  CString strProvince = GetBoxText(m_ProvinceCombo);
  CString strCity = GetBoxText(m_CityCombo);
  CString strDistrict = GetBoxText(m_DistrictCombo);
  strProvince.Trim();
  strCity.Trim();
  strDistrict.Trim();

  RememberText(m_Data.Head.LastProvince, strProvince);
  RememberText(m_Data.Head.LastCity, strCity);
  RememberText(m_Data.Head.LastDistrict, strDistrict);
  m_strSavedProvince = strProvince;
  m_strSavedCity = strCity;
  m_strSavedDistrict = strDistrict;

  m_Data.WriteHeadToDisk();
}

// Cut short, a name would match no town: a text whose multibyte form does not fit its header
// field is left out. Leaving out one text widens the query, so one that found towns still does.
template <size_t N>
void CToolsQuakeFortifyDlg::RememberText(wchar_t (&field)[N], const CString& strText) {
  SetFortifyText(field, ToGbk(strText).size() < N ? strText.GetString() : L"");
}

// For instance "城镇数据库：GB 50011-2010 2016年版 附录A 我国主要城镇抗震设防烈度（V2016）".
CString CToolsQuakeFortifyDlg::EditionText() const {
  const QuakeFortifyHead& head = m_Data.Head;
  CString strTexts;
  for (LPCTSTR text : {head.HeadText2, head.HeadText3, head.HeadText4}) {
    if (*text == L'\0') continue;
    if (!strTexts.IsEmpty()) strTexts += L" ";
    strTexts += text;
  }
  if (*head.HeadText1 != L'\0') strTexts += CString(L"（") + head.HeadText1 + L"）";
  return CString(L"城镇数据库：") + (strTexts.IsEmpty() ? CString(L"未注明版本") : strTexts);
}

// The code the database's header names. Appendix A of the 2024 edition is that of 2016; the 2010
// table was revised in 2016, which a sheet resting on it must say.
CString CToolsQuakeFortifyDlg::CodeText() const {
  const CString strEdition = m_Data.Head.HeadText3;
  if (strEdition.Find(L"2016年版") >= 0) return L"GB/T 50011-2010（2024年版）附录A（同2016年版附录A）";
  if (CString(m_Data.Head.HeadText2) == L"GB 50011-2010" && strEdition == L"附录A")
    return L"GB 50011-2010 附录A（2010年版，已由2016年版修订；现行为 GB/T 50011-2010（2024年版）附录A）";
  return L"";
}

namespace {

// "0.200000" as the sheet writes an acceleration: "0.20g" (more decimals only where they count).
CString AccelerationText(CString strListed) {
  const int nPoint = strListed.Find(L'.');
  if (nPoint >= 0) {
    int nKeep = strListed.GetLength();
    while (nKeep > nPoint + 3 && strListed[nKeep - 1] == L'0') --nKeep;
    strListed = strListed.Left(nKeep);
  }
  return strListed + L"g";
}

CString GroupText(const CString& strListed) {
  static const LPCTSTR names[] = {L"第一组", L"第二组", L"第三组"};
  const long nGroup = std::wcstol(strListed, nullptr, 10);
  return nGroup >= 1 && nGroup <= 3 ? CString(names[nGroup - 1]) : L"第" + strListed + L"组";
}

}  // namespace

// A town of the result list as the calculation writes it: "河北省 唐山市 路北区：抗震设防烈度 8度，
// 设计基本地震加速度 0.20g，设计地震分组 第二组".
CString CToolsQuakeFortifyDlg::TownText(int nRow) const {
  CString strPlace;
  for (int nColumn = 0; nColumn < 3; ++nColumn) {
    const CString strName = m_ResultList.GetItemText(nRow, nColumn);
    if (strName.IsEmpty()) continue;
    if (!strPlace.IsEmpty()) strPlace += L" ";
    strPlace += strName;
  }
  CString strTown = strPlace + L"：抗震设防烈度 " + m_ResultList.GetItemText(nRow, 3) + L"度，设计基本地震加速度 " +
                    AccelerationText(m_ResultList.GetItemText(nRow, 4)) + L"，设计地震分组 " +
                    GroupText(m_ResultList.GetItemText(nRow, 5));
  const CString strRemark = m_ResultList.GetItemText(nRow, 6);
  if (!strRemark.IsEmpty()) strTown += L"（" + strRemark + L"）";
  return strTown;
}

// The record of the query as the page shows it: the boxes' texts, the towns of the result list
// in engineering form, the code and the database they come from.
void CToolsQuakeFortifyDlg::GetListData() {
  CString strInput;
  const std::pair<LPCTSTR, const CString&> boxes[] = {
      {L"省、自治区", m_strSavedProvince}, {L"直辖市、市、县", m_strSavedCity}, {L"市辖区", m_strSavedDistrict}};
  for (const auto& [label, text] : boxes)
    strInput += CString(label) + L"：" + (text.IsEmpty() ? CString(L"不限") : text) + L"\r\n";

  const int nCount = m_ResultList.GetItemCount();
  CString strCalc, strResult;
  if (nCount == 0) {
    strResult = L"没有此项数据";
  } else if (nCount > SHEET_TOWNS_LISTED) {
    strCalc.Format(L"共 %d 个城镇，其抗震设防烈度、设计基本地震加速度（g）和设计地震分组见查询结果列表", nCount);
    strResult.Format(L"共 %d 个城镇，见查询结果列表", nCount);
  } else {
    for (int nRow = 0; nRow < nCount; ++nRow) strCalc += (nRow > 0 ? L"\r\n" : L"") + TownText(nRow);
    if (nCount == 1) strResult = TownText(0);
    else strResult.Format(L"共 %d 个城镇，见计算过程", nCount);
  }

  const CString strCode = CodeText();
  g_VemoMainInfo.SetCurCmdType(L"抗震设防烈度查询");
  g_VemoMainInfo.SetCurCmdDimInfo(strInput);
  g_VemoMainInfo.SetCurCmdResultInfo(strResult);
  g_VemoMainInfo.SetCurCmdBasis(strCode.IsEmpty() ? EditionText() : strCode + L"\r\n" + EditionText());
  g_VemoMainInfo.SetCurCmdCalcInfo(strCalc);
  g_VemoMainInfo.SetCurCmdBPrint(1);
}

CString CToolsQuakeFortifyDlg::GetChosenText(const CComboBox& combo) {
  CString strText;
  const int nSel = combo.GetCurSel();
  if (nSel != CB_ERR) combo.GetLBText(nSel, strText);
  strText.Trim();
  return strText;
}

void CToolsQuakeFortifyDlg::AddCitiesOf(const CString& strProvince) {
  for (const QuakeFortifyData* pData = m_Data.pFirst; pData; pData = pData->pNext)
    if (strProvince.IsEmpty() || strProvince == pData->Province) AddCityUnlessListed(pData->City);
}

void CToolsQuakeFortifyDlg::AddDistrictsOf(const CString& strCity) {
  for (const QuakeFortifyData* pData = m_Data.pFirst; pData; pData = pData->pNext)
    if (strCity == pData->City) m_DistrictCombo.AddString(pData->District);
}

// The duplicate check is the box's own prefix search, ignoring case: a city whose name begins
// an item already listed is not added.
void CToolsQuakeFortifyDlg::AddCityUnlessListed(LPCTSTR city) {
  if (m_CityCombo.FindString(-1, city) == CB_ERR) m_CityCombo.AddString(city);
}

// A text that is no town's name in the box's field but begins exactly one of the box's items
// takes that item ("四川" gives "四川省"); the box then shows it.
CString CToolsQuakeFortifyDlg::GetBoxText(CComboBox& combo) {
  CString strText;
  combo.GetWindowText(strText);
  if (strText.IsEmpty() || IsTownName(combo, strText)) return strText;
  const int nItem = combo.FindString(-1, strText);
  if (nItem == CB_ERR || combo.FindString(nItem, strText) != nItem) return strText;
  combo.GetLBText(nItem, strText);
  strText.Trim();
  combo.SetWindowText(strText);
  return strText;
}

BOOL CToolsQuakeFortifyDlg::IsTownName(const CComboBox& combo, const CString& strText) const {
  for (const QuakeFortifyData* pData = m_Data.pFirst; pData; pData = pData->pNext) {
    LPCTSTR name = &combo == &m_ProvinceCombo ? pData->Province : &combo == &m_CityCombo ? pData->City : pData->District;
    if (strText == name) return TRUE;
  }
  return FALSE;
}

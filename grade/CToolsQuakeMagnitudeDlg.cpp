/*
 * Runs the query page: four tick boxes choose what is asked, and they also decide which inputs are
 * enabled. A query reads the controls into one QuakeGradeInput, lets the rule functions turn it
 * into text with the help of two tables built at start-up, and appends each answer to the shared
 * result string. The same input then fills the host's calculation record. List selections are
 * passed on as indices, so the order of the lists is part of the contract with the rules. A town
 * chosen in the fortification dialog can fill the place, intensity, acceleration and group.
 */
#include "CToolsQuakeMagnitudeDlg.h"

#include "fortify/CToolsQuakeFortifyDlg.h"
#include "resources/ModuleInstance.h"
#include "resources/resource.h"

// These handlers are also called directly from the code, because selecting a list entry or ticking
// a box by program sends no notification.
BEGIN_MESSAGE_MAP(CToolsQuakeMagnitudeDlg, CVemoCaltDlg)
  ON_BN_CLICKED(IDC_BTN_QUERY, CToolsQuakeMagnitudeDlg::OnQuery)
  ON_BN_CLICKED(IDC_BTN_SELECT_PLACE, CToolsQuakeMagnitudeDlg::OnSelectPlace)
  ON_BN_CLICKED(IDC_CHECK_GRADE, CToolsQuakeMagnitudeDlg::OnCheckGrade)
  ON_BN_CLICKED(IDC_CHECK_MAXHEIGHT, CToolsQuakeMagnitudeDlg::OnCheckMaxHeight)
  ON_BN_CLICKED(IDC_CHECK_SEISMIC, CToolsQuakeMagnitudeDlg::OnCheckSeismicMeasures)
  ON_BN_CLICKED(IDC_CHECK_CONSTRUCTION, CToolsQuakeMagnitudeDlg::OnCheckConstructionMeasures)
  ON_CBN_SELCHANGE(IDC_COMBO_STRUCTTYPE, CToolsQuakeMagnitudeDlg::OnSelchangeStructType)
  ON_CBN_SELCHANGE(IDC_COMBO_INTENSITY, CToolsQuakeMagnitudeDlg::OnSelchangeIntensity)
  ON_CBN_SELCHANGE(IDC_COMBO_IMPORTANCE, CToolsQuakeMagnitudeDlg::OnSelchangeImportance)
  ON_EN_KILLFOCUS(IDC_EDIT_HEIGHT, CToolsQuakeMagnitudeDlg::OnKillfocusHeight)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CToolsQuakeMagnitudeDlg::CToolsQuakeMagnitudeDlg(CWnd* pParent)
    : CVemoCaltDlg(IDD_TOOLS_QUAKEMAGNITUDE, pParent), m_strResult(L""), m_strHeight(L"25") {}

// Only the result text travels through a member. The other inputs are read straight from their
// controls by ReadInput, and the height text is looked after by OnKillfocusHeight.
void CToolsQuakeMagnitudeDlg::DoDataExchange(CDataExchange* pDX) {
  CVemoCaltDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_QUAKE_RESULT, m_strResult);
  DDX_Control(pDX, IDC_COMBO_STRUCTTYPE, m_StructTypeCombo);
  DDX_Control(pDX, IDC_COMBO_IMPORTANCE, m_ImportanceCombo);
  DDX_Control(pDX, IDC_COMBO_SITE, m_SiteCombo);
  DDX_Control(pDX, IDC_COMBO_INTENSITY, m_IntensityCombo);
  DDX_Control(pDX, IDC_COMBO_ACCELERATION, m_AccelerationCombo);
  DDX_Control(pDX, IDC_COMBO_GROUP, m_GroupCombo);
}

// The base call comes first because its data exchange attaches the combo members that InitCombos
// fills. The defaults are then selected while all inputs are disabled, and OnCheckGrade opens
// those the grade query needs.
BOOL CToolsQuakeMagnitudeDlg::OnInitDialog() {
  CVemoCaltDlg::OnInitDialog();
  InitCombos();
  DisableInputs();

  SetDlgItemText(IDC_EDIT_PROJECT, L"工程一");
  SetDlgItemText(IDC_EDIT_PLACE, L"北京市");

  m_StructTypeCombo.SelectString(-1, L"框架结构");
  m_ImportanceCombo.SelectString(-1, L"丙类");
  OnSelchangeImportance();

  m_SiteCombo.SelectString(-1, L"Ⅲ类");
  SetDlgItemText(IDC_EDIT_HEIGHT, L"25");

  // The acceleration list is empty until OnSelchangeIntensity fills it for the selected entry.
  m_IntensityCombo.SelectString(-1, L"8度(0.2g)");
  OnSelchangeIntensity();

  m_GroupCombo.SelectString(-1, L"第一组");

  // CheckDlgButton only sets the tick, so the handler has to be called to enable the inputs.
  CheckDlgButton(IDC_CHECK_GRADE, BST_CHECKED);
  OnCheckGrade();

  // Both tables must be built before the first query, as the grade and height answers and the
  // calculation record read them.
  InitMaxHeightTable();
  InitGradeTable();
  return TRUE;
}

// Entries are added in table order and must stay in it: OnSelchangeIntensity uses the selected
// position directly as an index into g_QuakeIntensity.
void CToolsQuakeMagnitudeDlg::InitCombos() {
  for (LPCTSTR szName : g_szStructType) m_StructTypeCombo.AddString(szName);
  for (LPCTSTR szName : g_szImportance) m_ImportanceCombo.AddString(szName);
  for (LPCTSTR szName : g_szSite) m_SiteCombo.AddString(szName);
  for (const QuakeIntensity& entry : g_QuakeIntensity) m_IntensityCombo.AddString(entry.szName);
  for (LPCTSTR szName : g_szGroup) m_GroupCombo.AddString(szName);
}

// The ground state from which the tick-box handlers enable inputs again. A disabled control keeps
// its value, and ReadInput still reads it. A new input that depends on the query kind belongs in
// this list and in the handlers that need it.
void CToolsQuakeMagnitudeDlg::DisableInputs() {
  EnableItems({IDC_COMBO_STRUCTTYPE, IDC_COMBO_IMPORTANCE, IDC_COMBO_SITE, IDC_EDIT_HEIGHT, IDC_COMBO_INTENSITY,
               IDC_COMBO_ACCELERATION, IDC_COMBO_GROUP, IDC_CHECK_SMALL_CLASSB, IDC_CHECK_IRREGULAR,
               IDC_CHECK_LARGE_SPAN, IDC_CHECK_FRAME_MOMENT, IDC_CHECK_PODIUM, IDC_CHECK_BASEMENT},
              FALSE);
}

void CToolsQuakeMagnitudeDlg::InitMaxHeightTable() { BuildMaxHeightTable(m_arrMaxHeight); }

void CToolsQuakeMagnitudeDlg::InitGradeTable() { BuildGradeTable(m_arrQuakeGrade); }

// Like the three query methods after it, this appends to the result, so OnQuery has to empty the
// string beforehand.
void CToolsQuakeMagnitudeDlg::QueryGrade() { m_strResult += GradeText(ReadInput(), m_arrQuakeGrade); }

void CToolsQuakeMagnitudeDlg::QueryMaxHeight() { m_strResult += MaxHeightText(ReadInput(), m_arrMaxHeight); }

void CToolsQuakeMagnitudeDlg::QuerySeismicMeasures() { m_strResult += SeismicMeasuresText(ReadInput()); }

void CToolsQuakeMagnitudeDlg::QueryConstructionMeasures() { m_strResult += ConstructionMeasuresText(ReadInput()); }

void CToolsQuakeMagnitudeDlg::OnQuery() {
  // This also loads the previous answer from the result box into m_strResult, which is why the
  // string is emptied after it and not before.
  UpdateData(TRUE);
  m_strResult.Empty();

  QuakeQueryKinds kinds;
  kinds.bGrade = IsDlgButtonChecked(IDC_CHECK_GRADE);
  kinds.bMaxHeight = IsDlgButtonChecked(IDC_CHECK_MAXHEIGHT);
  kinds.bSeismic = IsDlgButtonChecked(IDC_CHECK_SEISMIC);
  kinds.bConstruction = IsDlgButtonChecked(IDC_CHECK_CONSTRUCTION);
  // The order of these calls is the order of the answers in the result box.
  if (kinds.bGrade) QueryGrade();
  if (kinds.bMaxHeight) QueryMaxHeight();
  if (kinds.bSeismic) QuerySeismicMeasures();
  if (kinds.bConstruction) QueryConstructionMeasures();
  const BOOL bAny = kinds.bGrade || kinds.bMaxHeight || kinds.bSeismic || kinds.bConstruction;
  if (!bAny) m_strResult = L"无查询操作";

  // The calculation sheet's record belongs to this query.
  g_VemoMainInfo.SetCurCmdBasis(bAny ? g_szQuakeBasis : L"");
  // Filled even when no box is ticked; kinds tells the function which queries were made.
  g_VemoMainInfo.SetCurCmdCalcInfo(QuakeCalcInfo(ReadInput(), kinds, m_arrQuakeGrade, m_arrMaxHeight));

  UpdateData(FALSE);
}

// "计算书" queries the inputs as they stand, so the sheet's results belong to them.
int CToolsQuakeMagnitudeDlg::Calculate() {
  OnQuery();
  return TRUE;
}

// Cancelling the picker leaves every field as it was. After OK the intensity has to be set before
// the acceleration, because OnSelchangeIntensity rebuilds the acceleration list and would discard
// a value chosen earlier.
void CToolsQuakeMagnitudeDlg::OnSelectPlace() {
  CToolsQuakeFortifyDlg dlg(nullptr);
  dlg.m_bSelectMode = 1;
  dlg.m_bRunAlone = 1;

  // The picker's template lies in this module, so the resource handle points here while the dialog
  // runs and is put back after OK and Cancel alike.
  const HINSTANCE hOldResource = CVemoInsTance::GetResourceHandle();
  CVemoInsTance::SetResourceHandle(g_hModuleInstance);
  if (dlg.DoModal() == IDOK) {
    const QuakeFortifyData& town = dlg.m_SelectedData;
    SetDlgItemText(IDC_EDIT_PLACE, PlaceText(town));

    CString strText;
    strText.Format(L"%d度", town.Intensity);
    // The text is only the start of an entry: "8度" selects the first entry beginning with it,
    // whatever acceleration that entry names in brackets.
    SelectPrefix(m_IntensityCombo, strText);
    OnSelchangeIntensity();

    // Two decimals match the form of the list's entries: 0.3 becomes "0.30g".
    strText.Format(L"%.2fg", town.Acceleration);
    SelectPrefix(m_AccelerationCombo, strText);

    SelectPrefix(m_GroupCombo, GroupText(town.Group));
  }
  CVemoInsTance::SetResourceHandle(hOldResource);
}

CString CToolsQuakeMagnitudeDlg::PlaceText(const QuakeFortifyData& town) {
  CString strPlace = CString(town.Province) + town.City;
  // The municipalities name their urban district as well.
  const CString strCity = town.City;
  // The comparison is exact, so "北京" adds the district while "北京市" would not.
  if (strCity == L"北京" || strCity == L"天津" || strCity == L"上海" || strCity == L"重庆") strPlace += town.District;
  return strPlace;
}

// Group numbers count from 1 and table positions from 0, so 3 gives g_szGroup[2]. Any number
// outside 2 to 4, such as 0 or 9, gives the first group, so an odd value in the file cannot index
// past the table.
LPCTSTR CToolsQuakeMagnitudeDlg::GroupText(int nGroup) {
  return nGroup >= 2 && nGroup <= 4 ? g_szGroup[nGroup - 1] : g_szGroup[0];
}

// Ticking only adds inputs to those the other kinds have enabled. Unticking cannot simply disable
// its own, since another ticked kind may share them, so the whole state is rebuilt.
void CToolsQuakeMagnitudeDlg::OnCheckGrade() {
  if (IsDlgButtonChecked(IDC_CHECK_GRADE)) {
    EnableItems({IDC_COMBO_STRUCTTYPE, IDC_COMBO_IMPORTANCE, IDC_COMBO_SITE, IDC_EDIT_HEIGHT, IDC_COMBO_INTENSITY,
                 IDC_CHECK_SMALL_CLASSB, IDC_CHECK_LARGE_SPAN, IDC_CHECK_FRAME_MOMENT, IDC_CHECK_PODIUM,
                 IDC_CHECK_BASEMENT},
                TRUE);
    // These follow EnableItems because they disable again the boxes that do not fit the current
    // selection. OnSelchangeIntensity also refills the acceleration list, which returns to the
    // entry's own value.
    OnSelchangeStructType();
    OnSelchangeImportance();
    OnSelchangeIntensity();
  } else {
    ReEnableQueryKinds({{IDC_CHECK_MAXHEIGHT, &CToolsQuakeMagnitudeDlg::OnCheckMaxHeight},
                        {IDC_CHECK_SEISMIC, &CToolsQuakeMagnitudeDlg::OnCheckSeismicMeasures},
                        {IDC_CHECK_CONSTRUCTION, &CToolsQuakeMagnitudeDlg::OnCheckConstructionMeasures}});
  }
}

// The only kind that enables the irregularity box.
void CToolsQuakeMagnitudeDlg::OnCheckMaxHeight() {
  if (IsDlgButtonChecked(IDC_CHECK_MAXHEIGHT)) {
    EnableItems({IDC_COMBO_STRUCTTYPE, IDC_COMBO_IMPORTANCE, IDC_COMBO_SITE, IDC_EDIT_HEIGHT, IDC_COMBO_INTENSITY,
                 IDC_CHECK_SMALL_CLASSB, IDC_CHECK_IRREGULAR},
                TRUE);
    OnSelchangeStructType();
    OnSelchangeImportance();
    OnSelchangeIntensity();
  } else {
    ReEnableQueryKinds({{IDC_CHECK_GRADE, &CToolsQuakeMagnitudeDlg::OnCheckGrade},
                        {IDC_CHECK_SEISMIC, &CToolsQuakeMagnitudeDlg::OnCheckSeismicMeasures},
                        {IDC_CHECK_CONSTRUCTION, &CToolsQuakeMagnitudeDlg::OnCheckConstructionMeasures}});
  }
}

// This query leaves structure type, site and height alone, so unless another kind needs them they
// stay disabled.
void CToolsQuakeMagnitudeDlg::OnCheckSeismicMeasures() {
  if (IsDlgButtonChecked(IDC_CHECK_SEISMIC)) {
    EnableItems({IDC_COMBO_IMPORTANCE, IDC_COMBO_INTENSITY, IDC_CHECK_SMALL_CLASSB}, TRUE);
    OnSelchangeImportance();
    OnSelchangeIntensity();
  } else {
    ReEnableQueryKinds({{IDC_CHECK_GRADE, &CToolsQuakeMagnitudeDlg::OnCheckGrade},
                        {IDC_CHECK_MAXHEIGHT, &CToolsQuakeMagnitudeDlg::OnCheckMaxHeight},
                        {IDC_CHECK_CONSTRUCTION, &CToolsQuakeMagnitudeDlg::OnCheckConstructionMeasures}});
  }
}

// The only kind that opens the acceleration list; for the others it just follows the intensity.
void CToolsQuakeMagnitudeDlg::OnCheckConstructionMeasures() {
  if (IsDlgButtonChecked(IDC_CHECK_CONSTRUCTION)) {
    EnableItems({IDC_COMBO_IMPORTANCE, IDC_COMBO_SITE, IDC_COMBO_INTENSITY, IDC_COMBO_ACCELERATION,
                 IDC_CHECK_SMALL_CLASSB},
                TRUE);
    OnSelchangeImportance();
    OnSelchangeIntensity();
  } else {
    ReEnableQueryKinds({{IDC_CHECK_GRADE, &CToolsQuakeMagnitudeDlg::OnCheckGrade},
                        {IDC_CHECK_SEISMIC, &CToolsQuakeMagnitudeDlg::OnCheckSeismicMeasures},
                        {IDC_CHECK_MAXHEIGHT, &CToolsQuakeMagnitudeDlg::OnCheckMaxHeight}});
  }
}

// Without a selection both boxes keep their state. Disabling a box does not remove its tick.
void CToolsQuakeMagnitudeDlg::OnSelchangeStructType() {
  const int nType = m_StructTypeCombo.GetCurSel();
  if (nType == CB_ERR) return;
  GetDlgItem(IDC_CHECK_LARGE_SPAN)->EnableWindow(nType == 0);     // "框架结构"
  GetDlgItem(IDC_CHECK_FRAME_MOMENT)->EnableWindow(nType == 1);   // "框架-抗震墙结构"
}

void CToolsQuakeMagnitudeDlg::OnSelchangeIntensity() {
  const int nIntensity = m_IntensityCombo.GetCurSel();
  if (nIntensity == CB_ERR) return;
  const QuakeIntensity& entry = g_QuakeIntensity[nIntensity];
  // Without this the entries of the previous intensity would stay in the list ahead of the new
  // ones.
  m_AccelerationCombo.ResetContent();
  for (int i = 0; i < entry.nAccelerationCount; ++i) m_AccelerationCombo.AddString(entry.szAcceleration[i]);
  // The entry's own acceleration: "8度(0.3g)" is 0.30g, as its maximum-height row is.
  m_AccelerationCombo.SetCurSel(entry.nAccelVariant == 2 ? 1 : 0);
}

void CToolsQuakeMagnitudeDlg::OnSelchangeImportance() {
  const int nImportance = m_ImportanceCombo.GetCurSel();
  if (nImportance == CB_ERR) return;
  GetDlgItem(IDC_CHECK_SMALL_CLASSB)->EnableWindow(nImportance == 1);  // "乙类"
}

// A rejected text is replaced by the last accepted one, at first "25". The text itself is kept,
// not the number, so the field shows again exactly what was typed.
void CToolsQuakeMagnitudeDlg::OnKillfocusHeight() {
  CString strHeight;
  GetDlgItemText(IDC_EDIT_HEIGHT, strHeight);
  int nHeight = 0;
  if (CheckInt(strHeight, nHeight, 1000, 1))
    m_strHeight = strHeight;
  else
    SetDlgItemText(IDC_EDIT_HEIGHT, m_strHeight);
}

BOOL CToolsQuakeMagnitudeDlg::OnHelpInfo(HELPINFO*) {
  AdsHelp(L"Orba.chm", L"KZHDJ", 0);
  return 1;
}

// Each id must belong to a control on the page, since the window found is used directly.
void CToolsQuakeMagnitudeDlg::EnableItems(std::initializer_list<int> ids, BOOL bEnable) {
  for (int nID : ids) GetDlgItem(nID)->EnableWindow(bEnable);
}

// With grade and maximum height ticked, unticking grade disables everything and then runs
// OnCheckMaxHeight: height and irregularity are enabled again, podium and basement stay disabled.
void CToolsQuakeMagnitudeDlg::ReEnableQueryKinds(std::initializer_list<QueryKind> others) {
  DisableInputs();
  // A handler called here finds its box ticked and takes its enabling branch, so it does not come
  // back to this method.
  for (const QueryKind& kind : others)
    if (IsDlgButtonChecked(kind.nBox)) (this->*kind.pfnHandler)();
}

// Reads the controls as they stand, without UpdateData. A list without a selection passes CB_ERR
// on as its index, which the rules then receive.
QuakeGradeInput CToolsQuakeMagnitudeDlg::ReadInput() const {
  QuakeGradeInput input;
  input.nStructType = m_StructTypeCombo.GetCurSel();
  // There is no text to fetch at CB_ERR, so the type's name then keeps its initial value.
  if (input.nStructType != CB_ERR) m_StructTypeCombo.GetLBText(input.nStructType, input.strStructType);
  input.nImportance = m_ImportanceCombo.GetCurSel();
  input.nSite = m_SiteCombo.GetCurSel();
  input.nIntensity = m_IntensityCombo.GetCurSel();
  input.nAcceleration = m_AccelerationCombo.GetCurSel();

  CString strHeight;
  GetDlgItemText(IDC_EDIT_HEIGHT, strHeight);
  input.nHeight = HeightValue(strHeight);

  input.bSmallClassB = IsDlgButtonChecked(IDC_CHECK_SMALL_CLASSB);
  input.bIrregular = IsDlgButtonChecked(IDC_CHECK_IRREGULAR);
  input.bLargeSpan = IsDlgButtonChecked(IDC_CHECK_LARGE_SPAN);
  input.bPodium = IsDlgButtonChecked(IDC_CHECK_PODIUM);
  input.bBasement = IsDlgButtonChecked(IDC_CHECK_BASEMENT);
  return input;
}

// Selects the first entry that begins with the text; none begins with it: no selection.
void CToolsQuakeMagnitudeDlg::SelectPrefix(CComboBox& combo, LPCTSTR szPrefix) {
  // The -1 starts the search at the top of the list; when nothing matches, FindString returns
  // CB_ERR, also -1, which SetCurSel takes as clearing the selection.
  combo.SetCurSel(combo.FindString(-1, szPrefix));
}

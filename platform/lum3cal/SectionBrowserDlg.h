// The section browser: the catalogue's rolled sections and the user's own in one list, narrowed
// by series and by the beginning of a name; a form that adds a section by shape and dimensions
// or corners; every property of the highlighted section, its sheet and its help.
#pragma once
#include <vector>

#include <mfc/CComboBox.h>
#include <mfc/CDialog.h>
#include <mfc/CListCtrl.h>

#include "DataItem.h"
#include "SectionCatalogue.h"
#include "SectionLibrary.h"
#include "SectionReport.h"

class CSectionBrowserDlg : public CDialog {
 public:
  // library: opened; catalogue: loaded (perhaps empty); item: receives the section the user
  // chooses (may be null).
  CSectionBrowserDlg(SectionLibrary& library, const SectionCatalogue& catalogue, CDataItem* item);

  BOOL OnInitDialog() override;
  // Enter in the name field narrows the list; anywhere else it adds the section of the form.
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void OnSelchangeShape();
  afx_msg void OnFilterChanged();
  afx_msg void OnAdd();
  afx_msg void OnView();
  afx_msg void OnDelete();
  afx_msg void OnSheet();
  afx_msg void OnHelp();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnSelect();

 private:
  // A row of the list: a section of the user's library or of the catalogue.
  struct Row {
    bool catalogue;
    size_t index;  // into m_sections or the catalogue's sections
  };

  void MakeResizable();
  const SectionShapeInfo& CurrentShape() const;
  void ShowShapeFields();
  // The form's section; FALSE after telling the user what is wrong with it.
  BOOL ReadInput(SectionInput& input);
  // Fills the list with the sections the series and name filters let through.
  void FillList();
  void Highlight(int row);
  // The highlighted row, or -1 after asking the user (with `request`) to highlight one.
  int HighlightedRow(const wchar_t* request);
  SectionReport ReportOfRow(const Row& row) const;

  SectionLibrary& m_library;
  const SectionCatalogue& m_catalogue;
  CDataItem* m_pItem;
  std::vector<StoredSection> m_sections;  // the user's library, in the order added
  std::vector<Row> m_rows;                // the list's rows, in order
  CListCtrl m_SectionList;
  CComboBox m_ShapeCombo;
  CComboBox m_SeriesCombo;

  DECLARE_MESSAGE_MAP()
};

// The section browser: the library's sections as a list, and a form that adds a section by
// shape and dimensions and shows its properties.
#pragma once
#include <vector>

#include <mfc/CComboBox.h>
#include <mfc/CDialog.h>
#include <mfc/CListCtrl.h>

#include "DataItem.h"
#include "SectionLibrary.h"

class CSectionBrowserDlg : public CDialog {
 public:
  // library: opened; item: receives the section the user chooses (may be null).
  CSectionBrowserDlg(SectionLibrary& library, CDataItem* item);

  BOOL OnInitDialog() override;
  // Enter adds the section of the form.
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void OnSelchangeShape();
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnSelect();

 private:
  const SectionShapeInfo& CurrentShape() const;
  void ShowShapeFields();
  // The form's dimensions; FALSE after telling the user what is wrong with them.
  BOOL ReadDimensions(std::vector<double>& dims);
  void InsertRow(const StoredSection& section);
  int HighlightedRow() const;

  SectionLibrary& m_library;
  CDataItem* m_pItem;
  std::vector<StoredSection> m_sections;  // the list's rows, in order
  CListCtrl m_SectionList;
  CComboBox m_ShapeCombo;

  DECLARE_MESSAGE_MAP()
};

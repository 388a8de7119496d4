// Parameter object of the unit conversion tool, and the converter of its page: four families of
// units, each converted by direct look-up in a square table of factors.
#pragma once
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

class CQuarnUnitConverParam : public CVemoParam {
  DECLARE_DYNAMIC(CQuarnUnitConverParam)

 public:
  // The families, in the order of the page's rows.
  enum { FAMILY_LONG, FAMILY_AREA, FAMILY_VOLUME, FAMILY_CUBAGE, FAMILY_COUNT };

  CQuarnUnitConverParam();
  ~CQuarnUnitConverParam() override;

  int ReadParam(const CString& key) override;
  int WriteParam(const CString& key) override;
  int BuildWordS() override;
  int BuildWordC() override;
  void GetListData() override;
  void InitDefaultParam() override;
  int OnHelpInfo(HELPINFO* pHelpInfo) override;
  // Convert dNumber between the family's two units, store the result and return it.
  virtual double ConvertLong();
  virtual double ConvertArea();
  virtual double ConvertVolume();
  virtual double ConvertCubage();

  // The unit lists: a unit is its position in its family's list.
  static int GetUnitCount(int nFamily);
  static LPCTSTR GetUnitName(int nFamily, int nIndex);
  // T[i][j]: units j in one unit i for i < j, 1 for i = j, -1 (divide by T[j][i]) for i > j.
  static double GetFactor(int nFamily, int i, int j);

  // The fields of one family: its two unit positions, the value typed, its conversion and the
  // last result.
  struct FamilyFields {
    int CQuarnUnitConverParam::*pIndexFrom;
    int CQuarnUnitConverParam::*pIndexTo;
    double CQuarnUnitConverParam::*pValue;
    double (CQuarnUnitConverParam::*pConvert)();
    double CQuarnUnitConverParam::*pRevalue;
  };
  static const FamilyFields& GetFamilyFields(int nFamily);

  // Whether the family's result is a number converted between two units of its list.
  BOOL HasResult(int nFamily) const;
  // The refusal of a result too large for a double, naming the value typed and its units.
  CString GetOverflowMessage(int nFamily) const;
  // The family's conversion as the sheet writes it, with the factor used ("" without a result).
  CString GetConversionText(int nFamily) const;

  double dNumber;
  int nIndexLong1;
  int nIndexLong2;
  int nIndexArea1;
  int nIndexArea2;
  int nIndexVolume1;
  int nIndexVolume2;
  int nIndexCubage1;
  int nIndexCubage2;
  double dLong;
  double dArea;
  double dVolume;
  double dCubage;
  double dLongRevalue;
  double dAreaRevalue;
  double dVolumeRevalue;
  double dCubageRevalue;

 private:
  void Convert(int nFamily, int nFrom, int nTo, double& dRevalue) const;
};

#include "Commands.h"

#include <mfc/afxwin.h>
#include <lum3cal/LoadDataTable.h>
#include <orba/OrbaPath.h>
#include <vemo/VemoDll.h>

#include "equation/CQuarnEquationCtrlParam.h"
#include "equation/CQuarnEquationParamDlg.h"
#include "fortify/CToolsQuakeFortifyDlg.h"
#include "grade/CToolsQuakeMagnitudeDlg.h"
#include "interpolation/CQuarnInterpltDlg.h"
#include "interpolation/CQuarnInterpltParam.h"
#include "resources/ModuleInstance.h"
#include "resources/resource.h"
#include "units/CQuarnUnitConverDlg.h"
#include "units/CQuarnUnitConverParam.h"

namespace {

// Points the host's resources at this module and sets the tool's description line; returns the
// resource handle to restore.
HINSTANCE EnterModule(LPCTSTR description)
{
  HINSTANCE hSaved = CVemoInsTance::GetResourceHandle();
  CVemoInsTance::SetResourceHandle(g_hModuleInstance);
  g_VemoMainInfo.SetDescription(description);
  return hSaved;
}

// Shows the page (with its parameter object, if any) in a host tab frame, then restores the
// resource handle and ends the command; the frame is destroyed on return, before the caller's
// parameter object and page.
void ShowFrame(CVemoCaltDlg& page, UINT nIDTemplate, CVemoParam* pParam, LPCTSTR title, HINSTANCE hSaved)
{
  CVemoTabDlg frame(nullptr);
  frame.SetBeAddList(0);
  frame.SetTitle(title);
  frame.SetCaltTypeFromFrame();
  frame.AddPage(&page, L"基本参数", nIDTemplate, g_hModuleInstance);
  if (pParam) frame.SetParam(pParam, g_hModuleInstance);
  frame.Show();
  CVemoInsTance::SetResourceHandle(hSaved);
  gVemo_End();
}

// The two query tools have no parameter object that would fill the calculation book.
void ClearCurCmdRecord()
{
  g_VemoMainInfo.SetCurCmdType(L"");
  g_VemoMainInfo.SetCurCmdNumber(L"");
  g_VemoMainInfo.SetCurCmdDimInfo(L"");
  g_VemoMainInfo.SetCurCmdLoadInfo(L"");
  g_VemoMainInfo.SetCurCmdResultInfo(L"");
}

}  // namespace

void QFCHG()
{
  if (gVemo_Begin() < 0) return;
  HINSTANCE hSaved = EnterModule(L"根据用户输入初始值，计算方程的二、三、四次根。");
  CQuarnEquationParamDlg page(nullptr);
  CQuarnEquationCtrlParam param;
  ShowFrame(page, IDD_QUARN_EQUATION, &param, L"求解方程", hSaved);
}

void NCHF()
{
  if (gVemo_Begin() < 0) return;
  HINSTANCE hSaved = EnterModule(L"根据用户输入两端点数值，使用内插法计算插值。");
  CQuarnInterpltDlg page(nullptr);
  CQuarnInterpltParam param;
  ShowFrame(page, IDD_QUARN_INTERPLT, &param, L"内插法计算", hSaved);
}

void DWHS()
{
  if (gVemo_Begin() < 0) return;
  HINSTANCE hSaved = EnterModule(L"根据用户输入初始值，进行长度、面积、体积、容积类常用单位换算。");
  CQuarnUnitConverDlg page(nullptr);
  CQuarnUnitConverParam param;
  ShowFrame(page, IDD_QUARN_UNITCONVER, &param, L"单位换算", hSaved);
}

void SHFLD()
{
  if (gVemo_Begin() < 0) return;
  ClearCurCmdRecord();
  HINSTANCE hSaved = EnterModule(
      L"根据用户需要，查询我国主要城镇抗震设防烈度、设计基本地震加速度和设计地震分组。"
      L"查询范围包括我国抗震设防区各县级及县级以上城镇的中心地区。");
  CToolsQuakeFortifyDlg page(nullptr);
  ShowFrame(page, IDD_TOOLS_QUAKEFORTIFY, nullptr, L"抗震设防烈度查询", hSaved);
}

void KZHDJ()
{
  if (gVemo_Begin() < 0) return;
  ClearCurCmdRecord();
  g_VemoMainInfo.SetCurCmdBPrint(1);
  HINSTANCE hSaved =
      EnterModule(L"根据用户需要，查询建筑物的抗震等级、结构类型房屋适用的最大高度、抗震措施和抗震构造措施。");
  CToolsQuakeMagnitudeDlg page(nullptr);
  ShowFrame(page, IDD_TOOLS_QUAKEMAGNITUDE, nullptr, L"抗震等级查询", hSaved);
}

// Starts the section-database browser; the resource handle and the calculation book stay as they are.
void GJMTXJS()
{
  if (gVemo_Begin() < 0) return;
  g_VemoMainInfo.SetDescription(L"根据用户需要，查询构件截面基本参数，或创建用户需要的构件截面，并加入截面库保存。");
  CDataItem item;
  CLoadDataTable::VisitDataBase(gKel_GetOrbaPath(ORBA_PATH_DATA), &item, -1);
  gVemo_End();
}

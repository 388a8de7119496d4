/*
 * Hands out the address of one static table, so the pointer stays valid after the call.
 */
#include "ModuleResources.h"

#include "resource.h"

extern "C" const AFX_RESOURCE_TABLE* AfxModuleResources()
{
  static const AFX_RESOURCE_TABLE table = {
      {&g_Template960, &g_Template962, &g_Template1001, &g_Template1002, &g_Template1681},
      {{IDB_INTERPLT_LINE, g_Bitmap836, g_Bitmap836Size}},
  };
  return &table;
}

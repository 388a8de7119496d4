// The module's resources: its five dialog templates, bitmap 836 and the table that lists them.
#pragma once
#include <cstddef>

#include <mfc/DialogTemplate.h>

extern const DialogTemplate g_Template960;
extern const DialogTemplate g_Template962;
extern const DialogTemplate g_Template1001;
extern const DialogTemplate g_Template1002;
extern const DialogTemplate g_Template1681;

// The BMP file image of bitmap 836, written by tools/make_bitmap836 at build time.
extern const unsigned char g_Bitmap836[];
extern const size_t g_Bitmap836Size;

// Looked up by name (kAfxModuleResourcesSymbol) when the module is loaded.
extern "C" const AFX_RESOURCE_TABLE* AfxModuleResources();

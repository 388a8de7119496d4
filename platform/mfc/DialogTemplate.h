// Dialog templates and bitmaps as resource data, registered under a module's instance handle.
#pragma once
#include <cstddef>
#include <vector>

#include "WinTypes.h"

enum class ControlKind { Button, Check, Radio, Edit, Combo, List, Static, Picture, Group };

struct ControlTemplate {
  int id;  // -1 for controls without an identifier
  ControlKind kind;
  const wchar_t* text;
  int x, y, cx, cy;  // dialog units
  DWORD style;
};

struct DialogTemplate {
  UINT id;
  int cx, cy;  // dialog units
  DWORD style;
  const wchar_t* fontName;
  int pointSize;
  std::vector<ControlTemplate> controls;  // template order, which is the tab order
};

struct BitmapResource {
  UINT id;
  const unsigned char* data;  // a BMP file image
  size_t size;
};

struct AFX_RESOURCE_TABLE {
  std::vector<const DialogTemplate*> dialogs;
  std::vector<BitmapResource> bitmaps;
};

// A module exports this function (extern "C") so the loader can register its resources.
using AfxModuleResourcesFn = const AFX_RESOURCE_TABLE* (*)();
constexpr const char* kAfxModuleResourcesSymbol = "AfxModuleResources";

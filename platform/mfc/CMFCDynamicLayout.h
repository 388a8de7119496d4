// How a resizable dialog's controls follow its size: each item moves and grows by a share (in
// percent) of the growth of the window over its template's size. The window may be made smaller
// than its template down to the minimum size (the template's unless set), the items then
// shrinking and moving back by the same shares.
#pragma once
#include <vector>

#include "WinTypes.h"

class CWnd;

class CMFCDynamicLayout {
 public:
  struct MoveSettings {
    int m_nXRatio = 0;
    int m_nYRatio = 0;
  };
  struct SizeSettings {
    int m_nXRatio = 0;
    int m_nYRatio = 0;
  };
  static MoveSettings MoveNone() { return {}; }
  static MoveSettings MoveHorizontal(int nRatio) { return {nRatio, 0}; }
  static MoveSettings MoveVertical(int nRatio) { return {0, nRatio}; }
  static MoveSettings MoveHorizontalAndVertical(int nXRatio, int nYRatio) { return {nXRatio, nYRatio}; }
  static SizeSettings SizeNone() { return {}; }
  static SizeSettings SizeHorizontal(int nRatio) { return {nRatio, 0}; }
  static SizeSettings SizeVertical(int nRatio) { return {0, nRatio}; }
  static SizeSettings SizeHorizontalAndVertical(int nXRatio, int nYRatio) { return {nXRatio, nYRatio}; }

  explicit CMFCDynamicLayout(HWND window) : m_window(window) {}

  // FALSE when the window has no control with that id.
  BOOL AddItem(int nID, MoveSettings move, SizeSettings size);
  // A control of the window (one without an id, such as a label or a group box).
  BOOL AddItem(HWND hWnd, MoveSettings move, SizeSettings size);
  // The smallest client area, in pixels.
  void SetMinSize(const CSize& size) { m_minSize = size; }
  CSize GetMinSize() const;
  // Places the items for a client area of width × height pixels.
  void Adjust(int width, int height);

 private:
  struct Item {
    HWND control;
    MoveSettings move;
    SizeSettings size;
  };
  HWND m_window;
  std::vector<Item> m_items;
  CSize m_minSize{-1, -1};
};

// A combo box's items folded to lower case and kept sorted, so that a prefix search costs a
// binary search plus the items that share the prefix, not a pass over every item.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace mfc {

class ComboItemIndex {
 public:
  void Append(const std::wstring& item);
  void Insert(int index, const std::wstring& item);
  void Remove(int index);
  void Clear();
  // The first item from nStartAfter + 1 on, wrapping, that begins with prefix (or equals it
  // when exact), ignoring case; -1 when none does.
  int Find(int nStartAfter, const std::wstring& text, bool exact) const;

 private:
  static std::wstring Fold(const std::wstring& text);
  void Rebuild();
  std::vector<std::wstring> m_items;         // folded, in list order
  std::multimap<std::wstring, int> m_sorted;  // folded item -> its index
};

}  // namespace mfc

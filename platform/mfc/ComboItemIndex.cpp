/*
 * Answers case-blind searches from two views of the same folded items: a vector in list order and
 * a multimap sorted by text that holds their indexes. Each change must update both.
 */
#include "ComboItemIndex.h"

#include <cwctype>

namespace mfc {

std::wstring ComboItemIndex::Fold(const std::wstring& text) {
  std::wstring folded = text;
  for (wchar_t& ch : folded) ch = static_cast<wchar_t>(std::towlower(ch));
  return folded;
}

void ComboItemIndex::Append(const std::wstring& item) {
  m_items.push_back(Fold(item));
  m_sorted.emplace(m_items.back(), static_cast<int>(m_items.size()) - 1);
}

void ComboItemIndex::Insert(int index, const std::wstring& item) {
  m_items.insert(m_items.begin() + index, Fold(item));
  // Later items have moved by one, so their indexes in the sorted view are stale; appending moves
  // none.
  Rebuild();
}

void ComboItemIndex::Remove(int index) {
  m_items.erase(m_items.begin() + index);
  Rebuild();
}

void ComboItemIndex::Clear() {
  m_items.clear();
  m_sorted.clear();
}

void ComboItemIndex::Rebuild() {
  m_sorted.clear();
  for (size_t i = 0; i < m_items.size(); ++i) m_sorted.emplace(m_items[i], static_cast<int>(i));
}

int ComboItemIndex::Find(int nStartAfter, const std::wstring& text, bool exact) const {
  const std::wstring key = Fold(text);
  const int count = static_cast<int>(m_items.size());
  const int first = nStartAfter < 0 || nStartAfter >= count ? 0 : nStartAfter + 1;
  // Of the matching items, the one reached first when walking from `first` and wrapping.
  int best = -1, bestDistance = count;
  // Matches lie side by side in sorted order, so the first mismatch ends the walk. An empty list
  // never enters it, which avoids the division by zero below.
  for (auto it = m_sorted.lower_bound(key); it != m_sorted.end(); ++it) {
    const bool matches = exact ? it->first == key : it->first.compare(0, key.size(), key) == 0;
    if (!matches) break;
    // With 5 items and first 3, index 4 is at distance 1 and index 1 at distance 3, so 4 wins.
    const int distance = (it->second - first + count) % count;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = it->second;
    }
    if (distance == 0) break;
  }
  return best;
}

}  // namespace mfc

// MFC's growable array. Element access outside the array raises CInvalidArgException.
#pragma once
#include <vector>

#include "CException.h"
#include "CObject.h"

// Indexes are signed, so an empty array has upper bound -1 and a loop up to GetUpperBound() does
// not run. Storage is a std::vector: adding, inserting, removing or resizing can invalidate
// pointers, references and iterators obtained earlier.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // Growing appends value-initialised elements (zero for numbers); shrinking drops the tail.
  void SetSize(INT_PTR newSize) {
    if (newSize < 0) AfxThrowInvalidArgException();
    m_data.resize(static_cast<size_t>(newSize));
  }
  // Empties the array and releases its storage.
  void RemoveAll() { std::vector<TYPE>().swap(m_data); }

  const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
  TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
  TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }
  void SetAt(INT_PTR index, ARG_TYPE element) { m_data[Checked(index)] = element; }
  // For an empty array the pointer may be null and must not be dereferenced.
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  INT_PTR Add(ARG_TYPE element) {
    m_data.push_back(element);
    return GetSize() - 1;
  }
  // An index equal to the size is accepted and appends.
  void InsertAt(INT_PTR index, ARG_TYPE element) {
    if (index < 0 || index > GetSize()) AfxThrowInvalidArgException();
    m_data.insert(m_data.begin() + index, element);
  }
  // With 5 elements, index 3 and count 2 removes the last two, while count 3 throws before
  // anything is removed. A count of 0 removes nothing.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }

 private:
  // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(index);
  }
  std::vector<TYPE> m_data;
};

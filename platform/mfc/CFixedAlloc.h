// Objects of one class from large blocks, as the platform's fixed allocator does for list nodes:
// a class that declares DECLARE_FIXED_ALLOC gets its objects from blocks of many, and a deleted
// object goes back to a free list for the next one. The blocks stay for the process. One thread
// at a time, as the windows that use it.
//
// Thousands of records read in one go then cost a few large, fresh blocks instead of a heap that
// grows page by page; a block of 2 MB or more is offered huge pages. Under AddressSanitizer the
// class keeps the ordinary allocation, so that the sanitizer still sees each object.
#pragma once
#include <cstddef>
#include <new>

#include "WinTypes.h"

class CFixedAlloc {
 public:
  // nAllocSize: the bytes of one object; nBlockSize: the objects of one block.
  CFixedAlloc(UINT nAllocSize, UINT nBlockSize);
  CFixedAlloc(const CFixedAlloc&) = delete;
  CFixedAlloc& operator=(const CFixedAlloc&) = delete;

  // Room for one object, or nullptr when no memory can be had.
  void* Alloc() noexcept;
  // Gives back room that Alloc handed out (nullptr is ignored).
  void Free(void* p) noexcept;

 private:
  struct CNode {
    CNode* pNext;
  };

  size_t m_nAllocSize;
  size_t m_nBlockSize;
  CNode* m_pNodeFree = nullptr;  // objects given back
  BYTE* m_pNext = nullptr;       // the current block's next unused object
  BYTE* m_pEnd = nullptr;
};

#if defined(__SANITIZE_ADDRESS__)
#define DECLARE_FIXED_ALLOC(class_name)
#define IMPLEMENT_FIXED_ALLOC(class_name, block_size)
#else
#define DECLARE_FIXED_ALLOC(class_name)                                                          \
 public:                                                                                       \
  static void* operator new(std::size_t size) {                                                 \
    void* p = size == sizeof(class_name) ? s_alloc.Alloc() : ::operator new(size, std::nothrow); \
    if (!p) throw std::bad_alloc();                                                             \
    return p;                                                                                   \
  }                                                                                             \
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                 \
    return size == sizeof(class_name) ? s_alloc.Alloc() : ::operator new(size, std::nothrow);   \
  }                                                                                             \
  static void operator delete(void* p, std::size_t size) noexcept {                             \
    if (size == sizeof(class_name))                                                             \
      s_alloc.Free(p);                                                                          \
    else                                                                                        \
      ::operator delete(p);                                                                     \
  }                                                                                             \
                                                                                                \
 private:                                                                                       \
  static CFixedAlloc s_alloc;                                                                   \
                                                                                                \
 public:
#define IMPLEMENT_FIXED_ALLOC(class_name, block_size) \
  CFixedAlloc class_name::s_alloc(sizeof(class_name), block_size);
#endif

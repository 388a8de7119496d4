#include "CFixedAlloc.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// A fresh block of at least `bytes`, on a huge-page boundary when it is large enough to hold one
// (the system may then back it with huge pages: one fault for 2 MB instead of 512).
void* NewBlock(size_t bytes) {
  if (bytes < kHugePage) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
  }
  const size_t reserved = bytes + kHugePage;
  void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + reserved;
  if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

CFixedAlloc::CFixedAlloc(UINT nAllocSize, UINT nBlockSize)
    : m_nAllocSize(std::max<size_t>(nAllocSize, sizeof(CNode))), m_nBlockSize(std::max<UINT>(nBlockSize, 1)) {
  // Every object keeps the alignment of the largest standard type.
  constexpr size_t align = alignof(std::max_align_t);
  m_nAllocSize = (m_nAllocSize + align - 1) / align * align;
}

void* CFixedAlloc::Alloc() noexcept {
  if (CNode* node = m_pNodeFree) {
    m_pNodeFree = node->pNext;
    return node;
  }
  // The current block is handed out in order, so that memory is touched only as it is used.
  if (m_pNext == m_pEnd) {
    auto* block = static_cast<BYTE*>(NewBlock(m_nAllocSize * m_nBlockSize));
    if (!block) return nullptr;
    m_pNext = block;
    m_pEnd = block + m_nAllocSize * m_nBlockSize;
  }
  void* p = m_pNext;
  m_pNext += m_nAllocSize;
  return p;
}

void CFixedAlloc::Free(void* p) noexcept {
  if (!p) return;
  auto* node = static_cast<CNode*>(p);
  node->pNext = m_pNodeFree;
  m_pNodeFree = node;
}

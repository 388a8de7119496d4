// The fixed allocator: distinct, aligned, writable room for every object across several blocks,
// and room given back handed out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <mfc/CFixedAlloc.h>

namespace {

constexpr UINT kObjectSize = 852;  // not a multiple of the alignment
constexpr UINT kBlockSize = 1000;  // several blocks below, one of them past 2 MB

TEST(CFixedAlloc, EveryObjectHasItsOwnAlignedRoomAcrossBlocks) {
  for (const UINT blockSize : {kBlockSize, 3000u}) {
    CFixedAlloc alloc(kObjectSize, blockSize);
    std::vector<BYTE*> objects;
    for (int i = 0; i < 3500; ++i) {
      auto* p = static_cast<BYTE*>(alloc.Alloc());
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
      std::memset(p, i & 0xFF, kObjectSize);
      objects.push_back(p);
    }
    // No object overlaps another: each still holds what was written into it.
    for (size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i][0], static_cast<BYTE>(i & 0xFF)) << i;
      EXPECT_EQ(objects[i][kObjectSize - 1], static_cast<BYTE>(i & 0xFF)) << i;
    }
    EXPECT_EQ(std::set<BYTE*>(objects.begin(), objects.end()).size(), objects.size());
  }
}

TEST(CFixedAlloc, RoomGivenBackIsHandedOutAgain) {
  CFixedAlloc alloc(kObjectSize, kBlockSize);
  void* a = alloc.Alloc();
  void* b = alloc.Alloc();
  alloc.Free(a);
  alloc.Free(nullptr);
  EXPECT_EQ(alloc.Alloc(), a);
  EXPECT_NE(alloc.Alloc(), b);
}

struct Record {
  wchar_t text[60] = {};
  int value = 6;
  DECLARE_FIXED_ALLOC(Record)
};
IMPLEMENT_FIXED_ALLOC(Record, 16)

// A class that declares it is made and deleted as any other, with or without nothrow.
TEST(CFixedAlloc, DeclaredClassIsNewedAndDeletedAsUsual) {
  std::vector<Record*> records;
  for (int i = 0; i < 40; ++i) {
    Record* r = i % 2 ? new Record : new (std::nothrow) Record;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 6);
    EXPECT_EQ(r->text[59], L'\0');
    r->value = i;
    records.push_back(r);
  }
  for (int i = 0; i < 40; ++i) EXPECT_EQ(records[i]->value, i);
  for (Record* r : records) delete r;
}

}  // namespace

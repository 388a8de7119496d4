// The byte layout of QuakeFortify.dat, field by field: a 159-byte header, 40-byte group index
// entries and 191-byte town records, one after the other, little-endian, without padding.
// The layout is written out here rather than taken from the compiler's struct layout.
#pragma once
#include <cstddef>

#include <mfc/WinTypes.h>

#include "QuakeFortifyData.h"

constexpr size_t QUAKE_HEAD_SIZE = 159;
constexpr size_t QUAKE_INDEX_SIZE = 40;
constexpr size_t QUAKE_DATA_SIZE = 191;

// Each decoder reads exactly its block's bytes; a text field without a zero byte ends at the
// field's end. The encoder works on the header's bytes as read: a field whose value in head
// differs from what its bytes read as gets the multibyte (GBK) form of the text, shortened at a
// character boundary to leave room for the terminator, the bytes after it zero; every other
// field keeps its bytes.
void QuakeDecodeHead(const BYTE* pBytes, QuakeFortifyHead& head);
void QuakeEncodeHead(const QuakeFortifyHead& head, BYTE* pBytes);
void QuakeDecodeIndex(const BYTE* pBytes, QuakeFortifyIndex& index);
void QuakeDecodeData(const BYTE* pBytes, QuakeFortifyData& data);

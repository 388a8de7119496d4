// GBK's decoding tables, generated at build time by make_gbk_table from the C library's GBK.
#pragma once

// A two-byte character: a lead byte, then a trail byte of the trail range.
inline constexpr unsigned char kGbkLeadFirst = 0x81;
inline constexpr unsigned char kGbkLeadLast = 0xFE;
inline constexpr unsigned char kGbkTrailFirst = 0x40;
inline constexpr unsigned char kGbkTrailLast = 0xFE;
inline constexpr int kGbkLeadCount = kGbkLeadLast - kGbkLeadFirst + 1;

// The character of each lead byte (by its offset from the first) and any byte after it, 0 where
// the pair is no character (always outside the trail range): a pair is looked up without a check
// of its trail byte.
extern const char16_t kGbkTwoByte[kGbkLeadCount][0x100];
// The character of each byte 0x80..0xFF that stands alone, 0 for a lead byte or no character.
extern const char16_t kGbkHighByte[0x80];

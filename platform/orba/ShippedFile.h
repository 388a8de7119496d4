// The one reader of the shipped files (section tables, help pages, the files seeded into the data
// folder): a shipped file is read whole or not at all, and nothing at its name can make the
// reader wait, read without end or read a file from elsewhere.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// Reads file into bytes. Refused: a name that is no regular file (FIFO, device, folder), a link
// that leads out of folder, a file over maxBytes, a file that does not read as long as it is. The
// file is opened without waiting (O_NONBLOCK) and checked on the open descriptor. Returns why it
// was refused, in Chinese and ending in "。", or an empty text.
std::wstring ReadShippedFile(const std::filesystem::path& file, const std::filesystem::path& folder,
                             std::uintmax_t maxBytes, std::string& bytes);

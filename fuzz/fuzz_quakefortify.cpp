// Feeds arbitrary bytes to the town database loader as QuakeFortify.dat. Every input must be
// either loaded or refused with a message: no crash, no read past what was read, and the
// header write must leave bytes 159 onwards as they were.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fortify/CQuakeFortifyDataList.h>
#include <mfc/HeadlessDriver.h>

namespace {

// Answers every message box with OK.
class SilentDriver : public CHeadlessDriver {
 public:
  void RunModal(CDialog& /*dialog*/) override { std::abort(); }
  int MessageBox(const CString& /*text*/, UINT /*type*/) override { return IDOK; }
  void Output(const std::string& /*jsonObject*/) override {}
};

SilentDriver g_driver;
std::string g_path;

std::string ReadFile() {
  std::ifstream in(g_path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_quakefortify: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // A home of its own, and nothing shipped to seed its data folder with.
  char home[] = "/tmp/vemo-fuzz-XXXXXX";
  Check(mkdtemp(home) != nullptr, "cannot make a home folder");
  const std::string share = std::string(home) + "/share";
  std::filesystem::create_directories(std::string(home) + "/data");
  std::filesystem::create_directories(share);
  setenv("VEMO_HOME", home, 1);
  setenv("VEMO_SHARE", share.c_str(), 1);
  g_path = std::string(home) + "/data/QuakeFortify.dat";
  AfxSetHeadlessDriver(&g_driver);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  CQuakeFortifyDataList list;
  if (list.OnInitData()) {
    Check(size >= 159 + 40ull * list.Head.IndexCount, "index entries loaded beyond the end of the file");
    list.ReadFromDisk();

    unsigned long long towns = 0;
    for (const QuakeFortifyData* p = list.pFirst; p; p = p->pNext) ++towns;
    Check(towns <= list.Head.DataCount, "more towns than announced");
    Check(159 + 40ull * list.Head.IndexCount + 191 * towns <= size, "towns loaded beyond the end of the file");
  }

  // Loaded or not, the header write leaves a file without a whole header alone, and changes
  // neither the size, the counts nor anything after the header of the others.
  list.WriteHeadToDisk();
  const std::string written = ReadFile();
  if (size < 159) {
    Check(written == input, "a file without a whole header was changed");
    return 0;
  }
  Check(written.size() == size, "the header write changed the file's size");
  Check(written.compare(76, 8, input, 76, 8) == 0, "the header write changed the counts");
  Check(written.compare(159, std::string::npos, input, 159) == 0, "the header write changed bytes after the header");
  return 0;
}

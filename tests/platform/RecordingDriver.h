// A headless driver that records message boxes and output lines instead of printing them.
#pragma once
#include <string>
#include <vector>

#include <mfc/HeadlessDriver.h>

class RecordingDriver : public CHeadlessDriver {
 public:
  RecordingDriver() { AfxSetHeadlessDriver(this); }
  ~RecordingDriver() override { AfxSetHeadlessDriver(nullptr); }
  RecordingDriver(const RecordingDriver&) = delete;
  RecordingDriver& operator=(const RecordingDriver&) = delete;

  void RunModal(CDialog&) override {}
  int MessageBox(const CString& text, UINT) override {
    messages.push_back(text.str());
    return IDOK;
  }
  void Output(const std::string& jsonObject) override { lines.push_back(jsonObject); }

  std::vector<std::wstring> messages;
  std::vector<std::string> lines;
};

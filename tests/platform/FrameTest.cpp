// The host's tab frame driven as a user would: what it asks of a page and a parameter object, and
// in which order.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <algorithm>

#include <app/StepDriver.h>
#include <mfc/afxwin.h>
#include <vemo/VemoDll.h>

#include "TestSupport.h"

namespace {

using Calls = std::vector<std::string>;

constexpr UINT IDD_FRAME_PAGE = 9101;
constexpr int IDC_FP_EDIT = 100;

// One log shared by the page and the parameter object, so that the order of calls between the two
// can be compared. SetUp empties it once per test; a test that runs several dialogs must clear it
// between them.
Calls g_calls;

class CRecordingParam : public CVemoParam {
 public:
  // The base still does the reading after the call is logged, so the frame meets the real
  // behaviour of a parameter object.
  int ReadParam(const CString& key) override {
    g_calls.push_back("ReadParam " + ToUtf8(key.str()));
    return CVemoParam::ReadParam(key) & 1;
  }
  int WriteParam(const CString& key) override {
    g_calls.push_back("WriteParam " + ToUtf8(key.str()));
    return CVemoParam::WriteParam(key) & 1;
  }
  // Reports success without calling the base: the tests need only the moment of the call, not a
  // result.
  int Calculate() override {
    g_calls.push_back("Calculate");
    return TRUE;
  }
  void GetListData() override {
    g_calls.push_back("GetListData");
    // The base call copies the texts of this object into the current command's record, from which
    // the book's type and print flag are checked.
    CVemoParam::GetListData();
  }
  int OnHelpInfo(HELPINFO*) override {
    g_calls.push_back("param help");
    return TRUE;
  }
};

class CRecordingPage : public CVemoCaltDlg {
 public:
  CRecordingPage() : CVemoCaltDlg(IDD_FRAME_PAGE) {}

  BOOL OnInitDialog() override {
    CVemoCaltDlg::OnInitDialog();
    g_calls.push_back("OnInitDialog");
    // Asked for here because the frame and the running command are known by now; the test reads
    // the answer after the dialog has closed.
    caltType = GetTabDlgCaltType();
    return TRUE;
  }
  void OnOK() override {
    g_calls.push_back("page OnOK");
    CVemoCaltDlg::OnOK();
  }
  void SaveDataToParam(CVemoParam*) override { g_calls.push_back("SaveDataToParam"); }
  void LoadDataFromParam(CVemoParam*) override { g_calls.push_back("LoadDataFromParam"); }
  // Refuses as often as refusals says, with the texts in refusalTexts.
  int VerifyData(CVemoParam*, CStringArray& errors, CStringArray&) override {
    g_calls.push_back("VerifyData");
    // Each refusal uses up one count: with refusals = 1 the first "ok" is turned down and the
    // second passes. With refusalTexts empty it refuses without giving a reason.
    if (refusals == 0) return 1;
    --refusals;
    for (const CString& text : refusalTexts) errors.Add(text);
    return 0;
  }

  int refusals = 0;
  std::vector<CString> refusalTexts;
  // Starts at a value that is no list position, so a page that was never initialised can be told
  // from one at position 0.
  int caltType = -2;
};

// A page that answers the help request itself.
class CHelpPage : public CRecordingPage {
 public:
  afx_msg BOOL OnHelpInfo(HELPINFO*) {
    g_calls.push_back("page help");
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// CRecordingPage declares no message map, so this one chains straight to CVemoCaltDlg.
BEGIN_MESSAGE_MAP(CHelpPage, CVemoCaltDlg)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

// A page that exchanges its edit as a number; with checkOnLeave, it also exchanges the page when
// the focus leaves the edit, as the module's pages do.
class CNumberPage : public CRecordingPage {
 public:
  explicit CNumberPage(bool checkOnLeave) : checkOnLeave(checkOnLeave) {}
  void DoDataExchange(CDataExchange* pDX) override {
    CRecordingPage::DoDataExchange(pDX);
    // A text that is no number makes the exchange fail with a message and leaves the focus on the
    // edit.
    DDX_Text(pDX, IDC_FP_EDIT, value);
  }
  afx_msg void OnKillFocusEdit() {
    // Leaving the edit through a button thus starts an exchange before the button's own one; the
    // tests require that the user still sees a single message.
    if (checkOnLeave) UpdateData(TRUE);
  }
  bool checkOnLeave;
  double value = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNumberPage, CVemoCaltDlg)
  ON_EN_KILLFOCUS(IDC_FP_EDIT, CNumberPage::OnKillFocusEdit)
END_MESSAGE_MAP()

HINSTANCE PageModule() {
  // Static like the table and the handle below: the table keeps the template's address, and the
  // module is registered once however many tests ask for it.
  static const DialogTemplate page{IDD_FRAME_PAGE, 120, 60, WS_CHILD, L"宋体", 9,
                                   {{IDC_FP_EDIT, ControlKind::Edit, L"", 5, 5, 40, 12,
                                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL}}};
  static const AFX_RESOURCE_TABLE table{{&page}, {}};
  static const HINSTANCE module = AfxRegisterModule(&table, "frame page");
  return module;
}

// What the command function of the tool under test works with.
CRecordingPage* g_page = nullptr;
// May stay null, in which case the frame runs without a parameter object.
CRecordingParam* g_param = nullptr;
// Set back to -1 before each run, so a command that never got as far as returning from Show cannot
// pass for IDOK or IDCANCEL.
INT_PTR g_result = -1;

// The command pattern of a tool with one page.
void FrameCommand() {
  // A registered command takes no arguments, so page, parameter object and result travel through
  // the globals above. The frame is set up completely before Show, which returns only when the
  // frame has closed.
  CVemoTabDlg frame;
  frame.SetBeAddList(0);
  frame.SetTitle(L"测试框架");
  frame.SetCaltTypeFromFrame();
  frame.AddPage(g_page, L"基本参数", IDD_FRAME_PAGE, PageModule());
  if (g_param) frame.SetParam(g_param, PageModule());
  g_result = frame.Show();
}

// Does nothing; it only takes position 0 in the tool list, so that the tool under test is found at
// 1 and not at a position that could be a default.
void OtherCommand() {}

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // The order matters: TOTHER first gives TFRAME position 1, which the page's caltType is
    // checked against.
    g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"TOTHER", 0, 0, L"组", L"另一个", OtherCommand, 0, L'A'));
    g_VemoMainInfo.AddCaltFunc(_tagCaltInfo(L"TFRAME", 0, 0, L"组", L"测试框架", FrameCommand, 0, L'B'));
  }
  void TearDown() override {
    g_VemoMainInfo.RemoveAllCaltFuncs();
    // Both pointers refer to locals of the test that has just ended.
    g_page = nullptr;
    g_param = nullptr;
  }

  // Runs the tool with the user's steps.
  DriverRun Run(CRecordingPage& page, CRecordingParam* param, std::vector<std::string> steps) {
    // The globals must be set before RunCommand, since FrameCommand reads them. The driver writes
    // its output to run.lines and has to outlive the command, so it is installed after it is built
    // and removed before it goes out of scope.
    g_page = &page;
    g_param = param;
    g_result = -1;
    DriverRun run;
    StepDriver driver(std::move(steps), run.lines);
    AfxSetHeadlessDriver(&driver);
    try {
      g_VemoMainInfo.RunCommand(L"TFRAME");
      // Steps left over mean that the frame closed sooner than the test expected, which counts as
      // a failure even if every call matched.
      if (driver.HasStepsLeft()) run.error = "steps left: " + driver.StepsLeft();
    } catch (const StepError& e) {
      run.error = e.what();
    }
    // Placed after the catch so that a StepError also uninstalls the driver; otherwise the next
    // test would find a pointer to a destroyed object.
    AfxSetHeadlessDriver(nullptr);
    run.exitCode = run.error.empty() ? 0 : 1;
    EXPECT_EQ(run.exitCode, 0) << run.error;
    return run;
  }

  // The record the frame's "计算书" printed.
  static QJsonObject Book(const DriverRun& run) {
    for (const QJsonObject& line : JsonLines(run))
      if (line.contains("book")) return line["book"].toObject();
    // The empty object lets the caller go on to its own checks, while the test is already marked
    // as failed.
    ADD_FAILURE() << "no book printed";
    return {};
  }
  static Calls Opening() { return {"ReadParam TFRAME", "OnInitDialog", "LoadDataFromParam"}; }
  // Takes the first list by value and returns it extended, so calls can be nested:
  // Then(Then(Opening(), a), b) gives the opening calls, then a, then b.
  static Calls Then(Calls calls, const Calls& more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
  }
};

}  // namespace

TEST_F(FrameTest, OpensWithTheStoredInputsThenCancelStoresNothing) {
  CRecordingPage page;
  CRecordingParam param;
  const DriverRun run = Run(page, &param, {"cancel"});
  EXPECT_EQ(g_calls, Opening());
  EXPECT_EQ(g_result, IDCANCEL);
  EXPECT_EQ(page.caltType, 1);  // the running command's position in the tool list
  EXPECT_EQ(JsonLines(run).front()["title"].toString(), "测试框架");
}

TEST_F(FrameTest, OkAndEnterVerifyThenStoreUnderTheCommandNameAndClose) {
  const Calls stored = {"SaveDataToParam", "VerifyData", "WriteParam TFRAME"};
  struct Case {
    const char* step;
    Calls calls;
  };
  // Enter reaches the page's OnOK first and from there takes the same path as "ok", hence the one
  // extra entry.
  const Case cases[] = {{"ok", Then(Opening(), stored)}, {"enter", Then(Then(Opening(), {"page OnOK"}), stored)}};
  for (const Case& c : cases) {
    g_calls.clear();
    CRecordingPage page;
    CRecordingParam param;
    Run(page, &param, {c.step});
    EXPECT_EQ(g_calls, c.calls) << c.step;
    EXPECT_EQ(g_result, IDOK) << c.step;
  }
}

TEST_F(FrameTest, ARefusalShowsItsTextsAndKeepsTheFrameOpen) {
  CRecordingPage page;
  CRecordingParam param;
  // One refusal for two "ok" steps: the first stops after VerifyData, the second goes through to
  // WriteParam. SaveDataToParam runs both times, because the check works on the data already saved
  // to the parameter object.
  page.refusals = 1;
  page.refusalTexts = {L"X 不能为负数。", L"Y 不能为 0。"};
  const DriverRun run = Run(page, &param, {"ok", "ok"});
  EXPECT_EQ(g_calls, Then(Opening(), {"SaveDataToParam", "VerifyData", "SaveDataToParam", "VerifyData",
                                      "WriteParam TFRAME"}));
  ASSERT_EQ(MessageBoxes(run).size(), 1u);
  const QString shown = MessageBoxes(run)[0];
  // Only the start is compared: the texts come in the order they were added, one per line, and
  // more may follow them.
  EXPECT_TRUE(shown.startsWith("X 不能为负数。\r\nY 不能为 0。")) << shown.toStdString();
  EXPECT_EQ(g_result, IDOK);
}

TEST_F(FrameTest, ARefusalWithoutTextsStillSaysWhy) {
  CRecordingPage page;
  CRecordingParam param;
  // "ok" and "book" use up one refusal each, giving two default messages; "cancel" then closes the
  // frame.
  page.refusals = 2;
  const DriverRun run = Run(page, &param, {"ok", "book", "cancel"});
  EXPECT_EQ(MessageBoxes(run), (std::vector<QString>(2, "输入的数据未通过检查，请修改后再试。")));
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "WriteParam TFRAME"), 0);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Calculate"), 0);
  EXPECT_EQ(g_result, IDCANCEL);
}

// "确定", Enter and "计算书" with a text that is no number: the message once, the focus on the
// refused edit, nothing stored or calculated, the frame open; with a number they go through.
TEST_F(FrameTest, ARefusedExchangeKeepsTheFrameOpenAndSaysSoOnce) {
  for (const bool checkOnLeave : {false, true}) {
    for (const char* step : {"ok", "enter", "book"}) {
      SCOPED_TRACE(std::string(step) + (checkOnLeave ? ", page checks on leaving the edit" : ""));
      g_calls.clear();
      CNumberPage page(checkOnLeave);
      CRecordingParam param;
      // The step is tried twice with "abc" and once with "2.5", so two messages are due. "show"
      // lies between the two refused tries and so sees the state that the first one left.
      const DriverRun run = Run(page, &param, {"type", "100", "abc", step, "show", "100", step, "type", "100", "2.5", step});
      EXPECT_EQ(MessageBoxes(run), (std::vector<QString>(2, "请输入一个数字。")));
      const QJsonObject shown = Shown(run, IDC_FP_EDIT);
      EXPECT_EQ(shown["text"].toString(), "abc");
      EXPECT_TRUE(shown["focus"].toBool());
      // Only the last step, with a number typed, reaches the page and the parameter object.
      const Calls accepted = std::string(step) == "book"
                                 ? Calls{"SaveDataToParam", "VerifyData", "Calculate", "LoadDataFromParam", "GetListData"}
                                 : std::string(step) == "ok" ? Calls{"SaveDataToParam", "VerifyData", "WriteParam TFRAME"}
                                                             : Calls{"page OnOK", "page OnOK", "page OnOK", "SaveDataToParam",
                                                                     "VerifyData", "WriteParam TFRAME"};
      // Enter logs "page OnOK" on all three tries because the page is called before the exchange
      // can refuse; "ok" and "book" log nothing until the number is accepted.
      EXPECT_EQ(g_calls, Then(Opening(), accepted));
      EXPECT_EQ(page.value, 2.5);
      // The book leaves the frame open, so that run ends with the frame being cancelled once the
      // steps are used up.
      EXPECT_EQ(g_result, std::string(step) == "book" ? IDCANCEL : IDOK);
    }
  }
}

TEST_F(FrameTest, BookCalculatesReloadsTakesTheRecordAndStaysOpen) {
  CRecordingPage page;
  CRecordingParam param;
  // Reaches the printed record only through GetListData, so finding it there shows that the record
  // was filled before the book was printed.
  param.strCmdType = L"测试类型";
  const DriverRun run = Run(page, &param, {"book", "cancel"});
  EXPECT_EQ(g_calls, Then(Opening(), {"SaveDataToParam", "VerifyData", "Calculate", "LoadDataFromParam",
                                      "GetListData"}));
  EXPECT_EQ(g_result, IDCANCEL);
  const QJsonObject book = Book(run);
  EXPECT_EQ(book["title"].toString(), "测试框架");
  EXPECT_EQ(book["type"].toString(), "测试类型");
  EXPECT_EQ(book["print"].toInt(), 1);
}

// The record belongs to the command: what an earlier command left is not shown as this one's.
TEST_F(FrameTest, BookShowsNothingAnEarlierCommandLeft) {
  // Set before the run, as if another command had left them. Starting TFRAME has to clear both,
  // and this page and parameter object put nothing in their place.
  g_VemoMainInfo.SetCurCmdLoadInfo(L"上一个命令的荷载");
  g_VemoMainInfo.SetCurCmdResultInfo(L"上一个命令的结果");
  CRecordingPage page;
  CRecordingParam param;
  const QJsonObject book = Book(Run(page, &param, {"book"}));
  // The default "missing" separates an absent key from an empty text: the key must be there and be
  // empty.
  EXPECT_EQ(book["load"].toString("missing").toStdString(), "");
  EXPECT_EQ(book["result"].toString("missing").toStdString(), "");
}

// The page's handler returns TRUE, which ends the request; a page without a handler lets it pass
// on to the parameter object.
TEST_F(FrameTest, HelpGoesToThePageElseToTheParameterObject) {
  CHelpPage helpPage;
  CRecordingParam param;
  Run(helpPage, &param, {"help", "cancel"});
  EXPECT_EQ(g_calls, Then(Opening(), {"page help"}));

  g_calls.clear();
  CRecordingPage page;
  Run(page, &param, {"help", "cancel"});
  EXPECT_EQ(g_calls, Then(Opening(), {"param help"}));
}

TEST_F(FrameTest, WithoutParameterObjectThePagesAreStillDriven) {
  CRecordingPage page;
  // Without a parameter object nothing is read, calculated or written, but the page still gets its
  // load, save and verify calls, and the book still reloads it.
  Run(page, nullptr, {"book", "ok"});
  EXPECT_EQ(g_calls, (Calls{"OnInitDialog", "LoadDataFromParam", "SaveDataToParam", "VerifyData", "LoadDataFromParam",
                            "SaveDataToParam", "VerifyData"}));
  EXPECT_EQ(g_result, IDOK);
}

TEST_F(FrameTest, APageRunAloneEndsItsOwnDialog) {
  // No frame supplies the module here, so the resource handle must point to the one with the
  // page's template before DoModal looks it up.
  AfxSetResourceHandle(PageModule());
  for (const char* step : {"enter", "cancel"}) {
    g_calls.clear();
    CRecordingPage page;
    // Makes the page close its own dialog on Enter instead of leaving that to a frame. Nothing is
    // loaded or saved, so only the page's own calls are logged.
    page.m_bRunAlone = 1;
    DriverRun run;
    StepDriver driver({step}, run.lines);
    AfxSetHeadlessDriver(&driver);
    const INT_PTR result = page.DoModal();
    AfxSetHeadlessDriver(nullptr);
    EXPECT_EQ(result, std::string(step) == "enter" ? IDOK : IDCANCEL) << step;
    EXPECT_EQ(g_calls, std::string(step) == "enter" ? Calls({"OnInitDialog", "page OnOK"}) : Calls{"OnInitDialog"});
  }
}

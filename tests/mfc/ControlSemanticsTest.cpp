// The window and control rules the pages rely on, driven as a user would through the step driver.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <cmath>

#include <app/StepDriver.h>

#include "ProbeDialog.h"
#include "TestSupport.h"

namespace {

using Events = std::vector<std::string>;

// Runs the dialog modally under a driver that carries out the steps. A refused step arrives here
// as a StepError out of DoModal and becomes exit code 1 with its message, so a test can check the
// refusal. The driver is a local, so it is unregistered on both paths before it goes out of scope.
// What the handlers recorded stays in the dialog for the caller to read.
DriverRun RunProbe(CProbeDlg& dialog, std::vector<std::string> steps) {
  UseProbeResources();
  DriverRun run;
  StepDriver driver(std::move(steps), run.lines);
  AfxSetHeadlessDriver(&driver);
  try {
    dialog.DoModal();
  } catch (const StepError& e) {
    run.exitCode = 1;
    run.error = e.what();
  }
  AfxSetHeadlessDriver(nullptr);
  return run;
}

// With no steps, whatever fills and sets the controls while the dialog opens must leave the event
// list empty.
TEST(Notifications, ProgramChangesSendNone) {
  CProbeDlg dialog;
  RunProbe(dialog, {});
  EXPECT_EQ(dialog.events, Events{});
}

// The dialog opens with the focus in its first tab stop, edit 100.
TEST(Notifications, UserStepsNotifyInOrder) {
  struct Case {
    std::vector<std::string> steps;
    Events events;
  };
  // Typing records nothing by itself, and a click or pick first moves the focus. In the third case
  // 102 has the focus when its item is picked, so selchange comes alone; picking in 103 then takes
  // the focus from 102, and killfocus 102 precedes selchange 103.
  const Case cases[] = {
      {{"type", "100", "1", "click", "107"}, {"killfocus 100", "click 107"}},
      {{"type", "100", "1", "focus", "101", "focus", "102", "focus", "100"},
       {"killfocus 100", "killfocus 101", "killfocus 102"}},
      {{"focus", "102", "pick", "102", "0", "pick", "103", "1"}, {"killfocus 100", "selchange 102", "killfocus 102", "selchange 103"}},
      {{"click", "108", "click", "105"}, {"killfocus 100", "click 108", "click 105"}},
  };
  for (const Case& c : cases) {
    CProbeDlg dialog;
    const DriverRun run = RunProbe(dialog, c.steps);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(dialog.events, c.events) << c.steps[0] << " " << c.steps[1];
  }
}

TEST(Notifications, SetFocusFromAHandlerNotifiesTheControlThatHadIt) {
  CProbeDlg dialog;
  dialog.onButton = [](CProbeDlg& d) {
    d.GetDlgItem(IDC_P_EDIT1)->SetFocus();
    d.GetDlgItem(IDC_P_EDIT2)->SetFocus();
  };
  RunProbe(dialog, {"click", "107"});
  // The click takes the focus from 100, the handler gives it back, and moving on to 101 makes 100
  // lose it a second time. The button's own loss is not recorded.
  EXPECT_EQ(dialog.events, (Events{"killfocus 100", "click 107", "killfocus 100"}));
}

TEST(Notifications, AMessageBoxTakesTheFocusAndGivesItBack) {
  CProbeDlg dialog;
  int focusAfter = 0;
  dialog.onButton = [&](CProbeDlg& d) {
    d.GetDlgItem(IDC_P_EDIT2)->SetFocus();
    AfxMessageBox(L"提示");
    focusAfter = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
  };
  const DriverRun run = RunProbe(dialog, {"click", "107"});
  // 101 loses the focus once, to the box; getting it back adds no event.
  EXPECT_EQ(dialog.events, (Events{"killfocus 100", "click 107", "killfocus 101"}));
  EXPECT_EQ(focusAfter, IDC_P_EDIT2);
  EXPECT_EQ(MessageBoxes(run), std::vector<QString>{"提示"});
}

// While edit 100 hears of its loss, the focus is in no control: a message box its handler opens
// takes it from nobody, and a SetFocus there keeps it from the control the user went to.
TEST(Notifications, AKillFocusHandlerDecidesWhereTheFocusGoes) {
  CProbeDlg warns;
  warns.onKillEdit1 = [](CProbeDlg&) { AfxMessageBox(L"提示"); };
  // The later killfocus 101 proves that 101 did get the focus after the box closed.
  DriverRun run = RunProbe(warns, {"type", "100", "x", "focus", "101", "focus", "102", "show", "102"});
  EXPECT_EQ(warns.events, (Events{"killfocus 100", "killfocus 101"}));
  EXPECT_TRUE(Shown(run, 102)["focus"].toBool());

  CProbeDlg keeps;
  // The handler takes the focus back without a second killfocus, and 101 never receives it, so it
  // has no loss to report.
  keeps.onKillEdit1 = [](CProbeDlg& d) { d.GetDlgItem(IDC_P_EDIT1)->SetFocus(); };
  run = RunProbe(keeps, {"type", "100", "x", "focus", "101", "show", "100"});
  EXPECT_EQ(keeps.events, Events{"killfocus 100"});
  EXPECT_TRUE(Shown(run, 100)["focus"].toBool());
}

TEST(Buttons, AutomaticBoxesChangeStateBeforeTheClickAndRadioGroupsKeepOne) {
  CProbeDlg dialog;
  int checkSeen = -1, radioIndex = -1;
  dialog.onButton = [&](CProbeDlg& d) {
    checkSeen = static_cast<CButton*>(d.GetDlgItem(IDC_P_CHECK))->GetCheck();
    d.UpdateData(TRUE);
    radioIndex = d.m_nRadio;
  };
  // 107 comes last because its handler reads the state the earlier clicks left. The index counts
  // from 0 within the group headed by 104, so 105 gives 1, and the click on 109 does not clear it.
  const DriverRun run = RunProbe(dialog, {"click", "105", "click", "109", "click", "108", "click", "107", "show"});
  EXPECT_EQ(checkSeen, BST_UNCHECKED);  // was checked by the program
  EXPECT_EQ(radioIndex, 1);              // 109 starts a group of its own
  EXPECT_FALSE(Shown(run, IDC_P_RADIO1)["checked"].toBool());
  EXPECT_TRUE(Shown(run, IDC_P_RADIO2)["checked"].toBool());
  EXPECT_TRUE(Shown(run, IDC_P_RADIO4)["checked"].toBool());
}

TEST(ComboBoxes, EditFieldIsSeparateFromTheSelection) {
  CProbeDlg dialog;
  // Starts at -2 because -1 is CB_ERR, a result GetCurSel can really give.
  int selAfterType = -2;
  CString editAfterReset;
  dialog.onButton = [&](CProbeDlg& d) {
    selAfterType = d.m_comboEdit.GetCurSel();
    d.m_comboEdit.ResetContent();
    d.m_comboEdit.GetWindowText(editAfterReset);
  };
  const DriverRun run = RunProbe(dialog, {"type", "102", "zz", "click", "107", "show", "102"});
  // Item 1 was selected when the dialog opened; typing text that matches no item leaves it so, and
  // emptying the list leaves the typed text.
  EXPECT_EQ(selAfterType, 1);
  EXPECT_EQ(editAfterReset, CString(L"zz"));
  EXPECT_EQ(Shown(run, 102)["items"].toArray().size(), 0);

  CProbeDlg picked;
  const DriverRun pick = RunProbe(picked, {"pick", "102", "2", "show", "102"});
  EXPECT_EQ(Shown(pick, 102)["text"].toString(), "Alphabet");
  EXPECT_EQ(Shown(pick, 102)["sel"].toInt(), 2);
}

TEST(ComboBoxes, FindStringIsACaseInsensitivePrefixSearchThatWraps) {
  CProbeDlg dialog;
  std::vector<int> found;
  dialog.onButton = [&](CProbeDlg& d) {
    CComboBox& box = d.m_comboEdit;  // Alpha, beta, Alphabet
    // The search starts after the given index, and -1 means from the top. From 0, "ALP" passes
    // beta and finds 2; from 2 it wraps to 0. The exact search from 0 goes all the way round and
    // finds item 0 itself, last.
    found = {box.FindString(-1, L"alp"), box.FindString(0, L"ALP"), box.FindString(2, L"alp"),
             box.FindString(-1, L"BE"),  box.FindString(-1, L"gamma"), box.FindString(-1, L"Alphabets"),
             box.FindStringExact(-1, L"ALPHA"), box.FindStringExact(0, L"alpha")};
  };
  RunProbe(dialog, {"click", "107"});
  EXPECT_EQ(found, (std::vector<int>{0, 2, 0, 1, CB_ERR, CB_ERR, 0, 0}));
}

TEST(DataExchange, NumbersShowWith15DigitsAndReadBackOnlyWhenWhole) {
  struct Case {
    const char* typed;
    bool accepted;
    double value;
  };
  // 2.5 is the member's value before the exchange, and refused text must leave it alone. Overflow
  // (1e999) is refused, while underflow (1e-999) is accepted as 0.
  const Case cases[] = {{"  1.5 ", true, 1.5}, {"-2e3", true, -2000}, {"1.5x", false, 2.5},
                        {"", false, 2.5},       {"abc", false, 2.5},
                        {"1e999", false, 2.5},  {"nan", false, 2.5},   {"-inf", false, 2.5},
                        {"1e-999", true, 0.0}};
  for (const Case& c : cases) {
    CProbeDlg dialog;
    BOOL ok = -1;
    dialog.onButton = [&](CProbeDlg& d) { ok = d.UpdateData(TRUE); };
    const DriverRun run = RunProbe(dialog, {"type", "100", c.typed, "click", "107"});
    EXPECT_EQ(ok != FALSE, c.accepted) << c.typed;
    EXPECT_EQ(dialog.m_dValue, c.value) << c.typed;
    EXPECT_EQ(MessageBoxes(run).size(), c.accepted ? 0u : 1u) << c.typed;
    if (!c.accepted) {
      EXPECT_EQ(MessageBoxes(run)[0], "请输入一个数字。");
    }
  }

  // Fifteen significant digits hide the binary error of 0.1, which seventeen would show, and cut
  // 1/3 after fifteen threes.
  const std::pair<double, const char*> shown[] = {{2.5, "2.5"}, {0.1, "0.1"}, {1e-7, "1e-07"}, {1.0 / 3, "0.333333333333333"}};
  for (const auto& [value, text] : shown) {
    CProbeDlg dialog;
    // Set before the dialog runs, since opening it copies the member into the edit.
    dialog.m_dValue = value;
    const DriverRun run = RunProbe(dialog, {"show", "100"});
    EXPECT_EQ(Shown(run, 100)["text"].toString(), text);
  }
}

TEST(Driver, RefusesWhatTheUserCouldNotDo) {
  const std::vector<std::vector<std::string>> refused = {
      {"click", "110"}, {"type", "110", "x"}, {"click", "100"}, {"click", "999"}, {"wiggle"}, {"pick", "103", "7"}};
  // Each refusal gets a fresh dialog, as the first refused step ends the run.
  for (const auto& steps : refused) {
    CProbeDlg dialog;
    const DriverRun run = RunProbe(dialog, steps);
    EXPECT_EQ(run.exitCode, 1) << steps[0];
    EXPECT_FALSE(run.error.empty());
  }
}

}  // namespace

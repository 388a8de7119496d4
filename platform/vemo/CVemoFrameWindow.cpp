/*
 * Builds the frame's dialog template in code from the page size, then adds a tab widget when the
 * window opens. The work dialog is told of the opening and adds its pages through AddTab. Buttons
 * and help requests go back to that same object, which must outlive this window because only a
 * reference is kept.
 */
#include "CVemoFrameWindow.h"

#include <QTabBar>
#include <QTabWidget>

#include <mfc/WindowImpl.h>

#include "CVemoWorkDlg.h"

BEGIN_MESSAGE_MAP(CVemoFrameWindow, CDialog)
  ON_BN_CLICKED(IDC_FRAME_BOOK, CVemoFrameWindow::OnBook)
  ON_BN_CLICKED(IDC_FRAME_HELP, CVemoFrameWindow::OnHelp)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {
constexpr int kMargin = 4;       // dialog units
constexpr int kTabChrome = 16;   // the tab bar and the tab's border
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
}  // namespace

CVemoFrameWindow::CVemoFrameWindow(CVemoWorkDlg& work, int pageWidthDlu, int pageHeightDlu)
    : CDialog(0, nullptr), m_work(work) {
  const int width = pageWidthDlu + 2 * kMargin + 4;
  // A page 200 units high puts the buttons at 4 + 200 + 16 + 4 = 224.
  const int buttonsTop = kMargin + pageHeightDlu + kTabChrome + kMargin;
  m_template = DialogTemplate{0, width, buttonsTop + kButtonHeight + kMargin, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              L"宋体", 9, {}};
  const wchar_t* texts[] = {L"确定", L"取消", L"计算书", L"帮助"};
  const int ids[] = {IDOK, IDCANCEL, IDC_FRAME_BOOK, IDC_FRAME_HELP};
  for (int i = 0; i < 4; ++i) {
    // Right-aligned: the last button starts at width - 54 and ends one margin from the edge, and
    // each earlier one starts 54 units further left.
    const int x = width - kMargin - (4 - i) * (kButtonWidth + kMargin) + kMargin;
    m_template.controls.push_back(ControlTemplate{ids[i], ControlKind::Button, texts[i], x, buttonsTop, kButtonWidth,
                                                  kButtonHeight, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON});
  }
  // The template is passed by address, so it is a member and not a local of the constructor.
  SetTemplate(&m_template);
}

BOOL CVemoFrameWindow::OnInitDialog() {
  CDialog::OnInitDialog();
  m_hWnd->isFrame = true;
  m_tabs = new QTabWidget(mfc::WidgetOf(m_hWnd));
  m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);  // Tab visits the page's controls; Ctrl+Tab turns pages
  m_tabs->setGeometry(mfc::DluToPixelsX(kMargin), mfc::DluToPixelsY(kMargin),
                      mfc::DluToPixelsX(m_template.cx - 2 * kMargin),
                      mfc::DluToPixelsY(m_template.cy - 3 * kMargin - kButtonHeight));
  SetWindowText(m_work.GetTitle());
  // Must follow the creation of m_tabs, which AddTab uses.
  m_work.OnFrameOpen(*this);
  return TRUE;
}

void CVemoFrameWindow::AddTab(const CString& name) {
  auto* host = new QWidget;
  m_tabs->addTab(host, QString::fromStdWString(name.str()));
  // The latest tab becomes the host, so each page's window has to be created after its own AddTab
  // and before the next.
  m_hWnd->childHost = host;
}

// The base OnOK is not called, so the click alone does not end the dialog.
void CVemoFrameWindow::OnOK() { m_work.OnFrameOK(); }
void CVemoFrameWindow::OnCancel() { m_work.OnFrameCancel(); }
void CVemoFrameWindow::OnBook() { m_work.OnFrameBook(); }
void CVemoFrameWindow::OnHelp() { m_work.OnFrameHelp(); }

BOOL CVemoFrameWindow::OnHelpInfo(HELPINFO*) {
  m_work.OnFrameHelp();
  return TRUE;
}

// The edit boxes as the operator sees them under Wine, driven by real keys and the real mouse:
// the count box and the font window's size boxes keep their whole rectangle for their text
// with the spinner beside it, the count box keeps the caret at the end when it corrects what
// is typed, the reset's password box shows all of its prompt and closes on Esc, the data
// window's text of two lines shows both, and the background path box has its browse button.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "e2e/screen_check.h"
#include "platform/text.h"

namespace {

constexpr char kLevel[] = "组合框_奖项等级";
constexpr char kCount[] = "编辑框_抽奖人数";
constexpr char kResetPrompt[] =
    "请输入管理员密码，方可进入下一步的操作；此操作，会影响整个抽奖信息表数据，请慎重操作！！！";

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct ChildSearch {
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<ChildSearch*>(data);
  if (lstrcmpiW(ClassOf(child).c_str(), search.className) == 0) search.found.push_back(child);
  return TRUE;
}

std::vector<HWND> ChildrenOf(HWND top, const wchar_t* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The spinner attached to an edit box.
HWND SpinnerOf(HWND top, HWND edit) {
  for (HWND spinner : ChildrenOf(top, L"msctls_updown32")) {
    if (reinterpret_cast<HWND>(SendMessageW(spinner, UDM_GETBUDDY, 0, 0)) == edit) return spinner;
  }
  return nullptr;
}

// The text a window of the program shows, asked of the window itself.
std::string WindowTextOf(HWND window) {
  const auto length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, got)));
  return platform::Narrow(text);
}

// The caret of an edit box: where its selection starts and ends.
std::pair<int, int> SelectionOf(HWND edit) {
  const auto both = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
  return {LOWORD(both), HIWORD(both)};
}

// A font as the program makes it for a face and a character height in pixels.
HFONT MakeFont(const std::string& answer) {
  std::istringstream fields(answer);
  std::string face;
  int height = 0;
  std::getline(fields, face, '\t');
  fields >> height;
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(description.lfFaceName, platform::Widen(face).c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&description);
}

// The size of a text drawn in the font, wrapped at the width when one is given.
SIZE TextExtent(const std::string& fontAnswer, const std::string& text, int wrapWidth = 0) {
  HFONT font = MakeFont(fontAnswer);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = platform::Widen(text);
  RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 10000, 0};
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return {r.right - r.left, r.bottom - r.top};
}

class EditBoxSession : public e2e::DrawScreenSession {
 public:
  std::string Ask(HWND window, const std::string& question) {
    return program_.Ask(window, question);
  }
  RECT ModelRect(HWND window, const char* name) {
    std::istringstream fields(Ask(window, std::string("geometry\t") + name));
    int left = 0, top = 0, width = 0, height = 0;
    fields >> left >> top >> width >> height;
    return {left, top, left + width, top + height};
  }
  bool FocusOn(HWND window, HWND control) {
    return Eventually([&] { return e2e::ProgramUnderTest::SystemFocus(window) == control; });
  }
  // Real keys, one after the other, to whatever holds the focus.
  void PressKeys(const std::string& keys) {
    for (char key : keys) program_.PressRealKey(static_cast<unsigned char>(key));
  }
  // The window a function key opens, once its window has the keyboard.
  HWND OpenWithKey(int key, const char* caption) {
    program_.PressRealKey(key);
    HWND window = program_.WaitForWindow(caption);
    if (window) {
      EXPECT_TRUE(Eventually([&] {
        HWND focus = e2e::ProgramUnderTest::SystemFocus(window);
        return GetForegroundWindow() == window && (focus == window || IsChild(window, focus));
      }));
    }
    return window;
  }
  // The edit of an edit box with a spinner has the whole rectangle of the layout, and the
  // spinner stands right beside it, as high as the edit, shown and enabled as the box is.
  void ExpectSpinnerBeside(HWND window, const char* name) {
    SCOPED_TRACE(name);
    HWND edit = program_.Find(window, name);
    ASSERT_NE(edit, nullptr);
    const RECT model = ModelRect(window, name);
    const RECT shown = e2e::RealRect(edit, window);
    EXPECT_TRUE(EqualRect(&shown, &model))
        << "edit at " << e2e::Describe(shown) << ", layout " << e2e::Describe(model);
    HWND spinner = SpinnerOf(window, edit);
    ASSERT_NE(spinner, nullptr) << "no spinner attached to the edit";
    const RECT beside = e2e::RealRect(spinner, window);
    EXPECT_EQ(beside.left, model.right) << "spinner at " << e2e::Describe(beside);
    EXPECT_EQ(beside.top, model.top) << "spinner at " << e2e::Describe(beside);
    EXPECT_EQ(beside.bottom, model.bottom) << "spinner at " << e2e::Describe(beside);
    EXPECT_GT(beside.right, beside.left);
    EXPECT_EQ(IsWindowVisible(spinner) != 0, IsWindowVisible(edit) != 0);
    EXPECT_EQ(IsWindowEnabled(spinner) != 0, IsWindowEnabled(edit) != 0);
  }
};

TEST(EditBoxesE2e, TheCountBoxKeepsItsRectangleAndItsSpinnerBesideItThroughThreeDraws) {
  EditBoxSession s;
  s.StartLoggedIn(30);
  if (::testing::Test::HasFatalFailure()) return;
  s.FillRoundInputs();
  s.ExpectSpinnerBeside(s.screen_, kCount);
  for (int draw = 1; draw <= 3; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    s.DrawOnceWithCtrlEnter();
    if (::testing::Test::HasFatalFailure()) return;
    s.ExpectSpinnerBeside(s.screen_, kCount);
  }
  HWND edit = s.program_.Find(s.screen_, kCount);
  EXPECT_EQ(WindowTextOf(edit), "1");
  s.Shoot(s.screen_, "draw-screen-after-three-draws");
  s.End();
}

TEST(EditBoxesE2e, TheCountBoxKeepsTheCaretAtTheEndWhenItCorrectsTheTypedNumber) {
  EditBoxSession s;
  s.StartLoggedIn(3);
  if (::testing::Test::HasFatalFailure()) return;
  HWND edit = s.program_.Find(s.screen_, kCount);
  ASSERT_NE(edit, nullptr);
  e2e::ProgramUnderTest::ClickOn(edit);
  ASSERT_TRUE(s.FocusOn(s.screen_, edit));
  s.program_.PressRealKey(VK_END);
  s.PressKeys("5");
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("text\t") + kCount, "3"), "3");
  EXPECT_TRUE(s.Eventually([&] {
    return SelectionOf(edit) == std::pair{1, 1};
  })) << "caret "
      << SelectionOf(edit).first << ".." << SelectionOf(edit).second;
  s.PressKeys("0250");
  // The Tab goes after the digits, so once the focus has moved they have all been typed.
  s.program_.PressRealKey(VK_TAB);
  ASSERT_TRUE(s.Eventually([&] { return e2e::ProgramUnderTest::SystemFocus(s.screen_) != edit; }));
  EXPECT_EQ(s.Ask(s.screen_, std::string("text\t") + kCount), "3");
  EXPECT_EQ(WindowTextOf(edit), "3");
  EXPECT_EQ(SelectionOf(edit), (std::pair{1, 1}));
  s.End();
}

TEST(EditBoxesE2e, TheFontWindowsSizeBoxesShowTwoAndThreeDigitsBesideTheirSpinners) {
  EditBoxSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND fonts = s.OpenWithKey(VK_F3, "字体设置");
  ASSERT_NE(fonts, nullptr);
  HWND title = s.program_.Find(fonts, "编辑框_标题");
  ASSERT_NE(title, nullptr);
  e2e::ProgramUnderTest::ClickOn(title);
  ASSERT_TRUE(s.FocusOn(fonts, title));
  s.program_.PressRealKey(VK_END);
  s.program_.PressRealKey(VK_BACK);
  s.program_.PressRealKey(VK_BACK);
  s.PressKeys("70");
  EXPECT_EQ(s.program_.WaitForAnswer(fonts, "text\t编辑框_标题", "70"), "70");
  EXPECT_EQ(WindowTextOf(title), "70");
  for (const char* box : {"编辑框_标题", "编辑框_部门姓名", "编辑框_幸运号跑马标签"}) {
    SCOPED_TRACE(box);
    s.ExpectSpinnerBeside(fonts, box);
    // The text area, inside the frame and the margins, holds three digits.
    HWND edit = s.program_.Find(fonts, box);
    RECT client{};
    GetClientRect(edit, &client);
    const auto margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
    const int room = client.right - LOWORD(margins) - HIWORD(margins);
    const SIZE digits = TextExtent(s.Ask(fonts, std::string("font\t") + box), "100");
    EXPECT_GE(room, digits.cx) << "text area " << room << " px for " << digits.cx << " px";
  }
  s.Shoot(fonts, "font-window-size-boxes");
  s.program_.PressRealKey(VK_ESCAPE);
  EXPECT_TRUE(s.program_.WaitForWindowGone(fonts));
  s.End();
}

TEST(EditBoxesE2e, TheResetsPasswordBoxShowsItsWholePromptAndEscCancelsWhereverTheFocusIs) {
  EditBoxSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  s.FillRoundInputs();
  s.DrawOnceWithCtrlEnter();
  if (::testing::Test::HasFatalFailure()) return;
  const std::string lastBox = s.Ask(s.screen_, "lastbox");
  const RECT reset = s.ModelRect(s.screen_, "超级按钮_抽奖数据初始化");
  // Each case clicks the button at another point: the real mouse waits for the pointer to
  // move, and a pointer already at the point never does.
  const struct {
    const char* focus;
    int tabs;
  } cases[] = {{"编辑框_输入", 0}, {"按钮_确定", 1}, {"按钮_取消", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focus);
    e2e::ProgramUnderTest::ClickAt(s.screen_, (reset.left + reset.right) / 2 + 4 * c.tabs,
                                   (reset.top + reset.bottom) / 2);
    HWND box = s.program_.WaitForWindow("输入管理员密码：");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(s.FocusOn(box, s.program_.Find(box, "编辑框_输入")));
    for (int i = 0; i < c.tabs; ++i) s.program_.PressRealKey(VK_TAB);
    ASSERT_TRUE(s.FocusOn(box, s.program_.Find(box, c.focus)));
    if (c.tabs == 0) {
      HWND prompt = s.program_.Find(box, "标签_提示");
      ASSERT_NE(prompt, nullptr);
      EXPECT_EQ(WindowTextOf(prompt), kResetPrompt);
      const auto kind = static_cast<DWORD>(GetWindowLongPtrW(prompt, GWL_STYLE)) & SS_TYPEMASK;
      EXPECT_TRUE(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT)
          << "the prompt does not wrap (style " << kind << ")";
      RECT client{};
      GetClientRect(prompt, &client);
      const std::string font = s.Ask(box, "font\t标签_提示");
      const SIZE wrapped = TextExtent(font, kResetPrompt, client.right);
      const SIZE line = TextExtent(font, "整");
      EXPECT_GE(wrapped.cy, 2 * line.cy) << "the prompt is one line";
      EXPECT_GE(client.bottom, wrapped.cy) << "the prompt's lines need " << wrapped.cy << " px";
      // Nothing of the box lies over the prompt, and the box holds everything.
      const RECT words = e2e::RealRect(prompt, box);
      RECT inside{};
      GetClientRect(box, &inside);
      for (const char* below : {"编辑框_输入", "按钮_确定", "按钮_取消"}) {
        const RECT r = e2e::RealRect(s.program_.Find(box, below), box);
        EXPECT_GE(r.top, words.top + wrapped.cy) << below << " at " << e2e::Describe(r);
        EXPECT_LE(r.bottom, inside.bottom) << below << " at " << e2e::Describe(r);
      }
      s.Shoot(box, "reset-password-box");
    }
    s.program_.PressRealKey(VK_ESCAPE);
    ASSERT_TRUE(s.program_.WaitForWindowGone(box)) << "Esc did not close the box";
    EXPECT_TRUE(s.program_.WaitForNoMessageBox());
    EXPECT_EQ(s.Ask(s.screen_, "lastbox"), lastBox);
    EXPECT_EQ(s.Winners(), 1);
    EXPECT_EQ(s.Ask(s.screen_, "rows\t高级表格_所有中奖人员信息表格"), "2");
  }
  s.End();
}

TEST(EditBoxesE2e, TheParticipantsPageDescriptionShowsItsTwoLines) {
  EditBoxSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND data = s.OpenWithKey(VK_F2, "各项基础数据预设及管理");
  ASSERT_NE(data, nullptr);
  HWND text = s.program_.Find(data, "编辑框_所有人员信息表_预设说明");
  ASSERT_NE(text, nullptr);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(text, GWL_STYLE));
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_CENTER);
  EXPECT_EQ(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(WindowTextOf(text), "该页面为\r\n所有抽奖人员信息设置窗口");
  s.program_.CloseWindow(data);
  EXPECT_TRUE(s.program_.WaitForWindowGone(data));
  s.End();
}

TEST(EditBoxesE2e, TheBackgroundPathBoxHasItsBrowseButtonDisabledWithIt) {
  EditBoxSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND skins = s.OpenWithKey(VK_F4, "底图设置");
  ASSERT_NE(skins, nullptr);
  constexpr char kPath[] = "带按钮编辑框_背景底图";
  HWND edit = s.program_.Find(skins, kPath);
  ASSERT_NE(edit, nullptr);
  const RECT model = s.ModelRect(skins, kPath);
  const RECT field = e2e::RealRect(edit, skins);
  HWND browse = nullptr;
  for (HWND button : ChildrenOf(skins, L"Button")) {
    const RECT r = e2e::RealRect(button, skins);
    if (r.left == field.right && r.top == field.top && r.bottom == field.bottom) browse = button;
  }
  ASSERT_NE(browse, nullptr) << "no button beside the path at " << e2e::Describe(field);
  const RECT button = e2e::RealRect(browse, skins);
  // Field and button share the layout's rectangle.
  EXPECT_EQ(field.left, model.left);
  EXPECT_EQ(button.right, model.right);
  EXPECT_EQ(field.top, model.top);
  EXPECT_EQ(field.bottom, model.bottom);
  EXPECT_GT(field.right - field.left, 2 * (button.right - button.left));
  EXPECT_TRUE(IsWindowVisible(browse));
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_FALSE(IsWindowEnabled(browse));
  s.Shoot(skins, "background-window-path-box");
  s.program_.PressRealKey(VK_ESCAPE);
  EXPECT_TRUE(s.program_.WaitForWindowGone(skins));
  s.End();
}

}  // namespace

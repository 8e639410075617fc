// A settings file that holds only the draw interval, under Wine with real keys: the draw screen
// shows the same look as without a settings file, at start, after F3 and Esc, and after a
// restart, and neither F3 nor Esc nor the restart changes a byte of the file. Without a settings
// file the font window shows the screen's look, so that a first change alters only itself.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls' messages need the declarations above.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "e2e/skin_probe.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace {

constexpr char kIntervalOnly[] = "[连续抽奖时间间隔设置]\r\n时间=1000\r\n";
// rgb(255, 227, 1), the marquee's layout colour.
constexpr std::uint32_t kGolden = 123903;

// The labels whose font and text colour the settings file keeps.
constexpr const char* kLookLabels[] = {
    "透明标签_标题1", "透明标签_标题2", "透明标签_部门姓名",         "透明标签_跑马标签",
    "透明标签3",      "透明标签5",      "透明标签_本次抽奖累计人数", "透明标签4",
    "标签_中奖百分比"};
// The places on the draw screen where those labels and the round counter's panel are drawn.
constexpr const char* kLookPlaces[] = {"透明标签_部门姓名", "透明标签_跑马标签",
                                       "外形框_本次抽奖累计", "外形框_抽奖信息显示"};

// What the draw screen shows of its look: the program's answer about each label's font and
// colour, and the pixels that the screen shows in each place.
struct ShownLook {
  std::map<std::string, std::string> fonts;
  std::map<std::string, std::vector<std::uint32_t>> pixels;
};

// The pixels of a rectangle of the window's client area as the screen shows them, row by row.
std::vector<std::uint32_t> ScreenPixels(HWND window, RECT place) {
  POINT origin{place.left, place.top};
  ClientToScreen(window, &origin);
  const int width = place.right - place.left, height = place.bottom - place.top;
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The text of a window of the program, as the window itself gives it.
std::string WindowText(HWND handle) {
  wchar_t text[256] = {};
  SendMessageW(handle, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return platform::Narrow(text);
}

// The number of rows from the first to the last that hold a pixel of the colour, a Windows
// colour value as the program gives it.
int InkRows(const std::vector<std::uint32_t>& pixels, RECT place, std::uint32_t colour) {
  const std::uint32_t shown = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  const int width = place.right - place.left;
  int first = -1, last = -1;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if ((pixels[i] & 0xFFFFFF) != shown) continue;
    const int row = static_cast<int>(i) / width;
    if (first < 0) first = row;
    last = row;
  }
  return first < 0 ? 0 : last - first + 1;
}

std::size_t PixelsThatDiffer(const std::vector<std::uint32_t>& a,
                             const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return differ;
}

class SettingsLookSession : public e2e::DrawScreenSession {
 public:
  std::filesystem::path SettingsPath() const {
    return std::filesystem::path(program_.Directory()) / L"ztsz.qvd";
  }
  void WriteSettingsBytes(const std::string& bytes) {
    std::ofstream(SettingsPath(), std::ios::binary) << bytes;
  }
  std::string SettingsBytes() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Waits until the window is in front and the system's keyboard focus is in it, where the
  // program says it is.
  bool KeyboardIn(HWND window) {
    return Eventually([&] {
      const std::string focused = program_.Ask(window, "focus");
      if (GetForegroundWindow() != window || focused.empty()) return false;
      HWND control = program_.Find(window, focused);
      HWND focus = e2e::ProgramUnderTest::SystemFocus(window);
      return control && (focus == control || IsChild(control, focus));
    });
  }

  RECT Place(const char* control) {
    std::istringstream fields(program_.Ask(screen_, std::string("geometry\t") + control));
    int left = 0, top = 0, width = 0, height = 0;
    fields >> left >> top >> width >> height;
    return {left, top, left + width, top + height};
  }

  ShownLook Shown() {
    ShownLook look;
    for (const char* label : kLookLabels) {
      look.fonts[label] = program_.Ask(screen_, std::string("font\t") + label);
    }
    for (const char* place : kLookPlaces) look.pixels[place] = ScreenPixels(screen_, Place(place));
    return look;
  }

  // The look once the draw screen has painted itself anew after everything else it did.
  ShownLook ShownAfterAPaint() {
    const auto paints = [&] { return std::stoll("0" + program_.Ask(screen_, "paint")); };
    const long long before = paints();
    RedrawWindow(screen_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    EXPECT_TRUE(Eventually([&] { return paints() > before; }));
    return Shown();
  }

  // Waits until the draw screen shows the look; on a time-out, says where it differs.
  void ExpectShows(const ShownLook& expected, const char* when) {
    ShownLook shown;
    const bool same = Eventually([&] {
      shown = Shown();
      for (const auto& [place, pixels] : expected.pixels) {
        if (PixelsThatDiffer(shown.pixels[place], pixels) != 0) return false;
      }
      return shown.fonts == expected.fonts;
    });
    if (same) return;
    for (const auto& [label, font] : expected.fonts) {
      EXPECT_EQ(shown.fonts[label], font) << label << " " << when;
    }
    for (const auto& [place, pixels] : expected.pixels) {
      EXPECT_EQ(PixelsThatDiffer(shown.pixels[place], pixels), 0u)
          << "pixels that differ in the place of " << place << " " << when;
    }
  }

  // The rows of the marquee's text on the screen in the colour, a Windows colour value.
  int MarqueeInkRows(std::uint32_t colour) {
    const RECT place = Place("透明标签_跑马标签");
    return InkRows(ScreenPixels(screen_, place), place, colour);
  }

  void End() {
    program_.CloseWindow(screen_);
    EXPECT_EQ(program_.WaitForExit(), 0u);
  }
};

TEST(SettingsLookE2e, AFileWithOnlyTheIntervalShowsTheLayoutLookThroughF3EscAndARestart) {
  ShownLook layout;
  {
    SettingsLookSession bare;
    bare.StartLoggedIn(5);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(bare.KeyboardIn(bare.screen_));
    layout = bare.ShownAfterAPaint();
    bare.End();
  }
  ASSERT_EQ(layout.fonts["透明标签_部门姓名"], "时尚中黑简体\t29\t0\t16777215");
  ASSERT_EQ(layout.fonts["透明标签3"], "宋体\t16\t1\t65535");

  const std::string intervalOnly = platform::Utf8ToGbk(kIntervalOnly);
  std::string stored;
  {
    SettingsLookSession s;
    s.WriteSettingsBytes(intervalOnly);
    s.StartLoggedIn(5);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.KeyboardIn(s.screen_));
    s.ExpectShows(layout, "at start");
    EXPECT_EQ(s.SettingsBytes(), intervalOnly);

    s.program_.PressRealKey(VK_F3);
    HWND fonts = s.program_.WaitForWindow("字体设置");
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE(s.KeyboardIn(fonts));
    // The groups show the screen's look in the real controls: 48 pixels are 36 points and 29
    // pixels 22 points.
    const struct {
      const char* faceBox;
      const char* sizeBox;
      const char* slider;
      const char* size;
    } groups[] = {
        {"字体选择框_标题", "编辑框_标题", "滑块条_标题", "36"},
        {"字体选择框_部门姓名", "编辑框_部门姓名", "滑块条_部门姓名", "22"},
        {"字体选择框_幸运号跑马标签", "编辑框_幸运号跑马标签", "滑块条_幸运号跑马标签", "36"}};
    for (const auto& g : groups) {
      EXPECT_EQ(WindowText(s.program_.Find(fonts, g.faceBox)), "时尚中黑简体") << g.faceBox;
      EXPECT_EQ(WindowText(s.program_.Find(fonts, g.sizeBox)), g.size) << g.sizeBox;
      EXPECT_EQ(std::to_string(SendMessageW(s.program_.Find(fonts, g.slider), TBM_GETPOS, 0, 0)),
                g.size)
          << g.slider;
    }
    s.program_.PressRealKey(VK_ESCAPE);
    EXPECT_TRUE(s.program_.WaitForWindowGone(fonts));
    ASSERT_TRUE(s.KeyboardIn(s.screen_));
    s.ExpectShows(layout, "after F3 and Esc");
    EXPECT_EQ(s.SettingsBytes(), intervalOnly);
    s.End();
    stored = s.SettingsBytes();
    EXPECT_EQ(stored, intervalOnly);
  }

  SettingsLookSession restarted;
  restarted.WriteSettingsBytes(stored);
  restarted.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(restarted.KeyboardIn(restarted.screen_));
  restarted.ExpectShows(layout, "after a restart");
  EXPECT_EQ(restarted.SettingsBytes(), intervalOnly);
  restarted.End();
}

// On a fresh install the operator makes the marquee bold: its face, size and colour stay as the
// screen showed them, and the file holds them with the new weight.
TEST(SettingsLookE2e, WithoutAFileMakingTheMarqueeBoldKeepsItsFaceSizeAndColour) {
  SettingsLookSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_FALSE(std::filesystem::exists(s.SettingsPath()));
  ASSERT_TRUE(s.KeyboardIn(s.screen_));
  const std::string marquee = s.program_.Ask(s.screen_, "font\t透明标签_跑马标签");
  ASSERT_EQ(marquee, "时尚中黑简体\t48\t0\t123903");
  s.ShownAfterAPaint();
  const int inkRows = s.MarqueeInkRows(kGolden);
  ASSERT_GT(inkRows, 24) << "the marquee's digits are not on the screen";

  s.program_.PressRealKey(VK_F3);
  HWND fonts = s.program_.WaitForWindow("字体设置");
  ASSERT_NE(fonts, nullptr);
  ASSERT_TRUE(s.KeyboardIn(fonts));
  // The real controls show the screen's look: 48 pixels are 36 points; the cumulative labels
  // are yellow on the screen, and so is their picker.
  EXPECT_EQ(WindowText(s.program_.Find(fonts, "字体选择框_幸运号跑马标签")), "时尚中黑简体");
  EXPECT_EQ(WindowText(s.program_.Find(fonts, "编辑框_幸运号跑马标签")), "36");
  EXPECT_EQ(SendMessageW(s.program_.Find(fonts, "滑块条_幸运号跑马标签"), TBM_GETPOS, 0, 0), 36);
  const struct {
    const char* picker;
    COLORREF colour;
  } pickers[] = {{"颜色选择器_幸运号跑马标签", RGB(255, 227, 1)},
                 {"颜色选择器_中奖人员信息累计标签文本", RGB(255, 255, 0)}};
  for (const auto& p : pickers) {
    HWND picker = s.program_.Find(fonts, p.picker);
    RECT frame{};
    GetWindowRect(picker, &frame);
    EXPECT_EQ(e2e::WaitForPixel(picker, (frame.right - frame.left) / 2,
                                (frame.bottom - frame.top) / 2, p.colour),
              p.colour)
        << p.picker;
  }

  // The arrow key in the style box chooses its next item, "加粗".
  HWND style = s.program_.Find(fonts, "组合框_幸运号跑马标签");
  ASSERT_NE(style, nullptr);
  // The pointer first goes to another point of the box: the real mouse waits for the pointer
  // to move, and one already at the box's middle never does.
  e2e::ProgramUnderTest::MoveMouseTo(style, 2, 2);
  e2e::ProgramUnderTest::ClickOn(style);
  ASSERT_TRUE(s.Eventually([&] {
    HWND focus = e2e::ProgramUnderTest::SystemFocus(fonts);
    return focus == style || IsChild(style, focus);
  }));
  s.program_.PressRealKey(VK_DOWN);
  EXPECT_EQ(s.program_.WaitForAnswer(fonts, "text\t组合框_幸运号跑马标签", "加粗"), "加粗");
  EXPECT_TRUE(s.Eventually([&] { return WindowText(style) == "加粗"; })) << WindowText(style);
  s.program_.PressRealKey(VK_ESCAPE);
  EXPECT_TRUE(s.program_.WaitForWindowGone(fonts));
  ASSERT_TRUE(s.KeyboardIn(s.screen_));

  EXPECT_EQ(s.program_.Ask(s.screen_, "font\t透明标签_跑马标签"), "时尚中黑简体\t48\t1\t123903");
  s.ShownAfterAPaint();
  const int boldRows = s.MarqueeInkRows(kGolden);
  EXPECT_LE(std::abs(boldRows - inkRows), 2)
      << "rows of text before " << inkRows << ", now " << boldRows;
  EXPECT_EQ(platform::GbkToUtf8(s.SettingsBytes()),
            "[幸运号跑马标签设置]\r\n字体名称=时尚中黑简体\r\n字体大小=36\r\n加粗=真\r\n"
            "文本颜色=123903\r\n");
  s.End();
}

}  // namespace

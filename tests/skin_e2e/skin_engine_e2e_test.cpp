// The stored skin engine under Wine, mapped by the in-memory loader for real: its exports,
// its entry function, broken images, and the six skins on the program's own windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "data/database_maker.h"
#include "draw/draw_screen.h"
#include "e2e/screenshot.h"
#include "frame/login_window_layout.h"
#include "frame/program_state.h"
#include "frame/skin_service.h"
#include "manage/data_window.h"
#include "platform/system.h"
#include "platform/text.h"
#include "toolkit/layout_table.h"
#include "toolkit/tab_control.h"
#include "toolkit/ui.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace {

// The machine's loader calls, recorded on their way through.
class SpyLoaderSystem : public frame::LoaderSystem {
 public:
  struct Call {
    std::uint32_t function;
    frame::NativeArguments arguments;
  };
  // Base addresses in the order they were handed out and given back. Equal lists mean that each
  // block was released once, in the same order.
  std::vector<std::uint32_t> allocated, freed;
  std::vector<Call> calls;

  std::uint32_t VirtualAlloc(std::uint32_t address, std::uint32_t size) override {
    const std::uint32_t base = real_.VirtualAlloc(address, size);
    // A failed allocation returns 0 and is left out, because there is nothing to release for it.
    if (base) allocated.push_back(base);
    return base;
  }
  bool VirtualFree(std::uint32_t base) override {
    freed.push_back(base);
    return real_.VirtualFree(base);
  }
  std::uint32_t GetModuleHandleA(const std::string& name) override {
    return real_.GetModuleHandleA(name);
  }
  std::uint32_t LoadLibraryA(const std::string& name) override { return real_.LoadLibraryA(name); }
  std::uint32_t GetProcAddress(std::uint32_t module, const frame::ProcName& name) override {
    return real_.GetProcAddress(module, name);
  }
  std::uint32_t CallNative(std::uint32_t function, const frame::NativeArguments& a) override {
    // Recorded before the call is passed on, so the list keeps the order in which the calls began.
    calls.push_back({function, a});
    return real_.CallNative(function, a);
  }
  std::uint8_t* Memory(std::uint32_t address, std::uint32_t size) override {
    return real_.Memory(address, size);
  }

 private:
  // The spy forwards everything to the real system and changes no result, so the engine is truly
  // mapped and run.
  frame::LoaderSystem& real_ = frame::MachineLoaderSystem();
};

// Gives a test its own copy of the stored bytes, which it can cut and alter without touching the
// image itself.
std::vector<std::uint8_t> StoredImage() {
  const auto image = frame::StoredEngineImage();
  return {image.begin(), image.end()};
}

// Windows of this thread handle messages and paint only while the thread dispatches them, so a
// plain Sleep would leave them stale. The queue is emptied, then the loop rests for 10 ms; even a
// time of 0 gives one round.
void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (std::chrono::steady_clock::now() < end);
}

// A window without the property gives null, so an unskinned window has id 0.
std::uintptr_t SkinIdOf(HWND window) {
  return reinterpret_cast<std::uintptr_t>(GetPropW(window, L"PrizeDrawSkin"));
}

// The screen's pixel at a point of the window's outer rectangle.
COLORREF PixelOf(HWND window, int x, int y) {
  RECT r;
  // The rectangle includes the frame, so (0, 0) is the frame's outermost corner. The colour comes
  // from the screen, so a window lying over that point would be read instead.
  GetWindowRect(window, &r);
  HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, r.left + x, r.top + y);
  ReleaseDC(nullptr, screen);
  return pixel;
}

// The top-level window that shows at a point of the screen.
HWND RootAt(POINT at) { return GetAncestor(WindowFromPoint(at), GA_ROOT); }

// What the screen shows in a rectangle, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colours;
  COLORREF At(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

Pixels ScreenPixels(const RECT& place) {
  Pixels pixels{place.right - place.left, place.bottom - place.top, {}};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, place.left, place.top, SRCCOPY);
  SelectObject(memory, old);
  // A negative height asks for the rows from the top down.
  BITMAPINFOHEADER header{
      sizeof header, pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> bgrx(static_cast<std::size_t>(pixels.width * pixels.height));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(pixels.height), bgrx.data(),
            reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  for (std::uint32_t p : bgrx)
    pixels.colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// The caption that a button shows: the pixels that differ between the button painted with it
// and without it, whatever the skin paints around it.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<bool> marked;
  // The runs of rows with text, as first and last row.
  std::vector<std::pair<int, int>> lines;
  int left = 0;
  int right = -1;

  bool At(int x, int y) const { return marked[static_cast<std::size_t>(y * width + x)]; }
  // No text touches the button's edges: none of it is cut off.
  bool Inside() const {
    return !lines.empty() && lines.front().first > 0 && lines.back().second < height - 1 &&
           left > 0 && right < width - 1;
  }
  // The marked pixels as text, for a failure message.
  std::string Picture() const {
    std::string picture;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture += At(x, y) ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }
};

Ink InkOf(const Pixels& with, const Pixels& without) {
  constexpr int kDiffers = 60;
  Ink ink{with.width, with.height, std::vector<bool>(with.colours.size()), {}, with.width, -1};
  for (int y = 0; y < with.height; ++y) {
    bool any = false;
    for (int x = 0; x < with.width; ++x) {
      if (Distance(with.At(x, y), without.At(x, y)) < kDiffers) continue;
      ink.marked[static_cast<std::size_t>(y * with.width + x)] = true;
      any = true;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
    if (!any) continue;
    if (!ink.lines.empty() && ink.lines.back().second == y - 1) {
      ink.lines.back().second = y;
    } else {
      ink.lines.emplace_back(y, y);
    }
  }
  return ink;
}

// The button's caption as the screen shows it: the button is painted once with its caption and
// once without, and given its caption back.
Ink CaptionInk(HWND button) {
  const auto painted = [&] {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(100);
    RECT place{};
    GetWindowRect(button, &place);
    return ScreenPixels(place);
  };
  wchar_t caption[64] = {};
  GetWindowTextW(button, caption, 64);
  const Pixels with = painted();
  SetWindowTextW(button, L"");
  const Pixels without = painted();
  SetWindowTextW(button, caption);
  painted();
  return InkOf(with, without);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

TEST(StoredEngineE2e, MapsAndExportsAttachSkinResourceUnderItsExactNameOnly) {
  ASSERT_FALSE(frame::StoredEngineImage().empty());
  SpyLoaderSystem system;
  frame::MemoryDll module(system);
  ASSERT_TRUE(module.Load(frame::StoredEngineImage()));
  const std::uint32_t attach = module.GetProc("AttachSkinResource");
  EXPECT_NE(attach, 0u);
  // An export has to come back as an address inside the mapped image, not as an offset from its
  // base.
  EXPECT_GT(attach, module.GetBase());
  for (const char* name :
       {"DetachSkin", "GetSkinName", "GetSkinnedWindowCount", "GetSkinEngineVersion"}) {
    EXPECT_NE(module.GetProc(name), 0u) << name;
  }
  // Near misses: other case, shortened names, the __stdcall decoration for 40 argument bytes, a
  // wide-character suffix and the empty name.
  for (const char* name : {"attachskinresource", "ATTACHSKINRESOURCE", "AttachSkin", "Attach",
                           "AttachSkinResource@40", "AttachSkinResourceW", ""}) {
    EXPECT_EQ(module.GetProc(name), 0u) << name;
  }
  EXPECT_EQ(frame::CallNative(module.GetProc("GetSkinEngineVersion")), 0x00010000u);
}

TEST(StoredEngineE2e, TheEntryFunctionRunsForAttachAtLoadAndForDetachAtUnload) {
  SpyLoaderSystem system;
  {
    frame::MemoryDll module(system);
    ASSERT_TRUE(module.Load(frame::StoredEngineImage()));
    const std::uint32_t entry = module.GetEntryPoint();
    ASSERT_EQ(system.calls.size(), 1u);
    EXPECT_EQ(system.calls[0].function, entry);
    // The second argument is the reason of a DLL entry function: 1 is DLL_PROCESS_ATTACH. The
    // loader passes 0 as the module handle, and the unused slots are 0 too.
    EXPECT_EQ(system.calls[0].arguments, (frame::NativeArguments{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The whole image lives in one block, so one release is enough to give it back.
    EXPECT_EQ(system.allocated.size(), 1u);
    module.Destroy();
    ASSERT_EQ(system.calls.size(), 2u);
    EXPECT_EQ(system.calls[1].function, entry);
    // All zeros here, because DLL_PROCESS_DETACH is 0.
    EXPECT_EQ(system.calls[1].arguments, (frame::NativeArguments{}));
    EXPECT_EQ(system.freed, system.allocated);
    // After Destroy, a lookup must fail instead of returning an address in released memory.
    EXPECT_EQ(module.GetProc("AttachSkinResource"), 0u);
  }
  // The module has gone out of scope after an explicit Destroy; the entry function must not get a
  // second detach.
  EXPECT_EQ(system.calls.size(), 2u);
}

TEST(StoredEngineE2e, BrokenImagesAreRefusedTheirMemoryReleasedAndNothingCalled) {
  const std::vector<std::uint8_t> good = StoredImage();
  std::vector<std::vector<std::uint8_t>> broken;
  broken.emplace_back(good.begin(), good.begin() + 1024);
  broken.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // One byte short of the 64-byte DOS header, so even the offset of the PE header cannot be read
  // in full.
  broken.emplace_back(good.begin(), good.begin() + 63);
  // An import of a module that does not exist: mapped, then released at the imports.
  auto badImport = good;
  const std::string user32 = "USER32.dll";
  auto at = std::search(badImport.begin(), badImport.end(), user32.begin(), user32.end());
  ASSERT_NE(at, badImport.end());
  // Turns USER32.dll into USER39.dll; the length stays the same, so nothing else in the image
  // moves.
  at[5] = '9';
  broken.push_back(badImport);
  auto badSignature = good;
  // Byte 60 is the low byte of the offset to the PE signature. Using it alone works while that
  // offset is below 256: were it 128, the P at 128 would become X.
  badSignature[badSignature[60]] = 'X';
  broken.push_back(badSignature);
  for (std::size_t i = 0; i < broken.size(); ++i) {
    // A new spy for each image keeps the records of one from hiding a leak in another.
    SpyLoaderSystem system;
    frame::MemoryDll module(system);
    EXPECT_FALSE(module.Load(broken[i])) << i;
    // This also holds when an image is refused before anything is allocated, as both lists are
    // then empty.
    EXPECT_EQ(system.freed, system.allocated) << i;
    // Applying a skin to a module that did not load reports 0, and the empty call list below shows
    // that no address was called for it.
    EXPECT_EQ(frame::ApplySkin(module, frame::EmbeddedSkinBytes("中国大红"), ""), 0u) << i;
    EXPECT_TRUE(system.calls.empty()) << i;
  }
}

// The program's windows as the start-up shows them: the draw screen and the login window.
class SkinnedWindowsE2e : public ::testing::Test {
 protected:
  SkinnedWindowsE2e()
      : backend_(GetModuleHandleW(nullptr)),
        ui_(backend_),
        state_(ui_, system_),
        screen_(state_),
        login_(ui_, frame::LoginWindowStyle()) {
    tk::BuildControls(login_, frame::LoginWindowLayout());
  }
  // This body runs before the members are destroyed, so open windows are closed while the state
  // and the backend still exist. A module local to a test body is gone by then.
  ~SkinnedWindowsE2e() override {
    if (login_.IsOpen()) login_.Close();
    if (screen_.GetWindow().IsOpen()) screen_.GetWindow().Close();
  }

  // The login is shown second because its pixels are read off the screen, and the pumping lets
  // both windows paint before a test looks at them.
  void Open() {
    screen_.GetWindow().Show();
    login_.Show();
    Pump(300);
  }
  HWND Login() const { return tk::win32::Win32Backend::HandleOf(login_); }
  HWND Screen() { return tk::win32::Win32Backend::HandleOf(screen_.GetWindow()); }

  void Shoot(const char* name) {
    const std::wstring folder = e2e::ShotsDirectory();
    if (folder.empty()) return;
    // These windows belong to this thread, so the wait has to pump messages for a pending repaint
    // to reach the picture.
    Pump(200);
    std::wstring file = folder + L"\\";
    // Widening each char on its own works for ASCII names only, which is why ShownSkin has a file
    // name apart from the Chinese skin name.
    for (const char* c = name; *c; ++c) file += static_cast<wchar_t>(*c);
    EXPECT_TRUE(e2e::SaveScreen(file + L".bmp"));
  }

  // Members are built in this order and destroyed in reverse: the Ui needs the backend, the state
  // needs the Ui and the system, and the windows need those.
  tk::win32::Win32Backend backend_;
  tk::Ui ui_;
  platform::MachineSystem system_;
  frame::ProgramState state_;
  draw::DrawScreen screen_;
  tk::Window login_;
};

// What one skin must show: the name it is looked up by, its picture's file name, the id in the
// window property and the colour of the frame's corner pixel.
struct ShownSkin {
  const char* name;
  const char* file;
  std::uintptr_t id;
  COLORREF frameOuter;
};

// The order matters: the last row is the skin still applied when the test opens its later window.
constexpr ShownSkin kShown[] = {
    {"中国大红", "skin-1-zhongguo_dahong", 1, RGB(104, 0, 0)},
    {"温馨家园", "skin-2-wenxin_jiayuan", 2, RGB(164, 86, 28)},
    {"美丽黑色", "skin-3-meili_heise", 3, RGB(0, 0, 0)},
    {"QQ2008", "skin-4-qq2008", 4, RGB(28, 78, 158)},
    {"紫色流光", "skin-5-zise_liuguang", 5, RGB(48, 0, 80)},
    {"七彩条幅", "skin-6-qicai_tiaofu", 6, RGB(40, 40, 48)},
};

TEST_F(SkinnedWindowsE2e, EverySkinReachesTheOpenWindowsAndDetachingGivesThePlatformLookBack) {
  Open();
  // Taken before the engine is mapped, to be compared with the same point after the skin is
  // detached.
  const COLORREF platformFrame = PixelOf(Login(), 0, 0);
  Shoot("skin-0-platform");
  frame::MemoryDll module(frame::MachineLoaderSystem());
  frame::LoadSkinEngine(module);
  ASSERT_NE(module.GetBase(), 0u);
  for (const ShownSkin& shown : kShown) {
    // The result is dereferenced at once, so each name in kShown has to be in the embedded table.
    const frame::EmbeddedSkin& row = *frame::FindEmbeddedSkin(shown.name);
    EXPECT_EQ(frame::ApplySkin(module, frame::EmbeddedSkinBytes(row), "", row.integers[0],
                               row.integers[1], row.integers[2]),
              1u)
        << shown.name;
    // The repaint needs dispatched messages; without this the pixel could still show the previous
    // skin.
    Pump(100);
    EXPECT_EQ(SkinIdOf(Login()), shown.id) << shown.name;
    EXPECT_EQ(SkinIdOf(Screen()), shown.id) << shown.name;
    EXPECT_EQ(PixelOf(Login(), 0, 0), shown.frameOuter) << shown.name;
    Shoot(shown.file);
  }
  // A window opened later is skinned as it is made.
  tk::Window later(ui_, frame::LoginWindowStyle());
  tk::BuildControls(later, frame::LoginWindowLayout());
  later.Show();
  Pump(100);
  // 6 is the id of the last skin that the loop applied.
  EXPECT_EQ(SkinIdOf(tk::win32::Win32Backend::HandleOf(later)), 6u);
  later.Close();

  // Detaching leaves the module mapped, so GetSkinnedWindowCount can still be called below.
  frame::CallNative(module.GetProc("DetachSkin"));
  Pump(100);
  EXPECT_EQ(SkinIdOf(Login()), 0u);
  EXPECT_EQ(PixelOf(Login(), 0, 0), platformFrame);
  EXPECT_EQ(frame::CallNative(module.GetProc("GetSkinnedWindowCount")), 0u);
}

// The participants page of the data window under each skin: its push buttons show their
// captions painted on two lines, each whole inside the button.
TEST_F(SkinnedWindowsE2e, TheParticipantsPageButtonCaptionsWrapToFitUnderEverySkin) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // One file, made anew at every run.
  const std::string database = platform::Narrow(temp) + "prizedraw-skin-participants.mdb";
  std::string error;
  ASSERT_TRUE(data::MakeDatabase(
      {.path = database, .password = "pw", .demoParticipants = 30, .replaceExisting = true}, error))
      << error;
  ASSERT_TRUE(state_.database.OpenDatabase(database, ""));
  screen_.GetWindow().Show();
  manage::DataWindow data(screen_);
  data.GetWindow().Show(&screen_.GetWindow());
  data.Get<tk::TabControl>("选择夹1").SetSelectedIndex(5);
  frame::MemoryDll module(frame::MachineLoaderSystem());
  frame::LoadSkinEngine(module);
  ASSERT_NE(module.GetBase(), 0u);
  constexpr const char* kButtons[] = {"按钮_抽奖人员数据_新增一条记录",
                                      "按钮_抽奖人员数据_打印或导出抽奖结果",
                                      "按钮_抽奖人员数据_导入外部数据"};
  HWND window = tk::win32::Win32Backend::HandleOf(data.GetWindow());
  for (const ShownSkin& shown : kShown) {
    const frame::EmbeddedSkin& row = *frame::FindEmbeddedSkin(shown.name);
    frame::ApplySkin(module, frame::EmbeddedSkinBytes(row), "", row.integers[0], row.integers[1],
                     row.integers[2]);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(100);
    for (const char* name : kButtons) {
      SCOPED_TRACE(std::string(shown.name) + " " + name);
      HWND button = tk::win32::Win32Backend::HandleOf(data.Control(name));
      ASSERT_NE(button, nullptr);
      RECT place{};
      GetWindowRect(button, &place);
      ASSERT_EQ(RootAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2}), window)
          << "the button is covered";
      const Ink ink = CaptionInk(button);
      EXPECT_EQ(ink.lines.size(), 2u) << ink.Picture();
      EXPECT_TRUE(ink.Inside()) << ink.Picture();
      for (const auto& [top, bottom] : ink.lines) {
        EXPECT_GE(bottom - top + 1, 6) << "a line of text is at least this high\n" << ink.Picture();
      }
    }
    Shoot((std::string("participants-page-") + shown.file).c_str());
  }
  data.GetWindow().Close();
  frame::CallNative(module.GetProc("DetachSkin"));
}

TEST_F(SkinnedWindowsE2e, AMessageBoxIsSkinnedToo) {
  Open();
  frame::MemoryDll module(frame::MachineLoaderSystem());
  frame::LoadSkinEngine(module);
  frame::ApplySkin(module, frame::EmbeddedSkinBytes("中国大红"), "");
  std::uintptr_t boxSkin = 0;
  std::thread watcher([&] {
    const DWORD self = GetCurrentProcessId();
    for (int tries = 0; tries < 200; ++tries) {
      HWND box = nullptr;
      for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        if (owner == self && lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(w)) box = w;
      }
      if (box) {
        Sleep(300);
        boxSkin = SkinIdOf(box);
        const std::wstring folder = e2e::ShotsDirectory();
        if (!folder.empty()) e2e::SaveScreen(folder + L"\\skin-1-message-box.bmp");
        // Answered as an operator does, with a real Enter once the box is in the foreground.
        for (int wait = 0; wait < 200 && GetForegroundWindow() != box; ++wait) Sleep(50);
        INPUT enter[2] = {};
        for (INPUT& key : enter) {
          key.type = INPUT_KEYBOARD;
          key.ki.wVk = VK_RETURN;
        }
        enter[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, enter, sizeof enter[0]);
        return;
      }
      Sleep(50);
    }
  });
  ui_.Message("您输入的密码不正确，请查证后再进行登陆！", "", tk::kMbIconStop, &login_);
  watcher.join();
  EXPECT_EQ(boxSkin, 1u);
}

// As the start-up does it: the engine mapped before the draw screen exists, the skin applied in
// the draw screen's creation event; then, with the windows open, applying a skin again.
TEST_F(SkinnedWindowsE2e, MappingAndApplyingTheStartUpSkinTakesUnderTwentyMilliseconds) {
  using Clock = std::chrono::steady_clock;
  frame::MemoryDll module(frame::MachineLoaderSystem());
  const auto started = Clock::now();
  frame::LoadSkinEngine(module);
  const double mapped = Milliseconds(Clock::now() - started);
  double applied = 0;
  // Set before Show, because the window is created in there and the time has to be known when the
  // sum is printed.
  screen_.GetWindow().onCreated = [&] {
    const auto at = Clock::now();
    frame::ApplySkin(module, frame::EmbeddedSkinBytes("中国大红"), "");
    applied = Milliseconds(Clock::now() - at);
  };
  screen_.GetWindow().Show();
  std::printf("[ measure  ] start-up: map %.2f ms + apply 中国大红 %.2f ms = %.2f ms\n", mapped,
              applied, mapped + applied);
  RecordProperty("startup_map_ms", std::to_string(mapped));
  RecordProperty("startup_apply_ms", std::to_string(applied));
  EXPECT_LT(mapped + applied, 20.0);

  login_.Show();
  Pump(300);
  std::vector<double> again;
  for (const frame::EmbeddedSkin& row : frame::kEmbeddedSkins) {
    const auto at = Clock::now();
    frame::ApplySkin(module, frame::EmbeddedSkinBytes(row), "", row.integers[0]);
    // The clock stops before the pumping, so the time covers the ApplySkin call and not the later
    // repainting.
    again.push_back(Milliseconds(Clock::now() - at));
    Pump(100);
  }
  std::printf("[ measure  ] applying again with the windows open:");
  for (double t : again) std::printf(" %.2f", t);
  std::printf(" ms\n");
  std::string all;
  for (double t : again) all += std::to_string(t) + " ";
  RecordProperty("reapply_ms", all);
  // The median is judged, not the slowest: of six times, index 3 is the fourth smallest, so two
  // slow rounds cannot fail the test.
  std::sort(again.begin(), again.end());
  EXPECT_LT(again[again.size() / 2], 20.0);
}

}  // namespace

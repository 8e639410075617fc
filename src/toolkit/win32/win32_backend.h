// The real backend: every model window becomes a Win32 window; its windowless controls are
// painted on the window's own surface, the others are child windows (standard controls where
// Windows has them); what the user does comes back as model changes and events.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/win32/gdi_cache.h"
#include "toolkit/win32/picture_cache.h"

namespace tk {
class Control;
class Window;
}  // namespace tk

namespace tk::win32 {

class NativeControl;
class NativeWindow;

class Win32Backend : public Backend {
 public:
  explicit Win32Backend(HINSTANCE instance);
  ~Win32Backend() override;

  void CreateNative(Window& window) override;
  void ShowNative(Window& window) override;
  void DestroyNative(Window& window) override;
  void RunModal(Window& window) override;
  void RunMessageLoop(Window& main) override;
  void ProcessPendingMessages() override;
  int ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                     unsigned flags) override;
  std::optional<std::string> ShowInputBox(Ui& ui, Window* owner,
                                          const InputBoxRequest& request) override;
  std::optional<std::string> ShowFileDialog(Window* owner,
                                            const FileDialogRequest& request) override;
  PrintOutcome PrintPages(Window* owner, const PrintRequest& request) override;
  int ShowPopupMenu(Window& owner, const std::vector<std::string>& items) override;
  std::optional<Colour> ShowColourDialog(Window* owner, Colour initial) override;
  std::vector<std::string> InstalledFontFaces() override;
  void TimerChanged(Timer& timer) override;
  void FocusChanged(Control* focused) override;
  void EndProcess(int exitCode) override;

  GdiCache& Gdi() { return gdi_; }
  HINSTANCE Instance() const { return instance_; }
  static HWND HandleOf(const Window& window);
  static HWND HandleOf(const Control& control);
  static Control* ControlOf(HWND handle);
  static Window* WindowOf(HWND handle);
  static NativeControl* PeerOf(const Control& control);
  static NativeWindow* NativeWindowOf(const Window& window);

  // The last message box shown, for the end-to-end driver's questions.
  struct ShownBox {
    unsigned flags = 0;
    std::string title;
    std::string text;
  };
  const ShownBox& LastMessageBox() const { return lastBox_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleWindowMessage(Window& window, HWND handle, UINT message, WPARAM wParam,
                              LPARAM lParam);
  // Key previews, the control's key event and Tab moves; true when the message is used up.
  bool PreTranslate(MSG& message);
  void PumpOne(MSG& message);
  void StartTimers(Window& window);
  void EnableHeldWindows(const Window& modal);
  static NativeControl* PeerOfHandle(HWND handle);
  // The control whose window, or a window inside it, has the handle; nothing for others.
  static Control* ControlHolding(HWND handle);
  // The model window of one of the program's top-level windows; nothing for other windows.
  static Window* ProgramWindowOf(HWND handle);
  static bool ListDroppedDown(const Control* control);
  static bool IsTabStop(const Control& control);
  // The next stop from a control, or from the window itself when `from` is nothing.
  static HWND NextTabStop(const Window& window, const Control* from, bool backwards);
  // WM_CTLCOLOR*: the control's text and background colours.
  HBRUSH ControlColours(const Window& window, const Control& control, UINT message, HDC dc);

  HINSTANCE instance_;
  GdiplusSession gdiplus_;
  GdiCache gdi_;
  std::map<UINT_PTR, Timer*> timers_;
  // The windows each waiting modal window disabled, enabled again when it closes.
  std::map<const Window*, std::vector<HWND>> heldByModal_;
  UINT_PTR nextTimerId_ = 1;
  ShownBox lastBox_;
};

}  // namespace tk::win32

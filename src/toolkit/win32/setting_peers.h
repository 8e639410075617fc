// Peers of the settings controls: check box (BUTTON with BS_CHECKBOX, the model keeps the
// state), colour picker (a bordered swatch that opens the colour dialog) and the multi-line
// text box (EDIT with ES_MULTILINE).
#pragma once

#include "toolkit/setting_controls.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class CheckPeer : public ChildWindowPeer {
 public:
  CheckPeer(Win32Backend& backend, CheckBox& check, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 protected:
  void SyncKind(Property changed) override;

 private:
  CheckBox& check_;
};

class ColourPickerPeer : public ChildWindowPeer {
 public:
  ColourPickerPeer(Win32Backend& backend, ColourPicker& picker, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 private:
  ColourPicker& picker_;
};

class MemoPeer : public ChildWindowPeer {
 public:
  MemoPeer(Win32Backend& backend, MemoBox& memo, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 private:
  MemoBox& memo_;
};

}  // namespace tk::win32

// Peers of the controls that hold a choice: radio button (BUTTON with BS_RADIOBUTTON, the
// model keeps the group's check state), editable drop-down combo box and slider (TRACKBAR).
#pragma once

#include <string>
#include <vector>

#include "toolkit/choice_controls.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class RadioPeer : public ChildWindowPeer {
 public:
  RadioPeer(Win32Backend& backend, RadioButton& radio, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 protected:
  void SyncKind(Property changed) override;

 private:
  RadioButton& radio_;
};

class ComboPeer : public ChildWindowPeer {
 public:
  ComboPeer(Win32Backend& backend, ComboBox& combo, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 protected:
  void SyncKind(Property changed) override;
  void Placed() override;

 private:
  void ShowContent();

  ComboBox& combo_;
  std::vector<std::string> shownItems_;
};

class SliderPeer : public ChildWindowPeer {
 public:
  SliderPeer(Win32Backend& backend, Slider& slider, HWND top);
  void OnScroll() override;

 protected:
  void SyncKind(Property changed) override;

 private:
  void ShowContent();

  Slider& slider_;
};

}  // namespace tk::win32

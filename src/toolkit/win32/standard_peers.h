// Peers of the standard controls that Windows has as they are: label (STATIC), edit box
// (EDIT, with an UPDOWN spinner beside it where the model has one, or a browse button at its
// right end) and push button.
#pragma once

#include "toolkit/basic_controls.h"
#include "toolkit/setting_controls.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class LabelPeer : public ChildWindowPeer {
 public:
  LabelPeer(Win32Backend& backend, Label& label, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;

 protected:
  void SyncKind(Property changed) override;

 private:
  Label& label_;
};

// The alignment style of an edit window, single-line or multi-line.
DWORD EditAlignmentStyle(Alignment alignment);

class EditPeer : public ChildWindowPeer {
 public:
  EditPeer(Win32Backend& backend, EditBox& edit, HWND top);
  ~EditPeer() override;
  std::optional<LRESULT> OnCommand(WORD code) override;
  std::optional<LRESULT> OnNotify(const NMHDR& header) override;
  void RaiseWindows() override;

 protected:
  void SyncKind(Property changed) override;
  void Placed() override;

 private:
  void MatchSpinner();

  EditBox& edit_;
  HWND spinner_ = nullptr;
};

// The edit takes the rectangle but a square at its right end, where the browse button stands.
class BrowseEditPeer : public EditPeer {
 public:
  BrowseEditPeer(Win32Backend& backend, BrowseEdit& edit, HWND top);
  ~BrowseEditPeer() override;
  std::optional<LRESULT> OnCommand(WORD code) override;
  void RaiseWindows() override;
  // The browse button's window, which fills the right end of the control's rectangle.
  HWND Button() const { return button_; }

 protected:
  void Placed() override;

 private:
  BrowseEdit& browse_;
  HWND button_ = nullptr;
};

class ButtonPeer : public ChildWindowPeer {
 public:
  ButtonPeer(Win32Backend& backend, Button& button, HWND top);
  std::optional<LRESULT> OnCommand(WORD code) override;
};

}  // namespace tk::win32

// The questions an end-to-end driver in another process may ask a window of the program, and
// the form of the answers. A question is a WM_COPYDATA sent to a top-level window, whose
// wParam is the driver's window; the answer comes back to it as a WM_COPYDATA of its own.
// Both carry UTF-16 text, fields separated by tabs.
#pragma once

namespace tk::automation {

inline constexpr unsigned long kQuestion = 0x544B5131;  // 'TKQ1'
inline constexpr unsigned long kAnswer = 0x544B4131;    // 'TKA1'

// Questions (first field) and their answers:
//   find    NAME  -> the control's window handle in decimal, or empty
//   text    NAME  -> the control's text as the program holds it
//   state   NAME  -> "visible<TAB>enabled<TAB>focused", each 0 or 1
//   focus         -> the name of the control that holds the keyboard focus, or empty
//   caption       -> the window's caption
//   lastbox       -> "flags<TAB>title<TAB>text" of the last message box the program showed

}  // namespace tk::automation

// The questions an end-to-end driver in another process may ask a window of the program, and
// the form of the answers. A question is a WM_COPYDATA sent to a top-level window, whose
// wParam is the driver's window; the answer comes back to it as a WM_COPYDATA of its own.
// Both carry UTF-16 text, fields separated by tabs. Answers come from the model; a question
// about a control the window does not have is answered with the empty text. What is typed
// into a password box is never told: its text is answered with the empty text, as Windows
// refuses a password edit's text to other processes.
#pragma once

namespace tk::automation {

inline constexpr unsigned long kQuestion = 0x544B5131;  // 'TKQ1'
inline constexpr unsigned long kAnswer = 0x544B4131;    // 'TKA1'

inline constexpr int kLargestNumber = 100000;
inline constexpr long long kLargestFill = 300000;

// Questions (first field) and their answers:
//   find     NAME  -> the window handle that takes the control's input in decimal: its own
//                     window, or the top-level window for a windowless control
//   text     NAME  -> the control's text as the program holds it
//   state    NAME  -> "shown<TAB>enabled<TAB>focused", each 0 or 1
//   geometry NAME  -> "left<TAB>top<TAB>width<TAB>height" in the window's client area (the
//                     sum of the parents' offsets)
//   picture  NAME  -> the size in bytes of the picture the control shows now
//   font     NAME  -> "face<TAB>height<TAB>bold<TAB>text colour": the font (height in pixels,
//                     bold 0 or 1) and the text colour as a decimal ColourValue
//   checked  NAME  -> 1 or 0 for a radio button or a check box
//   items    NAME  -> a combo box's items, tab-separated
//   selected NAME  -> a combo box's selected index, -1 for none
//   position NAME  -> a slider's position
//   rows     NAME  -> a grid's row count, the header row included
//   columns  NAME  -> a grid's column count
//   cell     NAME ROW COLUMN -> a grid cell's text
//   cellsize NAME ROW COLUMN -> the size value a grid cell is shown with, 0 for the grid's font
//   width    NAME COLUMN     -> a grid column's width in pixels
//   cursor   NAME  -> "row<TAB>column" of a grid's cursor, -1 for none
//   view     NAME  -> "first<TAB>count": the first data row a grid shows and how many fit
//   pagepaint NAME -> "count<TAB>microseconds<TAB>percent": how many times a page view was
//                     painted, what the last paint cost and its zoom in percent of real size
//   focus          -> the name of the control that holds the keyboard focus, or empty
//   caption        -> the window's caption
//   controls       -> every control that has a window of its own, one line each ending in a
//                     line feed: "name<TAB>handle<TAB>left<TAB>top<TAB>width<TAB>height<TAB>
//                     shown<TAB>enabled<TAB>kind<TAB>spinner<TAB>button", the rectangle as
//                     "geometry" gives it, kind one of "edit", "password", "combo" or
//                     "other", spinner the window handle of an edit's spinner (0 when the
//                     window of the model's spinner is missing; empty for a control without
//                     one) and button, the same, of a browse edit's button
//   lastbox        -> "flags<TAB>title<TAB>text" of the last message box the program showed
//   paint          -> "count<TAB>microseconds<TAB>left<TAB>top<TAB>width<TAB>height": how many
//                     times the window's surface was painted, what the last paint cost and
//                     the rectangle it covered
// Numbers in questions count from 0 and are held to kLargestNumber.
//
// Writes, for measuring what painting costs (they act like the program's own writes). Only the
// test build of the program takes them; the shipped program answers them with the empty text
// and changes nothing:
//   settext  NAME TEXT            -> sets the control's text; answers the text
//   fillgrid NAME ROWS COLUMNS    -> makes the grid ROWS rows (the header included) of
//                                    COLUMNS columns 60 pixels wide, header cells "列c" and
//                                    data cells "r,c"; answers the microseconds it took, or the
//                                    empty text for more than kLargestFill cells

}  // namespace tk::automation

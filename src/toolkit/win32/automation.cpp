// Answers the questions of an end-to-end driver about a window of the program and its
// controls, from the model's state (see automation_protocol.h).
#include "toolkit/win32/automation.h"

// The up-down class name needs the declarations of windows.h, which automation.h brings.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/control.h"
#include "toolkit/data_grid.h"
#include "toolkit/picture_controls.h"
#include "toolkit/setting_controls.h"
#include "toolkit/ui.h"
#include "toolkit/win32/automation_protocol.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/grid_window.h"
#include "toolkit/win32/native_control.h"
#include "toolkit/win32/native_window.h"
#include "toolkit/win32/page_view_peer.h"
#include "toolkit/win32/standard_peers.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/win32/windowless_peers.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

// Starts with one empty field and opens another at each tab, so the result is never empty and
// Answer may read q[0] without a check. Empty fields keep their place: "cell", tab, "G", tab, "2",
// tab gives four fields, the last one empty.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The inverse of SplitFields: a tab goes before each field but the first, so {"a", "", "b"} keeps
// two tabs between a and b, and no fields at all give the empty text.
std::string Joined(const std::vector<std::string>& fields) {
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) joined += '\t';
    joined += fields[i];
  }
  return joined;
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The writes of a test build; none in the shipped program.
WriteAnswerer acceptedWrites = nullptr;

// The placement holds edges, the answer sizes: left 10 and right 110 are told as 10 and a width of
// 100.
std::string Geometry(const Control& control) {
  const RECT at = PlacementOf(control);
  return Joined({std::to_string(at.left), std::to_string(at.top),
                 std::to_string(at.right - at.left), std::to_string(at.bottom - at.top)});
}

// A null handle comes out as "0", which is how WindowedControls reports a spinner that the model
// has but no window was found for.
std::string HandleNumber(HWND handle) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

bool IsPasswordBox(const Control& control) {
  const auto* edit = dynamic_cast<const EditBox*>(&control);
  return edit && edit->Password();
}

// Travels through the LPARAM of EnumChildWindows. It may live on the stack of SpinnerOf because
// the enumeration ends before that call returns; found stays null when no child matches.
struct SpinnerSearch {
  const Control* control;
  HWND found;
};

// Both tests must hold: the property ties the child to the control asked about, the class name
// tells the up-down control from other windows. TRUE lets the enumeration go on.
BOOL CALLBACK TestForSpinner(HWND child, LPARAM parameter) {
  auto* search = reinterpret_cast<SpinnerSearch*>(parameter);
  wchar_t name[32] = {};
  GetClassNameW(child, name, 32);
  if (GetPropW(child, kControlProperty) != search->control || std::wstring(name) != UPDOWN_CLASSW) {
    return TRUE;
  }
  // FALSE ends the enumeration, so the first match is the answer.
  search->found = child;
  return FALSE;
}

// The spinner window of an edit box: the up-down control among the window's children that
// leads back to the edit's model.
HWND SpinnerOf(HWND top, const Control& control) {
  SpinnerSearch search{&control, nullptr};
  EnumChildWindows(top, TestForSpinner, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string KindOf(const Control& control) {
  // Goes before the edit test, since a password box is an EditBox too and would otherwise be told
  // as "edit".
  if (IsPasswordBox(control)) return "password";
  if (dynamic_cast<const EditBox*>(&control)) return "edit";
  if (dynamic_cast<const ComboBox*>(&control)) return "combo";
  return "other";
}

// One line per control with a window of its own (see automation_protocol.h).
std::string WindowedControls(const Window& window) {
  HWND top = Win32Backend::HandleOf(window);
  std::string lines;
  for (const auto& control : window.Controls()) {
    // Windowless controls and those without a window handle get no line, so the handle field of a
    // line is never 0.
    HWND handle = control->Windowless() ? nullptr : Win32Backend::HandleOf(*control);
    if (!handle) continue;
    const auto* edit = dynamic_cast<const EditBox*>(control.get());
    const std::string spinner =
        edit && edit->HasSpinner() ? HandleNumber(SpinnerOf(top, *control)) : std::string();
    // The cast gives null for a control without a peer as well as for one with another kind of
    // peer; both leave the button field empty.
    const auto* browse = dynamic_cast<const BrowseEditPeer*>(control->Peer());
    const std::string button = browse ? HandleNumber(browse->Button()) : std::string();
    lines +=
        Joined({control->Name(), HandleNumber(handle), Geometry(*control), Flag(control->Shown()),
                Flag(control->Enabled()), KindOf(*control), spinner, button}) +
        "\n";
  }
  return lines;
}

// The size of the picture the control shows at this moment.
std::string PictureSize(const Control& control) {
  if (const auto* box = dynamic_cast<const PictureBox*>(&control)) {
    return std::to_string(box->Picture().size());
  }
  if (const auto* button = dynamic_cast<const PictureButton*>(&control)) {
    // Which of its pictures a button shows is known to the peer, not to the model. Without such a
    // peer the normal picture is measured.
    const auto* peer = dynamic_cast<const PictureButtonPeer*>(control.Peer());
    const auto state = peer ? peer->ShownState() : PictureButton::kNormal;
    return std::to_string(button->PictureFor(state).size());
  }
  return {};
}

// Fields 2 and 3 of the question are the row and the column. A missing one counts as 0, so "cell"
// with only a grid's name reads row 0, column 0. A verb that is not known here gives the empty
// text.
std::string AboutGrid(const std::string& verb, DataGrid& grid, const std::vector<std::string>& q) {
  if (verb == "cell") return grid.Cell(QuestionNumber(q, 2), QuestionNumber(q, 3));
  if (verb == "cellsize") {
    return std::to_string(grid.FontSizeAt(QuestionNumber(q, 2), QuestionNumber(q, 3)));
  }
  if (verb == "rows") return std::to_string(grid.RowCount());
  if (verb == "columns") return std::to_string(grid.ColumnCount());
  if (verb == "width") return std::to_string(grid.ColumnWidth(QuestionNumber(q, 2)));
  if (verb == "cursor") {
    return Joined({std::to_string(grid.CursorRow()), std::to_string(grid.CursorColumn())});
  }
  if (verb == "view") {
    // The first row and the page size belong to the window, so the peer is asked; RowsInView
    // carries out a pending refresh first, which lets a question right after a model change see
    // its effect.
    auto* peer = dynamic_cast<GridPeer*>(grid.Peer());
    if (!peer) return {};
    const auto [first, count] = peer->RowsInView();
    return Joined({std::to_string(first), std::to_string(count)});
  }
  return {};
}

// The last stop for a question about a control. The verb picks the type the control must have, and
// a mismatch, such as "items" for a slider, gives the empty text just as an unknown verb does.
std::string AboutChoice(const std::string& verb, const Control& control) {
  if (verb == "checked") {
    if (const auto* check = dynamic_cast<const CheckBox*>(&control)) return Flag(check->Checked());
    const auto* radio = dynamic_cast<const RadioButton*>(&control);
    return radio ? Flag(radio->Checked()) : std::string();
  }
  if (verb == "position") {
    const auto* slider = dynamic_cast<const Slider*>(&control);
    return slider ? std::to_string(slider->Position()) : std::string();
  }
  const auto* combo = dynamic_cast<const ComboBox*>(&control);
  if (!combo) return {};
  if (verb == "items") return Joined(combo->Items());
  if (verb == "selected") return std::to_string(combo->SelectedIndex());
  return {};
}

// Verbs about the whole window come first, as they need no name. The rest look up the control in
// q[1], then try the verbs that suit every control, the registered writes, and at last those of
// the control's own type.
std::string Answer(Win32Backend& backend, Window& window, const std::vector<std::string>& q) {
  const std::string& verb = q[0];
  if (verb == "focus") {
    const Control* focused = window.GetUi().Focused();
    return focused ? focused->Name() : std::string();
  }
  if (verb == "caption") return window.Caption();
  if (verb == "controls") return WindowedControls(window);
  if (verb == "lastbox") {
    const auto& box = backend.LastMessageBox();
    return std::to_string(box.flags) + "\t" + box.title + "\t" + box.text;
  }
  if (verb == "paint") {
    // Paint figures are kept by the surface of the native window; without one there is nothing to
    // tell.
    NativeWindow* native = Win32Backend::NativeWindowOf(window);
    if (!native) return {};
    const auto& paint = native->Surface().LastPaint();
    return Joined({std::to_string(paint.count), std::to_string(paint.microseconds),
                   std::to_string(paint.area.left), std::to_string(paint.area.top),
                   std::to_string(paint.area.right - paint.area.left),
                   std::to_string(paint.area.bottom - paint.area.top)});
  }
  // The size is checked first because a question may consist of the verb alone; a missing name and
  // an unknown one end alike in the empty text.
  Control* control = q.size() > 1 ? window.Find(q[1]) : nullptr;
  if (!control) return {};
  if (verb == "find") {
    HWND handle =
        control->Windowless() ? Win32Backend::HandleOf(window) : Win32Backend::HandleOf(*control);
    return handle ? HandleNumber(handle) : std::string();
  }
  if (verb == "text") return IsPasswordBox(*control) ? std::string() : control->Text();
  if (verb == "font") {
    const Font& font = control->GetFont();
    return Joined({font.face, std::to_string(font.height), Flag(font.bold),
                   std::to_string(control->TextColour())});
  }
  if (verb == "state") {
    return Joined({Flag(control->Shown()), Flag(control->Enabled()), Flag(control->HasFocus())});
  }
  if (verb == "geometry") return Geometry(*control);
  if (verb == "picture") return PictureSize(*control);
  // Stands after the common verbs and before those of one type, so an answerer cannot replace
  // "text" but sees "cell" before the grid does. An empty optional passes the question on; an
  // empty string in it is a final answer.
  if (acceptedWrites) {
    if (auto written = acceptedWrites(*control, q)) return *written;
  }
  if (auto* grid = dynamic_cast<DataGrid*>(control)) return AboutGrid(verb, *grid, q);
  if (const auto* pages = dynamic_cast<const PageView*>(control))
    return AboutPageView(verb, *pages);
  return AboutChoice(verb, *control);
}

}  // namespace

int QuestionNumber(const std::vector<std::string>& question, std::size_t field) {
  if (field >= question.size()) return 0;
  // The number stays a long long until it has been clamped, so the cast to int cannot overflow:
  // 250000 becomes 100000 and -3 becomes 0.
  const long long number = platform::ToInteger(question[field]);
  return static_cast<int>(std::clamp<long long>(number, 0, automation::kLargestNumber));
}

// Keeps one answerer at a time: a later call replaces the earlier one, and null turns the writes
// off again.
void AcceptWrites(WriteAnswerer answerer) { acceptedWrites = answerer; }

// The reply is sent before this returns, so the asker receives it while its own SendMessage is
// still waiting. FALSE means the data was no question or named no window to answer, and nothing is
// sent.
LRESULT AnswerQuestion(Win32Backend& backend, Window& window, HWND asker,
                       const COPYDATASTRUCT& question) {
  if (question.dwData != automation::kQuestion || !asker) return FALSE;
  // cbData counts bytes and the text needs no terminating NUL: 10 bytes make 5 UTF-16 units.
  const std::wstring text(static_cast<const wchar_t*>(question.lpData),
                          question.cbData / sizeof(wchar_t));
  const std::wstring answer =
      platform::Widen(Answer(backend, window, SplitFields(platform::Narrow(text))));
  // The size goes back in bytes too, without a terminator. The const_cast only suits the struct's
  // pointer type. Both locals must outlive the send, which they do because SendMessageW waits for
  // the receiver; WM_COPYDATA cannot be posted instead.
  COPYDATASTRUCT reply{automation::kAnswer, static_cast<DWORD>(answer.size() * sizeof(wchar_t)),
                       const_cast<wchar_t*>(answer.data())};
  SendMessageW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(Win32Backend::HandleOf(window)),
               reinterpret_cast<LPARAM>(&reply));
  return TRUE;
}

}  // namespace tk::win32

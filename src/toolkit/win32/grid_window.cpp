// Painting, scrolling, mouse and keys of the data grid window.
#include "toolkit/win32/grid_window.h"

#include "toolkit/win32/scroll_request.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/gdi_cache.h"
#include "toolkit/win32/gdi_drawing.h"
#include "toolkit/win32/surrogate_text.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

constexpr wchar_t kGridClass[] = L"PrizeDrawGrid";
// Posted to the grid itself once a run of model changes wants new metrics and a repaint.
constexpr UINT kRefreshMessage = WM_APP + 1;
// Added once to the tallest size in a row, not once per side: a 12-pixel font gives rows of 18
// pixels.
constexpr int kCellPadding = 6;
constexpr int kTextInset = 3;
// Rows scrolled for one full notch of the wheel.
constexpr int kWheelRows = 3;

// Both the default colour and no colour give way to the fallback, so calls can be chained from the
// most general colour to the most particular.
COLORREF Or(Colour colour, COLORREF fallback) {
  return colour == kDefaultColour || colour == kNoColour ? fallback : colour;
}

}  // namespace

void GridPeer::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW gridClass{};
  gridClass.cbSize = sizeof gridClass;
  // Without this style the system sends no WM_LBUTTONDBLCLK, and the grid would never report a
  // double click.
  gridClass.style = CS_DBLCLKS;
  gridClass.lpfnWndProc = &GridPeer::WindowProc;
  gridClass.hInstance = instance;
  gridClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  gridClass.lpszClassName = kGridClass;
  RegisterClassExW(&gridClass);
}

GridPeer::GridPeer(Win32Backend& backend, DataGrid& grid, HWND top)
    : ChildWindowPeer(backend, grid, top), grid_(grid) {
  // Messages sent while the window is being made find no stored pointer and take the default
  // handling. The first layout is therefore done by the Refresh below, once the pointer is in
  // place.
  Create({.className = kGridClass,
          .style = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL,
          .exStyle = WS_EX_CLIENTEDGE});
  if (!handle_) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Refresh();
}

GridPeer::~GridPeer() {
  // The window outlives this object by the base's destructor; it must not call back.
  if (handle_ && IsWindow(handle_)) SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

LRESULT CALLBACK GridPeer::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null before the constructor has stored the pointer and after the destructor has cleared it.
  auto* self = reinterpret_cast<GridPeer*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (!self) return DefWindowProcW(handle, message, wParam, lParam);
  return Guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

void GridPeer::SyncKind(Property changed) {
  switch (changed) {
    case Property::Content:
    case Property::Font:
    case Property::Colours:
      ScheduleRefresh();
      break;
    case Property::Scroll:
      // Only noted here and applied by the next Refresh, when heights and ranges fit the new
      // content. Of several requests before that, the last one wins.
      requestedTopRow_ = grid_.TopRow();
      ScheduleRefresh();
      break;
    default:
      break;
  }
}

void GridPeer::ScheduleRefresh() {
  // Filling a list changes the model once per cell; all of it is shown in one go.
  if (refreshPending_ || !handle_) return;
  refreshPending_ = PostMessageW(handle_, kRefreshMessage, 0, 0) != FALSE;
  // If the message cannot be posted, nothing would clear a pending mark later, so the refresh is
  // done at once.
  if (!refreshPending_) Refresh();
}

// The order matters: page size depends on the row heights, the scroll limits on the page size, and
// the cursor and requested row on both. The guard stops re-entry, since a scroll bar that appears
// or goes resizes the client area and sends WM_SIZE, which asks for a refresh again.
void GridPeer::Refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  // Cleared before the work, so that a model change made during the refresh can schedule another
  // one.
  refreshPending_ = false;
  MeasureRows();
  UpdateScrollBars();
  KeepCursorInView();
  // A row the program asked for goes to the top after the cursor has been kept in view: the
  // program's request is the later word.
  if (requestedTopRow_) ScrollRows(*std::exchange(requestedTopRow_, std::nullopt));
  // UpdateScrollBars may have clamped the first row without telling the model, so the final row is
  // reported here in any case.
  grid_.UserScrolled(firstRow_);
  InvalidateRect(handle_, nullptr, FALSE);
  refreshing_ = false;
}

// A pending refresh is done first, so the answer fits the current model. The second number is how
// many rows fit, not how many exist: a grid with 3 data rows may still give 10.
std::pair<int, int> GridPeer::RowsInView() {
  if (refreshPending_) Refresh();
  return {firstRow_, PageRows()};
}

// Takes the tallest of the grid's font, or 12 when it has no positive height, and the sizes of the
// cells in visible columns. With a font of 12 and one cell of 20 the row is 26 high. Columns of
// width 0 do not count.
int GridPeer::RowHeightOf(int row) const {
  int tallest = grid_.GetFont().height > 0 ? grid_.GetFont().height : 12;
  for (int column = 0; column < grid_.ColumnCount(); ++column) {
    if (grid_.ColumnWidth(column) > 0) tallest = std::max(tallest, grid_.FontSizeAt(row, column));
  }
  return tallest + kCellPadding;
}

void GridPeer::MeasureRows() {
  // Sizes are set for whole blocks of rows, so the first data row speaks for all of them.
  headerHeight_ = RowHeightOf(0);
  // A grid with only a header still gets a row height above 0, which PageRows and CellAt divide
  // by.
  rowHeight_ = grid_.RowCount() > 1 ? RowHeightOf(1) : headerHeight_;
}

// Counts whole data rows below the header: 200 pixels with a header and rows of 18 give 182 / 18 =
// 10. At least 1, so that paging moves even in a very low window. The heights must have been
// measured before.
int GridPeer::PageRows() const {
  RECT client{};
  GetClientRect(handle_, &client);
  return std::max(1, static_cast<int>(client.bottom - headerHeight_) / rowHeight_);
}

int GridPeer::TotalWidth() const {
  int total = 0;
  for (int column = 0; column < grid_.ColumnCount(); ++column) total += grid_.ColumnWidth(column);
  return total;
}

void GridPeer::UpdateScrollBars() {
  // A bar that appears or goes changes the client size, so the ranges are set twice.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(handle_, &client);
    const int dataRows = grid_.RowCount() - 1;
    const int page = PageRows();
    // Data rows count from 1, as row 0 is the header, while the bar counts from 0. With 100 data
    // rows and a page of 10 the first row runs from 1 to 91 and the bar from 0 to 99; its page
    // size stops the thumb at 90, which stands for row 91.
    firstRow_ = std::clamp(firstRow_, 1, std::max(1, dataRows - page + 1));
    SCROLLINFO rows{sizeof rows,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(dataRows - 1, 0),
                    static_cast<UINT>(page),
                    firstRow_ - 1,
                    0};
    SetScrollInfo(handle_, SB_VERT, &rows, TRUE);
    const int total = TotalWidth();
    // Keeps the last column from leaving the right edge when the columns or the window change: 500
    // pixels of columns in a client width of 300 allow offsets up to 200.
    offsetX_ = std::clamp(offsetX_, 0, std::max(0, total - static_cast<int>(client.right)));
    SCROLLINFO across{sizeof across,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(total - 1, 0),
                      static_cast<UINT>(std::max<LONG>(client.right, 1)),
                      offsetX_,
                      0};
    SetScrollInfo(handle_, SB_HORZ, &across, TRUE);
  }
}

void GridPeer::KeepCursorInView() {
  const int cursor = grid_.CursorRow();
  // Acts only when the cursor has changed rows since the last look. Otherwise each refresh would
  // pull the view back to the cursor after the user had scrolled away from it.
  if (cursor == shownCursorRow_) return;
  shownCursorRow_ = cursor;
  if (cursor < 1) return;
  const int page = PageRows();
  if (cursor < firstRow_) {
    ScrollRows(cursor);
  } else if (cursor >= firstRow_ + page) {
    // Scrolls just far enough to make the cursor the last full row: row 25 with a page of 10 puts
    // row 16 on top.
    ScrollRows(cursor - page + 1);
  }
}

// Gives the visible columns with their left edges in client pixels, which may be negative for a
// column cut off at the left. Widths 60, 0 and 80 at offset 70 give only column 2, at -10.
std::vector<GridPeer::Column> GridPeer::ColumnsInView(int clientWidth) const {
  std::vector<Column> columns;
  int left = -offsetX_;
  for (int column = 0; column < grid_.ColumnCount() && left < clientWidth; ++column) {
    const int width = grid_.ColumnWidth(column);
    if (width > 0 && left + width > 0) columns.push_back({column, left, width});
    left += width;
  }
  return columns;
}

// Draws the whole client area into the buffer and copies just the part that needs repainting, so
// no half-drawn state reaches the screen.
void GridPeer::Paint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(handle_, &paint);
  if (!screen) return;
  RECT client{};
  GetClientRect(handle_, &client);
  // The buffer is kept between paints and made anew only when the client size has changed.
  if (buffer_.Width() != client.right || buffer_.Height() != client.bottom) {
    buffer_ = DibSurface(client.right, client.bottom);
  }
  // Without a usable buffer nothing is drawn, but EndPaint must still run; otherwise the area
  // would stay invalid and WM_PAINT would keep coming.
  if (buffer_.Valid()) {
    // A paint can arrive ahead of the posted refresh; measuring now lets the rows fit the content
    // already in the model.
    if (refreshPending_) MeasureRows();
    HDC dc = buffer_.Dc();
    Fill(dc, client, Or(grid_.BackColour(), GetSysColor(COLOR_APPWORKSPACE)));
    SetBkMode(dc, TRANSPARENT);
    Selection font(dc, backend_.Gdi().FontFor(grid_.GetFont()));
    const std::vector<Column> columns = ColumnsInView(client.right);
    const auto paintRow = [&](int row, int top, int height) {
      for (const Column& column : columns) {
        PaintCell(dc, row, column, {column.left, top, column.left + column.width, top + height});
      }
    };
    // The header is drawn at the top whatever the first row is, so it does not scroll away with
    // the data.
    paintRow(0, 0, headerHeight_);
    // Goes on while a row's top is inside the window, so a row cut off at the bottom is drawn
    // although PageRows does not count it.
    for (int row = firstRow_, top = headerHeight_; row < grid_.RowCount() && top < client.bottom;
         ++row, top += rowHeight_) {
      paintRow(row, top, rowHeight_);
    }
    const RECT& area = paint.rcPaint;
    BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
  }
  EndPaint(handle_, &paint);
}

void GridPeer::PaintCell(HDC dc, int row, const Column& column, const RECT& box) {
  const GridColours& colours = grid_.Colours();
  const bool header = row == 0;
  const bool current = !header && row == grid_.CursorRow();
  COLORREF back = Or(header ? colours.headerBack : colours.cellBack, RGB(255, 255, 255));
  // The cell's own colour overrides that of the header or the cells, and the selection colour
  // below overrides both on the cursor's row.
  back = Or(grid_.ColourAt(row, column.index), back);
  if (current) back = Or(colours.selectionBack, GetSysColor(COLOR_HIGHLIGHT));
  const COLORREF text = Or(header    ? colours.headerText
                           : current ? colours.selectionText
                                     : colours.cellText,
                           RGB(0, 0, 0));
  // Leaves the last pixel column and row of the box to the grid lines. Each cell draws only its
  // right and bottom line, so neighbours do not double them.
  Fill(dc, {box.left, box.top, box.right - 1, box.bottom - 1}, back);
  const COLORREF lines = Or(colours.gridLines, RGB(192, 192, 192));
  Fill(dc, {box.right - 1, box.top, box.right, box.bottom}, lines);
  Fill(dc, {box.left, box.bottom - 1, box.right, box.bottom}, lines);

  const std::string cell = grid_.Cell(row, column.index);
  if (cell.empty()) return;
  const int size = grid_.FontSizeAt(row, column.index);
  HFONT font = nullptr;
  // A size of 0 keeps the grid's font, which Paint has already selected; any other size takes the
  // same font at that height.
  if (size > 0) {
    Font sized = grid_.GetFont();
    sized.height = size;
    font = backend_.Gdi().FontFor(sized);
  }
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, text);
  // The inset counts from the left edge and from the grid line at the right: a box from 0 to 60
  // leaves 3 to 56 for the text.
  RECT inside{box.left + kTextInset, box.top, box.right - 1 - kTextInset, box.bottom - 1};
  std::wstring wide = platform::Widen(cell);
  FitSurrogatePairsToDevice(dc, wide);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &inside,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                HorizontalFlags(grid_.AlignmentAt(row, column.index)));
  // The following cells rely on the grid's font being selected again. The sized font belongs to
  // the cache and is not deleted here.
  if (previous) SelectObject(dc, previous);
}

GridPeer::Cell GridPeer::CellAt(POINT at) const {
  Cell hit;
  if (at.y < headerHeight_) {
    hit.row = 0;
  } else {
    // With a header and rows of 18 and first row 5, y = 60 gives 5 + 42 / 18 = row 7. Below the
    // last row no row is set.
    const int row = firstRow_ + (at.y - headerHeight_) / rowHeight_;
    if (row < grid_.RowCount()) hit.row = row;
  }
  int left = -offsetX_;
  for (int column = 0; column < grid_.ColumnCount(); ++column) {
    const int width = grid_.ColumnWidth(column);
    if (width > 0 && at.x >= left && at.x < left + width) hit.column = column;
    left += width;
  }
  // A point beside all columns hits no row either, so a click there does not move the cursor.
  if (hit.column < 0) hit.row = -1;
  return hit;
}

// Wheel, scroll bar, cursor and program requests all move the rows through here. The clamp lets
// callers pass any row, and an unchanged result ends without a report to the model or a repaint.
void GridPeer::ScrollRows(int firstRow) {
  const int dataRows = grid_.RowCount() - 1;
  const int clamped = std::clamp(firstRow, 1, std::max(1, dataRows - PageRows() + 1));
  if (clamped == firstRow_) return;
  firstRow_ = clamped;
  grid_.UserScrolled(firstRow_);
  SetScrollPos(handle_, SB_VERT, firstRow_ - 1, TRUE);
  InvalidateRect(handle_, nullptr, FALSE);
}

void GridPeer::ScrollAcross(int offset) {
  RECT client{};
  GetClientRect(handle_, &client);
  const int clamped = std::clamp(offset, 0, std::max<int>(0, TotalWidth() - client.right));
  if (clamped == offsetX_) return;
  offsetX_ = clamped;
  SetScrollPos(handle_, SB_HORZ, offsetX_, TRUE);
  InvalidateRect(handle_, nullptr, FALSE);
}

void GridPeer::Scrolled(int bar, WORD request) {
  const std::optional<int> wanted =
      RequestedScrollPosition(handle_, bar, request, bar == SB_VERT ? 1 : 20);
  if (!wanted) return;
  const int position = *wanted;
  if (bar == SB_VERT) {
    // The bar's position 0 is data row 1, as in UpdateScrollBars.
    ScrollRows(position + 1);
  } else {
    ScrollAcross(position);
  }
}

void GridPeer::KeyDown(WPARAM key) {
  const int last = grid_.RowCount() - 1;
  if (last < 1) return;
  // Without a cursor the keys count from row 0: Down reaches row 1, and Up gives -1, which the
  // clamp below turns into row 1.
  const int current = grid_.CursorRow() >= 1 ? grid_.CursorRow() : 0;
  int column = grid_.CursorColumn();
  // A cursor without a column, or in a hidden one, moves to the first column with a width; if none
  // has one, the search stops at the last column.
  if (column < 0 || grid_.ColumnWidth(column) == 0) {
    column = 0;
    while (column + 1 < grid_.ColumnCount() && grid_.ColumnWidth(column) == 0) ++column;
  }
  int row = current;
  switch (key) {
    case VK_UP:
      row = current - 1;
      break;
    case VK_DOWN:
      row = current + 1;
      break;
    case VK_PRIOR:
      row = current - PageRows();
      break;
    case VK_NEXT:
      row = current + PageRows();
      break;
    case VK_HOME:
      row = 1;
      break;
    case VK_END:
      row = last;
      break;
    default:
      return;
  }
  // The clamp lets the cases above overshoot: Page Down from row 95 with a page of 10 gives 105,
  // which ends on a last row of 100. The header can never become the cursor's row.
  grid_.UserSetCursor(std::clamp(row, 1, last), column);
}

LRESULT GridPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kRefreshMessage:
      Refresh();
      return 0;
    case WM_SIZE:
      Refresh();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased. Paint covers the whole client area anyway, and erasing
      // first would flicker.
      return 1;
    case WM_GETDLGCODE:
      // Without this the keyboard handling of dialogs would take the arrows to move between
      // controls. Tab is not asked for, so it still leaves the grid.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
      Scrolled(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Turning the wheel towards the user gives a negative delta and moves down the list: -240 is
      // two notches, so the first row grows by 6.
      ScrollRows(firstRow_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows);
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A click does not give a window the keyboard focus by itself; without this the keys would
      // go on to another control.
      SetFocus(handle_);
      const Cell hit = CellAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // The header is row 0 and a miss is -1, so neither moves the cursor. It is set before the
      // double click is reported, so a handler finds it on the row under the mouse.
      if (hit.row >= 1) grid_.UserSetCursor(hit.row, hit.column);
      if (message == WM_LBUTTONDBLCLK) grid_.UserDoubleClick();
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      grid_.UserMouseUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONUP});
      return 0;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace tk::win32

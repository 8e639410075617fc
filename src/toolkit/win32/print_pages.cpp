// Printing pages through the system's print dialog: the pages the operator chose, drawn at
// the printer's resolution with the same drawing as the page view.
#include <windows.h>
// The common dialogs need the declarations above.
#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/text.h"
#include "toolkit/win32/page_painter.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

struct FreeGlobal {
  void operator()(void* memory) const { GlobalFree(static_cast<HGLOBAL>(memory)); }
};
struct DeletePrinterDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueGlobal = std::unique_ptr<void, FreeGlobal>;
using UniquePrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeletePrinterDc>;

PrintOutcome Failed(std::string why) { return {PrintResult::Failed, std::move(why)}; }

PrintOutcome DialogFailure(DWORD error) {
  if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES) {
    return Failed("这台电脑上没有可用的打印机。");
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(error));
  return Failed(std::string("无法打开打印对话框（错误代码 ") + code + "）。");
}

// Prints pages first to last (from 0) of the request on the printer's context.
PrintOutcome PrintRange(HDC printer, const PrintRequest& request, int first, int last) {
  const std::wstring title = platform::Widen(request.title);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = title.c_str();
  if (StartDocW(printer, &document) <= 0) return Failed("打印机无法开始这份打印任务。");
  // The device's origin is the printable area's corner; the page is placed from the paper's.
  const PageMapping mapping{-static_cast<double>(GetDeviceCaps(printer, PHYSICALOFFSETX)),
                            -static_cast<double>(GetDeviceCaps(printer, PHYSICALOFFSETY)),
                            GetDeviceCaps(printer, LOGPIXELSX) / double{kPageUnitsPerInch},
                            GetDeviceCaps(printer, LOGPIXELSY) / double{kPageUnitsPerInch}};
  for (int index = first; index <= last; ++index) {
    if (StartPage(printer) <= 0) {
      AbortDoc(printer);
      return Failed("打印第 " + std::to_string(index + 1) + " 页时出错，打印已取消。");
    }
    DrawPage(printer, request.pageAt(index), mapping);
    if (EndPage(printer) <= 0) {
      AbortDoc(printer);
      return Failed("打印第 " + std::to_string(index + 1) + " 页时出错，打印已取消。");
    }
  }
  if (EndDoc(printer) <= 0) return Failed("打印机没有完成这份打印任务。");
  return {PrintResult::Printed, {}};
}

// Whether the system has a default printer, asked without showing anything: the print
// dialog would otherwise show a notice of its own before failing.
bool HasDefaultPrinter(HWND owner) {
  PRINTDLGW probe{};
  probe.lStructSize = sizeof probe;
  probe.hwndOwner = owner;
  probe.Flags = PD_RETURNDEFAULT;
  const BOOL found = PrintDlgW(&probe);
  const UniqueGlobal mode(probe.hDevMode);
  const UniqueGlobal names(probe.hDevNames);
  return found != FALSE;
}

}  // namespace

PrintOutcome Win32Backend::PrintPages(Window* owner, const PrintRequest& request) {
  if (request.pageCount <= 0 || !request.pageAt) return Failed("没有可以打印的页面。");
  HWND ownerHandle = owner ? HandleOf(*owner) : nullptr;
  if (!HasDefaultPrinter(ownerHandle)) return DialogFailure(PDERR_NODEFAULTPRN);
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ownerHandle;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nFromPage = 1;
  dialog.nToPage = static_cast<WORD>(std::min(request.pageCount, 0xFFFF));
  dialog.nMinPage = 1;
  dialog.nMaxPage = dialog.nToPage;
  dialog.nCopies = 1;
  const BOOL chosen = PrintDlgW(&dialog);
  const UniqueGlobal mode(dialog.hDevMode);
  const UniqueGlobal names(dialog.hDevNames);
  const UniquePrinterDc printer(dialog.hDC);
  if (!chosen) {
    const DWORD error = CommDlgExtendedError();
    return error == 0 ? PrintOutcome{PrintResult::Cancelled, {}} : DialogFailure(error);
  }
  if (!printer) return Failed("无法连接所选的打印机。");
  int first = 0;
  int last = request.pageCount - 1;
  if (dialog.Flags & PD_PAGENUMS) {
    first = std::max(1, static_cast<int>(dialog.nFromPage)) - 1;
    last = std::min(request.pageCount, static_cast<int>(dialog.nToPage)) - 1;
  }
  return PrintRange(printer.get(), request, first, last);
}

}  // namespace tk::win32

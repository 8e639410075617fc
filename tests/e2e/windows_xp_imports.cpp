/*
 * Answers whether a DLL's function is on a fixed list of what Windows XP offers, so that a test
 * can hold a program's import table against it. The list is kept as one blank-separated string per
 * DLL, which is easy to edit; the first question turns it into sets of names, and later questions
 * only search those. The list is not a full record of the system: a function that Windows XP has
 * but that is not written here is refused too, so a new import in a shipped program needs its name
 * added under its DLL.
 */
#include "e2e/windows_xp_imports.h"

#include <map>
#include <set>
#include <sstream>

namespace e2e {

namespace {

// By DLL, the functions separated by blanks. SystemFunction036 is RtlGenRandom. The common
// controls' subclassing functions are exported by name from version 6, which the program's
// manifest asks for.
const std::map<std::string, const char*> kWindowsXpFunctions = {
    {"ADVAPI32.DLL", R"(
RegCloseKey RegOpenKeyExW RegQueryValueExW SystemFunction036)"},
    {"COMCTL32.DLL", R"(
DefSubclassProc InitCommonControlsEx RemoveWindowSubclass SetWindowSubclass)"},
    {"COMDLG32.DLL", R"(
ChooseColorW CommDlgExtendedError GetOpenFileNameW GetSaveFileNameW PrintDlgW)"},
    {"GDI32.DLL", R"(
AbortDoc BitBlt CreateCompatibleDC CreateDIBSection CreateFontIndirectW CreatePen
CreateRectRgn CreateSolidBrush DeleteDC DeleteObject EndDoc EndPage EnumFontFamiliesExW
ExcludeClipRect ExtTextOutW GdiFlush GetCharacterPlacementW GetClipBox GetDeviceCaps
GetStockObject GetTextFaceW GetTextMetricsW IntersectClipRect LineTo MoveToEx RestoreDC SaveDC
SelectObject SetBkColor SetBkMode SetDCBrushColor SetTextAlign SetTextColor StartDocW StartPage)"},
    {"GDIPLUS.DLL", R"(
GdipBitmapLockBits GdipBitmapUnlockBits GdipCreateBitmapFromStream GdipDisposeImage
GdipGetImageHeight GdipGetImageWidth GdiplusShutdown GdiplusStartup)"},
    {"KERNEL32.DLL", R"(
AddVectoredExceptionHandler AreFileApisANSI CloseHandle CreateEventA CreateFileA
CreateFileMappingA CreateFileMappingW CreateFileW CreateHardLinkW CreateMutexW
CreateSemaphoreA DeleteCriticalSection DeleteFileA DeleteFileW DuplicateHandle
EnterCriticalSection ExitProcess FileTimeToSystemTime FindFirstVolumeW FindNextVolumeW
FindResourceA FindResourceW FindVolumeClose FlushFileBuffers FlushViewOfFile
FormatMessageA FormatMessageW FreeLibrary GetConsoleMode GetCurrentProcess
GetCurrentProcessId GetCurrentThread GetCurrentThreadId GetDiskFreeSpaceA
GetDiskFreeSpaceExW GetDiskFreeSpaceW GetFileAttributesA GetFileAttributesExW
GetFileAttributesW GetFileInformationByHandle GetFileSize GetFileSizeEx GetFileType
GetFullPathNameA GetFullPathNameW GetHandleInformation GetLastError GetModuleFileNameW
GetModuleHandleA GetModuleHandleW GetProcAddress GetProcessAffinityMask GetProcessHeap
GetProcessTimes GetStartupInfoW GetStdHandle GetSystemInfo GetSystemTime
GetSystemTimeAdjustment GetSystemTimeAsFileTime GetTempPathA GetTempPathW
GetThreadContext GetThreadPriority GetThreadTimes GetTickCount GetVersionExA
GetVersionExW GetVolumeInformationW GlobalAlloc GlobalFree GlobalLock GlobalUnlock
HeapAlloc HeapCompact HeapCreate HeapDestroy HeapFree HeapReAlloc HeapSize HeapValidate
InitializeCriticalSection IsDBCSLeadByteEx IsDebuggerPresent IsValidCodePage
LeaveCriticalSection
LoadLibraryA LoadLibraryW LoadResource LocalFree LockFile LockFileEx LockResource
lstrcmpW lstrcpynW MapViewOfFile MoveFileExW MultiByteToWideChar OpenProcess OutputDebugStringA
OutputDebugStringW QueryPerformanceCounter QueryPerformanceFrequency RaiseException
ReadConsoleW ReadFile ReleaseSemaphore RemoveDirectoryW RemoveVectoredExceptionHandler
ResetEvent ResumeThread SetEndOfFile SetEvent SetFilePointer SetLastError
SetProcessAffinityMask SetSystemTime SetThreadContext SetThreadPriority
SetUnhandledExceptionFilter SizeofResource Sleep SuspendThread SystemTimeToFileTime
TlsAlloc TlsGetValue TlsSetValue TryEnterCriticalSection UnlockFile UnlockFileEx
UnmapViewOfFile VirtualAlloc VirtualFree VirtualProtect VirtualQuery
WaitForMultipleObjects WaitForSingleObject WaitForSingleObjectEx WideCharToMultiByte
WriteConsoleW WriteFile)"},
    {"MSIMG32.DLL", R"(
AlphaBlend)"},
    {"MSVCRT.DLL", R"(
__mb_cur_max __p__commode __p__fmode __p__wcmdln __set_app_type __setusermatherr
__wgetmainargs __winitenv _amsg_exit _assert _beginthreadex _cexit _close _endthreadex
_errno _fdopen _filelengthi64 _fileno _findclose _fstat64 _get_osfhandle _initterm _iob
_lseeki64 _onexit _read _setjmp3 _strdup _telli64 _ultoa _wchdir _wchmod _wfindfirst
_wfindnext _wfopen _wfullpath _wgetcwd _wmkdir _wopen _write _wstat64 _wutime abort atoi
calloc exit fclose fflush fgetpos fopen fprintf fputc fputs fread free fsetpos fwrite
getc getwc iswctype localeconv localtime longjmp malloc memchr memcmp memcpy memmove
memset printf putc putwc realloc setlocale setvbuf signal strchr strcmp strcoll strcspn
strerror strftime strlen strncmp strrchr strtol strxfrm time tolower towlower towupper
ungetc ungetwc vfprintf wcscat wcscmp wcscoll wcscpy wcsftime wcslen wcsxfrm)"},
    {"OLE32.DLL", R"(
CreateStreamOnHGlobal)"},
    {"SHELL32.DLL", R"(
ShellExecuteW)"},
    {"USER32.DLL", R"(
AppendMenuW BeginPaint CreatePopupMenu CreateWindowExW DefWindowProcW DestroyMenu
DestroyWindow DispatchMessageW DrawEdge DrawTextW EnableWindow EndPaint EnumChildWindows EqualRect
FillRect FrameRect GetActiveWindow GetCapture GetClassNameW GetClientRect GetComboBoxInfo GetCursorPos GetDC
GetKeyState GetMessageW GetParent GetPropW GetScrollInfo GetSysColor GetSysColorBrush
GetSystemMetrics GetWindowLongW GetWindowRect GetWindowTextLengthW GetWindowTextW
InvalidateRect IsWindow IsWindowEnabled IsWindowVisible IsZoomed KillTimer LoadCursorW
LoadIconW MessageBoxW OffsetRect PeekMessageW PostMessageW PostQuitMessage PtInRect
RedrawWindow RegisterClassExW ReleaseCapture ReleaseDC RemovePropW ScreenToClient
SendMessageW SetActiveWindow SetCapture SetFocus SetForegroundWindow SetPropW
SetScrollInfo SetScrollPos SetTimer SetWindowLongW SetWindowPos SetWindowRgn
SetWindowTextW ShowWindow SystemParametersInfoW TrackMouseEvent TrackPopupMenu
TranslateMessage UpdateWindow)"},
};

// Splits each DLL's string into single names, so that a lookup compares whole names. A search in
// the raw text would find "GetVersionEx" inside "GetVersionExA"; the set holds only
// "GetVersionExA" and "GetVersionExW".
std::map<std::string, std::set<std::string>> Parsed() {
  std::map<std::string, std::set<std::string>> parsed;
  for (const auto& [dll, names] : kWindowsXpFunctions) {
    // A new stream for each DLL, because the one before has reached its end and would yield no
    // more names.
    std::istringstream in(names);
    // Reading with >> skips any run of blanks and line breaks, so the line break that opens each
    // raw string and the wrapping of the lines do not matter. A name written twice is stored once.
    // The DLL's entry comes into being with its first name, so an empty string would leave the DLL
    // out, and a lookup would still answer false.
    for (std::string name; in >> name;) parsed[dll].insert(name);
  }
  return parsed;
}

}  // namespace

// Both names must match exactly, case included. The DLL is written in capitals with its extension,
// the function as it is exported: "MSIMG32.DLL" with "AlphaBlend" gives true, "msimg32.dll" with
// the same function gives false.
bool OnWindowsXpList(const std::string& dll, const std::string& function) {
  // Built once, at the first call, and kept until the program ends. It reads kWindowsXpFunctions,
  // so no static initialiser in another source file should call this function: the table might not
  // be constructed yet.
  static const auto list = Parsed();
  const auto functions = list.find(dll);
  // The test for end() must come first, since an unknown DLL has no set to look into; it is
  // answered with false, just like an unknown function of a known DLL.
  return functions != list.end() && functions->second.count(function) > 0;
}

}  // namespace e2e

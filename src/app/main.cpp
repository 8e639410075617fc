// Process entry of the Windows program.
#include <windows.h>

#include "frame/program.h"
#include "platform/system.h"
#include "toolkit/win32/win32_backend.h"

// Backend and system live on this stack for StartProgram's whole run; its result is the exit code.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  tk::win32::Win32Backend backend(instance);
  platform::MachineSystem system;
  return frame::StartProgram(backend, system);
}

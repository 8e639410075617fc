// Process entry of the test build: the program as it ships, which also takes the end-to-end
// driver's measuring writes.
#include <windows.h>

#include "frame/program.h"
#include "platform/system.h"
#include "toolkit/win32/automation.h"
#include "toolkit/win32/win32_backend.h"
#include "writes_build/measuring_writes.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  tk::win32::AcceptWrites(e2e::AnswerMeasuringWrite);
  tk::win32::Win32Backend backend(instance);
  platform::MachineSystem system;
  return frame::StartProgram(backend, system);
}

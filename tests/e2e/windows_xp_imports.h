// The system functions that the programs we ship may import: ones that Windows XP SP3 has.
#pragma once

#include <string>

namespace e2e {

// Whether a program may import the function of the DLL (its name in upper case). The list
// holds what the programs import today, each checked to be in Windows XP SP3; a call that is
// not on it fails the check until someone has made sure XP SP3 has it and added it, or has
// looked it up at run time with a fallback instead.
bool OnWindowsXpList(const std::string& dll, const std::string& function);

}  // namespace e2e

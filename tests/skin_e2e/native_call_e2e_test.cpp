// The native call by address under Wine: the callee's result, its arguments in order, and the
// caller's stack intact whatever number of argument bytes the callee removes.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/skin_service.h"

namespace {

// Filled by TakesTen and read by the test after the call; a callee reached by its bare address has
// no other way to hand its arguments over.
std::uint32_t g_seen[10];

// Narrows a function pointer to the number that CallNative takes, which keeps the full address
// only in a 32-bit process.
template <class F>
std::uint32_t AddressOf(F* function) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(function));
}

// As __stdcall, this removes its own 12 bytes of arguments. The decimal weights show the order: 1,
// 2, 3 give 123, where a reversed list would give 321.
extern "C" unsigned __stdcall RemovesThree(unsigned a, unsigned b, unsigned c) {
  return a * 100 + b * 10 + c;
}

// As __cdecl, this leaves its arguments on the stack for the caller, so the same CallNative has to
// restore the stack in both cases.
extern "C" unsigned __cdecl RemovesNone(unsigned a, unsigned b, unsigned c) {
  return a * 1000 + b * 100 + c;
}

extern "C" unsigned __stdcall TakesTen(unsigned a1, unsigned a2, unsigned a3, unsigned a4,
                                       unsigned a5, unsigned a6, unsigned a7, unsigned a8,
                                       unsigned a9, unsigned a10) {
  const unsigned all[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  for (int i = 0; i < 10; ++i) g_seen[i] = all[i];
  return 0xA11;
}

extern "C" unsigned __stdcall TakesNothing() { return 7; }

// A value is only comparable with another one taken from the same calling function, as
// StackSurvives does.
std::uintptr_t StackPointer() {
  std::uintptr_t esp;
  asm volatile("movl %%esp, %0" : "=r"(esp));
  return esp;
}

// Calls through CallNative and reports whether this frame's stack pointer and a local value
// survived the call.
template <class Call>
bool StackSurvives(Call call, std::uint32_t* result) {
  // Volatile makes the check below read the stack slot again instead of relying on the known
  // constant.
  volatile std::uint32_t sentinel = 0x5AFE5AFE;
  const std::uintptr_t before = StackPointer();
  *result = call();
  const std::uintptr_t after = StackPointer();
  return before == after && sentinel == 0x5AFE5AFE;
}

TEST(CallNativeE2e, ACalleeThatRemovesItsThreeArgumentsReturnsItsResult) {
  std::uint32_t result = 0;
  EXPECT_TRUE(
      StackSurvives([] { return frame::CallNative(AddressOf(&RemovesThree), 1, 2, 3); }, &result));
  EXPECT_EQ(result, 123u);
}

TEST(CallNativeE2e, ACalleeThatRemovesNoArgumentsReturnsItsResult) {
  std::uint32_t result = 0;
  EXPECT_TRUE(
      StackSurvives([] { return frame::CallNative(AddressOf(&RemovesNone), 4, 5, 6); }, &result));
  EXPECT_EQ(result, 4506u);
}

TEST(CallNativeE2e, TenArgumentsArriveInOrderAndOmittedOnesAreZero) {
  std::uint32_t result = 0;
  EXPECT_TRUE(StackSurvives(
      [] { return frame::CallNative(AddressOf(&TakesTen), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
      &result));
  EXPECT_EQ(result, 0xA11u);
  for (std::uint32_t i = 0; i < 10; ++i) EXPECT_EQ(g_seen[i], i + 1);
  // The first call left 1 to 10 in g_seen, so zeros in the last nine places show that the omitted
  // arguments were passed as zero.
  frame::CallNative(AddressOf(&TakesTen), 42);
  EXPECT_EQ(g_seen[0], 42u);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(g_seen[i], 0u);
}

TEST(CallNativeE2e, ACalleeWithoutParametersLeavesTheStackAsItWas) {
  std::uint32_t result = 0;
  // Repeated so that a small shift of the stack on each call would add up; the assertion stops at
  // the first one.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(StackSurvives([] { return frame::CallNative(AddressOf(&TakesNothing)); }, &result));
  }
  EXPECT_EQ(result, 7u);
}

}  // namespace

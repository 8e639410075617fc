// The in-memory DLL loader against images built here, in a fake 32-bit address space.
#include "frame/memory_dll.h"

#include <gtest/gtest.h>

#include "support/fake_loader_system.h"
#include "support/pe_writer.h"

namespace {

using frame::MemoryDll;
using testing_support::DllSpec;
using testing_support::FakeLoaderSystem;
using testing_support::GetU32;
using testing_support::MakeDll;
using testing_support::NtOffset;
using testing_support::PeWriter;
using testing_support::PutU16;
using testing_support::PutU32;
using testing_support::SectionHeaderOffset;

// The images built here ask for kBase, and the fake system grants it unless a test lists it in
// refusedAddresses. Expected values are therefore mostly written as kBase plus an RVA.
constexpr std::uint32_t kBase = 0x10000000;
constexpr std::uint32_t kKernel = 0x7B000000;
constexpr std::uint32_t kUser = 0x7C000000;

// Every MemoryDll in these tests is a local of the test body, so it is destroyed, and unloads
// through os, while the fixture's os still exists. Tests that loop over several images use a fresh
// FakeLoaderSystem for each pass, because the recorded calls, allocations and frees add up.
class MemoryDllTest : public ::testing::Test {
 protected:
  MemoryDllTest() {
    // KERNEL32 is found by a module lookup, while USER32 is found only by loading it, so one image
    // takes both import paths.
    os.loadedModules["KERNEL32.dll"] = kKernel;
    os.loadableModules["USER32.dll"] = kUser;
    os.procs[{kKernel, "Sleep"}] = 0x7B001000;
    os.procs[{kUser, "MessageBoxW"}] = 0x7C002000;
    os.ordinals[{kUser, 410}] = 0x7C003000;
  }

  // A DLL with code, data words that relocations point at, two imported modules (one loaded
  // already, one to load) and three exports.
  static DllSpec FullSpec() {
    DllSpec layout;
    // The offsets count from the start of the data section, which is mapped at RVA 0x2000. The
    // first word is an address inside the image and must move with it; 0xFFFFF000 is there to make
    // the addition overflow.
    layout.dataWords = {{0, kBase + 0x2010}, {4, 0xFFFFF000}, {8, 0x12345678}, {12, 0xCAFEBABE}};
    // The second number is the PE relocation type. Type 3 (HIGHLOW) adds the load delta to a
    // 32-bit word, type 0 is padding, and type 10 belongs to 64-bit images. The last two must
    // leave their words alone.
    layout.relocations = {{0x2000, 3}, {0x2004, 3}, {0x2008, 0}, {0x200C, 10}};
    // USER32 mixes an import by name with one by ordinal, because the loader has to tell the two
    // apart thunk by thunk.
    layout.imports = {{"KERNEL32.dll", {std::string("Sleep")}},
                    {"USER32.dll", {std::string("MessageBoxW"), std::uint16_t{410}}}};
    // "Attach" is a prefix of the first name and comes after it, so a search that accepts partial
    // matches would stop at the wrong entry.
    layout.exports = {{"AttachSkinResource", 0x1004}, {"DetachSkin", 0x1008}, {"Attach", 0x100C}};
    return layout;
  }

  // Reads the mapped block by RVA, not the file image, whose raw data lies at other offsets.
  std::uint32_t Word(std::uint32_t base, std::uint32_t rva) {
    return GetU32(os.BlockAt(base), rva);
  }

  FakeLoaderSystem os;
};

// A headers-only image without the DLL bit: nothing but the size checks and the mapping.
std::vector<std::uint8_t> HeadersOnly() {
  PeWriter writer;
  writer.characteristics = 0x0102;
  writer.sizeOfImage = 0x1000;
  auto image = writer.Build();
  // Cuts the image to the 64 bytes of the DOS header and the 248 bytes of the 32-bit NT headers (4
  // signature, 20 file header, 224 optional header), 312 bytes in all.
  image.resize(64 + 248);
  return image;
}

TEST(AlignUp, RoundsUpToTheNextMultipleAndKeepsMultiples) {
  EXPECT_EQ(frame::memory_dll::AlignUp(0, 4096), 0u);
  EXPECT_EQ(frame::memory_dll::AlignUp(1, 4096), 4096u);
  EXPECT_EQ(frame::memory_dll::AlignUp(4096, 4096), 4096u);
  // 9096 lies between 2 * 4096 = 8192 and 3 * 4096 = 12288, so it goes up to 12288. The next line
  // tests one byte below a multiple: 163840 is 40 * 4096.
  EXPECT_EQ(frame::memory_dll::AlignUp(9096, 4096), 12288u);
  EXPECT_EQ(frame::memory_dll::AlignUp(163839, 4096), 163840u);
}

TEST_F(MemoryDllTest, ShortSequencesAreRefusedBeforeAnythingIsAllocated) {
  MemoryDll dll(os);
  // 63 is one byte less than a DOS header, the longest input that must fail before e_lfanew can be
  // read.
  for (std::size_t length : {0u, 1u, 63u}) {
    std::vector<std::uint8_t> image(length, 0);
    // With a valid MZ mark in place, the length is what gets the input refused, not the signature.
    if (length >= 2) PutU16(image, 0, 0x5A4D);
    EXPECT_FALSE(dll.Load(image)) << length;
    EXPECT_EQ(dll.GetBase(), 0u);
  }
  EXPECT_TRUE(os.allocations.empty());
}

TEST_F(MemoryDllTest, ExactlyTheNtHeadersPassTheSizeTestAndOneByteLessFails) {
  MemoryDll dll(os);
  auto image = HeadersOnly();
  auto shorter = image;
  // 311 bytes cut off the last byte of the optional header, while the full 312 bytes load. The
  // pair pins the size test to the exact limit.
  shorter.pop_back();
  EXPECT_FALSE(dll.Load(shorter));
  EXPECT_TRUE(os.allocations.empty());
  EXPECT_TRUE(dll.Load(image));
  EXPECT_EQ(dll.GetBase(), kBase);
  EXPECT_TRUE(os.calls.empty()) << "no DLL bit, no entry call";
}

TEST_F(MemoryDllTest, HeaderChecksRefuseBeforeAllocating) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>&);
  };
  // The offsets follow the PE layout from the NT signature: +6 section count, +20 optional header
  // size, +22 characteristics, +24 optional header. Inside the optional header +16 is the entry
  // point and +32 the section alignment. Inside a section header +8 is the virtual size, +16 the
  // raw size and +20 the raw data offset. Each case breaks one field and leaves the others valid.
  const Case cases[] = {
      {"MZ", [](auto& i) { PutU16(i, 0, 0x5A4E); }},
      {"PE", [](auto& i) { PutU32(i, NtOffset(i), 0x4551); }},
      {"executable bit", [](auto& i) { PutU16(i, NtOffset(i) + 22, 0x2100); }},
      {"negative e_lfanew", [](auto& i) { PutU32(i, 60, 0xFFFFFF00); }},
      {"e_lfanew past the end",
       [](auto& i) { PutU32(i, 60, static_cast<std::uint32_t>(i.size())); }},
      {"section table past the end", [](auto& i) { PutU16(i, NtOffset(i) + 6, 0x4000); }},
      {"PE32+ optional header", [](auto& i) { PutU16(i, NtOffset(i) + 24, 0x20B); }},
      {"optional header size", [](auto& i) { PutU16(i, NtOffset(i) + 20, 240); }},
      {"section alignment 0", [](auto& i) { PutU32(i, NtOffset(i) + 24 + 32, 0); }},
      {"raw data past the end",
       [](auto& i) {
         // The raw data now starts exactly at the end of the file, so even its first byte is
         // outside. The next case keeps the start and makes the size too large.
         PutU32(i, SectionHeaderOffset(i, 1) + 20, static_cast<std::uint32_t>(i.size()));
       }},
      {"raw size past the end",
       [](auto& i) { PutU32(i, SectionHeaderOffset(i, 1) + 16, 0x7FFFFFF0); }},
      {"entry outside the image", [](auto& i) { PutU32(i, NtOffset(i) + 24 + 16, 0x00F00000); }},
      {"extent beyond 32 bits",
       [](auto& i) { PutU32(i, SectionHeaderOffset(i, 1) + 8, 0xFFFFF000); }},
  };
  for (const Case& c : cases) {
    // The image is built anew for each case, so one spoiled field does not carry over and hide the
    // next check.
    auto image = MakeDll(FullSpec()).image;
    c.spoil(image);
    FakeLoaderSystem fresh;
    MemoryDll dll(fresh);
    EXPECT_FALSE(dll.Load(image)) << c.what;
    // A refusal alone would also be the result of mapping first and releasing later. The empty
    // list shows that the headers are judged before memory is asked for.
    EXPECT_TRUE(fresh.allocations.empty()) << c.what;
  }
}

TEST_F(MemoryDllTest, HeadersLongerThanTheImageSizeAreRefused) {
  PeWriter writer;
  writer.characteristics = 0x0102;
  // With an alignment of 0x10 the image size stays 0x100, or 256 bytes, less than the 312 bytes of
  // headers. Rounding to 4096 would turn it into 0x1000, which has room for them.
  writer.sectionAlignment = 0x10;
  writer.sizeOfImage = 0x100;
  auto image = writer.Build();
  MemoryDll dll(os);
  EXPECT_FALSE(dll.Load(image));
  EXPECT_TRUE(os.allocations.empty());
}

TEST_F(MemoryDllTest, SectionsBeyondSizeOfImageEnlargeTheBlock) {
  struct Case {
    std::uint32_t rawSize, virtualSize, expected;
  };
  // The larger of raw and virtual size decides where a section ends. First case: 0x1000 + 5000 =
  // 9096, rounded up to 12288. Second case: 4096 + 159744 = 163840, already a multiple. Both are
  // beyond the declared 0x2000.
  for (const Case& c : {Case{5000, 100, 12288}, Case{0, 159744, 163840}}) {
    PeWriter writer;
    writer.characteristics = 0x0102;
    writer.sizeOfImage = 0x2000;
    writer.sections.push_back({0x1000, c.virtualSize, std::vector<std::uint8_t>(c.rawSize, 0xAB)});
    FakeLoaderSystem fresh;
    MemoryDll dll(fresh);
    ASSERT_TRUE(dll.Load(writer.Build()));
    ASSERT_EQ(fresh.allocations.size(), 1u);
    EXPECT_EQ(fresh.allocations[0].size, c.expected);
  }
}

TEST_F(MemoryDllTest, SizeOfImageIsNeverReduced) {
  PeWriter writer;
  writer.characteristics = 0x0102;
  // The section ends at 0x1010, which rounds up to 0x2000, well below 0x9000. The declared size
  // must win, since the block is the larger of the two.
  writer.sizeOfImage = 0x9000;
  writer.sections.push_back({0x1000, 0x10, std::vector<std::uint8_t>(0x10, 1)});
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(writer.Build()));
  EXPECT_EQ(os.allocations[0].size, 0x9000u);
}

TEST_F(MemoryDllTest, CopiesTheHeadersUpToTheSectionTableAndTheRawDataOnly) {
  auto built = MakeDll(FullSpec());
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(built.image));
  auto& block = os.BlockAt(dll.GetBase());
  // The image has five sections, numbered 0 to 4, so the place of a header number 5 is the end of
  // the section table.
  const std::size_t headerBytes = SectionHeaderOffset(built.image, 5);
  for (std::size_t i = 0; i < headerBytes; ++i) ASSERT_EQ(block[i], built.image[i]) << i;
  // Whatever the file holds between the section table and the first section must not reach the
  // block.
  for (std::size_t i = headerBytes; i < 0x1000; ++i) ASSERT_EQ(block[i], 0) << i;
  EXPECT_EQ(block[0x1000], 0xC3);
  EXPECT_EQ(block[0x1010], 0) << "beyond the raw data stays zero";
}

TEST_F(MemoryDllTest, AtItsImageBaseTheRelocationsAddNothing) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  ASSERT_EQ(dll.GetBase(), kBase);
  // The delta is load base minus preferred base, here 0, so the words keep the values they had in
  // the file.
  EXPECT_EQ(Word(kBase, 0x2000), kBase + 0x2010);
  EXPECT_EQ(Word(kBase, 0x2004), 0xFFFFF000u);
}

TEST_F(MemoryDllTest, ElsewhereHighLowEntriesAddTheDeltaWithWrapAroundAndOthersAreSkipped) {
  // Refusing the preferred base forces the second request, made with address 0, which lets the
  // system choose the place. Both requests show up in os.allocations.
  os.refusedAddresses.insert(kBase);
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  const std::uint32_t base = dll.GetBase();
  ASSERT_NE(base, kBase);
  ASSERT_EQ(os.allocations.size(), 2u);
  EXPECT_EQ(os.allocations[0].address, kBase);
  EXPECT_EQ(os.allocations[1].address, 0u);
  // Unsigned subtraction gives the right delta for a lower base too, as the later addition also
  // wraps modulo 2^32.
  const std::uint32_t delta = base - kBase;
  EXPECT_EQ(Word(base, 0x2000), base + 0x2010);
  EXPECT_EQ(Word(base, 0x2004), 0xFFFFF000u + delta) << "wraps modulo 2^32";
  EXPECT_EQ(Word(base, 0x2008), 0x12345678u) << "type 0";
  EXPECT_EQ(Word(base, 0x200C), 0xCAFEBABEu) << "type 10";
}

TEST_F(MemoryDllTest, ImportsAreLookedUpFirstLoadedOnlyWhenMissingAndWrittenIntoTheThunks) {
  auto built = MakeDll(FullSpec());
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(built.image));
  // Both modules are looked up first, but only USER32 goes on to a load. Loading KERNEL32 as well
  // would still resolve its functions, so the two lists are checked separately.
  EXPECT_EQ(os.moduleLookups, (std::vector<std::string>{"KERNEL32.dll", "USER32.dll"}));
  EXPECT_EQ(os.libraryLoads, (std::vector<std::string>{"USER32.dll"}));
  ASSERT_EQ(os.procLookups.size(), 3u);
  EXPECT_EQ(os.procLookups[0].name, "Sleep");
  EXPECT_TRUE(os.procLookups[2].byOrdinal);
  EXPECT_EQ(os.procLookups[2].ordinal, 410);
  // The thunk slots must hold the resolved addresses after loading, because the image's code calls
  // through them. The first index is the module, the second the function within it.
  EXPECT_EQ(Word(kBase, built.thunks[0][0]), 0x7B001000u);
  EXPECT_EQ(Word(kBase, built.thunks[1][0]), 0x7C002000u);
  EXPECT_EQ(Word(kBase, built.thunks[1][1]), 0x7C003000u);
}

TEST_F(MemoryDllTest, AMissingModuleOrFunctionRefusesTheImageAndReleasesItsMemory) {
  // Pass 0 leaves out the USER32 module, pass 1 the named function and pass 2 the ordinal.
  // KERNEL32 resolves in each pass, so the failure comes when the image is already mapped and
  // partly bound.
  for (int which = 0; which < 3; ++which) {
    FakeLoaderSystem fresh;
    fresh.loadedModules["KERNEL32.dll"] = kKernel;
    fresh.procs[{kKernel, "Sleep"}] = 0x7B001000;
    if (which != 0) fresh.loadableModules["USER32.dll"] = kUser;
    if (which != 1) fresh.procs[{kUser, "MessageBoxW"}] = 0x7C002000;
    if (which != 2) fresh.ordinals[{kUser, 410}] = 0x7C003000;
    MemoryDll dll(fresh);
    EXPECT_FALSE(dll.Load(MakeDll(FullSpec()).image)) << which;
    EXPECT_EQ(dll.GetBase(), 0u);
    EXPECT_TRUE(fresh.blocks.empty()) << which;
    EXPECT_EQ(fresh.frees, (std::vector<std::uint32_t>{kBase})) << which;
    EXPECT_TRUE(fresh.calls.empty()) << "no entry call after a failed import";
  }
}

TEST_F(MemoryDllTest, TheEntryFunctionIsCalledForAttachWithModuleHandleZero) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  ASSERT_EQ(os.calls.size(), 1u);
  EXPECT_EQ(os.calls[0].function, kBase + 0x1000);
  // The first three values are the arguments of a DLL entry function: module handle, reason and
  // reserved. Reason 1 is process attach. The handle is 0, not the base, so an entry function that
  // needs its own address does not get it here.
  EXPECT_EQ(os.calls[0].arguments, (frame::NativeArguments{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dll.GetEntryPoint(), kBase + 0x1000);
}

TEST_F(MemoryDllTest, AnEntryThatRefusesAttachIsCalledForDetachAndTheMemoryReleased) {
  // Answers 0 (FALSE) to attach, reason 1, and 1 to other calls, so that the detach that follows
  // succeeds.
  os.onCall = [](const FakeLoaderSystem::Call& call) { return call.arguments[1] == 1 ? 0u : 1u; };
  MemoryDll dll(os);
  EXPECT_FALSE(dll.Load(MakeDll(FullSpec()).image));
  ASSERT_EQ(os.calls.size(), 2u);
  EXPECT_EQ(os.calls[1].function, kBase + 0x1000);
  // Detach has reason 0, so with handle 0 the whole argument list is zero.
  EXPECT_EQ(os.calls[1].arguments, (frame::NativeArguments{}));
  EXPECT_TRUE(os.blocks.empty());
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), 0u);
}

TEST_F(MemoryDllTest, AnImageWithoutTheDllBitIsLoadedWithoutEntryCalls) {
  DllSpec layout = FullSpec();
  // Without the DLL bit the entry is a program's start address, not a function that takes attach
  // and detach. FullSpec does set an entry point, so the missing bit is what prevents the calls.
  layout.dll = false;
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(layout).image));
  EXPECT_TRUE(dll.Unload());
  EXPECT_TRUE(os.calls.empty());
  EXPECT_TRUE(os.blocks.empty());
}

TEST_F(MemoryDllTest, ADllWithoutEntryFunctionIsLoadedAndNothingRunsAtItsBase) {
  DllSpec layout = FullSpec();
  // An entry RVA of 0 means there is no entry function. Added to the base it would give the
  // address of the MZ header, and calling that would run header bytes.
  layout.entryPoint = 0;
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(layout).image));
  EXPECT_TRUE(dll.Unload());
  EXPECT_TRUE(os.calls.empty());
}

TEST_F(MemoryDllTest, GetProcFindsExactNamesOnly) {
  MemoryDll dll(os);
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), 0u) << "before any load";
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), kBase + 0x1004);
  EXPECT_EQ(dll.GetProc("DetachSkin"), kBase + 0x1008);
  EXPECT_EQ(dll.GetProc("Attach"), kBase + 0x100C) << "a prefix of another export that is one";
  // These miss by case, by being too short, by being too long or by being empty. "AttachSkin" and
  // "Detach" are prefixes of exports but no exports themselves.
  for (const char* name : {"attachskinresource", "ATTACHSKINRESOURCE", "AttachSkin",
                           "AttachSkinResourceW", "", "Detach"}) {
    EXPECT_EQ(dll.GetProc(name), 0u) << name;
  }
}

TEST_F(MemoryDllTest, GetProcFollowsTheOrdinalTable) {
  auto built = MakeDll(FullSpec());
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(built.image));
  // The name table's second entry now names the third function.
  auto& block = os.BlockAt(kBase);
  // Offset 36 of the export directory, mapped at 0x4000, holds the RVA of the name ordinal table.
  // Its entries are 16 bits wide, so table + 2 is the one that belongs to DetachSkin. Index 2
  // selects the third function, 0x100C. A lookup that used the name's own index would still return
  // 0x1008.
  const std::uint32_t table = GetU32(block, 0x4000 + 36);
  PutU16(block, table + 2, 2);
  EXPECT_EQ(dll.GetProc("DetachSkin"), kBase + 0x100C);
}

TEST_F(MemoryDllTest, UnloadCallsDetachThenFreesAndIsHarmlessWhenEmpty) {
  MemoryDll dll(os);
  EXPECT_TRUE(dll.Unload());
  EXPECT_TRUE(os.calls.empty());
  EXPECT_TRUE(os.frees.empty());
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  EXPECT_TRUE(dll.Unload());
  // The first call is the attach made by Load, the second the detach made by Unload.
  ASSERT_EQ(os.calls.size(), 2u);
  EXPECT_EQ(os.calls[1].arguments[1], 0u);
  EXPECT_EQ(os.frees, (std::vector<std::uint32_t>{kBase}));
  EXPECT_EQ(dll.GetBase(), 0u);
  EXPECT_EQ(dll.GetEntryPoint(), 0u);
  // The second unload finds no image and must neither detach nor free again; the counts below stay
  // as they were.
  EXPECT_TRUE(dll.Unload());
  EXPECT_EQ(os.calls.size(), 2u);
  EXPECT_EQ(os.frees.size(), 1u);
}

TEST_F(MemoryDllTest, LoadingAgainDetachesTheOldImageFirst) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  // Three calls in this order: attach, detach, attach. The old block is freed before the new one
  // is requested, which is why the second image can get kBase again.
  ASSERT_EQ(os.calls.size(), 3u);
  EXPECT_EQ(os.calls[1].arguments[1], 0u) << "detach of the old image";
  EXPECT_EQ(os.calls[2].arguments[1], 1u) << "attach of the new one";
  EXPECT_EQ(os.frees, (std::vector<std::uint32_t>{kBase}));
  EXPECT_EQ(os.allocations.size(), 2u);
  EXPECT_EQ(dll.GetBase(), kBase);
}

TEST_F(MemoryDllTest, AFailingFreeKeepsTheImage) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  // When the memory cannot be released the base is kept, so the caller can try again. Forgetting
  // it would leave the block with no owner.
  os.failFree = true;
  EXPECT_FALSE(dll.Unload());
  EXPECT_EQ(dll.GetBase(), kBase);
  os.failFree = false;
  EXPECT_TRUE(dll.Unload());
}

TEST_F(MemoryDllTest, UnloadOfHeadersThatNoLongerReadAsAnImageCallsAndFreesNothing) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  auto& block = os.BlockAt(kBase);
  // Breaks the MZ mark in the mapped block. Unload takes the entry address from these headers, so
  // with unreadable ones it must not call into the image, nor free it.
  PutU16(block, 0, 0);
  EXPECT_FALSE(dll.Unload());
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), 0u);
  EXPECT_EQ(os.calls.size(), 1u);
  EXPECT_TRUE(os.frees.empty());
  PutU16(block, 0, 0x5A4D);
  // MZ is back and the PE signature is gone, so the second of the two marks is tested by itself.
  // NtOffset still works, as e_lfanew was not touched.
  PutU32(block, NtOffset(block), 0);
  EXPECT_FALSE(dll.Unload());
  EXPECT_TRUE(os.frees.empty());
  PutU32(block, NtOffset(block), 0x4550);
  // With both marks restored the image unloads normally, which also leaves nothing for the
  // destructor to do.
  EXPECT_TRUE(dll.Unload());
}

// Images that pass the mapping's own checks but would lead a plain walk outside the block or
// into an endless loop: each is refused after its block was released.
TEST_F(MemoryDllTest, MalformedTablesAreRefusedAndTheBlockReleased) {
  const auto good = MakeDll(FullSpec()).image;
  // Offset 20 of a section header is the place of its raw data in the file. Section 2 holds the
  // imports and section 4 the relocations, and the patches go into the file image before it is
  // loaded.
  const std::size_t imports = GetU32(good, SectionHeaderOffset(good, 2) + 20);
  const std::size_t relocations = GetU32(good, SectionHeaderOffset(good, 4) + 20);
  const std::size_t directories = NtOffset(good) + 24 + 96;
  // USER32's descriptor is the second; its first thunk names a function.
  const std::size_t userThunk = imports + (GetU32(good, imports + 20 + 16) - 0x3000);
  struct Patch {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  };
  // A relocation block starts with its page RVA and its size, 8 bytes together. Size 0 would keep
  // a walk on the same block forever, and size 4 is shorter than the header itself. 0x5FFC leaves
  // 4 bytes before the image ends at 0x6000, too few for a header. In the directory table entry 1
  // is the imports and entry 5 the relocations. 0x00FFFFF0 lies far beyond the image and has the
  // top bit clear, so as a thunk it is read as a name RVA, not an ordinal.
  const Patch patches[] = {
      {"relocation block of size 0", relocations + 4, 0},
      {"relocation block of size 4", relocations + 4, 4},
      {"relocation block past the image", relocations + 4, 0x7FFFFFF0},
      {"relocation target outside", relocations, 0x00FFF000},
      {"relocation directory at the image's last bytes", directories + 8 * 5, 0x5FFC},
      {"import descriptors outside", directories + 8, 0x00FFFFF0},
      {"import name outside", imports + 12, 0x00FFFFF0},
      {"thunk table outside", imports + 16, 0x00FFFFF0},
      {"hint-name outside", userThunk, 0x00FFFFF0},
  };
  for (const Patch& p : patches) {
    auto image = good;
    PutU32(image, p.offset, p.value);
    FakeLoaderSystem fresh;
    // Lets lookups succeed whatever is asked for, so a refusal comes from the table checks and not
    // from a missing module or function.
    fresh.resolveEverything = true;
    MemoryDll dll(fresh);
    EXPECT_FALSE(dll.Load(image)) << p.what;
    // The block was allocated and is gone again, so the refusal came after mapping. These images
    // get their preferred base, which means that relocation blocks are checked even when the delta
    // is 0.
    EXPECT_FALSE(fresh.allocations.empty()) << p.what;
    EXPECT_TRUE(fresh.blocks.empty()) << p.what;
    EXPECT_TRUE(fresh.calls.empty()) << p.what;
  }
}

TEST_F(MemoryDllTest, ExportTablesOutsideTheImageFindNothing) {
  MemoryDll dll(os);
  ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  auto& block = os.BlockAt(kBase);
  const std::size_t directory = NtOffset(block) + 24 + 96;
  const std::uint32_t exports = GetU32(block, directory);
  struct Patch {
    std::size_t offset;
    std::uint32_t value;
  };
  // Within the export directory 28 is the function table, 32 the name table and 36 the ordinal
  // table. The first and last patches change the directory entry itself: its RVA, then its size to
  // 0. The old value is put back after each lookup, so one table is bad at a time.
  for (const Patch& p : {Patch{directory, 0x00FFFFF0}, Patch{exports + 32, 0x00FFFFF0},
                         Patch{exports + 36, 0x00FFFFF0}, Patch{exports + 28, 0x00FFFFF0},
                         Patch{directory + 4, 0}}) {
    const std::uint32_t old = GetU32(block, p.offset);
    PutU32(block, p.offset, p.value);
    EXPECT_EQ(dll.GetProc("AttachSkinResource"), 0u) << std::hex << p.offset;
    PutU32(block, p.offset, old);
  }
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), kBase + 0x1004);
  // Looking for a name that does not exist drives the search through the whole claimed count, so
  // it has to stop by itself at the end of the readable table. Names found before that point still
  // resolve.
  PutU32(block, exports + 24, 0xFFFFFFFF);  // a name count far beyond the table
  EXPECT_EQ(dll.GetProc("Missing"), 0u);
  EXPECT_EQ(dll.GetProc("AttachSkinResource"), kBase + 0x1004);
}

TEST_F(MemoryDllTest, NoMemoryMeansNoImage) {
  os.refuseAll = true;
  MemoryDll dll(os);
  EXPECT_FALSE(dll.Load(MakeDll(FullSpec()).image));
  EXPECT_EQ(os.allocations.size(), 2u) << "the preferred base, then anywhere";
  EXPECT_TRUE(os.calls.empty());
}

TEST_F(MemoryDllTest, DestroyUnloads) {
  {
    MemoryDll dll(os);
    ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
    // The inner scope lets the destructor run after Destroy. Two calls in total, attach and one
    // detach, show that it does not unload a second time.
    dll.Destroy();
    EXPECT_EQ(dll.GetBase(), 0u);
  }
  EXPECT_EQ(os.calls.size(), 2u);
  EXPECT_TRUE(os.blocks.empty());
}

TEST_F(MemoryDllTest, TheDestructorUnloads) {
  {
    MemoryDll dll(os);
    ASSERT_TRUE(dll.Load(MakeDll(FullSpec()).image));
  }
  // The checks stand outside the inner scope because the detach and the release happen when dll is
  // destroyed at its end.
  EXPECT_EQ(os.calls.size(), 2u);
  EXPECT_TRUE(os.blocks.empty());
}

}  // namespace

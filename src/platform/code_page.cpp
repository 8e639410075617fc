#include "platform/code_page.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace platform {

namespace {

// CP_ACP, CP_OEMCP, CP_MACCP and CP_THREAD_ACP stand for whatever the machine is set to.
constexpr unsigned kLastPseudoCodePage = 3;

}  // namespace

#ifdef _WIN32

struct CodePageDecoder::System {
  unsigned codePage;
};

CodePageDecoder::CodePageDecoder(unsigned codePage) {
  if (codePage <= kLastPseudoCodePage || !IsValidCodePage(codePage)) return;
  // Some valid code pages are not for bytes at all (UTF-16's): converting one byte tells.
  wchar_t probe[4];
  if (MultiByteToWideChar(codePage, 0, "a", 1, probe, 4) <= 0) return;
  system_ = std::make_unique<System>(System{codePage});
}

CodePageDecoder::~CodePageDecoder() = default;

std::string CodePageDecoder::Decode(std::string_view bytes) const {
  if (!system_ || bytes.empty()) return std::string();
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(system_->codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::string();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(system_->codePage, 0, bytes.data(), size, wide.data(), length);
  return Narrow(wide);
}

#else

namespace {

// glibc names most Windows code pages "CP" and the number; these it names otherwise.
std::string IconvName(unsigned codePage) {
  switch (codePage) {
    case 10000:
      return "MACINTOSH";
    case 10029:
      return "MAC-CENTRALEUROPE";
    case 10079:
      return "MAC-IS";
    case 20127:
      return "ASCII";
    default:
      return "CP" + std::to_string(codePage);
  }
}

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

}  // namespace

struct CodePageDecoder::System {
  explicit System(iconv_t h) : handle(h) {}
  ~System() { iconv_close(handle); }
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  iconv_t handle;
};

CodePageDecoder::CodePageDecoder(unsigned codePage) {
  if (codePage <= kLastPseudoCodePage) return;
  const iconv_t handle = iconv_open("UTF-8", IconvName(codePage).c_str());
  if (handle != kNoHandle) system_ = std::make_unique<System>(handle);
}

CodePageDecoder::~CodePageDecoder() = default;

std::string CodePageDecoder::Decode(std::string_view bytes) const {
  std::string out;
  if (!system_) return out;
  const iconv_t handle = system_->handle;
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  // Every byte gives at most one character, of at most four bytes in UTF-8.
  std::string buffer(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPointer = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(handle, &in, &inLeft, &outPointer, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(outPointer - buffer.data()));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // A byte that starts no character, or a character cut short by the end of the text.
    out += "\xEF\xBF\xBD";
    ++in;
    --inLeft;
  }
  return out;
}

#endif

bool CodePageDecoder::Usable() const { return system_ != nullptr; }

}  // namespace platform

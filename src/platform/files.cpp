/*
 * Reads, checks and replaces whole files whose paths are UTF-8 text, turning each path into a
 * filesystem path through ToPath before the system sees it. Failures come back as false or an
 * empty optional, and the functions share no state. Replacing a file goes through a temporary
 * sibling, which the platform's WriteDurably fills, flushes and renames over the target, in that
 * order.
 */
#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The char8_t string tells std::filesystem that the bytes are UTF-8. A plain narrow string would
// be read in the system's code page on Windows and garble Chinese file names.
std::filesystem::path ToPath(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

// Adds the separator unconditionally, so the directory is expected without one at its end, as
// ProgramDirectory returns it.
std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  path += kPathSeparator;
  path += name;
  return path;
}

bool FileExists(const std::string& path) {
  // The error_code overload does not throw; a path that cannot be examined counts as not existing.
  std::error_code error;
  return std::filesystem::exists(ToPath(path), error);
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(ToPath(path), error);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (!IsRegularFile(path)) return std::nullopt;
  // Opened at the end so that tellg gives the size; seekg then goes back to the start for the
  // read.
  std::ifstream in(ToPath(path), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string contents(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  // A file that shrank since it was measured fails here instead of returning a tail of zero bytes.
  // An empty file succeeds and gives an empty string, distinct from nothing.
  if (!in.read(contents.data(), size)) return std::nullopt;
  return contents;
}

namespace {

#ifdef _WIN32

// Writes the temporary file through to the disk, then moves it over the old one with the move
// itself written through, so that a power cut leaves either the old or the new file.
bool WriteDurably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                  std::string_view contents) {
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // The length is cast to 32 bits, so contents of 4 GiB or more fail the comparison with written
  // and are reported as a failure.
  const bool ok =
      WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
      written == contents.size() && FlushFileBuffers(file);
  // Closed before the move: the file was opened without sharing, and the open handle would block
  // its renaming.
  CloseHandle(file);
  return ok && MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

#else

bool WriteDurably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                  std::string_view contents) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < contents.size();) {
    // write may take only part of the data, so the loop continues from done until everything is
    // written; a result of 0 or less ends it as a failure.
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The data must be on the disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when an earlier
  // step failed.
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

#endif

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::filesystem::path target = ToPath(path);
  std::filesystem::path temporary = target;
  // The temporary file lies in the target's directory, which keeps the rename within one file
  // system.
  temporary += ".tmp";
  if (WriteDurably(temporary, target, contents)) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace platform

// Files by UTF-8 path, on Windows through the wide-character functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The separator that joins the program directory and a fixed file name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

std::string JoinPath(std::string_view directory, std::string_view name);
bool FileExists(const std::string& path);
bool IsRegularFile(const std::string& path);
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes a whole file by writing a temporary file beside it and moving it into place, so a
// failed write never leaves a truncated file behind.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace platform

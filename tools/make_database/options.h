// The command line of the database maker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace make_database {

inline constexpr const char* kUsage =
    "usage: make_database --output FILE [--password TEXT | --password-file FILE]\n"
    "                     [--company TEXT] [--event TEXT] [--demo N] [--seed N] [--force]\n"
    "       make_database --set-password --output FILE [--password TEXT | --password-file FILE]\n"
    "Makes a new database file with the administrator 管理员, or sets 管理员's password in an\n"
    "existing one. Without a password option the password is read from standard input.\n"
    "--demo N adds the demo preset lists and N participants; --force replaces an existing file.";

struct Options {
  bool setPassword = false;  // else: make a new file
  std::string path;
  std::optional<std::string> password;
  std::optional<std::string> passwordFile;
  std::optional<std::string> company;
  std::optional<std::string> event;
  int demoParticipants = 0;
  std::uint64_t demoSeed = 1;
  bool force = false;
};

// The arguments after the program name; nothing, with `error` set, when they do not fit.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace make_database

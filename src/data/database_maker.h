// Makes a new database file with the seven tables, the company row and the administrator,
// and sets the administrator's password of an existing file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

struct NewDatabase {
  std::string path;
  std::string password;  // stored only as a hash
  std::string companyName = "某某有限公司";
  std::string eventName = "2026年度年终晚会抽奖活动";
  int demoParticipants = 0;  // above 0: the demo preset lists and this many participants
  std::uint64_t demoSeed = 1;
  bool replaceExisting = false;
};

// The file is made beside its place and moved there only when complete, so a failure never
// leaves a part-made file, and an existing file is kept unless `replaceExisting`. On failure
// `error` says why.
bool MakeDatabase(const NewDatabase& request, std::string& error);

// Stores a new hash as 管理员's 密码 in an existing database file (adding the user when the file
// has none).
bool SetAdministratorPassword(const std::string& path, std::string_view password,
                              std::string& error);

}  // namespace data

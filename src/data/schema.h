// The seven tables of the database file, as the program reads and writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace data {

inline constexpr const char* kParticipantTable = "抽奖人员信息表";
inline constexpr const char* kLevelTable = "奖项等级表";
inline constexpr const char* kPrizeTable = "奖品预设表";
inline constexpr const char* kCashTable = "奖金预设表";
inline constexpr const char* kGuestTable = "抽奖嘉宾预设表";
inline constexpr const char* kCompanyTable = "公司信息表";
inline constexpr const char* kLoginUserTable = "登陆用户信息表";

// Every table the program needs; a database file lacking one of them is not opened.
inline constexpr std::array<const char*, 7> kAllTables = {
    kParticipantTable, kLevelTable,   kPrizeTable,    kCashTable,
    kGuestTable,       kCompanyTable, kLoginUserTable};

struct ParticipantRecord {
  std::int64_t recordOrder = 0;  // 记录顺序
  std::string luckyNumber;       // 幸运号
  std::string staffNumber;       // 工号
  std::string department;        // 部门
  std::string name;              // 姓名
  bool won = false;              // 是否中奖
  std::string winTime;           // 中奖时间
  std::string prizeLevel;        // 中奖等级
  std::string category;          // 中奖类别
  std::string prize;             // 所中奖品
  std::string cash;              // 所中奖金
  std::string guest;             // 抽奖嘉宾
  bool forfeited = false;        // 是否弃权
};

struct PresetRecord {
  std::int64_t recordOrder = 0;  // 记录顺序
  std::int64_t number = 0;       // 编号
  std::string text;              // the table's text column
};

struct CompanyRecord {
  std::string companyName;  // 公司名称
  std::string eventName;    // 活动名称
};

struct LoginUserRecord {
  std::string name;      // 姓名
  std::string password;  // 密码: a password hash (see password_hash.h), or empty for none
};

// The login user that every database file has; the login window offers only this name.
inline constexpr const char* kAdministratorName = "管理员";

// The statements that make the seven tables (and the indexes that keep counts and lookups by
// lucky number fast) in a new, empty database file, separated by semicolons.
std::string SchemaStatements();

}  // namespace data

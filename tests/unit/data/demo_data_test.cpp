// The demo contents: the same people for the same seed, plausible values, and all of it in
// the file after writing.
#include "data/demo_data.h"

#include <gtest/gtest.h>

#include <set>

#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data_test_support.h"
#include "platform/text.h"

namespace {

// Checks the generated people in memory first, then the lists and people that WriteDemoData puts
// into a real file. The generator gives the same records for the same count and seed, so the file
// test regenerates its expected person instead of keeping a copy. SameParticipants compares the
// sizes first, which keeps the index valid for both lists, and then four text fields in order. The
// won and forfeited flags are not part of that comparison; another test checks them.
bool SameParticipants(const std::vector<data::ParticipantRecord>& a,
                      const std::vector<data::ParticipantRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].luckyNumber != b[i].luckyNumber || a[i].staffNumber != b[i].staffNumber ||
        a[i].department != b[i].department || a[i].name != b[i].name) {
      return false;
    }
  }
  return true;
}

TEST(DemoDataTest, TheSameSeedGivesTheSamePeople) {
  EXPECT_TRUE(
      SameParticipants(data::MakeDemoParticipants(200, 7), data::MakeDemoParticipants(200, 7)));
  EXPECT_FALSE(
      SameParticipants(data::MakeDemoParticipants(200, 7), data::MakeDemoParticipants(200, 8)));
}

TEST(DemoDataTest, PeopleHavePlausibleDistinctValues) {
  const auto people = data::MakeDemoParticipants(300, 1);
  ASSERT_EQ(people.size(), 300u);
  // Numbers start at 1 and are padded with zeros to four digits, so person 300 gets "0300".
  EXPECT_EQ(people.front().luckyNumber, "0001");
  EXPECT_EQ(people.back().luckyNumber, "0300");
  std::set<std::string> luckyNumbers, staffNumbers, departments;
  for (const data::ParticipantRecord& person : people) {
    luckyNumbers.insert(person.luckyNumber);
    staffNumbers.insert(person.staffNumber);
    departments.insert(person.department);
    // Two to four Chinese characters, each three bytes in UTF-8.
    const std::wstring name = platform::Widen(person.name);
    EXPECT_GE(name.size(), 2u) << person.name;
    EXPECT_LE(name.size(), 4u) << person.name;
    // A three-character name must take 9 bytes; a Latin letter or a space among the characters
    // would make the count fall short.
    EXPECT_EQ(person.name.size(), 3 * name.size()) << person.name;
    EXPECT_FALSE(person.won);
    EXPECT_FALSE(person.forfeited);
  }
  // A set drops duplicates, so 300 entries mean that no number was given twice. Departments are
  // shared, so only their variety is checked.
  EXPECT_EQ(luckyNumbers.size(), 300u);
  EXPECT_EQ(staffNumbers.size(), 300u);
  EXPECT_GT(departments.size(), 5u);
}

TEST(DemoDataTest, LuckyNumbersWidenWhenTheCountNeedsIt) {
  // 12345 has five digits, and the width applies from the first person on: "00001", not "0001".
  const auto people = data::MakeDemoParticipants(12345, 1);
  EXPECT_EQ(people.front().luckyNumber, "00001");
  EXPECT_EQ(people.back().luckyNumber, "12345");
}

TEST(DemoDataTest, WritesThePresetListsAndThePeople) {
  data_testing::TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  // The tables must exist before the database is opened, since a file lacking them is refused.
  data_testing::MakeSchemaFile(path);
  data::SharedDataAccess db;
  ASSERT_TRUE(db.OpenDatabase(path, ""));
  ASSERT_TRUE(data::WriteDemoData(db, 120, 3));
  // A separate connection sees only committed rows, so the counts below also show that the writing
  // was committed.
  data_testing::RawDatabase raw(path);
  const data::DemoPresets presets = data::MakeDemoPresets();
  EXPECT_EQ(raw.Count(data::kLevelTable), static_cast<long long>(presets.levels.size()));
  EXPECT_EQ(raw.Count(data::kPrizeTable), static_cast<long long>(presets.prizes.size()));
  EXPECT_EQ(raw.Count(data::kCashTable), static_cast<long long>(presets.cashAmounts.size()));
  EXPECT_EQ(raw.Count(data::kGuestTable), static_cast<long long>(presets.guests.size()));
  // group_concat joins the rows with commas, giving "1" and the first level, ",2" and the second,
  // and so on. The comparison holds only with exactly five levels numbered from 1.
  EXPECT_EQ(raw.Scalar("select group_concat(编号 || 奖项等级) from 奖项等级表"),
            "1" + presets.levels[0] + ",2" + presets.levels[1] + ",3" + presets.levels[2] + ",4" +
                presets.levels[3] + ",5" + presets.levels[4]);
  EXPECT_EQ(raw.Count(data::kParticipantTable), 120);
  // A NULL compared with true is not counted, so 120 means that every row holds a real false
  // value.
  EXPECT_EQ(raw.Scalar("select count(*) from 抽奖人员信息表 where 是否中奖<>true"), "120");
  // The same count and seed as in WriteDemoData, so the last person here is the one stored under
  // 0120.
  const auto people = data::MakeDemoParticipants(120, 3);
  EXPECT_EQ(raw.Scalar("select 姓名 || 部门 from 抽奖人员信息表 where 幸运号='0120'"),
            people.back().name + people.back().department);
}

TEST(DemoDataTest, FailsWithoutAnOpenDatabase) {
  data::SharedDataAccess db;
  EXPECT_FALSE(data::WriteDemoData(db, 10, 1));
}

}  // namespace

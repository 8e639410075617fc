// Made-up contents for a demo database, the same for the same seed on every platform.
#include "data/demo_data.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/shared_data_access.h"

namespace data {

namespace {

// Fills a demo database from fixed word lists and a seeded generator. WriteDemoData appends the
// four preset lists first and the participants last, and stops at the first table that fails.
// Success is judged by row counts: each table is counted before and after its rows are written,
// and the difference must equal the number of rows offered. The people depend only on the count
// and the seed, because every random choice is drawn in a fixed order from one generator.
constexpr std::array<std::string_view, 60> kSurnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡",
    "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹",
    "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡", "余", "杜", "叶", "程", "苏",
    "魏", "吕", "丁", "任", "沈", "姚", "卢", "姜", "崔", "钟", "谭", "陆", "汪", "范", "欧阳"};

// Each entry is a whole character held as its own string, so a pick cannot cut a multi-byte
// character in two. Adding, removing or reordering entries changes the names that a given seed
// yields.
constexpr std::array<std::string_view, 80> kGivenNameCharacters = {
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
    "超", "秀", "霞", "平", "刚", "桂", "英", "华", "玉", "兰", "萍", "鹏", "辉", "建", "国", "文",
    "红", "林", "晨", "宇", "浩", "欣", "怡", "佳", "雪", "婷", "俊", "凯", "斌", "波", "鑫", "博",
    "然", "晶", "慧", "琳", "倩", "莉", "宁", "峰", "健", "亮", "飞", "燕", "颖", "丹", "志", "新",
    "海", "春", "梅", "成", "龙", "云", "东", "荣", "兵", "坤", "帆", "瑞", "思", "嘉", "雨", "轩"};

constexpr std::array<std::string_view, 14> kDepartments = {
    "总经理办公室", "行政部",     "人力资源部", "财务部",     "销售部",     "市场部", "采购部",
    "生产一车间",   "生产二车间", "品质管理部", "技术研发部", "仓储物流部", "设备部", "信息技术部"};

// SplitMix64: small, fast and defined bit for bit, unlike the standard distributions.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

  // Advances the state by an odd constant and mixes a copy of it, so the mixing never feeds back
  // into the state. Unsigned arithmetic wraps at 64 bits by definition, and a seed of 0 works like
  // any other.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& items) {
    // Each pick uses exactly one number from the generator. The remainder favours early entries by
    // a negligible amount, as the lists are tiny beside 2^64.
    return items[Next() % N];
  }

 private:
  std::uint64_t state_;
};

// The width is a minimum: 7 with width 4 gives "0007", while 12345 with width 4 stays "12345".
std::string ZeroPadded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

// The number of rows of a table, or -1 when it cannot be opened.
int CountRows(SharedDataAccess& access, const char* table) {
  const int count = access.OpenTable(table) ? access.RecordCount() : -1;
  access.CloseRecordset();
  return count;
}

// The single writes are not checked one by one; the final count decides. With 3 rows before and 5
// texts, the table must hold 8 afterwards.
bool AppendPresets(SharedDataAccess& access, const char* table, const char* column,
                   const std::vector<std::string>& texts) {
  const int before = CountRows(access, table);
  if (before < 0 || !access.OpenTable(table)) return false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    access.AddNew();
    // Numbering starts at 1 whatever the table already holds.
    access.WriteInteger("编号", static_cast<std::int64_t>(i) + 1);
    access.WriteText(column, texts[i]);
  }
  access.Update();
  access.CloseRecordset();
  return CountRows(access, table) == before + static_cast<int>(texts.size());
}

}  // namespace

DemoPresets MakeDemoPresets() {
  return DemoPresets{
      {"特等奖", "一等奖", "二等奖", "三等奖", "幸运奖"},
      {"笔记本电脑", "智能手机", "平板电脑", "扫地机器人", "空气净化器", "蓝牙耳机", "电饭煲",
       "保温杯套装"},
      {"10000", "5000", "2000", "1000", "500", "200"},
      {"王董事长", "李总经理", "陈副总经理", "刘工会主席", "赵财务总监"},
  };
}

std::vector<ParticipantRecord> MakeDemoParticipants(int count, std::uint64_t seed) {
  DemoRandom random(seed);
  // Taken from the largest number, so all lucky numbers of one run have equal length and sort as
  // text in numeric order: a count of 250 gives width 4, 12000 gives 5. A negative count is
  // treated as 0 here and in the reserve below, where it would otherwise become a huge size.
  const int width = std::max(4, static_cast<int>(std::to_string(std::max(count, 0)).size()));
  std::vector<ParticipantRecord> people;
  people.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 1; i <= count; ++i) {
    ParticipantRecord person;
    person.luckyNumber = ZeroPadded(i, width);
    // Participant 1 gets "E10001"; from participant 90000 on the number has six digits.
    person.staffNumber = "E" + ZeroPadded(10000 + i, 5);
    // The order of these draws is part of the result: swapping two of them changes everyone. A
    // larger count with the same seed keeps the departments and names of the earlier people.
    person.department = random.Pick(kDepartments);
    person.name = random.Pick(kSurnames);
    person.name += random.Pick(kGivenNameCharacters);
    // About two in three given names have two characters.
    if (random.Next() % 3 != 0) person.name += random.Pick(kGivenNameCharacters);
    people.push_back(std::move(person));
  }
  return people;
}

bool WriteDemoData(SharedDataAccess& access, int participantCount, std::uint64_t seed) {
  const DemoPresets presets = MakeDemoPresets();
  if (!AppendPresets(access, kLevelTable, "奖项等级", presets.levels) ||
      !AppendPresets(access, kPrizeTable, "奖品预设", presets.prizes) ||
      !AppendPresets(access, kCashTable, "奖金预设", presets.cashAmounts) ||
      !AppendPresets(access, kGuestTable, "抽奖嘉宾预设", presets.guests)) {
    return false;
  }
  const std::vector<ParticipantRecord> people = MakeDemoParticipants(participantCount, seed);
  const int before = CountRows(access, kParticipantTable);
  if (before < 0 || !access.OpenTable(kParticipantTable)) return false;
  for (const ParticipantRecord& person : people) {
    access.AddNew();
    access.WriteText("幸运号", person.luckyNumber);
    access.WriteText("工号", person.staffNumber);
    access.WriteText("部门", person.department);
    access.WriteText("姓名", person.name);
  }
  access.Update();
  access.CloseRecordset();
  return CountRows(access, kParticipantTable) == before + static_cast<int>(people.size());
}

}  // namespace data

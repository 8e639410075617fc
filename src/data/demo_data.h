// Made-up but plausible contents for a demo database: the four preset lists and participants
// with Chinese names, departments, staff numbers and lucky numbers. The same seed always
// gives the same people.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/schema.h"

namespace data {

class SharedDataAccess;

struct DemoPresets {
  std::vector<std::string> levels;       // 奖项等级表
  std::vector<std::string> prizes;       // 奖品预设表
  std::vector<std::string> cashAmounts;  // 奖金预设表
  std::vector<std::string> guests;       // 抽奖嘉宾预设表
};

DemoPresets MakeDemoPresets();

// `count` participants who have not won; lucky numbers "0001", "0002", ... (at least four
// digits, more when the count needs them).
std::vector<ParticipantRecord> MakeDemoParticipants(int count, std::uint64_t seed);

// Appends the preset lists (编号 from 1) and the participants to an open database. False when
// not every row went in.
bool WriteDemoData(SharedDataAccess& access, int participantCount, std::uint64_t seed);

}  // namespace data

// Helpers of the report tests: a temporary folder, database files with winners, the shipped
// winners template and a few inspections of laid-out pages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "manage/report/report_document.h"
#include "manage/report/report_template.h"

namespace report_testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct Winner {
  std::string luckyNumber;
  std::string staffNumber;
  std::string department;
  std::string name;
  std::string winTime;
  std::string level;
  std::string category;  // "奖品" or "奖金"
  std::string prize;
  std::string cash;
  std::string guest;
  bool forfeited = false;
};

// Winner number i of a series: lucky number "L" and i in five digits, a win time that grows
// with i, prizes for even numbers and cash for odd ones, every seventh one forfeited.
Winner NumberedWinner(int i);

// Makes a database file with the program's tables and the given participants, all of them
// winners, plus `others` participants who have not won.
void MakeDatabase(const std::string& path, const std::vector<Winner>& winners, int others = 0);

long long CountRows(const std::string& path, const std::string& table);

// The template that ships with the program, parsed; the test fails when it does not parse.
report::ReportTemplate ShippedTemplate();
std::string ShippedTemplatePath();

// The texts of a page's text operations, in drawing order.
std::vector<std::string> PageTexts(const report::Page& page);

// The full connection string the program hands the engine for a database file.
std::string ConnectionStringFor(const std::string& path);

}  // namespace report_testing

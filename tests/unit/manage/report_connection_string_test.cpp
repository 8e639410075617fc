// Reading the database file out of the report's connection string.
#include <gtest/gtest.h>

#include "manage/report/connection_string.h"

namespace report {
namespace {

TEST(ReportConnectionString, FindsTheDataSource) {
  const struct {
    std::string text;
    std::string source;
  } cases[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=C:\\抽奖\\抽奖数据.mdb",
       "C:\\抽奖\\抽奖数据.mdb"},
      {"Data Source=/tmp/a.mdb", "/tmp/a.mdb"},
      {"  data   SOURCE  =  D:\\x y\\a.mdb  ;", "D:\\x y\\a.mdb"},
      {";;Provider=x;;Data Source=a.mdb;;", "a.mdb"},
      {"Data Source=\"C:\\a;b\\c.mdb\";User ID=Admin", "C:\\a;b\\c.mdb"},
      {"Data Source=' padded ' ; Mode=Read", " padded "},
      {"Data Source=\"say \"\"hi\"\".mdb\"", "say \"hi\".mdb"},
      {"Data Source=first.mdb;Data Source=second.mdb", "second.mdb"},
      {"Extended Properties=\"a=b;c=d\";Data Source=e.mdb", "e.mdb"},
      {"Data Source=a=b.mdb", "a=b.mdb"},
  };
  // Names are matched ignoring case and outer spaces, and an unquoted value ends at the next
  // semicolon. Quotes keep semicolons and outer spaces as they are, and a doubled quote inside
  // stands for one. The first single equals sign splits, so the value a=b.mdb stays whole, and of
  // two data sources the last counts.
  for (const auto& c : cases) {
    const Result<std::string> source = DataSourceOf(c.text);
    ASSERT_TRUE(source.ok()) << c.text << ": " << source.error().message;
    EXPECT_EQ(source.value(), c.source) << c.text;
  }
}

TEST(ReportConnectionString, KeepsOtherSettingsAndEscapedEquals) {
  // In a name == stands for one equals sign and the next single one ends the name: Jet
  // OLEDB:Key==1=on splits into Jet OLEDB:Key=1 and on.
  const auto settings = ParseConnectionString("Provider = P ; Jet OLEDB:Key==1=on");
  ASSERT_TRUE(settings.ok());
  const std::vector<ConnectionSetting> expected = {{"Provider", "P"}, {"Jet OLEDB:Key=1", "on"}};
  EXPECT_EQ(settings.value(), expected);
}

TEST(ReportConnectionString, RefusesStringsWithoutAUsableDataSource) {
  const struct {
    std::string text;
    std::string says;  // part of the one message
  } cases[] = {
      {"", "没有指定数据源"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin", "没有指定数据源"},
      {"Data Source=", "没有指定数据源"},
      {"Data Source=\"\"", "没有指定数据源"},
      {"DataSource=a.mdb", "没有指定数据源"},
      {"Provider=x;Data Source", "“Data Source”后面缺少“=”"},
      {"=a.mdb", "没有名称"},
      {"Data Source=\"C:\\a.mdb", "缺少结束引号"},
      {"Data Source=\"a.mdb\" x;", "多余的字符"},
  };
  // An absent, empty or empty-quoted source gives the same message, and DataSource without its
  // space is a different name. Syntax errors have messages of their own, of which just a
  // characteristic part is compared.
  for (const auto& c : cases) {
    const Result<std::string> source = DataSourceOf(c.text);
    ASSERT_FALSE(source.ok()) << c.text;
    EXPECT_EQ(source.error().kind, ReportErrorKind::kConnectionString) << c.text;
    EXPECT_NE(source.error().message.find(c.says), std::string::npos)
        << c.text << ": " << source.error().message;
  }
}

}  // namespace
}  // namespace report

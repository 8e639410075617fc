// Which statements are queries of all columns of one table, and their form with the row id.
#include "data/query_shape.h"

#include <gtest/gtest.h>

namespace {

// A null table means WritableFormOf must return no value; otherwise the table is the name it must
// report.
struct ShapeCase {
  const char* statement;
  const char* table;  // null: not that shape
};

// Case, spacing, a closing semicolon and later clauses do not matter. Quoted names come back
// without their quotes and with a doubled quote made single, so "a""b" gives a"b.
TEST(QueryShapeTest, FindsTheTableOfASelectOfAllColumns) {
  const ShapeCase cases[] = {
      {"select * from 公司信息表", "公司信息表"},
      {"  SELECT  *  FROM  抽奖人员信息表  where 是否中奖=true ORDER BY 中奖时间 DESC ",
       "抽奖人员信息表"},
      {"select * from 奖项等级表;", "奖项等级表"},
      {"select * from [奖品 预设]", "奖品 预设"},
      {"select * from \"a\"\"b\" where x=1", "a\"b"},
      {"select * from `t`", "t"},
      {"select 姓名 from 登陆用户信息表", nullptr},
      {"select count(*) from 抽奖人员信息表", nullptr},
      {"select * from (select * from 公司信息表)", nullptr},
      {"select *, 1 from 公司信息表", nullptr},
      {"select * from", nullptr},
      {"select * from \"unterminated", nullptr},
      {"update 公司信息表 set 公司名称=''", nullptr},
      {"selectx * from 公司信息表", nullptr},
  };
  for (const ShapeCase& c : cases) {
    const auto shape = data::WritableFormOf(c.statement);
    if (c.table == nullptr) {
      EXPECT_FALSE(shape.has_value()) << c.statement;
    } else {
      // ASSERT ends the test here, because the next line would otherwise read through an empty
      // optional.
      ASSERT_TRUE(shape.has_value()) << c.statement;
      EXPECT_EQ(shape->table, c.table) << c.statement;
    }
  }
}

TEST(QueryShapeTest, SelectsTheRowIdFirstAndKeepsTheRest) {
  const auto shape =
      data::WritableFormOf("select * from 抽奖人员信息表 where 姓名=? order by 中奖时间 desc");
  ASSERT_TRUE(shape.has_value());
  // Only the row id is put in front of the star; the placeholder keeps its position, so values for
  // the original query still bind.
  EXPECT_EQ(shape->statement,
            "select rowid, * from 抽奖人员信息表 where 姓名=? order by 中奖时间 desc");
}

}  // namespace

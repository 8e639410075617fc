// The SQL that makes the seven tables of a new database file.
#include "data/schema.h"

namespace data {

// Strict tables refuse a value that does not fit a column's kind (a text that is no number in
// an integer column), so such a statement fails as a whole. Yes/no columns hold 0 or 1, which
// SQLite's literals true and false match. No index may change the order of a query without an
// order clause: an index on one column keeps rows with equal keys in row order.
std::string SchemaStatements() {
  return R"sql(
CREATE TABLE 抽奖人员信息表 (
  记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT,
  幸运号 TEXT NOT NULL DEFAULT '',
  工号 TEXT NOT NULL DEFAULT '',
  部门 TEXT NOT NULL DEFAULT '',
  姓名 TEXT NOT NULL DEFAULT '',
  是否中奖 INTEGER NOT NULL DEFAULT 0,
  中奖时间 TEXT NOT NULL DEFAULT '',
  中奖等级 TEXT NOT NULL DEFAULT '',
  中奖类别 TEXT NOT NULL DEFAULT '',
  所中奖品 TEXT NOT NULL DEFAULT '',
  所中奖金 TEXT NOT NULL DEFAULT '',
  抽奖嘉宾 TEXT NOT NULL DEFAULT '',
  是否弃权 INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX 抽奖人员信息表_是否中奖 ON 抽奖人员信息表 (是否中奖);
CREATE INDEX 抽奖人员信息表_幸运号 ON 抽奖人员信息表 (幸运号);
CREATE INDEX 抽奖人员信息表_是否弃权 ON 抽奖人员信息表 (是否弃权);
CREATE TABLE 奖项等级表 (
  记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 INTEGER NOT NULL DEFAULT 0,
  奖项等级 TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE TABLE 奖品预设表 (
  记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 INTEGER NOT NULL DEFAULT 0,
  奖品预设 TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE TABLE 奖金预设表 (
  记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 INTEGER NOT NULL DEFAULT 0,
  奖金预设 TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE TABLE 抽奖嘉宾预设表 (
  记录顺序 INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 INTEGER NOT NULL DEFAULT 0,
  抽奖嘉宾预设 TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE TABLE 公司信息表 (
  公司名称 TEXT NOT NULL DEFAULT '',
  活动名称 TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE TABLE 登陆用户信息表 (
  姓名 TEXT NOT NULL DEFAULT '',
  密码 TEXT NOT NULL DEFAULT ''
) STRICT;
)sql";
}

}  // namespace data

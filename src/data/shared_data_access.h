// The one connection and the one recordset that every window of the program shares, over the
// SQLite file that holds the participants, the preset lists, the company names and the users.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/bound_value.h"
#include "data/sqlite_handles.h"

namespace data {

class Recordset;

class SharedDataAccess {
 public:
  SharedDataAccess();
  ~SharedDataAccess();
  SharedDataAccess(const SharedDataAccess&) = delete;
  SharedDataAccess& operator=(const SharedDataAccess&) = delete;

  // Opens the database file. Fails on a missing file, a file that is no database, or one that
  // lacks any of the program's seven tables. The password must be empty: the file has none.
  // A read-only file opens; its writes fail. A lock held by another program is waited for up
  // to two seconds before a statement fails.
  bool OpenDatabase(const std::string& path, const std::string& password);
  bool IsOpen() const;

  // Runs one statement; false on any failure, which then changes nothing.
  bool Execute(std::string_view statement, const BoundValues& values = {});
  // Runs several statements as one unit: all of them take effect or none does.
  bool ExecuteAll(const std::vector<std::pair<std::string, BoundValues>>& statements);

  // Close whatever the recordset has open, then open it on a query's rows or a whole table;
  // the first row is current. Rows are read from the file as the walk reaches them, so the
  // file stays locked against other programs' writes while a row is current; walking past the
  // last row or closing releases it.
  bool OpenQuery(std::string_view statement, const BoundValues& values = {});
  bool OpenTable(std::string_view table);
  void CloseRecordset();

  // Reads never fail: without a current row, or for a missing column or value, they give "",
  // 0, false. A number reads as its decimal text; a text reads as the number it starts with, and
  // as true when that number is not 0 or the text is "true".
  int RecordCount() const;
  bool AtEnd() const;
  void MoveFirst();
  void MoveNext();
  std::string ReadText(std::string_view column) const;
  std::int64_t ReadInteger(std::string_view column) const;
  bool ReadBoolean(std::string_view column) const;

  // Writes to the current row, saved by Update (or, for an added row, by the next AddNew;
  // moving to another row saves them too). Rows added from the first AddNew until Update or
  // CloseRecordset go into the file together, or none of them when one cannot be saved; a
  // change not saved when the recordset closes is dropped. Only a table, or a query of all
  // columns of one table, can be written. Update is false when something was not saved, or
  // when the recordset is not open.
  void WriteText(std::string_view column, std::string_view text);
  void WriteInteger(std::string_view column, std::int64_t value);
  void AddNew();
  bool Update();

  // In the table the recordset is open on, makes current the first row in table order whose
  // `column` has the text of `value`, byte for byte. False, with no current row, when none does
  // or when the recordset is open on something else.
  bool FindRecord(std::string_view table, std::string_view column, const BoundValue& value);

 private:
  DatabaseHandle db_;  // declared first, so the recordset goes before the connection closes
  std::unique_ptr<Recordset> recordset_;
};

}  // namespace data

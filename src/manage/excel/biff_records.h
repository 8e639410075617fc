// The record structure of a workbook stream: records of a type and a length, each followed by
// the CONTINUE records that carry the rest of its data when it is too long for one record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace excel {

inline constexpr std::uint16_t kContinueRecord = 0x003C;

struct Record {
  std::uint16_t type = 0;
  std::string_view data;     // the record's own data, without its CONTINUE records
  std::size_t dataEnd = 0;   // stream position where the record's data ends
  std::size_t chainEnd = 0;  // stream position after its last CONTINUE record
};

enum class Step { kRecord, kEnd, kDamaged };

// Walks the records from a stream position on, each with its CONTINUE records.
class RecordCursor {
 public:
  RecordCursor(std::string_view stream, std::size_t position)
      : stream_(stream), position_(position) {}

  // kEnd at the end of the stream; kDamaged for a record that runs past it.
  Step Next(Record& record);

 private:
  std::string_view stream_;
  std::size_t position_;
};

// Reads a record's data and then the data of its CONTINUE records as one sequence. Where the
// characters of a string go on in a CONTINUE record, that record first repeats the width of
// the characters (the string's flag byte); ReadChars takes it into account.
class ContinuedReader {
 public:
  ContinuedReader(std::string_view stream, const Record& record);

  // Each returns false, reading nothing more, when the data ends first.
  bool ReadU8(std::uint8_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadU32(std::uint32_t& value);
  bool Skip(std::size_t count);
  // Appends `count` characters of one string, in UTF-16 when `wide`, else one byte each.
  bool ReadChars(std::size_t count, bool wide, std::string& utf8);
  // Appends `count` raw bytes (the 8-bit strings of Excel 5.0/95).
  bool ReadBytes(std::size_t count, std::string& bytes);
  bool AtEnd();

 private:
  // Moves to the data of the next CONTINUE record; false when there is none.
  bool NextSegment();
  std::size_t Available() const { return segment_.size() - position_; }

  std::string_view stream_;
  std::string_view segment_;
  std::size_t position_ = 0;
  std::size_t nextHeader_;
  std::size_t chainEnd_;
};

}  // namespace excel

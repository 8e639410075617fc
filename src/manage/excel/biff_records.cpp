/*
 * Walks a workbook stream record by record and reads data that spills over into CONTINUE records
 * as one run. RecordCursor checks a record together with its whole chain of continuations before
 * handing it out, and ContinuedReader relies on those bounds when it follows the chain itself.
 * Both work on views of the caller's stream, which must outlive them.
 */
#include "manage/excel/biff_records.h"

#include <algorithm>

#include "manage/excel/biff_text.h"
#include "manage/excel/little_endian.h"

namespace excel {

namespace {

constexpr std::size_t kHeaderSize = 4;

}  // namespace

// A record of 10 bytes at position 0 with one CONTINUE record of 5 gets dataEnd 14 and chainEnd 14
// + 4 + 5 = 23, where the next call starts. Fewer than four bytes left over count as the end, not
// as damage.
Step RecordCursor::Next(Record& record) {
  if (position_ > stream_.size() || stream_.size() - position_ < kHeaderSize) return Step::kEnd;
  const std::size_t length = excel::ReadU16(stream_, position_ + 2);
  const std::size_t dataStart = position_ + kHeaderSize;
  if (stream_.size() - dataStart < length) return Step::kDamaged;
  record.type = excel::ReadU16(stream_, position_);
  record.data = stream_.substr(dataStart, length);
  record.dataEnd = dataStart + length;
  std::size_t next = record.dataEnd;
  while (stream_.size() - next >= kHeaderSize && excel::ReadU16(stream_, next) == kContinueRecord) {
    const std::size_t continued = excel::ReadU16(stream_, next + 2);
    if (stream_.size() - next - kHeaderSize < continued) return Step::kDamaged;
    next += kHeaderSize + continued;
  }
  record.chainEnd = next;
  position_ = next;
  return Step::kRecord;
}

ContinuedReader::ContinuedReader(std::string_view stream, const Record& record)
    : stream_(stream),
      segment_(record.data),
      nextHeader_(record.dataEnd),
      chainEnd_(record.chainEnd) {}

bool ContinuedReader::NextSegment() {
  // RecordCursor has checked that every CONTINUE record up to chainEnd_ lies in the stream.
  if (nextHeader_ >= chainEnd_) return false;
  const std::size_t length = excel::ReadU16(stream_, nextHeader_ + 2);
  segment_ = stream_.substr(nextHeader_ + kHeaderSize, length);
  position_ = 0;
  nextHeader_ += kHeaderSize + length;
  return true;
}

bool ContinuedReader::AtEnd() {
  // A loop, since a CONTINUE record may itself carry no data.
  while (Available() == 0) {
    if (!NextSegment()) return true;
  }
  return false;
}

bool ContinuedReader::ReadU8(std::uint8_t& value) {
  if (AtEnd()) return false;
  value = excel::ReadU8(segment_, position_++);
  return true;
}

bool ContinuedReader::ReadU16(std::uint16_t& value) {
  if (Available() >= 2) {
    value = excel::ReadU16(segment_, position_);
    position_ += 2;
    return true;
  }
  // The two bytes may lie on either side of a record boundary.
  std::uint8_t low = 0;
  std::uint8_t high = 0;
  if (!ReadU8(low) || !ReadU8(high)) return false;
  value = static_cast<std::uint16_t>(low | high << 8);
  return true;
}

bool ContinuedReader::ReadU32(std::uint32_t& value) {
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  if (!ReadU16(low) || !ReadU16(high)) return false;
  value = low | static_cast<std::uint32_t>(high) << 16;
  return true;
}

bool ContinuedReader::Skip(std::size_t count) {
  while (count > 0) {
    if (AtEnd()) return false;
    const std::size_t step = std::min(count, Available());
    position_ += step;
    count -= step;
  }
  return true;
}

bool ContinuedReader::ReadBytes(std::size_t count, std::string& bytes) {
  while (count > 0) {
    if (AtEnd()) return false;
    const std::size_t step = std::min(count, Available());
    bytes.append(segment_.substr(position_, step));
    position_ += step;
    count -= step;
  }
  return true;
}

// On failure the characters read so far stay in `utf8`, so a caller that shares the buffer between
// strings has to cut them off again.
bool ContinuedReader::ReadChars(std::size_t count, bool wide, std::string& utf8) {
  char16_t pendingHigh = 0;
  while (count > 0) {
    // Six bytes left of a five-character wide string give three characters; if the next record's
    // flag byte is 0, the other two take one byte each.
    if (Available() == 0) {
      std::uint8_t flags = 0;
      if (!NextSegment() || !ReadU8(flags)) return false;
      wide = (flags & 0x01) != 0;
      continue;
    }
    const std::size_t unit = wide ? 2 : 1;
    const std::size_t step = std::min(count, Available() / unit);
    if (step == 0) return false;  // half a UTF-16 unit before the record's end
    const std::string_view bytes = segment_.substr(position_, step * unit);
    if (wide) {
      AppendUtf16(bytes, pendingHigh, utf8);
    } else {
      // A high surrogate from a wide segment cannot pair with one-byte characters; settling it
      // first keeps its replacement in the right place.
      FinishUtf16(pendingHigh, utf8);
      AppendCompressed(bytes, utf8);
    }
    position_ += step * unit;
    count -= step;
  }
  FinishUtf16(pendingHigh, utf8);
  return true;
}

}  // namespace excel

/*
 * Keeps a bounded list of records in memory and turns it into lines of text and back. Load reads
 * through Decode and puts a file it cannot take aside; Append and Replace go through Put, which
 * cuts the record, corrects bytes_ and lets Trim drop the oldest. Flush either adds the newest
 * fresh_ records to the file or has WriteWhole replace it with Encode's text, judging by whole_,
 * fresh_, diskRecords_ and diskBytes_. Load belongs before the first Flush, since a list that was
 * never loaded replaces whatever the file held.
 */
#include "engine/device/RecordFile.h"

#include <charconv>
#include <utility>

#include "engine/device/Storage.h"

namespace orv {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// A version has at most this many digits, so that it always fits an int.
constexpr std::size_t kMaxVersionDigits = 9;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Must count exactly what AppendEscaped writes (2 bytes for a short escape, 4 for \xHH, else 1):
// bytes_ is built from these counts, and a mismatch would make Trim and the size bound wrong.
std::size_t EscapedBytes(std::string_view field) {
  std::size_t n = 0;
  for (const char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
      n += 2;
    } else if (IsControl(c)) {
      n += 4;
    } else {
      n += 1;
    }
  }
  return n;
}

void AppendEscaped(std::string& out, std::string_view field) {
  for (const char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // The byte 0x1F becomes \x1F, four characters. Bytes from 0x80 up are not control bytes
        // here, so UTF-8 text passes through unchanged.
        if (IsControl(c)) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
}

// Takes lower case as well, though AppendEscaped writes upper case only; -1 marks a character that
// is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Cuts text to at most maxBytes without splitting a UTF-8 character.
void CutAtCharacter(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  // text[end] is the first byte to go. While it is a continuation byte (10xxxxxx), the cut would
  // fall inside a character, so it moves back: C3 A9 cut to 1 byte starts at A9, steps to C3 and
  // leaves an empty string.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

std::string ControlByte(const std::string& where, unsigned char c) {
  return where + " holds the control byte 0x" + kHex[c >> 4] + kHex[c & 0xF] + " (not a text file)";
}

void EncodeLine(std::string& out, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out += '\t';
    AppendEscaped(out, record[i]);
  }
  out += '\n';
}

std::string Header(const RecordFileFormat& f) {
  return f.kind + " " + std::to_string(f.version) + "\n";
}

}  // namespace

// The storage is held by reference and must outlive this object. The parameter is already moved
// from when loadedVersion_ is set, so it reads format_, which is declared, and so initialised,
// earlier.
RecordFile::RecordFile(const Storage& storage, RecordFileFormat format)
    : storage_(storage), format_(std::move(format)), loadedVersion_(format_.version) {
  if (format_.asideName.empty()) format_.asideName = format_.fileName + ".unreadable";
  // Even an empty line decodes to one field, so a bound of 0 could not be kept.
  if (format_.maxFields == 0) format_.maxFields = 1;
}

std::size_t RecordFile::LineBytes(const Record& record) {
  // N fields take N - 1 tabs and one line feed, N bytes together: {"a", "b\n"} gives 2 + 1 + 3 =
  // 6.
  std::size_t n = record.size();  // the tabs between the fields, and the line feed
  for (const auto& field : record) n += EscapedBytes(field);
  return n;
}

// Drops from the front until both bounds hold. A single record too big for maxBytes goes as well,
// so the list can end up empty and a record just appended may be gone.
void RecordFile::Trim() {
  const std::size_t header = Header(format_).size();
  while (!records_.empty() &&
         (records_.size() > format_.maxRecords || header + bytes_ > format_.maxBytes)) {
    bytes_ -= LineBytes(records_.front());
    records_.pop_front();
  }
}

void RecordFile::Load() {
  records_.clear();
  bytes_ = 0;
  dirty_ = false;
  whole_ = true;
  fresh_ = 0;
  writable_ = true;
  loadedVersion_ = format_.version;
  setAside_.reset();
  (void)storage_.RemoveStaleTemporaries(format_.fileName);
  // Asks Occupied, not Exists, so that a directory or a dangling link under this name also counts
  // as something in the way, fails to read and is put aside.
  if (!storage_.Occupied(format_.fileName)) return;

  std::string reason;
  auto text = storage_.Read(format_.fileName, format_.maxBytes);
  if (text) {
    auto decoded = Decode(*text);
    if (decoded) {
      records_ = std::move(decoded->records);
      loadedVersion_ = decoded->version;
      for (const auto& r : records_) bytes_ += LineBytes(r);
      // dirty_ stays false even if this drops records: the file keeps its surplus until a later
      // change is flushed.
      Trim();
      return;
    }
    reason = decoded.error();
  } else {
    reason = text.error();
  }

  SetAside aside{std::move(reason), {}};
  // Moving comes first because it frees the name. A copy leaves the unreadable file in place, but
  // its content is then kept elsewhere, so the next write may replace it.
  auto moved = storage_.MoveToFreeName(format_.fileName, format_.asideName);
  if (moved) {
    aside.keptAs = *moved;
  } else if (auto copied = storage_.CopyToFreeName(format_.fileName, format_.asideName)) {
    aside.keptAs = *copied;
  } else {
    writable_ = false;
    aside.reason += "; no copy could be kept (" + moved.error() + "; " + copied.error() + ")";
  }
  setAside_ = std::move(aside);
}

void RecordFile::Append(Record record) {
  // The placeholder has no fields, so LineBytes gives 0 for it and Put can subtract the old
  // record's size the same way as for a replaced one.
  records_.push_back({});
  ++fresh_;
  Put(records_.size() - 1, std::move(record));
}

void RecordFile::Replace(std::size_t index, Record record) {
  if (index >= records_.size()) return;
  // An append can only add to the end of the file, so a change further up needs the whole file
  // written.
  whole_ = true;
  Put(index, std::move(record));
}

void RecordFile::Put(std::size_t index, Record record) {
  if (record.size() > format_.maxFields) record.resize(format_.maxFields);
  // An empty record and a record of one empty field are the same line.
  if (record.empty()) record.emplace_back();
  for (auto& field : record) CutAtCharacter(field, format_.maxFieldBytes);
  // The old size comes off before the new one goes on, and both before Trim, which decides by
  // bytes_.
  bytes_ -= LineBytes(records_[index]);
  bytes_ += LineBytes(record);
  records_[index] = std::move(record);
  dirty_ = true;
  Trim();
}

void RecordFile::Clear() {
  if (records_.empty()) return;
  records_.clear();
  bytes_ = 0;
  dirty_ = true;
  whole_ = true;
}

Status RecordFile::Flush() {
  if (!dirty_) return {};
  // Cleared before the outcome is known, so a failing flush is not repeated until the next change.
  // whole_ remembers that the file is still behind.
  dirty_ = false;
  if (!writable_) {
    return Fail("the unreadable " + format_.fileName +
                " in place could not be kept aside, so it is not written over");
  }
  // fresh_ can exceed the list's size when Trim dropped records that were never written; the tail
  // then no longer stands for all of them, and the file is written whole.
  if (format_.appended && !whole_ && fresh_ <= records_.size()) {
    std::string tail;
    for (std::size_t i = records_.size() - fresh_; i < records_.size(); ++i) {
      EncodeLine(tail, records_[i]);
    }
    // Appending leaves trimmed records in the file, so it may run a quarter over before a whole
    // write shrinks it: with maxRecords 1000, up to 1250 lines. Decode keeps only the newest 1000
    // of them.
    const std::size_t most = format_.maxRecords + format_.maxRecords / 4;
    if (diskRecords_ + fresh_ <= most && diskBytes_ + tail.size() <= format_.maxBytes) {
      if (storage_.Append(format_.fileName, tail)) {
        diskRecords_ += fresh_;
        diskBytes_ += tail.size();
        fresh_ = 0;
        return {};
      }
      // Whatever part of the tail went in, the whole file written now replaces it.
    }
  }
  return WriteWhole();
}

Status RecordFile::WriteWhole() {
  const std::string bytes = Encode();
  Status written = storage_.WriteAtomic(format_.fileName, bytes);
  // After a failure the file's state is not relied on, so the next write must be whole too. The
  // counts below change only on success.
  whole_ = !written;
  if (written) {
    fresh_ = 0;
    diskRecords_ = records_.size();
    diskBytes_ = bytes.size();
  }
  return written;
}

std::optional<RecordFile::SetAside> RecordFile::TakeSetAside() {
  return std::exchange(setAside_, std::nullopt);
}

std::string RecordFile::Encode() const {
  std::string out = Header(format_);
  out.reserve(out.size() + bytes_);
  for (const auto& record : records_) EncodeLine(out, record);
  return out;
}

// Reads strictly: one bad line fails the whole file, with the line number in the message. No
// member changes, so Load can drop the result and keep its empty list.
Result<RecordFile::Decoded> RecordFile::Decode(std::string_view bytes) const {
  Decoded out;
  if (bytes.size() > format_.maxBytes) {
    return Fail(format_.fileName + " holds " + std::to_string(bytes.size()) +
                " bytes, more than the " + std::to_string(format_.maxBytes) + " allowed");
  }
  const std::size_t headerEnd = bytes.find('\n');
  const std::string_view header = bytes.substr(0, headerEnd);
  const std::string prefix = format_.kind + " ";
  const std::string_view digits =
      header.starts_with(prefix) ? header.substr(prefix.size()) : std::string_view{};
  // Refuses a missing number, a sign, spaces and a leading zero, so version 0 is refused too. Nine
  // digits give at most 999999999, which fits a 32-bit int.
  bool number = !digits.empty() && digits.size() <= kMaxVersionDigits && digits[0] != '0';
  for (const char c : digits) number = number && c >= '0' && c <= '9';
  if (headerEnd == std::string_view::npos || !number) {
    return Fail(format_.fileName + " is not a " + format_.kind + " file (its first line is not \"" +
                format_.kind + " <version>\")");
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), out.version);
  if (out.version > format_.version) {
    return Fail(format_.fileName + " was written by a later version of the game (version " +
                std::to_string(out.version) + "; this one reads up to " +
                std::to_string(format_.version) + ")");
  }

  std::size_t pos = headerEnd + 1;
  std::size_t lineNo = 1;
  while (pos < bytes.size()) {
    ++lineNo;
    const std::string where = format_.fileName + " line " + std::to_string(lineNo);
    const std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) {
      // An append the program did not live to finish.
      if (format_.appended) break;
      return Fail(where + " is cut short (no line end)");
    }
    const std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;

    // Starts with one field, and each tab opens another, so "a\t" gives two fields, the second
    // empty.
    Record record(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if (c == '\t') {
        if (record.size() == format_.maxFields) {
          return Fail(where + " has more than " + std::to_string(format_.maxFields) + " fields");
        }
        record.emplace_back();
        continue;
      }
      // A carriage return is caught here too, so a file whose line ends were turned into CR LF is
      // refused.
      if (IsControl(c)) return Fail(ControlByte(where, c));
      std::string& field = record.back();
      if (c != '\\') {
        field += static_cast<char>(c);
      } else if (i + 1 >= line.size() || line[i + 1] == '\t') {
        return Fail(where + " has a field ending in a lone backslash");
      } else {
        const char e = line[++i];
        if (IsControl(static_cast<unsigned char>(e))) {
          return Fail(ControlByte(where, static_cast<unsigned char>(e)));
        }
        if (e == '\\') {
          field += '\\';
        } else if (e == 't') {
          field += '\t';
        } else if (e == 'n') {
          field += '\n';
        } else if (e == 'r') {
          field += '\r';
        } else if (e == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                   HexDigit(line[i + 2]) >= 0) {
          field += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
          i += 2;
        } else {
          return Fail(where + " holds an unknown escape \\" + std::string(1, e));
        }
      }
      // Checked after each byte, on the decoded text, so an escape counts as one byte, as it does
      // when Put cuts a field.
      if (field.size() > format_.maxFieldBytes) {
        return Fail(where + " has a field longer than " + std::to_string(format_.maxFieldBytes) +
                    " bytes");
      }
    }
    if (format_.check) {
      if (std::string wrong = format_.check(record, out.version); !wrong.empty()) {
        return Fail(where + ": " + wrong);
      }
    }
    out.records.push_back(std::move(record));
    // Drops the oldest while reading, so a file with appended surplus does not hold more than
    // maxRecords in memory.
    if (out.records.size() > format_.maxRecords) out.records.pop_front();
  }
  return out;
}

}  // namespace orv

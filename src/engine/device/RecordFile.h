#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace orv {

class Storage;

// One record: its fields, in the order the owner gives them meaning.
using Record = std::vector<std::string>;

// What a record file is called and what it may hold.
struct RecordFileFormat {
  std::string fileName;  // "OrvantaSim.Log"
  // The file's first line is "<kind> <version>"; a file of another kind is not read.
  std::string kind;
  // The version this build writes; an older file is read (the check sees its version), a
  // newer one is not.
  int version = 1;
  // The bounds: only the newest maxRecords are kept, and old records go until the whole file
  // fits in maxBytes. A file bigger than maxBytes is refused from its size alone.
  std::size_t maxRecords = 1000;
  std::size_t maxBytes = 1 << 20;
  // Per record. A field appended longer than maxFieldBytes is cut there (at a character
  // boundary), extra fields are dropped; a file holding either is damaged.
  std::size_t maxFields = 8;
  std::size_t maxFieldBytes = 1000;
  // The owner's own check of one record read from a file of the given version: empty when it
  // is good, else what is wrong with it (the whole file then counts as damaged).
  std::function<std::string(const Record&, int version)> check;
  // Records appended since the last write go to the end of the file in one append, without
  // writing the rest again; the file is written whole (atomically) when anything else
  // changed, at the first write after reading it, and when the appends would take it past
  // its bounds (a quarter more records than it keeps, or maxBytes). A last line cut short,
  // left by a program that died while appending, is dropped on reading.
  bool appended = false;
  // Where a damaged file is kept: this name, then .1, .2, ...; fileName + ".unreadable" when
  // empty.
  std::string asideName;
};

// A bounded list of records kept in a text file of its own beside the save: read once at
// start, appended to in memory, and written whole and atomically when flushed (a crash
// leaves the old file or the new one). A file that cannot be read is moved aside (never
// deleted) and a new one started; the reason is reported once.
//
// The file is text, one record per line: the header line "<kind> <version>", then each
// record's fields separated by tabs. In a field, a backslash, tab, line feed and carriage
// return are written \\ \t \n \r and any other control byte \xHH, so a line holds no control
// byte but its tabs and its end; every line ends with a line feed.
class RecordFile {
 public:
  RecordFile(const Storage& storage, RecordFileFormat format);

  // What became of a file that could not be read.
  struct SetAside {
    std::string reason;  // what was wrong with it
    std::string keptAs;  // the name it was moved or copied to; empty when it could not be kept
  };

  // Reads the file: a missing one is an empty list. One that cannot be read is kept aside
  // and the list starts empty; when it can be kept nowhere it is left in place and this run
  // never writes over it. Reading again replaces what is held.
  void Load();
  const std::deque<Record>& Records() const { return records_; }
  // The version of the file last read; the current version when none was read.
  int LoadedVersion() const { return loadedVersion_; }

  // Adds a record at the end (cut to the bounds) and drops the oldest past them.
  void Append(Record record);
  // Puts a record in the place of the one at index (cut to the bounds like an appended one);
  // an index past the end does nothing.
  void Replace(std::size_t index, Record record);
  void Clear();
  // Writes what changed since the last write: the new records alone where the format
  // appends, else the whole list. A failed write is tried again, whole, by the next flush
  // after a change.
  Status Flush();
  bool Dirty() const { return dirty_; }
  // False while an unreadable file that could not be kept aside is in the file's place.
  bool Writable() const { return writable_; }

  // The damaged file found by the last Load, once: later calls return nothing.
  std::optional<SetAside> TakeSetAside();

  // The file's bytes for these records, and the records of these bytes (with the version
  // they were written in), for tools and tests.
  std::string Encode() const;
  struct Decoded {
    std::deque<Record> records;
    int version = 0;
  };
  Result<Decoded> Decode(std::string_view bytes) const;

  const RecordFileFormat& Format() const { return format_; }

 private:
  // The bytes one record takes in the file, its line feed included.
  static std::size_t LineBytes(const Record& record);
  void Trim();
  // Cuts a record to the bounds and puts it at index, keeping the byte count.
  void Put(std::size_t index, Record record);
  // Writes the whole list atomically.
  Status WriteWhole();

  const Storage& storage_;
  RecordFileFormat format_;
  std::deque<Record> records_;
  std::size_t bytes_ = 0;  // the encoded size of records_, header excluded
  int loadedVersion_;
  bool dirty_ = false;
  // What the file on disk holds beyond the list, for appending: whether the next write must
  // be whole, the records appended to the list since the last write (all at its end), and
  // the records and bytes of the file as last written.
  bool whole_ = true;
  std::size_t fresh_ = 0;
  std::size_t diskRecords_ = 0;
  std::size_t diskBytes_ = 0;
  bool writable_ = true;
  std::optional<SetAside> setAside_;
};

}  // namespace orv

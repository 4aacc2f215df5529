#pragma once

namespace orv {

class SaveBuild;
class SaveRestore;
class SaveOwners;

// The game's saved fields: every manager's field list, visited in the record's group order
// (player, contacts, plans, calendar, home, vehicles, balance, loans, courses, jobs,
// businesses, crime, idle). The game provides it, so that the save reaches the fields
// without knowing the managers; the visitors are in save/SaveFieldVisitors.h.
class SavedFields {
 public:
  virtual void Visit(SaveBuild& v) = 0;
  virtual void Visit(SaveRestore& v) = 0;
  virtual void Visit(SaveOwners& v) = 0;
  // After a load has restored every field: what follows from them and is not saved as such
  // is worked out again.
  virtual void Loaded() {}

 protected:
  ~SavedFields() = default;
};

}  // namespace orv

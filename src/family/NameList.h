#pragma once

#include <array>
#include <string_view>

namespace orv {

// The first names of the people the player meets and of the children born or adopted. The
// profile generators draw only from the first kDrawnNames of each pool.
struct NameList {
  static constexpr std::array<std::string_view, 36> maleName = {
      "Benjamin",  "Oliver", "Liam",        "Hugo",    "Alexander", "Jose",   "Hiroshi", "Elijah",
      "Francesco", "Tom",    "John",        "William", "Berry",     "Tony",   "Bruce",   "Robert",
      "James",     "David",  "Joseph",      "Ayaan",   "Daniel",    "Ethan",  "Lucas",   "Henry",
      "Sebastian", "Samuel", "Christopher", "Ryan",    "Nathan",    "Landon", "Miles",   "Peter",
      "Adam",      "Kai",    "Damon",       "Stefan"};
  static constexpr std::array<std::string_view, 36> FemaleName = {
      "Amilia",    "Olivia", "Emma",    "Charlotte", "Louise",   "Lucia",
      "Sophia",    "Maria",  "Nozomi",  "Ayesha",    "Tanisha",  "Kashmira",
      "Miley",     "Mia",    "Natasha", "Sara",      "Jennifer", "Susan",
      "Elizabeth", "Evelyn", "Myra",    "Isabella",  "Ava",      "Caroline",
      "Elena",     "Hope",   "Candice", "Nina",      "Camila",   "Layla",
      "Chloe",     "Nora",   "Hailey",  "Alexandra", "Amanda",   "Laura"};
  static constexpr int kDrawnNames = 21;
};

}  // namespace orv

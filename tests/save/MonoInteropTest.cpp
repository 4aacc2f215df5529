/*
 * These tests hold the save codec against Mono's own binary formatter through a small C# peer
 * program. The fixture compiles the peer into a temporary directory, and the tests are skipped
 * where Mono is missing. In one direction we encode a filled record and the peer reads it; in the
 * other the peer writes a file and both of our decoders read it. Each side is turned into sorted
 * "name=value" lines that are compared as text, so the printing helpers here must match the peer's
 * output format exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "save/SaveCodec.h"
#include "save/SaveData.h"
#include "support/TestGame.h"

// The save file is checked against the runtime whose binary formatter defines the format:
// it must read our files and we must read its files, member for member.

namespace orv {
namespace {

namespace fs = std::filesystem;

// Tries the entries of PATH in turn and accepts the first that holds an executable of this name.
// Empty entries are skipped, and an unset PATH counts as not found.
bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Runs a command of fixed words (paths of our own temporary directory) and returns its
// standard output, or nullopt when it fails.
std::optional<std::string> Shell(const std::string& command) {
  // popen passes the command to the shell. The callers put paths in single quotes, so spaces are
  // fine but a path must not contain a single quote itself.
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // The output is read to its end before closing, so the child is never cut off while writing. Any
  // status other than 0 drops what was read.
  if (::pclose(p) != 0) return std::nullopt;
  return out;
}

// Two upper-case digits per byte, joined by dashes: "Ada" becomes 41-64-61 and an empty string
// stays empty. The cast to unsigned char keeps bytes above 7F from being widened as negative
// numbers and printed with leading Fs.
std::string Hex(const std::string& s) {
  std::string out;
  char b[4];
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(s[i]));
    if (i) out += '-';
    out += b;
  }
  return out;
}
// Floats are compared by their bits, so no decimal rounding can hide a difference: 1.0f prints as
// 3f800000, and 0.0f and -0.0f differ.
std::string Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  char b[16];
  std::snprintf(b, sizeof b, "%08x", u);
  return b;
}
std::string One(int v) { return std::to_string(v); }
std::string One(float v) { return Bits(v); }
std::string One(bool v) { return v ? "true" : "false"; }
// The prefix keeps an empty string, printed as "s:", apart from a missing one, printed as "null".
std::string One(const std::string& v) { return "s:" + Hex(v); }
std::string One(const std::optional<std::string>& v) { return v ? One(*v) : "null"; }
template <class T>
std::string List(const std::vector<T>& v) {
  std::string out = "[";
  // An element of a vector<bool> can be a proxy object; the cast gives One a plain value to choose
  // its overload by. {true, false} prints as [true,false].
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + One(static_cast<T>(v[i]));
  return out + "]";
}

// The record as the peer prints it: one "name=value" line per member, sorted.
std::vector<std::string> Lines(const SaveData& d) {
  std::vector<std::string> out;
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The index ties a member's name to its value, so SaveMembers and At must keep the same order.
    // Whatever is neither empty nor a single value is taken to be a vector, so a new kind of
    // member needs its own branch here.
    std::string value = std::visit(
        [&](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            return "null";
          } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> ||
                               std::is_same_v<V, bool> || std::is_same_v<V, std::string>) {
            return One(v);
          } else {
            return List(v);
          }
        },
        d.At(i));
    out.push_back(std::string(members[i].name) + "=" + value);
  }
  // Sorting both sides the same way means the peer may print its members in any order.
  std::sort(out.begin(), out.end());
  return out;
}

// Splitting at line ends is sound because strings are printed as hex, so a value cannot contain a
// line break of its own.
std::vector<std::string> Sorted(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class MonoPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both tools are needed: mcs compiles the peer and mono runs it. A skip in SetUp also keeps
    // the test body from running.
    if (!OnPath("mono") || !OnPath("mcs")) {
      GTEST_SKIP() << "Mono is not installed (apt-get install mono-devel): the save file is not "
                      "checked against the runtime's own binary formatter";
    }
    // The environment variable wins over the source path built into the test, so the tests can run
    // against a tree that has moved.
    const char* source = std::getenv("ORVANTA_SOURCE_DIR");
    if (!source) source = ORVANTA_SOURCE_TREE;
    peer_ = dir_.path / "SaveDataPeer.exe";
    const fs::path cs = fs::path(source) / "tests" / "save" / "mono" / "SaveDataPeer.cs";
    // The fixture and its directory are made anew for each test, so the peer is compiled each
    // time. A failure here is fatal and stops the test before it can run a peer that is not there.
    ASSERT_TRUE(Shell("mcs -nologo -out:'" + peer_.string() + "' '" + cs.string() + "' 2>&1"))
        << "the peer did not compile";
  }

  testing::TempDir dir_;
  fs::path peer_;
};

// Starts from a new game and overwrites many members with distinctive values, so that a skipped,
// swapped or shifted member shows up as a differing line.
SaveData Record() {
  testing::TestGame t;
  auto& m = t.m();
  // The ë takes two bytes in UTF-8, so this name has 14 characters but 15 bytes; a length counted
  // in characters would shift all that follows.
  m.player.PlayerName = "Zoë \"Z\" Marlow";
  m.player.Health = 61;
  m.player.StartCash = 40000.0f;
  // A negative amount with no exact binary form, which must come back with the same bits.
  m.finance.BankBalance = -1234.56f;
  m.jobs.ActiveJobs = {3, 0};
  m.jobs.Experiance[3] = 14;
  // Three contacts, numbered 0 to 2. The per-contact lists below line up with them by position.
  m.characters.ContactID = {0, 1, 2};
  m.characters.CharacterNames = {"Ada", "", "Bo"};
  m.characters.partnerPrefrence = {PartnerPrefrence::Bisexual, PartnerPrefrence::Heterosexual,
                                   PartnerPrefrence::Homosexual};
  m.characters.relationType = {RelationType::LifePartner, RelationType::Chiild,
                               RelationType::Friend};
  m.characters.NatureDescription = {CharacterNature::Angry, CharacterNature::Happy,
                                    CharacterNature::Sad};
  m.characters.BirthCharThisMonth = {2, 0};
  m.characters.OutOfContacts = {false, true, false};
  m.characters.MonthlyExpCost = {0.0f, 150.5f, 0.0f};
  m.characters.MainCharcter = 5;
  m.characters.MainSxPrefer = 3;
  m.characters.ChildCount = 1;
  m.characters.AvatarList = {4, 0, 15};
  m.characters.BirthMonths = {11, 3, 7};
  m.characters.BirthDates = {27, 5, 1};
  m.characters.PregnentCountDown = {4, 0, 0};
  m.characters.Age = {33, 2, 61};
  m.characters.Strength = {88, 35, 0};
  m.characters.CharacterHour = {6, 0, 3};
  m.characters.totalCharacterHour = 9;
  m.characters.TotalCharacterExpenses = 150.5f;
  m.characters.Occupation = {12, 1, 40};
  m.characters.partnerID = 0;
  m.characters.PartnerFoundedCheatedOnYou = true;
  m.characters.PlayerIsMarried = true;
  m.characters.PlayerIsPregnent = 7;
  m.characters.TryingForChild = true;
  m.characters.MonthInRelation = {40, 2, 13};
  m.characters.MaxAdoptBabyCountPerMonth = 2;
  m.characters.MakeLovePerMonth = {3, 0, 0};
  m.characters.MaxFriendSearchPerMonth = 4;
  // Kept at whatever length they were saved with.
  m.characters.PurposedForRelationship = {true, false};
  // The lists in this group have 2, 4, 1 and 5 entries against three contacts, so code that cut or
  // filled them to the number of contacts would fail.
  m.characters.PurposedForMarriage = {false, false, true, true};
  m.characters.CheapGifted = {true};
  m.characters.ExpensiveGifted = {false, true, false, true, true};
  m.business.TotalProfit = {1e6f, -3.5f, 0.0f, 7.25f};
  m.property.myProperty = 5;
  m.property.Level = 2;
  m.property.itsRented = true;
  m.property.propertyAge = 37;
  m.property.TotalGarageSpace = 3;
  m.property.UpgradeCosts = {12000.0f, 24000.0f, 36000.5f, -0.25f};
  m.loans.elegibaleLoanAmount = 21600.0f;
  m.loans.LeftOverDebt = -766.67f;
  m.loans.MonthyPaymentAmount = 866.67f;
  m.loans.InterestRate = 20;
  m.loans.MonthLeft = 59;
  m.loans.IncremenatLoanAmount = 2160.0f;
  m.business.CurrentEarningPerMonth = -1503.75f;
  m.business.TotalBusinessWeekTime = 60;
  m.business.BusinessIsActive = {true, false, true, false};
  m.business.BusinessPassiveMode = {false, false, true, false};
  m.business.BranchesCount = {3, 1, 5, 1};
  m.business.StaffUpgraded = {true, false, false, false};
  m.business.MonthlyCustomersAllowed = {7200, 900, 3000, 2400};
  m.business.MonthlyCustomersCurrent = {1234, 0, 75, 0};
  m.business.CustomerGrwothRate = {36, 0, 0, 0};
  m.business.NegativeGrowthRate = {0, 0, 75, 0};
  m.business.BusinessPopularity = {60, 15, 0, 2};
  m.business.BusinessPopularityBooster = {12, 0, 0, 0};
  m.business.BusinessDiscounts = {20, 0, 0, 0};
  m.business.AdvertisementBudget = {2880.5f, 0.0f, 0.0f, 0.0f};
  m.business.BusinessIsShutdown = {false, false, true, false};
  m.vehicles.MyVehicleList = {3, 0, 12};
  m.vehicles.ActiveAndRunning = {true, false, true};
  // Ages are stored by vehicle number and not by position in the owned list, hence the indexes 3
  // and 12.
  m.vehicles.vehicleAge[3] = 27;
  m.vehicles.vehicleAge[12] = 150;
  m.vehicles.totalTimeBoost = 118;
  m.crime.LockPicks = 9;
  m.crime.JailedTime = 7;
  m.crime.LastJailedYear = 2041;
  m.idle.MaxRealMinutes = 480;
  m.idle.NumberOfDaysBonused = 7;
  m.idle.LastYear = 2026;
  m.idle.LastMonth = 11;
  m.idle.LastDate = 30;
  m.idle.LastHour = 23;
  m.idle.LastMin = 59;
  m.idle.LastSec = 58;
  m.idle.LastClaimYear = 2025;
  m.idle.LastClaimMonth = 2;
  m.idle.LastClaimDate = 28;
  m.idle.LastClaimHour = 7;
  m.idle.LastClaimMin = 5;
  m.idle.LastClaimSec = 1;
  SaveData d = SaveData::FromGame(m);
  // Set on the finished record, replacing the names taken from the game. It mixes an empty string
  // with missing ones, and has three missing in a row and one alone, because the format writes a
  // run of nulls with a different record than a single null.
  d.Get<SaveData::Strings>("CharacterNames") = {"Ada",        std::nullopt, std::nullopt,
                                                std::nullopt, "",           std::nullopt};
  return d;
}

TEST_F(MonoPeer, ReadsOurFileMemberForMember) {
  const SaveData d = Record();
  const fs::path file = dir_.path / "ours.save";
  const auto bytes =
      EncodeSaveData(d, "Orvanta, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the peer opens it. Binary mode keeps the bytes unchanged.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  auto out = Shell("mono '" + peer_.string() + "' read '" + file.string() + "'");
  ASSERT_TRUE(out) << "the peer could not read our file";
  // The full lists are compared, so a member that only one side knows fails the test as surely as
  // a wrong value.
  EXPECT_EQ(Sorted(*out), Lines(d));
}

TEST_F(MonoPeer, WeReadItsFileMemberForMember) {
  const fs::path file = dir_.path / "theirs.save";
  // While writing, the peer also prints the values it stored, and that output is the expected
  // result below.
  auto out = Shell("mono '" + peer_.string() + "' write '" + file.string() + "'");
  ASSERT_TRUE(out) << "the peer could not write";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The decoder is given a view of these bytes, so the string has to stay alive and unchanged
  // through both decodes.
  auto d = DecodeSaveData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(Lines(d.value()), Sorted(*out));
  // The runtime's layout is one the direct decoder covers, and it reads it alike.
  const auto direct =
      DecodeSaveDataDirect({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  // Without this check a layout that the direct decoder turns down could pass unnoticed, since the
  // first decode has already succeeded.
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(Lines(*direct), Sorted(*out));
}

}  // namespace
}  // namespace orv

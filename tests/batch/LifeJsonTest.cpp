/*
 * Holds the one-line JSON form of a life record to an exact round trip and to refusals that name
 * the fault. Full() builds one record of awkward values; the first test writes it, parses it and
 * writes it again. The other tests start from that same line, damaged through Edited() or repeated
 * in a stream for ReadLives. A parse gives either a value or an error text, so ok() is checked
 * before either is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "batch/LifeJson.h"

namespace orv::batch {
namespace {

// Values that are easily lost on the way: an index beyond 32 bits, the largest 32-bit seed, a
// double that needs 17 digits, negative zero, quotes in a text and a NaN. The counts from
// monthsUnemployed to lifeCoins are all different, so two swapped fields would show. at60 is left
// unset.
LifeRecord Full() {
  LifeRecord r;
  r.index = 12345678901;
  r.seed = 4294967295u;
  r.policy = "social";
  r.ageAtEnd = 71;
  r.cause = "health";
  r.at25 = Snapshot{0.1, -1750.5};
  r.at40 = Snapshot{1e12, 3.0000000000000004};
  r.atEnd = Snapshot{-0.0, 123456.789};
  r.bestSalary = 12500;
  r.bestJob = "Chief \"Night\" Baker";
  r.monthsUnemployed = 1;
  r.monthsHomeless = 2;
  r.degrees = 3;
  r.homesOwned = 4;
  r.vehiclesOwned = 5;
  r.businesses = 6;
  r.loansTaken = 7;
  r.loansDefaulted = 8;
  r.friends = 9;
  r.marriages = 10;
  r.divorces = 11;
  r.children = 12;
  r.yearsInJail = 13;
  r.lifeCoins = 14;
  r.balanceByAge = {20000, 1.0 / 3.0, std::numeric_limits<double>::quiet_NaN()};
  return r;
}

TEST(LifeJson, ALineReadBackIsWrittenAgainByteForByte) {
  const LifeRecord r = Full();
  const std::string line = LifeJsonLine(r);
  EXPECT_EQ(line.rfind("{\"index\":12345678901,\"seed\":4294967295,\"policy\":\"social\",", 0), 0u)
      << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  auto back = ParseLifeJsonLine(line);
  ASSERT_TRUE(back.ok()) << back.error();
  // The texts are compared and not the records, since a NaN is not equal to itself.
  EXPECT_EQ(LifeJsonLine(*back), line);
  // Every figure came back exactly, the missing snapshot stayed missing.
  EXPECT_EQ(back->at25->balance, 0.1);
  EXPECT_EQ(back->at40->netWorth, 3.0000000000000004);
  EXPECT_FALSE(back->at60.has_value());
  EXPECT_EQ(back->balanceByAge[1], 1.0 / 3.0);
  EXPECT_TRUE(std::isnan(back->balanceByAge[2]));
  EXPECT_EQ(back->bestJob, r.bestJob);
  EXPECT_EQ(back->lifeCoins, 14);
  EXPECT_EQ(back->monthsUnemployed, 1);
}

// The line of Full() with one piece of text replaced.
std::string Edited(const std::string& from, const std::string& to) {
  std::string line = LifeJsonLine(Full());
  const auto at = line.find(from);
  // A piece that is not in the line gives a text that is no JSON, so the case fails with the piece
  // named instead of parsing an unedited line.
  if (at == std::string::npos) return "<" + from + " not in the line>";
  return line.replace(at, from.size(), to);
}

TEST(LifeJson, BadLinesAreRefusedWithTheReason) {
  struct Case {
    std::string line;
    std::string error;
  };
  // The seed 4294967296 is one more than 32 bits can hold. Whole doubles are written with a
  // decimal point, so the pieces to replace read 12500.0 and 20000.0.
  const Case cases[] = {
      {"{\"index\":1,", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {Edited("\"policy\":\"social\",", ""), "\"policy\" is missing"},
      {Edited("\"degrees\":3", "\"degrees\":3.5"), "\"degrees\" is not a whole number"},
      {Edited("\"seed\":4294967295", "\"seed\":4294967296"), "\"seed\" is out of range"},
      {Edited("\"seed\":4294967295", "\"seed\":-1"), "\"seed\" is out of range"},
      {Edited("\"index\":12345678901", "\"index\":-2"), "\"index\" is negative"},
      {Edited("\"bestSalary\":12500.0", "\"bestSalary\":\"lots\""),
       "\"bestSalary\" is not a number"},
      {Edited("\"at25\":{", "\"at25\":{\"x\":1,"), "\"at25\" is not {\"balance\", \"netWorth\"}"},
      {Edited("\"atEnd\":{\"balance\":-0.0,\"netWorth\":123456.789}", "\"atEnd\":null"),
       "\"atEnd\" is not {\"balance\", \"netWorth\"}"},
      {Edited("\"balanceByAge\":[20000.0,", "\"balanceByAge\":[true,"),
       "\"balanceByAge[0]\" is not a number"},
      {Edited("\"lifeCoins\":14", "\"lifeCoins\":14,\"luck\":1"), "unknown key \"luck\""},
  };
  for (const Case& c : cases) {
    auto r = ParseLifeJsonLine(c.line);
    ASSERT_FALSE(r.ok()) << c.line;
    EXPECT_EQ(r.error(), c.error) << c.line;
  }
}

TEST(LifeJson, AFileNamesTheLineThatIsWrong) {
  const std::string good = LifeJsonLine(Full());
  std::istringstream fine(good + "\n\n" + good + "\n");
  auto lives = ReadLives(fine, "a/lives.jsonl");
  ASSERT_TRUE(lives.ok()) << lives.error();
  EXPECT_EQ(lives->size(), 2u);

  // Blank lines are skipped but still counted: the good line is 1, the blank one 2 and {} is 3,
  // the number in the error.
  std::istringstream bad(good + "\n\n{}\n");
  auto refused = ReadLives(bad, "a/lives.jsonl");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "a/lives.jsonl:3: \"index\" is missing");
}

}  // namespace
}  // namespace orv::batch

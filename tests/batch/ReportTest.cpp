/*
 * Tests the HTML report from its bars up to the finished page. The first tests fix the edges
 * chosen for money and whole-number charts, how Tally fills them and how numbers are shortened.
 * The later ones build life records, hand them to ReportHtml and read the page back as text.
 * MarkupFault walks the tags and ExpectSelfContained looks for anything fetched from elsewhere,
 * while LivesPerChart adds the bars up again to show that no life is lost.
 */
#include "batch/Report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "batch/Histogram.h"

namespace orv::batch {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

// --- Bars -----------------------------------------------------------------------------------

TEST(HistogramTest, MoneyBarsAreOneTwoFiveStepsEachSideOfZero) {
  struct Case {
    std::vector<double> values;
    std::vector<double> edges;
  };
  const Case cases[] = {
      {{}, {}},
      {{kNaN, kInf, -kInf}, {}},
      {{0}, {-1, 1}},
      {{0.5, -1}, {-1, 1}},
      {{1500}, {1000, 2000}},
      {{1000, 1999.99}, {1000, 2000}},
      {{-1.5, 3}, {-2, -1, 1, 2, 5}},
      {{-10, 10}, {-10, -5, -2, -1, 1, 2, 5, 10, 20}},
      // An empty bar between values stays; none is added at the ends.
      {{2, 60}, {2, 5, 10, 20, 50, 100}},
      {{3, kNaN, 7}, {2, 5, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyEdges(c.values), c.edges) << testing::PrintToString(c.values);
  }
}

// From 1 to 1e20, steps of 1, 2 and 5 would take more than sixty edges; whole decades take 22,
// from 1 to 1e21.
TEST(HistogramTest, MoneyBarsBecomeDecadesWhenTheValuesSpanMany) {
  std::vector<double> decades;
  for (int k = 0; k <= 21; ++k) decades.push_back(std::pow(10.0, k));
  EXPECT_EQ(MoneyEdges(std::vector<double>{1, 1e20}), decades);

  // However wide the values, the bars stay few, finite and rising and hold every value.
  const std::vector<double> wide[] = {
      {-1e300, 1e300}, {-kMax, kMax}, {kMax}, {-kMax, 0}, {-1e-300, 1e307}};
  for (const auto& values : wide) {
    const std::vector<double> edges = MoneyEdges(values);
    ASSERT_GE(edges.size(), 2u) << testing::PrintToString(values);
    EXPECT_LE(edges.size(), 41u) << testing::PrintToString(values);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      EXPECT_TRUE(std::isfinite(edges[i])) << testing::PrintToString(values);
      if (i > 0) {
        EXPECT_LT(edges[i - 1], edges[i]) << testing::PrintToString(values);
      }
    }
    // Each list is written lowest value first, so front() and back() are its extremes. For kMax
    // the top edge can equal the value but not pass it, as there is no larger finite double.
    EXPECT_LE(edges.front(), values.front());
    EXPECT_GE(edges.back(), values.back());
  }
}

// One width serves the whole chart and the edges lie on its multiples: 13 to 47 in steps of 2
// begins at 12 and ends at 48. For 0 to 30 a width of 1 would need 31 bars, where 2 needs 16. A
// highest value that falls on an edge opens one more bar, so 7 alone gives 7 to 8.
TEST(HistogramTest, WholeBarsHaveOneNiceWidth) {
  struct Case {
    std::vector<double> values;
    std::vector<double> edges;
  };
  const Case cases[] = {
      {{}, {}},
      {{7}, {7, 8}},
      {{0, 3}, {0, 1, 2, 3, 4}},
      {{-3, 1}, {-3, -2, -1, 0, 1, 2}},
      {{0, 30}, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}},
      {{13, 47}, {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}},
      {{0, 600, kNaN}, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WholeEdges(c.values), c.edges) << testing::PrintToString(c.values);
  }
  // The distance between these two values overflows to infinity, which must not reach the edges.
  const std::vector<double> huge = WholeEdges(std::vector<double>{-kMax, kMax});
  ASSERT_GE(huge.size(), 2u);
  EXPECT_LE(huge.size(), 26u);
  for (double e : huge) EXPECT_TRUE(std::isfinite(e));
}

TEST(HistogramTest, TallyCountsEveryValueOnceInItsBarOrAsMissing) {
  const std::vector<double> edges = {-2, -1, 1, 2, 5};
  const std::vector<std::optional<double>> values = {
      -2,           -1.5, -1,   0,   0.999, 1, 4.9, 5,  // 5 is the last bar's upper edge
      std::nullopt, kNaN, kInf, -40, 900,               // outside every bar: the nearest end
  };
  // Bar by bar: -2, -1.5 and the outlier -40; then -1, 0 and 0.999; then 1; then 4.9, 5 and the
  // outlier 900. The absent, NaN and infinite values are the 3 missing, which accounts for all 13.
  const Histogram h = Tally(edges, values);
  EXPECT_EQ(h.counts, (std::vector<int>{3, 3, 1, 3}));
  EXPECT_EQ(h.missing, 3);

  // Without edges there is no nearest end to fall back on, so all 13 values count as missing.
  const Histogram none = Tally({}, values);
  EXPECT_TRUE(none.counts.empty());
  EXPECT_EQ(none.missing, static_cast<int>(values.size()));
}

// The band has to suit the rounded number: 999.6 rounds to 1000 and so reads 1K. 123456 keeps
// three digits as 123K, negative zero loses its sign, and 1e30 is beyond the suffixes and falls
// back to exponent form.
TEST(ReportTest, ShortNumbersUseTheMoneyBands) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},          {-0.0, "0"},    {0.5, "0.5"},     {950, "950"},       {-250, "-250"},
      {999.6, "1K"},     {1500, "1.5K"}, {-20000, "-20K"}, {123456, "123K"},   {3e6, "3M"},
      {1.23e9, "1.23B"}, {1e12, "1T"},   {2e21, "2S"},     {1e30, "1.00e+30"}, {-1e30, "-1.00e+30"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortNumber(c.v), c.text) << c.v;
}

// --- The page -------------------------------------------------------------------------------

// What is wrong with the page as markup: a tag closed out of order or never, a bare "&" or
// "<" in text, or a drawing attribute that is not made of numbers. Empty when nothing is.
std::string MarkupFault(const std::string& page) {
  static const std::regex kEntity("^&(amp|lt|gt|quot|#39);");
  static const std::regex kAttr(R"re(([a-zA-Z-]+)="([^"]*)")re");
  // Digits, signs, points, spaces and three path letters. A nan, an inf or an exponent such as
  // 1e+20 fails here because its letters are not among them.
  static const std::regex kDrawing("^[-0-9. MLZ]*$");
  static const std::vector<std::string> kNumeric = {
      "x", "y", "x1", "y1", "x2", "y2", "width", "height", "cx", "cy", "r", "viewBox", "d"};
  // Tags opened and not yet closed, innermost last; a closing tag has to match the last one.
  std::vector<std::string> open;
  std::size_t i = 0;
  auto entityAt = [&](std::size_t at) {
    return std::regex_search(page.begin() + static_cast<std::ptrdiff_t>(at), page.end(), kEntity,
                             std::regex_constants::match_continuous);
  };
  while (i < page.size()) {
    if (page[i] == '&' && !entityAt(i)) return "bare & at " + std::to_string(i);
    if (page[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t end = page.find('>', i);
    if (end == std::string::npos) return "unclosed tag at " + std::to_string(i);
    std::string tag = page.substr(i + 1, end - i - 1);
    i = end + 1;
    // The doctype has no closing tag, so it must not go on the stack.
    if (tag.starts_with("!DOCTYPE")) continue;
    // A second "<" before the ">" means that a "<" in text was left unescaped or a tag was not
    // finished.
    if (tag.find('<') != std::string::npos) return "< inside a tag: " + tag;
    if (tag.starts_with("/")) {
      const std::string name = tag.substr(1);
      if (open.empty() || open.back() != name) {
        return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
      }
      open.pop_back();
      continue;
    }
    const bool self = tag.ends_with("/");
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    for (std::sregex_iterator it(tag.begin(), tag.end(), kAttr), stop; it != stop; ++it) {
      const std::string attr = (*it)[1], value = (*it)[2];
      // The outer loop jumps over whole tags, so ampersands in attribute values have to be looked
      // at here.
      for (std::size_t a = value.find('&'); a != std::string::npos; a = value.find('&', a + 1)) {
        if (!std::regex_search(value.substr(a), kEntity)) return "bare & in " + tag;
      }
      const bool numeric = std::find(kNumeric.begin(), kNumeric.end(), attr) != kNumeric.end();
      if (numeric && !std::regex_match(value, kDrawing))
        return "<" + name + " " + attr + "=" + value;
    }
    // Elements that HTML lets stand without an end tag, such as br, have to be written with a
    // closing slash, or they are reported as never closed.
    if (!self) open.push_back(name);
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return "";
}

// The page reaches nothing outside itself.
void ExpectSelfContained(const std::string& page) {
  const std::string svgNamespace = "http://www.w3.org/2000/svg";
  // The SVG namespace is a name that browsers do not fetch, so it is the one use of "http" let
  // through.
  for (std::size_t at = page.find("http"); at != std::string::npos;
       at = page.find("http", at + 1)) {
    EXPECT_EQ(page.compare(at, svgNamespace.size(), svgNamespace), 0) << page.substr(at, 60);
  }
  for (const char* outside : {"<script", "src=", "url(", "@import", "<link", "<img"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  const std::regex href("href=\"([^\"]*)\"");
  for (std::sregex_iterator it(page.begin(), page.end(), href), stop; it != stop; ++it) {
    EXPECT_TRUE((*it)[1].str().starts_with("#")) << (*it)[1];
  }
}

// A life that ended before 25 or 40 lacks that snapshot, and at60 is not set at any age, so the
// charts have lives to leave out. Yearly balances start at 18: a life that ended at 20 with a
// balance of 100 gets 100, 200, 300.
LifeRecord Life(std::int64_t index, std::string policy, int ageAtEnd, double balance) {
  LifeRecord r;
  r.index = index;
  r.policy = std::move(policy);
  r.ageAtEnd = ageAtEnd;
  r.cause = "health";
  if (ageAtEnd >= 25) r.at25 = Snapshot{balance / 4, balance / 2};
  if (ageAtEnd >= 40) r.at40 = Snapshot{balance / 2, balance};
  r.atEnd = Snapshot{balance, balance * 2};
  r.bestSalary = std::abs(balance) / 100;
  r.bestJob = index % 2 ? "Clerk" : "Chef";
  r.children = static_cast<int>(index % 4);
  for (int age = 18; age <= ageAtEnd; ++age) r.balanceByAge.push_back(balance * (age - 17));
  return r;
}

// The lives of one policy on the page: the counts of every bar plus those left out.
std::vector<long long> LivesPerChart(const std::string& page, const std::string& section) {
  // The section has to be on the page: without a match, substr throws.
  const std::size_t from = page.find("<section id=\"" + section + "\">");
  const std::size_t to = page.find("</section>", from);
  const std::string part = page.substr(from, to - from);
  // Counts are read from the title of each bar and from the notes on lives left out. Both can
  // carry thousands commas, which number() strips before converting.
  const std::regex bar(R"(<title>[^<]*: ([0-9,]+) lives \()");
  const std::regex left(R"(([0-9,]+) (ended sooner|not a number))");
  auto number = [](std::string s) {
    std::erase(s, ',');
    return std::stoll(s);
  };
  std::vector<long long> totals;
  for (std::size_t at = part.find("<svg"); at != std::string::npos;
       at = part.find("<svg", at + 1)) {
    const std::string svg = part.substr(at, part.find("</svg>", at) - at);
    long long total = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), bar), stop; it != stop; ++it) {
      total += number((*it)[1]);
    }
    for (std::sregex_iterator it(svg.begin(), svg.end(), left), stop; it != stop; ++it) {
      total += number((*it)[1]);
    }
    totals.push_back(total);
  }
  return totals;
}

TEST(ReportTest, PageIsWellFormedSelfContainedAndCountsEveryLife) {
  std::vector<LifeRecord> lives;
  for (int i = 0; i < 30; ++i) {
    // Steady lives end at ages 30 to 88 and bold ones at 20 to 80, so some stop before 25 or 40.
    // Balances run from -12345 up to a million.
    lives.push_back(Life(i, "steady", 30 + i * 2, (i - 10) * 1234.5));
    if (i < 7) lives.push_back(Life(i, "bold", 20 + i * 10, std::pow(10.0, i)));
  }
  const std::string page = ReportHtml(lives, {"Balance report", "37 lives, seed 7"});
  EXPECT_EQ(MarkupFault(page), "");
  ExpectSelfContained(page);
  EXPECT_NE(page.find("Median balance by age"), std::string::npos);
  // Each policy's chart of every figure holds all its lives, in bars or left out.
  for (const char* section : {"ageAtEnd", "at25.balance", "at40.netWorth", "at60.balance",
                              "atEnd.balance", "bestSalary", "children"}) {
    // at60 is unset in all 37 lives, so that chart has to account for them through its notes
    // alone.
    EXPECT_EQ(LivesPerChart(page, section), (std::vector<long long>{30, 7})) << section;
  }
}

TEST(ReportTest, NamesAreEscapedWhereverTheyAppear) {
  std::vector<LifeRecord> lives = {Life(0, "<b>&co\"'", 50, 1000), Life(1, "plain", 50, 2000)};
  lives[0].bestJob = "</svg><script>";
  lives[1].cause = "a & b";
  const std::string page = ReportHtml(lives, {"<i>Title & more</i>", "note <br>"});
  EXPECT_EQ(MarkupFault(page), "");
  ExpectSelfContained(page);
  // Both halves are needed: the raw tags must be gone and the escaped forms present, since a name
  // that was simply dropped would pass the first check.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;&amp;co&quot;&#39;"), std::string::npos);
  EXPECT_NE(page.find("&lt;/svg&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("a &amp; b"), std::string::npos);
}

TEST(ReportTest, OddBatchesGiveAPageWithoutNonsense) {
  std::vector<LifeRecord> oneLife = {Life(0, "only", 60, 5000)};

  // Puts NaN, both infinities and the largest doubles into the snapshots, the salary and the
  // yearly balances of one life, so that they meet in the same charts.
  LifeRecord wild = Life(0, "wild", 70, kNaN);
  wild.at25 = Snapshot{kInf, -kInf};
  wild.at40 = Snapshot{-kMax, kMax};
  wild.atEnd = Snapshot{1e300, -1e300};
  wild.bestSalary = kNaN;
  wild.balanceByAge = {kNaN, kInf, -kInf, 1e300, -1e300, kMax, -kMax, 0};
  LifeRecord child = Life(1, "wild", 12, 0);  // ended before 18: no balance by age
  LifeRecord blank;                           // every figure zero, no texts
  blank.policy = "blank";

  struct Case {
    const char* name;
    std::vector<LifeRecord> lives;
  };
  const Case cases[] = {
      {"no lives", {}},
      {"one life", oneLife},
      {"not numbers and extremes", {wild, child}},
      {"only a child", {child}},
      {"a blank record", {blank}},
  };
  for (const Case& c : cases) {
    const std::string page = ReportHtml(c.lives);
    EXPECT_EQ(MarkupFault(page), "") << c.name;
    ExpectSelfContained(page);
    // These spellings are looked for anywhere in the page; a nan or inf inside a drawing attribute
    // is already caught by MarkupFault.
    for (const char* nonsense : {"NaN", "Infinity"}) {
      EXPECT_EQ(page.find(nonsense), std::string::npos) << c.name << ": " << nonsense;
    }
  }
  // Where there is nothing to draw the page says so in words, both for an empty batch and for
  // lives that ended before the first yearly balance.
  EXPECT_NE(ReportHtml({}).find("no lives"), std::string::npos);
  EXPECT_NE(ReportHtml({child}).find("no balances by age"), std::string::npos);
}

}  // namespace
}  // namespace orv::batch

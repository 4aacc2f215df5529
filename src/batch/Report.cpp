/*
 * Builds one self-contained HTML page of SVG charts from a list of lives. The lives are first
 * grouped by policy, and a group's position then fixes its colour and its place in every section.
 * For each numeric figure the values of all policies make one set of edges, and each policy is
 * counted into them for its own histogram; text figures become bar lists, and the balances by age
 * become one line chart. Drawing goes through Svg, which collects markup as text, while small
 * helpers format numbers, choose axis steps and thin out crowded labels.
 */
#include "batch/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "batch/Figures.h"
#include "batch/Histogram.h"

namespace orv::batch {

namespace {

// One colour per policy, in the order the policies come; the client's roles first.
constexpr const char* kColours[] = {"#3A86FF", "#43AA8B", "#F4A259", "#E5484D",
                                    "#8E6BBF", "#C9A227", "#2A9D8F", "#6B6F78"};

const char* Colour(std::size_t policy) {
  // Wraps round after the last colour, so the ninth policy shares the first one's.
  return kColours[policy % (sizeof kColours / sizeof kColours[0])];
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Both kinds of quote are replaced as well, so the result fits inside an attribute as well as
  // between tags.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// At most `limit` characters of UTF-8 text, an ellipsis standing for the rest.
std::string Clip(std::string_view text, std::size_t limit) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut falls at the
    // start of a character and never inside one. Text of exactly `limit` characters comes back
    // whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == limit) return std::string(text.substr(0, i)) + "\u2026";
  }
  return std::string(text);
}

// A coordinate of the drawing: one decimal, and never anything but a number.
std::string Num(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  // Unlike printf, to_chars ignores the locale, so the decimal mark is always a point, as SVG
  // needs. A number too long for the buffer becomes "0".
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  return res.ec == std::errc{} ? std::string(buf, res.ptr) : "0";
}

std::string Count(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. The sign is added last and so never counts as a digit.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return (n < 0 ? "-" : "") + digits;
}

std::string Percent(int part, int whole) {
  if (whole <= 0) return "0%";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * part / whole);
  return buf;
}

// The sign follows the dollar: -1500 gives "$-1.5K".
std::string Money(double v) { return "$" + ShortNumber(v); }

// The median of the finite values; none when there is none.
std::optional<double> Median(std::vector<double> values) {
  // A NaN has no place in an ordering and would upset the selection below.
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  if (values.empty()) return std::nullopt;
  const std::size_t mid = values.size() / 2;
  // Only a partial sort: afterwards nothing before `mid` is greater than it, so the lower middle
  // value is the maximum of that part. For 1, 9, 4, 6 the upper is 6, the lower 4 and the median
  // 5.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return lower / 2 + upper / 2;  // halves first: two fortunes do not overflow
}

// The smallest of 1, 2, 5, 10, 20 ... times 10^k that is at least `x`.
double NiceStep(double x) {
  // Written as a negation so that NaN is caught along with zero and negative numbers.
  if (!(x > 0) || !std::isfinite(x)) return 1;
  const double decade = std::pow(10.0, std::floor(std::log10(x)));
  for (double s : {1.0, 2.0, 5.0, 10.0}) {
    // The small tolerance keeps an `x` that is a step but for rounding from jumping to the next
    // one. For 30 the decade is 10, and 10 and 20 are too small, so the step is 50.
    if (s * decade >= x * (1 - 1e-12)) return s * decade;
  }
  return 10 * decade;
}

// The lives of one policy name, not the class that plays them. The pointers lead into the list
// given to ReportHtml, which must stay unchanged while the groups are in use.
struct Policy {
  std::string name;
  std::vector<const LifeRecord*> lives;
};

std::vector<Policy> ByPolicy(const std::vector<LifeRecord>& lives) {
  std::vector<Policy> policies;
  std::map<std::string, std::size_t, std::less<>> index;
  for (const LifeRecord& life : lives) {
    // Groups come in the order their names first appear. The map remembers each name's position in
    // the vector, and a new name gets the next one.
    auto [it, added] = index.try_emplace(life.policy, policies.size());
    if (added) policies.push_back({life.policy, {}});
    policies[it->second].lives.push_back(&life);
  }
  return policies;
}

// --- Drawing -------------------------------------------------------------------------------

class Svg {
 public:
  Svg(double width, double height, std::string_view label) {
    out_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(width) + " " +
           Num(height) + "\" role=\"img\" aria-label=\"" + Escape(label) + "\">\n";
  }
  // Only `text` is escaped; `cls` and `anchor` go into the markup as they stand, so they must be
  // plain words.
  void Text(double x, double y, std::string_view text, std::string_view cls = "",
            std::string_view anchor = "start") {
    out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"";
    if (!cls.empty()) out_ += " class=\"" + std::string(cls) + "\"";
    if (anchor != "start") out_ += " text-anchor=\"" + std::string(anchor) + "\"";
    out_ += ">" + Escape(text) + "</text>\n";
  }
  void Line(double x1, double y1, double x2, double y2, std::string_view cls) {
    out_ += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
            Num(y2) + "\" class=\"" + std::string(cls) + "\" />\n";
  }
  // A filled box; `tip` is shown when the pointer rests on it.
  void Box(double x, double y, double w, double h, std::string_view fill,
           std::string_view tip = "") {
    // A negative size is an error in SVG, so it is drawn as zero.
    out_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(std::max(w, 0.0)) +
            "\" height=\"" + Num(std::max(h, 0.0)) + "\" fill=\"" + std::string(fill) + "\"";
    if (tip.empty()) {
      out_ += " />\n";
    } else {
      out_ += "><title>" + Escape(tip) + "</title></rect>\n";
    }
  }
  void Path(const std::string& d, std::string_view stroke, std::string_view tip) {
    out_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + std::string(stroke) +
            "\" class=\"series\"><title>" + Escape(tip) + "</title></path>\n";
  }
  void Dot(double x, double y, std::string_view fill) {
    out_ += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"3\" fill=\"" +
            std::string(fill) + "\" />\n";
  }
  // The policy's swatch and name at (x, y); returns where the next one may start.
  double Key(double x, double y, std::string_view colour, std::string_view text) {
    // `y` is the baseline of the text, so the 10-pixel swatch starts 9 above it.
    Box(x, y - 9, 10, 10, colour);
    Text(x + 14, y, text, "key");
    // An estimate of 6.5 pixels for each byte, not each character, so a name with accents is given
    // more room than it fills.
    return x + 14 + 6.5 * static_cast<double>(text.size()) + 16;
  }
  // Moves the text out, so this must be the last call on a drawing.
  std::string Done() { return std::move(out_) + "</svg>\n"; }

 private:
  std::string out_;
};

// A label under the x axis, placed when no label of higher rank stands too near.
struct AxisLabel {
  double x;
  std::string text;
  int rank;  // 0 first
};

// About half the width of a tick label of the stylesheet's 10-pixel type.
double HalfWidth(std::string_view text) { return 3.3 * static_cast<double>(text.size()); }

void PlaceLabels(Svg& svg, std::vector<AxisLabel> labels, double y, double gap) {
  // Within a rank the labels keep the order given. Each is then tried in turn and dropped if it
  // crowds one already placed, so a low rank never displaces a higher one.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const AxisLabel& a, const AxisLabel& b) { return a.rank < b.rank; });
  std::vector<std::pair<double, double>> taken;  // centre and half width
  for (const AxisLabel& l : labels) {
    const double half = HalfWidth(l.text);
    const bool free = std::none_of(taken.begin(), taken.end(), [&](const auto& t) {
      // The centres must be apart by both half widths and the gap: two labels of two characters
      // with a gap of 12 need 6.6 + 6.6 + 12 = 25.2 pixels.
      return std::abs(t.first - l.x) < t.second + half + gap;
    });
    if (!free) continue;
    taken.emplace_back(l.x, half);
    svg.Text(l.x, y, l.text, "tick", "middle");
  }
}

// A vertical axis from 0 to at least `most`, in whole steps; returns its top.
double CountAxis(Svg& svg, int most, double left, double right, double top, double bottom) {
  // Aims at about four steps, and never less than one, since lives are whole. With most = 130 the
  // step is 50 and the top 150.
  const double step = std::max(1.0, NiceStep(most / 4.0));
  const double axisTop = std::max(step, std::ceil(most / step) * step);
  // The extra half step lets the top tick through even if the repeated addition has drifted a
  // little.
  for (double v = 0; v <= axisTop + step / 2; v += step) {
    const double y = bottom - v / axisTop * (bottom - top);
    svg.Line(left, y, right, y, v == 0 ? "axis" : "grid");
    svg.Text(left - 4, y + 3, ShortNumber(v), "tick", "end");
  }
  return axisTop;
}

constexpr double kChartW = 360;
constexpr double kChartH = 244;

// The legend line of a policy's chart: its colour, its name and the lives left out.
void PolicyKey(Svg& svg, const Policy& p, std::size_t colour, int absent, int notNumbers) {
  // Reads like "idle · 1,200 lives (30 ended sooner, 2 not a number)"; the part in brackets
  // appears only when some lives were left out.
  std::string text = p.name + " \u00b7 " + Count(static_cast<long long>(p.lives.size())) +
                     (p.lives.size() == 1 ? " life" : " lives");
  std::string out;
  if (absent > 0) out = Count(absent) + " ended sooner";
  if (notNumbers > 0) out += (out.empty() ? "" : ", ") + Count(notNumbers) + " not a number";
  if (!out.empty()) text += " (" + out + ")";
  svg.Key(12, 38, Colour(colour), Clip(text, 52));
}

// `absent` of the histogram's missing values are lives without the figure at all.
std::string HistogramChart(const Figure& f, const Policy& p, std::size_t colour, const Histogram& h,
                           int absent) {
  Svg svg(kChartW, kChartH, std::string(f.title) + ": " + p.name);
  svg.Text(12, 18, f.title, "title");
  // `missing` counts both the lives without the figure and those whose value is not finite, so the
  // difference is the second kind.
  PolicyKey(svg, p, colour, absent, h.missing - absent);
  const double left = 46, right = kChartW - 12, top = 64, bottom = 202;
  const int most = h.counts.empty() ? 0 : *std::max_element(h.counts.begin(), h.counts.end());
  // The edges are shared by all policies, so one policy may have only empty bars, or there may be
  // no edges at all. Leaving here also keeps the code below from dividing by zero bars or reading
  // edges that do not exist.
  if (most == 0) {
    svg.Text((left + right) / 2, (top + bottom) / 2, "no values", "empty", "middle");
    return svg.Done();
  }
  const double axisTop = CountAxis(svg, most, left, right, top, bottom);
  svg.Text(left - 4, top - 10, "lives", "tick", "end");
  const std::size_t bars = h.counts.size();
  const double slot = (right - left) / static_cast<double>(bars);
  // With bars one wide, each stands for a single number, so it is named by that number and
  // labelled at its middle instead of at its edges.
  const bool ones = f.kind == FigureKind::Whole && h.edges[1] - h.edges[0] == 1;
  const int lives = static_cast<int>(p.lives.size());
  for (std::size_t i = 0; i < bars; ++i) {
    const double lo = h.edges[i], hi = h.edges[i + 1];
    std::string range;
    if (f.kind == FigureKind::Money) {
      range = lo == -1 && hi == 1 ? "$-1 to $1" : Money(lo) + " to " + Money(hi);
    } else {
      // The upper edge belongs to the next bar, so the bar from 10 to 15 reads "10 to 14".
      range = ones ? ShortNumber(lo) : ShortNumber(lo) + " to " + ShortNumber(hi - 1);
    }
    const double height = h.counts[i] / axisTop * (bottom - top);
    // At most a pixel, and no more than a quarter of a slot, so that narrow bars do not vanish.
    // Half of it goes on each side.
    const double gap = std::min(1.0, slot / 4);
    svg.Box(left + i * slot + gap / 2, bottom - height, slot - gap, height, Colour(colour),
            range + ": " + Count(h.counts[i]) + " lives (" + Percent(h.counts[i], lives) + ")");
  }
  std::vector<AxisLabel> labels;
  // There is one more edge than bars, hence `<=`; whatever looks at the bar to the right must
  // first check `i < bars`.
  for (std::size_t i = 0; i <= bars; ++i) {
    const double x = left + i * slot;
    const double v = h.edges[i];
    if (ones) {
      if (i < bars) labels.push_back({x + slot / 2, ShortNumber(v), 1});
    } else if (f.kind == FigureKind::Money) {
      const bool zeroBar = i < bars && v == -1 && h.edges[i + 1] == 1;
      if (zeroBar) labels.push_back({x + slot / 2, "0", 0});
      // The bar around zero already carries "0" at its middle, so its two edges get no labels of
      // their own. Without that bar a 1 or -1 is labelled like any other edge.
      if (std::abs(v) == 1 && (zeroBar || (i > 0 && h.edges[i - 1] == -1))) continue;
      // The thousands first ($1K, $1M), then the other powers of ten, then the rest.
      const double lg = std::log10(std::abs(v));
      const bool power = lg == std::floor(lg);
      // 1,000 has the logarithm 3 and ranks 1, 100 ranks 2 and 200 ranks 3, so on a crowded axis
      // the thousands are placed first.
      labels.push_back({x, ShortNumber(v), power ? std::fmod(lg, 3) == 0 ? 1 : 2 : 3});
    } else {
      labels.push_back({x, ShortNumber(v), 1});
    }
  }
  PlaceLabels(svg, std::move(labels), bottom + 14, 4);
  std::string caption(f.unit);
  if (f.kind == FigureKind::Money) caption += " on a scale of decades each side of 0";
  if (!caption.empty()) svg.Text((left + right) / 2, kChartH - 8, caption, "caption", "middle");
  return svg.Done();
}

// The most common texts of a figure, the rest in one bar.
std::string CategoryChart(std::string_view title, const Policy& p, std::size_t colour,
                          std::string (*value)(const LifeRecord&)) {
  std::map<std::string, int> counts;
  for (const LifeRecord* life : p.lives) ++counts[value(*life)];
  std::vector<std::pair<std::string, int>> rows(counts.begin(), counts.end());
  // The map delivers the texts in sorted order and the stable sort keeps it among equal counts, so
  // the same lives always give the same chart.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  constexpr std::size_t kRows = 8;
  // Nine rows are shown in full, since joining a single one would save no space. With ten, eight
  // stay and the last row reads "others (2)".
  if (rows.size() > kRows + 1) {
    int rest = 0;
    for (std::size_t i = kRows; i < rows.size(); ++i) rest += rows[i].second;
    const std::string others =
        "others (" + Count(static_cast<long long>(rows.size() - kRows)) + ")";
    rows.resize(kRows);
    rows.emplace_back(others, rest);
  }
  const double rowH = 20, top = 54;
  const double height = top + rowH * static_cast<double>(rows.size()) + 12;
  Svg svg(kChartW, height, std::string(title) + ": " + p.name);
  svg.Text(12, 18, title, "title");
  PolicyKey(svg, p, colour, 0, 0);
  const int lives = static_cast<int>(p.lives.size());
  int most = 0;
  // Taken after the joining, because the row of others may be the longest.
  for (const auto& row : rows) most = std::max(most, row.second);
  const double left = 130, right = kChartW - 96;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = top + rowH * static_cast<double>(i);
    const double w = most > 0 ? (right - left) * rows[i].second / most : 0;
    // The label is clipped to fit the left margin; the full text remains in the bar's tip.
    svg.Text(left - 6, y + 13, Clip(rows[i].first, 19), "tick", "end");
    svg.Box(left, y + 3, w, rowH - 6, Colour(colour),
            rows[i].first + ": " + Count(rows[i].second) + " lives (" +
                Percent(rows[i].second, lives) + ")");
    svg.Text(left + w + 4, y + 13,
             Count(rows[i].second) + " \u00b7 " + Percent(rows[i].second, lives), "tick");
  }
  return svg.Done();
}

// --- The median balance by age ----------------------------------------------------------------

constexpr int kFirstAge = 18;

struct Series {
  // An entry is empty when no life has a finite balance at that age, which leaves a gap in the
  // line.
  std::vector<std::optional<double>> medians;  // by age from kFirstAge
};

// The median balance at each birthday of the lives still alive then, while at least a tenth
// of the policy's lives (and at least one) are.
Series MedianBalances(const Policy& p) {
  std::size_t longest = 0;
  for (const LifeRecord* life : p.lives) longest = std::max(longest, life->balanceByAge.size());
  // A tenth rounded up: 25 lives need 3, and a single life needs 1.
  const std::size_t enough = std::max<std::size_t>(1, (p.lives.size() + 9) / 10);
  Series s;
  for (std::size_t age = 0; age < longest; ++age) {
    std::vector<double> balances;
    for (const LifeRecord* life : p.lives) {
      if (age < life->balanceByAge.size()) balances.push_back(life->balanceByAge[age]);
    }
    // Stopping for good is right because each list of balances has no gaps: the number of lives
    // that reach an age can only fall as the age rises.
    if (balances.size() < enough) break;
    s.medians.push_back(Median(std::move(balances)));
  }
  return s;
}

// Adding 1 before the logarithm makes the curve pass smoothly through zero, and the sign is put
// back afterwards: 99 gives 2, 0 gives 0 and -99 gives -2.
double Symlog(double v) { return std::copysign(std::log10(1 + std::abs(v)), v); }

// The vertical scale of the balance line: plain for values of one order of size, symmetric
// log (ticks at 0 and the powers of ten) when they span more.
class Scale {
 public:
  Scale(double lo, double hi) {
    // Measured in decades on the log scale: 0 to 999 spans 3 and is drawn as log, 1,000 to 5,000
    // spans about 0.7 and stays plain.
    log_ = Symlog(hi) - Symlog(lo) > 2.5;
    if (!log_) {
      // About five steps over the range, but at least a tenth of the highest value, so nearly
      // equal balances do not get a tiny step. For 1,000 to 5,000 the step is 1,000.
      const double step = NiceStep(std::max((hi - lo) / 5, std::abs(hi) / 10));
      const double from = std::floor(lo / step) * step;
      double to = std::ceil(hi / step) * step;
      // Happens when both ends fall on the same step, as with a single balance of 5,000; one step
      // is added to give the axis some height.
      if (to <= from) to = from + step;
      if (std::isfinite(from) && std::isfinite(to) && (to - from) / step < 20) {
        lo_ = from;
        hi_ = to;
        for (double v = from; v <= to + step / 2; v += step) ticks_.push_back(v);
        return;
      }
      // Reached when the plain scale overflows or would need too many steps; the log scale then
      // takes over even for a narrow span.
      log_ = true;
    }
    std::vector<double> powers;  // 10^0 .. 10^308
    for (int k = 0; k <= 308; ++k) powers.push_back(std::pow(10.0, k));
    // Negative powers from the largest magnitude down, then zero, then positive powers up: the
    // list has to rise, as the two searches below need a sorted one.
    auto ticks = [&](std::size_t every) {
      std::vector<double> t;
      for (std::size_t k = powers.size(); k-- > 0;) {
        if (k % every == 0) t.push_back(-powers[k]);
      }
      t.push_back(0);
      for (std::size_t k = 0; k < powers.size(); ++k) {
        if (k % every == 0) t.push_back(powers[k]);
      }
      // From the last tick at or below lo to the first at or above hi.
      auto first = std::upper_bound(t.begin(), t.end(), lo);
      // The search found the first tick above `lo`, so one back is the last at or below it. The
      // other end moves one on because the range leaves out its end.
      if (first != t.begin()) --first;
      auto last = std::lower_bound(t.begin(), t.end(), hi);
      if (last != t.end()) ++last;
      return std::vector<double>(first, last);
    };
    ticks_ = ticks(1);
    // Takes every second or later power to bring the count down. From 0 to 500 million there are
    // 11 ticks up to 10^9, so every second power is kept and 7 remain.
    if (ticks_.size() > 9) ticks_ = ticks((ticks_.size() + 7) / 8);
    // A value beyond the largest power, such as 1.5 x 10^308, has no tick outside it, so the ends
    // stretch to hold it.
    lo_ = std::min(lo, ticks_.front());
    hi_ = std::max(hi, ticks_.back());
  }
  // Where v stands between the bottom (0) and the top (1).
  double At(double v) const {
    const double a = T(lo_), b = T(hi_);
    // A range of no height puts the value in the middle instead of dividing by zero.
    return b > a ? (T(v) - a) / (b - a) : 0.5;
  }
  const std::vector<double>& Ticks() const { return ticks_; }
  bool Log() const { return log_; }

 private:
  double T(double v) const { return log_ ? Symlog(v) : v; }
  bool log_ = false;
  double lo_ = 0, hi_ = 1;
  std::vector<double> ticks_;
};

std::string BalanceByAgeChart(const std::vector<Policy>& policies) {
  constexpr double kW = 720, kH = 420;
  Svg svg(kW, kH, "Median balance by age");
  svg.Text(16, 22, "Median balance by age", "title");
  // The legend, in as many rows as the names need.
  double x = 16, y = 44;
  for (std::size_t i = 0; i < policies.size(); ++i) {
    const std::string name = Clip(policies[i].name, 30);
    // The 30 is what Key adds around the name. The first name of a row is placed whatever its
    // length, as a new row would not help it.
    if (x > 16 && x + 30 + 6.5 * static_cast<double>(name.size()) > kW - 16) {
      x = 16;
      y += 18;
    }
    x = svg.Key(x, y, Colour(i), name);
  }
  std::vector<Series> series;
  // Collected over all policies, so that their lines share one scale.
  std::optional<double> lo, hi;
  std::size_t ages = 0;
  for (const Policy& p : policies) {
    series.push_back(MedianBalances(p));
    ages = std::max(ages, series.back().medians.size());
    for (const auto& m : series.back().medians) {
      if (!m) continue;
      lo = std::min(lo.value_or(*m), *m);
      hi = std::max(hi.value_or(*m), *m);
    }
  }
  // The top follows the last row of the legend, so more rows make the plot lower, not the picture
  // taller.
  const double left = 72, right = kW - 16, top = y + 24, bottom = kH - 52;
  // Must come before the scale is built, which reads both ends.
  if (!lo) {
    svg.Text((left + right) / 2, (top + bottom) / 2, "no balances by age", "empty", "middle");
    return svg.Done();
  }
  const Scale scale(*lo, *hi);
  auto Y = [&](double v) { return bottom - scale.At(v) * (bottom - top); };
  // Zero first, then the largest: a tick too near one already drawn is left out.
  std::vector<double> ticks = scale.Ticks();
  // False sorts before true, so zero comes first; the negated size then puts larger amounts ahead
  // of smaller ones.
  auto rank = [](double v) { return std::pair(v != 0, -std::abs(v)); };
  std::stable_sort(ticks.begin(), ticks.end(),
                   [&](double a, double b) { return rank(a) < rank(b); });
  std::vector<double> drawn;
  for (double t : ticks) {
    if (std::any_of(drawn.begin(), drawn.end(), [&](double y) { return std::abs(y - Y(t)) < 14; }))
      continue;
    drawn.push_back(Y(t));
    svg.Line(left, Y(t), right, Y(t), t == 0 ? "axis" : "grid");
    svg.Text(left - 6, Y(t) + 3, Money(t), "tick", "end");
  }
  // At least two ages, so that the division in X is never by zero: with balances at 18 only, the
  // axis runs to 19.
  const int lastAge = kFirstAge + static_cast<int>(std::max<std::size_t>(ages, 2)) - 1;
  auto X = [&](double age) {
    return left + (age - kFirstAge) / static_cast<double>(lastAge - kFirstAge) * (right - left);
  };
  svg.Line(left, bottom, right, bottom, "axis");
  std::vector<AxisLabel> labels;
  for (int age = kFirstAge; age <= lastAge; ++age) {
    // Tens are placed first, then the other fives, then the single years where room is left.
    const int rank = age % 10 == 0 ? 0 : age % 5 == 0 ? 1 : 2;
    labels.push_back({X(age), std::to_string(age), rank});
  }
  PlaceLabels(svg, std::move(labels), bottom + 16, 12);
  svg.Text((left + right) / 2, kH - 16,
           scale.Log() ? "age (balance on a scale of decades each side of $0)" : "age", "caption",
           "middle");
  for (std::size_t i = 0; i < series.size(); ++i) {
    std::string d;
    int points = 0;
    bool pen = false;
    std::pair<double, double> lone;
    for (std::size_t a = 0; a < series[i].medians.size(); ++a) {
      const auto& m = series[i].medians[a];
      if (!m) {
        pen = false;
        continue;
      }
      const double px = X(kFirstAge + static_cast<double>(a));
      // M lifts the pen to the point and L draws to it. After a missing median the line starts
      // afresh, so no stroke crosses the gap.
      d += (pen ? " L" : (d.empty() ? "M" : " M")) + Num(px) + " " + Num(Y(*m));
      pen = true;
      ++points;
      lone = {px, Y(*m)};
    }
    // A path with a single point would draw nothing, so it is shown as a dot.
    if (points == 1) svg.Dot(lone.first, lone.second, Colour(i));
    if (points > 1) svg.Path(d, Colour(i), policies[i].name);
  }
  return svg.Done();
}

// --- The page --------------------------------------------------------------------------------

constexpr std::string_view kStyle = R"(
body { margin: 0 auto; padding: 16px; max-width: 1200px; background: #F7F3EA; color: #22252B;
  font-family: "DejaVu Sans", Verdana, sans-serif; font-size: 15px; line-height: 1.45; }
h1 { font-size: 24px; margin: 8px 0 4px; }
h2 { font-size: 19px; margin: 28px 0 6px; border-bottom: 1px solid #D8D2C4; }
p.note, p.how { color: #6B6F78; margin: 4px 0 10px; }
nav a { color: #2F6FD6; margin-right: 10px; white-space: nowrap; }
.grid { display: grid; gap: 12px; grid-template-columns: repeat(auto-fill, minmax(min(100%, 320px), 1fr)); }
.chart { background: #FFFFFF; border-radius: 10px; padding: 6px; }
.wide { max-width: 960px; }
svg { display: block; width: 100%; height: auto; }
svg text { font-family: "DejaVu Sans", Verdana, sans-serif; fill: #22252B; }
svg .title { font-size: 13px; font-weight: bold; }
svg .key, svg .tick { font-size: 10px; }
svg .caption, svg .empty { font-size: 10px; fill: #6B6F78; }
svg .axis { stroke: #6B6F78; stroke-width: 1; }
svg .grid { stroke: #E4DFD3; stroke-width: 1; }
svg .series { stroke-width: 2; stroke-linejoin: round; }
)";

// Repeats in words the limits of 40 and 25 bars, the steps and the tenth of the lives used by the
// code; a change to any of them has to be made here too.
constexpr std::string_view kHowToRead =
    "Every policy of a figure shares the same bars, so the charts of a row compare; each "
    "chart's height is its own. Money is counted on an axis symmetric about zero and cut in "
    "decades: the bar \u201c0\u201d holds the amounts from $-1 to $1, and each decade on either "
    "side is split at its steps of 1, 2 and 5 ($1K to $2K, $2K to $5K, $5K to $10K, and the "
    "same below zero), so a debt of a few dollars and a fortune of billions stay on one "
    "readable axis. When the amounts span more decades than 40 bars hold, each bar is a whole "
    "decade, or several. Counts, months and years are bars of one width (1, 2, 5, 10\u2026, the "
    "smallest that needs at most 25 bars). The median balance by age is that of the lives "
    "still alive at each birthday; a policy's line stops once fewer than a tenth of its lives "
    "are left. Rest the pointer on a bar or a line for its figures.";

struct TextFigure {
  std::string_view key, title;
  std::string (*value)(const LifeRecord&);
};

// Gives an empty text a visible name, so that lives with no job, for example, still get a row in
// the chart.
std::string OrNone(const std::string& s) { return s.empty() ? "(none)" : s; }

const TextFigure kTextFigures[] = {
    {"cause", "How the life ended", [](const LifeRecord& r) { return OrNone(r.cause); }},
    {"bestJob", "The job of the best salary",
     [](const LifeRecord& r) { return OrNone(r.bestJob); }},
};

void Section(std::string& page, std::string_view key, std::string_view title,
             const std::string& charts) {
  // The key becomes the id that the links at the top of the page point to. `charts` is finished
  // markup and goes in without escaping.
  page += "<section id=\"" + Escape(key) + "\">\n<h2>" + Escape(title) + "</h2>\n";
  page += "<div class=\"grid\">\n" + charts + "</div>\n</section>\n";
}

std::string Chart(const std::string& svg) { return "<div class=\"chart\">\n" + svg + "</div>\n"; }

}  // namespace

std::string ShortNumber(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
  constexpr const char* kBands[] = {"", "K", "M", "B", "T", "q", "Q", "S"};
  double m = std::abs(v);
  std::size_t band = 0;
  // The limit is 999.5, not 1000, because three digits would round 999.5 up to "1e+03". So 999.6
  // moves on a band and reads "1K".
  while (band + 1 < std::size(kBands) && m >= 999.5) {
    m /= 1000;
    ++band;
  }
  char buf[40];
  if (m >= 999.5) {
    // Past the last band the number is written with an exponent from the original value, and the
    // band returns to 0 so that no letter follows.
    std::snprintf(buf, sizeof buf, "%.2e", std::abs(v));
    band = 0;
  } else {
    std::snprintf(buf, sizeof buf, "%.3g", m);
  }
  const bool negative = v < 0 && std::string_view(buf) != "0";
  return (negative ? "-" : "") + std::string(buf) + kBands[band];
}

std::string ReportHtml(const std::vector<LifeRecord>& lives, const ReportOptions& options) {
  const std::vector<Policy> policies = ByPolicy(lives);
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>" +
      Escape(options.title) + "</title>\n<style>" + std::string(kStyle) +
      "</style>\n</head>\n<body>\n<h1>" + Escape(options.title) + "</h1>\n";
  if (!options.note.empty()) page += "<p class=\"note\">" + Escape(options.note) + "</p>\n";
  // Everything after this may count on at least one policy.
  if (policies.empty()) return page + "<p>There are no lives to report.</p>\n</body>\n</html>\n";

  std::string counts;
  for (const Policy& p : policies) {
    counts += (counts.empty() ? "" : ", ") + Escape(p.name) + " " +
              Count(static_cast<long long>(p.lives.size()));
  }
  page += "<p class=\"note\">" + Count(static_cast<long long>(lives.size())) + " lives: " + counts +
          ".</p>\n<nav>";
  for (const Figure& f : Figures()) {
    page += "<a href=\"#" + Escape(f.key) + "\">" + Escape(f.title) + "</a> ";
  }
  for (const TextFigure& f : kTextFigures) {
    page += "<a href=\"#" + Escape(f.key) + "\">" + Escape(f.title) + "</a> ";
  }
  page += "<a href=\"#reading\">Reading the charts</a></nav>\n";

  page +=
      "<section id=\"balanceByAge\">\n<h2>Median balance by age</h2>\n<div class=\"chart "
      "wide\">\n" +
      BalanceByAgeChart(policies) + "</div>\n</section>\n";

  for (const Figure& f : Figures()) {
    std::vector<std::vector<std::optional<double>>> values(policies.size());
    // The values of all policies together, for one set of edges; values that are not finite may go
    // in, as the edge makers skip them.
    std::vector<double> all;
    for (std::size_t i = 0; i < policies.size(); ++i) {
      for (const LifeRecord* life : policies[i].lives) {
        values[i].push_back(f.value(*life));
        if (values[i].back()) all.push_back(*values[i].back());
      }
    }
    const std::vector<double> edges =
        f.kind == FigureKind::Money ? MoneyEdges(all) : WholeEdges(all);
    std::string charts;
    for (std::size_t i = 0; i < policies.size(); ++i) {
      // Counts only lives without the figure. The tally's `missing` also holds values that are not
      // finite, and the chart tells the two apart by subtraction.
      const auto absent = std::count(values[i].begin(), values[i].end(), std::nullopt);
      charts += Chart(
          HistogramChart(f, policies[i], i, Tally(edges, values[i]), static_cast<int>(absent)));
    }
    Section(page, f.key, f.title, charts);
  }
  for (const TextFigure& f : kTextFigures) {
    std::string charts;
    for (std::size_t i = 0; i < policies.size(); ++i) {
      charts += Chart(CategoryChart(f.title, policies[i], i, f.value));
    }
    Section(page, f.key, f.title, charts);
  }
  page += "<section id=\"reading\">\n<h2>Reading the charts</h2>\n<p class=\"how\">" +
          Escape(kHowToRead) + "</p>\n</section>\n</body>\n</html>\n";
  return page;
}

}  // namespace orv::batch

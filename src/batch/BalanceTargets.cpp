/*
 * Turns the JSON text of the balance targets into checked values and later holds a batch's lives
 * against them. ParseBalanceTargets checks the top-level fields and hands each list entry to
 * ParseTarget; the first error ends the parse and goes back as the result. MissedTargets pairs
 * each target with the policies it covers and lets Judge work out the share or percentile and word
 * the miss. Judge repeats none of the checks: it needs a known figure, either a share threshold or
 * a percentile, and at least one bound, as ParseTarget ensures.
 */
#include "batch/BalanceTargets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/BatchRunner.h"
#include "batch/Figures.h"
#include "batch/Summary.h"

namespace orv::batch {

namespace {

using nlohmann::json;

// The null result is what ParseTarget tests to refuse an unknown figure.
const Figure* FigureNamed(std::string_view name) {
  for (const Figure& f : Figures()) {
    if (name == f.key) return &f;
  }
  return nullptr;
}

// The number at `key`, when there is one; a field of another type is an error.
Result<std::optional<double>> Number(const json& j, const char* key, const std::string& where) {
  // An absent key is a success holding an empty optional, so callers test twice: first for an
  // error, then for a value. A key set to null counts as present and is refused as not a number.
  if (!j.contains(key)) return std::optional<double>{};
  const json& v = j.at(key);
  if (!v.is_number()) return Fail(where + ": \"" + key + "\" must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) return Fail(where + ": \"" + key + "\" must be finite");
  return std::optional<double>{d};
}

// The whole number at `key` from `lo` to `hi`, when there is one. A fraction, a number out of
// range or one of another sign is refused as it is written, never cut to another value.
Result<std::optional<long long>> WholeNumber(const json& j, const char* key, long long lo,
                                             long long hi, const std::string& where) {
  if (!j.contains(key)) return std::optional<long long>{};
  const json& v = j.at(key);
  // The parser stores non-negative integers as unsigned, so these are compared with `hi` before
  // any cast: 18446744073709551615 cast first would turn into -1. This needs a `hi` that is not
  // negative. A number written 20.0 is stored as floating point and fails both branches.
  const bool inRange =
      v.is_number_unsigned()
          ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi) &&
                static_cast<long long>(v.get<unsigned long long>()) >= lo
          : v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
  if (!inRange)
    return Fail(where + ": \"" + key + "\" must be a whole number from " + std::to_string(lo) +
                " to " + std::to_string(hi));
  return std::optional<long long>{v.get<long long>()};
}

// A field the file may not hold: a misspelt bound ("atleast") would leave the target without
// it and judge the lives by the other alone.
Status OnlyKnownFields(const json& j, std::initializer_list<const char*> known,
                       const std::string& where) {
  // Needs an object, since elements of an array have no key; both callers check that first.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      return Fail(where + ": \"" + it.key() + "\" is not a field the game reads");
  }
  return {};
}

Result<BalanceTarget> ParseTarget(const json& j, const std::string& where,
                                  const std::vector<std::string>& policies) {
  if (!j.is_object()) return Fail(where + ": must be an object");
  if (Status known = OnlyKnownFields(
          j, {"policy", "figure", "why", "above", "below", "atLeast", "atMost", "percentile"},
          where);
      !known)
    return Fail(known.error());
  BalanceTarget t;
  if (!j.contains("policy") || !j.at("policy").is_string())
    return Fail(where + ": \"policy\" must be a policy's name or \"*\"");
  t.policy = j.at("policy").get<std::string>();
  if (t.policy != "*" && std::find(policies.begin(), policies.end(), t.policy) == policies.end())
    return Fail(where + ": no policy is named \"" + t.policy + "\"");
  if (!j.contains("figure") || !j.at("figure").is_string())
    return Fail(where + ": \"figure\" must be a figure's name");
  t.figure = j.at("figure").get<std::string>();
  // Judge dereferences the lookup of this name without a test, so an unknown figure must stop
  // here.
  if (!FigureNamed(t.figure)) return Fail(where + ": no figure is named \"" + t.figure + "\"");
  if (j.contains("why")) {
    if (!j.at("why").is_string()) return Fail(where + ": \"why\" must be text");
    t.why = j.at("why").get<std::string>();
  }
  // Each pair ties a JSON key to the address of its field in `t`; an absent key leaves that field
  // empty.
  for (auto [key, field] : {std::pair{"above", &t.above}, std::pair{"below", &t.below},
                            std::pair{"atLeast", &t.atLeast}, std::pair{"atMost", &t.atMost}}) {
    auto n = Number(j, key, where);
    if (!n) return Fail(n.error());
    *field = *n;
  }
  auto percentile = WholeNumber(j, "percentile", 1, 100, where);
  if (!percentile) return Fail(percentile.error());
  // The first star reaches the optional inside the result, the second its number.
  if (*percentile) t.percentile = static_cast<int>(**percentile);
  const bool share = t.above || t.below;
  // Equal flags mean both kinds were given or neither: with "above" and "percentile" it is true ==
  // true, with none of them false == false, and both are refused.
  if (share == t.percentile.has_value())
    return Fail(where +
                ": give either \"above\" or \"below\" (a share of lives) or \"percentile\"");
  if (t.above && t.below) return Fail(where + ": give \"above\" or \"below\", not both");
  if (!t.atLeast && !t.atMost) return Fail(where + ": give \"atLeast\", \"atMost\" or both");
  if (t.atLeast && t.atMost && *t.atLeast > *t.atMost)
    return Fail(where + ": \"atLeast\" is above \"atMost\"");
  if (share) {
    // Only shares are limited to 0..1, so half the lives is 0.5 and 50 is refused. Bounds of a
    // percentile are in the figure's own units and may take any size.
    for (auto bound : {t.atLeast, t.atMost}) {
      if (bound && (*bound < 0.0 || *bound > 1.0))
        return Fail(where + ": a share's bounds are fractions from 0 to 1");
    }
  }
  return t;
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 10000 stays
// "10000", 1234567 becomes "1.23457e+06".
std::string Plain(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Rounds to a tenth of a percent: 0.3126 becomes 312.6, then 313, then "31.3%".
std::string Percent(double share) { return Plain(std::round(share * 1000.0) / 10.0) + "%"; }

// The sentence for a target missed by the lives of one policy; none when it holds.
std::optional<std::string> Judge(const BalanceTarget& t, const std::string& policy,
                                 const std::vector<LifeRecord>& lives) {
  const Figure& f = *FigureNamed(t.figure);
  std::vector<double> values;
  long long played = 0;
  for (const LifeRecord& life : lives) {
    if (life.policy != policy) continue;
    ++played;
    // A life without the figure still counts in `played` but adds nothing to `values`.
    if (auto v = f.value(life)) values.push_back(*v);
  }
  const std::string head = policy + ": " + t.figure + " ";
  const std::string why = t.why.empty() ? "" : " (" + t.why + ")";
  if (played == 0) return head + "has no lives to judge" + why;
  // Both bounds are inclusive: a result equal to `atLeast` or `atMost` holds.
  auto outside = [&](double got) {
    return (t.atLeast && got < *t.atLeast) || (t.atMost && got > *t.atMost);
  };
  auto wanted = [&](auto show) {
    std::string w;
    if (t.atLeast) w += "at least " + show(*t.atLeast);
    if (t.atLeast && t.atMost) w += " and ";
    if (t.atMost) w += "at most " + show(*t.atMost);
    return w;
  };
  if (t.percentile) {
    // The percentile is taken over the lives that have the figure, unlike the share below, which
    // is taken over all of the policy's lives.
    const auto got = Percentile(values, *t.percentile);
    const std::string name = "p" + std::to_string(*t.percentile);
    if (!got) return head + name + " has no values in " + std::to_string(played) + " lives" + why;
    if (!outside(*got)) return std::nullopt;
    return head + name + " is " + Plain(*got) + " over " + std::to_string(played) +
           " lives, wanted " + wanted(Plain) + why;
  }
  const long long hits = std::count_if(values.begin(), values.end(), [&](double v) {
    return t.above ? v > *t.above : v < *t.below;
  });
  // Dividing by `played` makes lives without the figure weigh against the share: 62 hits among 150
  // values from 200 lives give 0.31. The early return above keeps the divisor from being zero.
  const double share = static_cast<double>(hits) / static_cast<double>(played);
  if (!outside(share)) return std::nullopt;
  const std::string side = t.above ? "above " + Plain(*t.above) : "below " + Plain(*t.below);
  return head + side + " in " + Percent(share) + " of " + std::to_string(played) +
         " lives, wanted " + wanted(Percent) + why;
}

}  // namespace

Result<BalanceTargets> ParseBalanceTargets(std::string_view text,
                                           const std::vector<std::string>& policies) {
  const std::string file = "balance.json";
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return Fail(file + ": not valid JSON");
  if (!j.is_object()) return Fail(file + ": must hold an object");
  if (Status known = OnlyKnownFields(j, {"lives", "years", "seed", "targets"}, file); !known)
    return Fail(known.error());
  BalanceTargets out;
  // The batch plays every policy, and all its lives must fit in one batch.
  const long long mostLives =
      kMaxBatchLives / std::max<long long>(1, static_cast<long long>(policies.size()));
  // The limit is per policy: with four policies it is a quarter of kMaxBatchLives. An absent key
  // keeps the default of the struct, as for years and seed.
  auto lives = WholeNumber(j, "lives", 1, mostLives, file);
  if (!lives) return Fail(lives.error());
  if (*lives) out.lives = **lives;
  auto years = WholeNumber(j, "years", 1, kMaxYears, file);
  if (!years) return Fail(years.error());
  if (*years) out.years = static_cast<int>(**years);
  auto seed = WholeNumber(j, "seed", 0, 0xffffffffll, file);
  if (!seed) return Fail(seed.error());
  if (*seed) out.seed = static_cast<unsigned>(**seed);
  // The list is required, but an empty one is accepted and then nothing can be missed.
  if (!j.contains("targets") || !j.at("targets").is_array())
    return Fail(file + ": \"targets\" must be a list");
  const json& list = j.at("targets");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Targets are numbered from 1 in messages.
    auto t = ParseTarget(list[i], file + ": target " + std::to_string(i + 1), policies);
    if (!t) return Fail(t.error());
    out.targets.push_back(std::move(*t));
  }
  return out;
}

std::vector<std::string> MissedTargets(const BalanceTargets& t,
                                       const std::vector<LifeRecord>& lives) {
  std::vector<std::string> policies;
  // Collects each policy once, in the order the lives first name it.
  for (const LifeRecord& life : lives) {
    if (std::find(policies.begin(), policies.end(), life.policy) == policies.end())
      policies.push_back(life.policy);
  }
  std::vector<std::string> missed;
  for (const BalanceTarget& target : t.targets) {
    // "*" covers the policies found in the lives, so with no lives it judges nothing, whereas a
    // policy named outright is still judged and reported as having none.
    const std::vector<std::string> judged =
        target.policy == "*" ? policies : std::vector<std::string>{target.policy};
    for (const std::string& policy : judged) {
      if (auto m = Judge(target, policy, lives)) missed.push_back(*m);
    }
  }
  return missed;
}

}  // namespace orv::batch

/*
 * Judges lives against balance targets written as JSON. ParseBalanceTargets turns the text into
 * targets, RunBatch plays the lives, and MissedTargets compares the two and returns a message for
 * each miss. The targets file also gives the batch its lives, years and seed, so it has to be
 * parsed before anything is played. The parser's refusals and the judging rules are tested without
 * playing, on short JSON texts and hand-made records.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch/BalanceTargets.h"
#include "batch/BatchRunner.h"
#include "batch/Summary.h"
#include "data/DesignData.h"
#include "data/EmbeddedData.h"

namespace orv::batch {
namespace {

// Finds the targets among the embedded files by name and copies them out. If no file has the name,
// the result is empty and nothing fails here; it is left to the caller's check of the parse.
std::string BuiltInTargets() {
  for (const EmbeddedFile& f : EmbeddedDataFiles()) {
    if (std::string_view(f.name) == "balance.json") return std::string(f.bytes);
  }
  return {};
}

// The catalogues as shipped meet the balance targets written beside them.
TEST(Balance, ShippedCataloguesMeetTheTargets) {
  // The policy names go in so that a target for a policy that does not exist is refused while
  // parsing.
  auto targets = ParseBalanceTargets(BuiltInTargets(), PolicyNames());
  ASSERT_TRUE(targets.ok()) << targets.error();
  auto data = LoadDesignData();
  ASSERT_TRUE(data.data);
  BatchOptions options;
  // The size and the seed come from the file, so the targets are judged on the batch they were
  // written for, not on one chosen here.
  options.lives = targets->lives;
  options.years = targets->years;
  options.seed = targets->seed;
  options.policies = PolicyNames();
  options.make = MakePolicy;
  auto lives = RunBatch(*data.data, options);
  ASSERT_TRUE(lives.ok()) << lives.error();
  const auto missed = MissedTargets(*targets, *lives);
  // Each miss is added as a failure of its own, without stopping, so one run shows all the targets
  // that need attention.
  for (const std::string& m : missed) ADD_FAILURE() << m;
  // The table of the whole batch is printed only after a miss, when the figures are needed to see
  // how far off it is.
  if (!missed.empty()) std::printf("%s", SummaryTable(Summarize(*lives)).c_str());
}

// A bad targets file is refused with the target and the field named.
TEST(Balance, BadFilesAreRefusedByName) {
  // The error is a piece of the expected message, so a case may give only the part that matters.
  // Targets are counted from 1. Several numbers would pass if cut to 32 bits: 4294967297 would
  // become 1, and the percentile 4294967346 would become 50.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"[", "balance.json: not valid JSON"},
      {R"({"targets": {}})", "\"targets\" must be a list"},
      // Numbers out of range, fractions and negatives are refused as written, never cut.
      {R"({"lives": 0, "targets": []})",
       "balance.json: \"lives\" must be a whole number from 1 to 200000"},
      {R"({"lives": 1099511627776, "targets": []})",
       "balance.json: \"lives\" must be a whole number from 1 to 200000"},
      {R"({"lives": 18446744073709551615, "targets": []})", "\"lives\" must be a whole number"},
      {R"({"lives": 20.5, "targets": []})", "\"lives\" must be a whole number"},
      {R"({"years": 4294967297, "targets": []})",
       "balance.json: \"years\" must be a whole number from 1 to 150"},
      {R"({"years": -1, "targets": []})", "\"years\" must be a whole number from 1 to 150"},
      {R"({"years": 22.0, "targets": []})", "\"years\" must be a whole number from 1 to 150"},
      {R"({"seed": -1, "targets": []})",
       "balance.json: \"seed\" must be a whole number from 0 to 4294967295"},
      {R"({"seed": 4294967296, "targets": []})", "\"seed\" must be a whole number from 0"},
      {R"({"targets": [{"policy": "*", "figure": "children", "percentile": 4294967346,
           "atMost": 1}]})",
       "balance.json: target 1: \"percentile\" must be a whole number from 1 to 100"},
      {R"({"targets": [{"policy": "*", "figure": "children", "percentile": 50.5,
           "atMost": 1}]})",
       "target 1: \"percentile\" must be a whole number from 1 to 100"},
      {R"({"targets": [{"policy": "lazy", "figure": "bestSalary", "above": 1, "atLeast": 0.5}]})",
       "target 1: no policy is named \"lazy\""},
      {R"({"targets": [{"policy": "idle", "figure": "salary", "above": 1, "atLeast": 0.5}]})",
       "target 1: no figure is named \"salary\""},
      {R"({"targets": [{"policy": "idle", "figure": "bestSalary", "atLeast": 0.5}]})",
       "target 1: give either \"above\" or \"below\""},
      {R"({"targets": [{"policy": "idle", "figure": "bestSalary", "above": 1, "percentile": 50,
           "atMost": 1}]})",
       "give either"},
      {R"({"targets": [{"policy": "*", "figure": "children", "above": 0}]})",
       "give \"atLeast\", \"atMost\" or both"},
      {R"({"targets": [{"policy": "*", "figure": "children", "above": 0, "atLeast": 50}]})",
       "a share's bounds are fractions from 0 to 1"},
      {R"({"targets": [{"policy": "*", "figure": "children", "percentile": 0, "atMost": 1}]})",
       "\"percentile\" must be a whole number from 1 to 100"},
      {R"({"targets": [{"policy": "*", "figure": "children", "above": "1", "atMost": 1}]})",
       "\"above\" must be a number"},
      // A misspelt field would drop what it bounds, or the batch's own size.
      {R"({"lives": 40, "Years": 30, "targets": []})",
       "balance.json: \"Years\" is not a field the game reads"},
      {R"({"targets": [{"policy": "*", "figure": "children", "above": 0, "atMost": 1,
           "atleast": 0.5}]})",
       "balance.json: target 1: \"atleast\" is not a field the game reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto t = ParseBalanceTargets(c.json, PolicyNames());
    // The error is read next and exists only after a refusal, so a text that parses must end the
    // test here.
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error().find(c.error), std::string::npos) << t.error();
  }
}

// Fills in just the fields the targets below look at; the rest of the record keeps its defaults.
LifeRecord Life(const char* policy, double salary, int children) {
  LifeRecord r;
  r.policy = policy;
  r.bestSalary = salary;
  r.children = children;
  return r;
}

// Shares count strictly above (or below) the threshold over every life of the policy; a
// percentile is the nearest rank; "*" judges each policy apart; a policy with no lives misses.
TEST(Balance, TargetsJudgeEachPolicysLives) {
  const std::vector<LifeRecord> lives = {
      Life("diligent", 12000, 1), Life("diligent", 10000, 1), Life("diligent", 9000, 2),
      Life("diligent", 20000, 0), Life("idle", 0, 0),         Life("idle", 0, 0),
  };
  // The first target is met and gives no message: above 10000 are 12000 and 20000, 2 of 4 lives,
  // exactly the 0.5 wanted, and the salary of 10000 itself does not count. Above 9999 there are 3
  // of 4, or 75%, short of 80%.
  auto targets = ParseBalanceTargets(R"({"targets": [
      {"policy": "diligent", "figure": "bestSalary", "above": 10000, "atLeast": 0.5},
      {"policy": "diligent", "figure": "bestSalary", "above": 9999, "atLeast": 0.8, "why": "w"},
      {"policy": "*", "figure": "children", "percentile": 50, "atMost": 0},
      {"policy": "*", "figure": "bestSalary", "below": 1, "atMost": 0.5},
      {"policy": "social", "figure": "children", "above": 0, "atLeast": 0.5}
    ]})",
                                     PolicyNames());
  ASSERT_TRUE(targets.ok()) << targets.error();
  // Diligent children sort to 0, 1, 1, 2, so the 50th percentile is the second value, 1. The "*"
  // targets give no message for social, which has no lives; its line comes from the target that
  // names it. The "why" text ends its message in brackets.
  const std::vector<std::string> expected = {
      "diligent: bestSalary above 9999 in 75% of 4 lives, wanted at least 80% (w)",
      "diligent: children p50 is 1 over 4 lives, wanted at most 0",
      "idle: bestSalary below 1 in 100% of 2 lives, wanted at most 50%",
      "social: children has no lives to judge",
  };
  // Compares the whole list, so the order counts too: messages follow the order of the targets.
  EXPECT_EQ(MissedTargets(*targets, lives), expected);
}

}  // namespace
}  // namespace orv::batch

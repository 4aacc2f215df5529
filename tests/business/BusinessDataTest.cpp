// The business figures as the designer writes them in data/businesses.json.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;

// Reads the built-in files through the same parser the refusals below use, then checks the balance
// between prices, IQ and pay rather than exact prices, so the designer can tune them within these
// bounds.
TEST(BusinessData, TheFourBusinessesAreAGoalForMidLife) {
  const DesignDataResult r = testing::Parse(testing::BuiltInFiles());
  ASSERT_TRUE(r.data) << r.error;
  const BusinessSettings& s = r.data->business;
  // Stops here on a wrong count, since the loop below indexes four entries.
  ASSERT_EQ(s.businesses.size(), 4u);
  const char* names[] = {"Coffee Shop", "Restaurant", "Hotel", "NightClub"};
  float best = 0.0f;
  // The highest salary in the job catalogue is the yardstick for what a player can earn.
  for (const Job& job : r.data->catalogue.jobs) best = std::max(best, job.Salary);
  for (std::size_t i = 0; i < 4; ++i) {
    const Business& b = s.businesses[i];
    EXPECT_EQ(b.BusinessNames, names[i]);
    // Each costs more than the one before and asks for more IQ.
    if (i > 0) {
      EXPECT_GT(b.BusinessCost, s.businesses[i - 1].BusinessCost);
      EXPECT_GT(b.BusinessIqReq, s.businesses[i - 1].BusinessIqReq);
    }
    // Out of reach of the money a new life starts with, within reach of some years' pay.
    EXPECT_GT(b.BusinessCost, 20000.0f) << names[i];
    // Ten years of twelve salaries at the best job is the upper limit: a best salary of 10000
    // would allow a price below 1200000.
    EXPECT_LT(b.BusinessCost, best * 12.0f * 10.0f) << names[i];
  }
  EXPECT_EQ(s.DiscountSlider.min, 0.0f);
  EXPECT_EQ(s.DiscountSlider.max, 50.0f);
  EXPECT_EQ(s.AdvertiseSlider.min, 0.0f);
  EXPECT_EQ(s.AdvertiseSlider.max, 100.0f);
  EXPECT_FALSE(s.helpText.empty());
}

// Each case changes one thing in otherwise good data, so the refusal can come only from that
// change.
TEST(BusinessData, BadFiguresAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    // Pieces of text that must all appear in the error, in any order, so the rest of the wording
    // stays free to change.
    std::vector<std::string> mentions;
  } cases[] = {
      {"three businesses", [](json& j) { j["businesses"].erase(3); }, {"field businesses", "4"}},
      {"five businesses",
       [](json& j) { j["businesses"].push_back(j["businesses"][0]); },
       {"field businesses"}},
      {"no name",
       [](json& j) { j["businesses"][1].erase("BusinessNames"); },
       {"businesses[1]", "BusinessNames"}},
      {"a free business",
       [](json& j) { j["businesses"][0]["BusinessCost"] = 0; },
       {"businesses[0]", "BusinessCost"}},
      {"a capacity that never grows",
       [](json& j) { j["businesses"][2]["DefaultStartCustomerAllowed"] = 11; },
       {"businesses[2]", "DefaultStartCustomerAllowed"}},
      {"a capacity the save cannot keep",
       [](json& j) { j["businesses"][2]["DefaultStartCustomerAllowed"] = 100001; },
       {"businesses[2]", "DefaultStartCustomerAllowed"}},
      {"a negative profit",
       [](json& j) { j["businesses"][3]["ProfitPerCustomer"] = -1; },
       {"businesses[3]", "ProfitPerCustomer"}},
      {"an IQ beyond the stat",
       [](json& j) { j["businesses"][3]["BusinessIqReq"] = 101; },
       {"businesses[3]", "BusinessIqReq"}},
      {"a discount of more than the price",
       [](json& j) { j["DiscountSlider"]["max"] = 150; },
       {"DiscountSlider", "max"}},
      {"an empty slider",
       [](json& j) {
         // The JSON library reads a list of pairs that start with a string as an object, so this
         // is a slider with equal ends, not an array.
         j["AdvertiseSlider"] = {{"min", 10}, {"max", 10}};
       },
       {"AdvertiseSlider", "max", "above min"}},
      {"no help", [](json& j) { j.erase("help"); }, {"help"}},
      {"a list for an object",
       [](json& j) { j["businesses"] = json::object(); },
       {"field businesses"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDataResult r = testing::Parse(testing::Edited("businesses.json", c.edit));
    // A refused file yields no data at all, not the part that was good.
    ASSERT_FALSE(r.data.has_value());
    // The file is named as well as the field, because several data files are parsed together.
    EXPECT_NE(r.error.find("data/businesses.json"), std::string::npos) << r.error;
    for (const std::string& m : c.mentions) {
      EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
    }
  }
  // A copy of the whole set with one entry taken out. A missing file is a separate error from a
  // bad one, and here the full message is compared.
  testing::Files without = testing::BuiltInFiles();
  without.erase("businesses.json");
  EXPECT_EQ(testing::Parse(without).error, "data/businesses.json: file is missing");
}

}  // namespace
}  // namespace orv

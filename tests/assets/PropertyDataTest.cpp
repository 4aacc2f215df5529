// The home catalogue as the design data gives it, and what the loader refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;
using testing::Edited;
using testing::Parse;

TEST(PropertyData, TheShippedCatalogueLoadsInShopOrder) {
  const DesignDataResult r = Parse(testing::BuiltInFiles());
  // Stops the test on a failed load, because the lines below dereference r.data.
  ASSERT_TRUE(r.data) << r.error;
  const auto& homes = r.data->properties;
  ASSERT_GE(homes.size(), 12u);
  // A home's id doubles as its index in this list, so the two must agree: entry 3 has id 3.
  for (std::size_t i = 0; i < homes.size(); ++i)
    EXPECT_EQ(homes[i].PropertyID, static_cast<int>(i));
  EXPECT_EQ(homes.front().Location, PropertyLocation::InCity);
  EXPECT_EQ(homes.back().Location, PropertyLocation::PrivateIsland);
  // A life starts renting entry 0: the first job of the board pays its rent and the cheapest food.
  EXPECT_LT(homes[0].Rent + 400.0f, r.data->catalogue.jobs[0].Salary);
}

// Each row spoils properties.json in one way and lists the pieces of text the error must contain.
// They are searched as substrings, so the wording around them is free to change.
TEST(PropertyData, ABrokenHomeIsNamedByFileRecordAndField) {
  // Replaces one field of one home: home(5, "Rent", -1) sets the rent of properties[5] to -1. The
  // inner lambda captures copies, so it does not depend on the parameters staying alive.
  auto home = [](int i, const char* field, json value) {
    return Edited("properties.json", [=](json& j) { j["properties"][i][field] = value; });
  };
  const struct {
    const char* what;
    testing::Files files;
    std::vector<std::string> mentions;
  } cases[] = {
      {"no homes",
       Edited("properties.json", [](json& j) { j["properties"] = json::array(); }),
       {"data/properties.json", "field properties"}},
      {"a home without a name",
       home(3, "PropertyName", ""),
       {"record properties[3], field PropertyName"}},
      {"a place that is not one",
       home(2, "PropertyLocation", "OnTheMoon"),
       {"record properties[2], field PropertyLocation", "OnTheMoon"}},
      {"a home without rooms",
       home(0, "NumberOfRooms", 0),
       {"record properties[0], field NumberOfRooms"}},
      {"a negative rent", home(5, "Rent", -1), {"record properties[5], field Rent"}},
      {"a price as text",
       home(1, "PropertyCost", "cheap"),
       {"record properties[1], field PropertyCost"}},
      {"an upgrade that takes garage spaces away",
       Edited("properties.json",
              [](json& j) {
                // Level 2 would hold 2 vehicles against 3 at the base. Both fields are set, so the
                // case does not lean on the catalogue's own numbers.
                j["properties"][4]["BaseGarage"] = 3;
                j["properties"][4]["Garagelvl2"] = 2;
              }),
       {"record properties[4], field Garagelvl2", "fewer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDataResult r = Parse(c.files);
    EXPECT_FALSE(r.data.has_value());
    for (const std::string& m : c.mentions) {
      EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
    }
    // Just the first row lists the file name among its mentions, so it is checked here for every
    // case.
    EXPECT_NE(r.error.find("data/properties.json"), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace orv

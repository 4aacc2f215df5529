// The vehicle catalogue as shipped, and what a broken vehicles.json is told.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;
using testing::Edited;
using testing::Parse;

// Parses the built-in files and checks what other code relies on. A vehicle's id must equal its
// position, because shops and rules use ids as indexes into the list, and the vehicle a shop opens
// on must belong to that shop's category.
TEST(VehicleData, TheShippedCatalogueHasEveryCategoryInItsShop) {
  const DesignDataResult r = Parse(testing::BuiltInFiles());
  // Stops the test here on failure, since the next line dereferences the data. The parser's own
  // error is printed as the reason.
  ASSERT_TRUE(r.data) << r.error;
  const VehicleData& vd = r.data->vehicles;
  // Indexed by the numeric value of the category. Slots 1 to 3 must reach the minimum counts
  // below.
  int counts[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < vd.vehicles.size(); ++i) {
    const Vehicles& v = vd.vehicles[i];
    EXPECT_EQ(v.VehicleID, static_cast<int>(i));
    EXPECT_GT(v.BoostPercentage, 0) << v.key;
    EXPECT_GT(v.CostPrice, 0.0f) << v.key;
    counts[static_cast<int>(v.Category)] += 1;
  }
  EXPECT_GE(counts[1], 6);
  EXPECT_GE(counts[2], 4);
  EXPECT_GE(counts[3], 4);
  ASSERT_EQ(vd.shops.size(), 3u);
  for (const VehicleShop& shop : vd.shops) {
    EXPECT_EQ(vd.vehicles[static_cast<std::size_t>(shop.FirstVechileId)].Category, shop.Category);
  }
  EXPECT_EQ(vd.MaxLimitededSeconds, 90) << "the apology names 90 seconds";
  EXPECT_GT(vd.MaxSeconds, 0);
}

// Each case damages one thing in otherwise valid files, so the error can only be about that edit.
// The parser must refuse the whole data set, even for a single bad field, and say where the fault
// lies.
TEST(VehicleData, BrokenRecordsAreNamedByFileRecordAndField) {
  const std::string file = "data/vehicles.json";
  // Overwrites one field of one vehicle and returns the complete set of files. The json parameter
  // lets a case supply a value of the wrong type, such as text for a percentage.
  auto vehicle = [](std::size_t i, const std::string& field, json value) {
    return Edited("vehicles.json", [=](json& j) { j["vehicles"][i][field] = value; });
  };
  // Shops refer to vehicles by key in the file, so FirstVechileId takes a text such as speedboat
  // here, although the parsed shop holds a numeric id.
  auto shop = [](std::size_t i, const std::string& field, json value) {
    return Edited("vehicles.json", [=](json& j) { j["shops"][i][field] = value; });
  };
  struct Case {
    const char* what;
    testing::Files files;
    // Every fragment must occur in the error, in any order. A null row is expected to read as
    // missing, just like an erased field. A duplicate key is reported at the record that was
    // edited, vehicles[3], and a vehicle dropped from its shop's rows is named by its key.
    std::vector<std::string> mentions;
  } cases[] = {
      {"no catalogue",
       Edited("vehicles.json", [](json& j) { j.erase("vehicles"); }),
       {file, "vehicles", "missing"}},
      {"an unknown category",
       vehicle(2, "Category", "Hovercraft"),
       {file, "vehicles[2]", "Category", "Hovercraft"}},
      {"a negative price", vehicle(0, "CostPrice", -5), {file, "vehicles[0]", "CostPrice"}},
      {"a boost as text",
       vehicle(4, "BoostPercentage", "ten"),
       {file, "vehicles[4]", "BoostPercentage"}},
      {"a name missing",
       Edited("vehicles.json", [](json& j) { j["vehicles"][1].erase("VehicleName"); }),
       {file, "vehicles[1]", "VehicleName", "missing"}},
      {"a key used twice",
       vehicle(3, "key", "city_hatchback"),
       {file, "vehicles[3]", "key", "twice"}},
      {"a row naming no vehicle",
       Edited("vehicles.json", [](json& j) { j["shops"][0]["rows"][1] = "hovercraft"; }),
       {file, "shops[0]", "rows[1]", "hovercraft"}},
      {"an empty row",
       Edited("vehicles.json", [](json& j) { j["shops"][1]["rows"][0] = nullptr; }),
       {file, "shops[1]", "rows[0]", "missing"}},
      {"a boat among the cars",
       Edited("vehicles.json", [](json& j) { j["shops"][0]["rows"][0] = "speedboat"; }),
       {file, "shops[0]", "rows[0]", "category"}},
      {"the card opening on another category",
       shop(2, "FirstVechileId", "speedboat"),
       {file, "shops[2]", "FirstVechileId", "category"}},
      {"the card opening on nothing",
       Edited("vehicles.json", [](json& j) { j["shops"][1].erase("FirstVechileId"); }),
       {file, "shops[1]", "FirstVechileId", "missing"}},
      {"two shops for one category",
       shop(1, "Category", "Automobile"),
       {file, "shops[1]", "Category"}},
      {"a vehicle no shop offers",
       Edited("vehicles.json", [](json& j) { j["shops"][2]["rows"].erase(3); }),
       {file, "shops", "long_range_jet"}},
      {"a boost of no length",
       Edited("vehicles.json", [](json& j) { j["MaxSeconds"] = 0; }),
       {file, "MaxSeconds"}},
      {"the fallback boost missing",
       Edited("vehicles.json", [](json& j) { j.erase("MaxLimitededSeconds"); }),
       {file, "MaxLimitededSeconds", "missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDataResult r = Parse(c.files);
    EXPECT_FALSE(r.data.has_value());
    for (const std::string& m : c.mentions) {
      // Searches for each fragment separately, so the wording of a message can change freely as
      // long as the file, record and field stay in it.
      EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
    }
  }
}

}  // namespace
}  // namespace orv

#pragma once

#include <string>
#include <vector>

namespace orv {

// One business as the designer sets it up; its id is its index (0 coffee shop, 1 restaurant,
// 2 hotel, 3 night club).
struct Business {
  std::string BusinessNames;
  std::string BussinessLogos;  // sprite id of its logo
  float BusinessCost = 0.0f;
  int BusinessIqReq = 0;
  int DefaultStartCustomerAllowed = 0;  // customers a month, before upgrades and branches
  float ProfitPerCustomer = 0.0f;
};

// The range of one slider of the promotion dialog.
struct SliderRange {
  float min = 0.0f;
  float max = 0.0f;
};

// The business figures: the four businesses, the promotion dialog's slider ranges, the help
// panel's text.
struct BusinessSettings {
  // The home screen, the save and the week are made for exactly this many.
  static constexpr int kCount = 4;

  std::vector<Business> businesses;
  SliderRange DiscountSlider{0.0f, 50.0f};
  SliderRange AdvertiseSlider{0.0f, 100.0f};
  std::string helpTitle;
  std::string helpText;
};

}  // namespace orv

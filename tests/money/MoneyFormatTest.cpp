#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "money/MoneyFormat.h"

namespace orv {
namespace {

float Below(float x) { return std::nextafter(x, 0.0f); }

TEST(MoneyForamt, WritesEveryAmountAsTheGameShowsIt) {
  struct Case {
    float amount;
    const char* text;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      // Below a thousand: the nearest whole number with at least three digits.
      {0.0f, "$000"},
      {-0.0f, "$000"},
      {5.0f, "$005"},
      {0.4f, "$000"},
      {0.5f, "$001"},
      {250.4f, "$250"},
      {999.0f, "$999"},
      {999.4f, "$999"},
      {999.5f, "$1000"},  // still the whole-number pattern, not "K"
      {Below(1e3f), "$1000"},
      // A thousand and more: two decimals and the band letter.
      {1000.0f, "$1.00K"},
      {1234.0f, "$1.23K"},
      {1235.0f, "$1.24K"},
      {1005.0f, "$1.01K"},  // 1.005f is 1.00499..., but its shortest digits are "1.005"
      {999999.0f, "$1000.00K"},
      {Below(1e6f), "$1000.00K"},
      {1e6f, "$1.00M"},
      {Below(1e9f), "$1000.00M"},
      {1e9f, "$1.00B"},
      {2.5e9f, "$2.50B"},
      {Below(1e12f), "$1000.00B"},
      {1e12f, "$1.00T"},
      {Below(1e15f), "$1000.00T"},
      {1e15f, "$1.00q"},
      {Below(1e18f), "$1000.00q"},
      {1e18f, "$1.00Q"},
      {Below(1e21f), "$1000.00Q"},
      {1e21f, "$1.00S"},
      {5e21f, "$5.00S"},
      {1e30f, "$1000000000.00S"},
      {FLT_MAX, "$340282360000000000.00S"},
      // Negative amounts keep the minus sign after the dollar.
      {-0.4f, "$000"},  // rounds to nothing: no sign
      {-0.5f, "$-001"},
      {-5.0f, "$-005"},
      {-250.0f, "$-250"},
      {-999.0f, "$-999"},
      {-999.4f, "$-999"},
      {-999.5f, "$-1000"},
      {-Below(1e3f), "$-1000"},
      {-1000.0f, "$-1.00K"},  // the band's limit belongs to the band on this side too
      {-1500.0f, "$-1.50K"},
      {-Below(1e6f), "$-1000.00K"},
      {-1e6f, "$-1.00M"},
      {-2.5e6f, "$-2.50M"},
      {-Below(1e9f), "$-1000.00M"},
      {-1e9f, "$-1.00B"},
      {-Below(1e12f), "$-1000.00B"},
      {-1e12f, "$-1.00T"},
      {-Below(1e15f), "$-1000.00T"},
      {-1e15f, "$-1.00q"},
      {-Below(1e18f), "$-1000.00q"},
      {-1e18f, "$-1.00Q"},
      {-Below(1e21f), "$-1000.00Q"},
      {-1e21f, "$-1.00S"},
      {-FLT_MAX, "$-340282360000000000.00S"},
      // Not numbers at all still give a text.
      {std::numeric_limits<float>::quiet_NaN(), "$NaN"},
      {kInf, "$Infinity"},
      {-kInf, "$-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyForamt(c.amount), c.text) << "amount " << c.amount;
    // Read back, a text is the amount to the precision it shows (half its last digit); a
    // text of no number is none.
    const std::optional<float> back = MoneyValue(c.text);
    if (std::isfinite(c.amount)) {
      ASSERT_TRUE(back) << c.text;
      const double precision = std::max(0.5, std::fabs(static_cast<double>(c.amount)) * 0.005);
      EXPECT_LE(std::fabs(static_cast<double>(*back) - c.amount), precision) << c.text;
    } else {
      EXPECT_FALSE(back) << c.text;
    }
  }
}

TEST(MoneyValue, ReadsOnlyWhatTheMoneyTextWrites) {
  for (const char* text : {"", "$", "$-", "$K", "$-K", "12", "1.00K", "$1.2.3K", "$1e5", "$+5",
                           "$ 5", "$5 ", "$5X", "$.5K", "$5.K", "$--5", "$5-", "$1,750"}) {
    EXPECT_FALSE(MoneyValue(text)) << text;
  }
  EXPECT_EQ(MoneyValue("$-2.50M"), -2500000.0f);
  EXPECT_EQ(MoneyValue("$31.80K"), 31800.0f);
  EXPECT_EQ(MoneyValue("$-350"), -350.0f);
}

}  // namespace
}  // namespace orv

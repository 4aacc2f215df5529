#include "crime/heist/HeistData.h"

#include <nlohmann/json.hpp>

#include "data/DataReader.h"

namespace orv {

void ReadHeistData(const nlohmann::json&, HeistData&, DataReader&) {}

}  // namespace orv

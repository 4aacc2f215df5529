#pragma once

#include <string>

namespace orv {

// Where a home stands; the shop shows it beside the name.
enum class PropertyLocation { OnHills = 1, InCity = 2, CountrySide = 3, PrivateIsland = 4 };

// The shown word of a location.
const char* LocationName(PropertyLocation where);

// One home of the catalogue (data/properties.json); its id is its index.
struct Property {
  int PropertyID = 0;
  std::string PropertyName;
  std::string PropertyImage;  // sprite id
  PropertyLocation Location = PropertyLocation::InCity;
  int NumberOfRooms = 0;
  float PropertyCost = 0.0f;
  float PropertyMaintenanceCost = 0.0f;  // a month, while owned
  float Rent = 0.0f;                     // once on moving in, then a month
  int BaseGarage = 0;                    // spaces rented and at level 1
  int Garagelvl2 = 0;                    // spaces at level 2
  // Kept with the record for levels no home reaches yet.
  int Garagelvl3 = 0;
  int Garagelvl4 = 0;
  int Garagelvl5 = 0;
};

}  // namespace orv

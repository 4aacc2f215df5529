/*
 * Holds fixed English message texts about relationships, money, time and the player's condition as
 * compile-time C strings; it neither chooses nor shows them.
 */
#pragma once

namespace orv::DialogConstatants {

// With `inline`, the program has one copy of each pointer however many source files include the
// header. The `constexpr` fixes the pointer and the `const` its characters.
inline constexpr const char* kPartnerLeftyou = "You partner left you";
inline constexpr const char* kSpouseLeftYou = "Your spouse don't want to stay with you";
inline constexpr const char* kX_DontSeeYou = "Your Ex don't want see you again";
inline constexpr const char* kInsufficiendBankBalance = "Insufficient Funds";
inline constexpr const char* kInsufficiendWeekTime = "Insufficient Time";
inline constexpr const char* kPlayerDepresion = "You are depressed : stay happy";
inline constexpr const char* kPlayerObesity = "You are suffering with obesity : start exercising";
inline constexpr const char* kPlayerNotFeelingWell =
    "You are not felling well : Go to Hospital for checkup";
inline constexpr const char* kPlayerGettingFit = "You are getting fit : great job";
inline constexpr const char* kPlayerLowHappiness = "Low Happines";
inline constexpr const char* kPlayerLowFitness = "Low Fitness";
inline constexpr const char* kPlayerLowIntellegence = "Low IQ";
inline constexpr const char* kPlayerLowLooks = "Low Looks";
inline constexpr const char* AdoptOutYourKid = "";

}  // namespace orv::DialogConstatants

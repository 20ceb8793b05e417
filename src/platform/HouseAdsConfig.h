#pragma once
// The house ad network's configuration, read from config/ads.json:
//
//   {
//     "application": "house-app:rodovia",
//     "banner": "house-unit:banner:rodovia-topo",
//     "interstitial": "house-unit:interstitial:rodovia-intervalo",
//     "rewarded": "house-unit:rewarded:rodovia-desbloqueio",
//     "network": { "latencyMs": 1200, "fill": 1.0, "noFillMessage": "No fill",
//                  "showFailure": 0.0, "showFailureMessage": "...", "showMs": 15000,
//                  "reward": { "type": "desbloqueio", "amount": 1 } }
//   }
//
// The four identifiers are required and take the network's forms: "house-app:NAME" for the
// application and "house-unit:FORMAT:NAME" for an ad unit of FORMAT (banner, interstitial,
// rewarded), NAME being 1 to 63 of a-z, 0-9 and '-', starting with a letter or digit. Every key
// of "network" is optional.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "host/AdsSdk.h"

namespace rodovia {

struct HouseAdsSettings {
  AdIdentifiers identifiers;
  std::chrono::milliseconds latency{1200};  // from a load to its loaded (or failed) event
  double fill = 1.0;                        // the share of loads that get an ad
  std::string noFillMessage = "No fill";
  double showFailure = 0.0;  // the share of shows that fail
  std::string showFailureMessage = "The ad could not be shown";
  std::chrono::milliseconds showTime{15000};  // how long a full-screen ad stays on screen
  Reward reward{"desbloqueio", 1.0};
};

// A configuration file is written by hand; a bigger one is a mistake.
inline constexpr std::uintmax_t kMaxAdsConfigBytes = 64 * 1024;

// The settings, or a message naming the file, the JSON pointer of the bad value and what was
// expected there.
std::variant<HouseAdsSettings, std::string> readHouseAdsConfig(const std::filesystem::path& file);
std::variant<HouseAdsSettings, std::string> parseHouseAdsConfig(std::string_view text,
                                                                const std::string& file);

// Whether `id` is an ad unit of `format` ("banner", ...) in the network's form.
bool isHouseAdUnit(std::string_view id, std::string_view format);

}  // namespace rodovia

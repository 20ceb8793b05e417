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
//                  "reward": { "type": "desbloqueio", "amount": 1 } },
//     "screens": { "videoMs": 15000, "closeAfterMs": 3000,
//                  "banner": { "title": "...", "color": [0.9, 0.5, 0.1], "text": "..." },
//                  "interstitial": { ... }, "rewarded": { ... } }
//   }
//
// The four identifiers are required and take the network's forms: "house-app:NAME" for the
// application and "house-unit:FORMAT:NAME" for an ad unit of FORMAT (banner, interstitial,
// rewarded), NAME being 1 to 63 of a-z, 0-9 and '-', starting with a letter or digit. Every key
// of "network" and "screens" is optional. "screens" is how the window shows the ads: the card of
// each format (a title, a colour as [r, g, b] or [r, g, b, a] from 0 to 1, a line of text), the
// rewarded video's length and how long an interstitial stays before its close button appears.

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "host/AdsSdk.h"

namespace rodovia {

// A house ad as the window draws it: nothing is fetched, the card is the ad.
struct AdCard {
  std::string title;
  std::array<float, 4> color{0.2f, 0.4f, 0.8f, 1.0f};
  std::string text;
};

struct AdScreens {
  AdCard banner{"Oficina Rodovia", {0.95f, 0.55f, 0.1f, 1.0f}, "Rodas e pinturas novas"};
  AdCard interstitial{
      "Concessionária Rodovia", {0.15f, 0.45f, 0.75f, 1.0f}, "Vinte carros esperando por você"};
  AdCard rewarded{"Assista e libere um carro",
                  {0.2f, 0.6f, 0.3f, 1.0f},
                  "Veja o vídeo até o fim para ganhar a recompensa"};
  std::chrono::milliseconds videoLength{15000};  // the rewarded video's countdown
  std::chrono::milliseconds closeAfter{3000};    // an interstitial's wait for its close button
};

struct HouseAdsSettings {
  AdIdentifiers identifiers;
  std::chrono::milliseconds latency{1200};  // from a load to its loaded (or failed) event
  double fill = 1.0;                        // the share of loads that get an ad
  std::string noFillMessage = "No fill";
  double showFailure = 0.0;  // the share of shows that fail
  std::string showFailureMessage = "The ad could not be shown";
  std::chrono::milliseconds showTime{15000};  // how long a full-screen ad stays on screen
  Reward reward{"desbloqueio", 1.0};
  AdScreens screens;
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

#include "platform/ads/HouseAdsConfig.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace rodovia {
namespace {

using nlohmann::json;

// A bad value: what was expected at which place.
struct Bad {
  std::string text;
};

// A value as a message shows it: its kind, and a string's first characters.
std::string shownValue(const json& value) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    return s.size() <= 48 ? json(s).dump() : json(s.substr(0, 45)).dump() + "...";
  }
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return value.dump();
}

[[noreturn]] void bad(const std::string& pointer, const std::string& expected, const json& found) {
  throw Bad{pointer + ": expected " + expected + ", found " + shownValue(found)};
}

void onlyKeys(const json& object, const std::string& pointer,
              std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) {
      std::string names;
      for (const char* k : keys) names += (names.empty() ? "" : ", ") + std::string(k);
      throw Bad{pointer + "/" + key + ": unknown key; expected one of " + names};
    }
  }
}

bool isName(std::string_view name) {
  if (name.empty() || name.size() > 63 || name.front() == '-') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::string identifier(const json& root, const char* key, const char* form,
                       bool (*valid)(std::string_view)) {
  const std::string pointer = std::string("/") + key;
  if (!root.contains(key)) throw Bad{pointer + ": missing; expected " + form};
  const json& value = root.at(key);
  if (!value.is_string() || !valid(value.get_ref<const std::string&>())) bad(pointer, form, value);
  return value.get<std::string>();
}

double share(const json& value, const std::string& pointer) {
  if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
    bad(pointer, "a number from 0 to 1", value);
  return value.get<double>();
}

std::chrono::milliseconds milliseconds(const json& value, const std::string& pointer) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > 600000)
    bad(pointer, "a whole number of milliseconds from 0 to 600000", value);
  return std::chrono::milliseconds(value.get<std::int64_t>());
}

std::string text(const json& value, const std::string& pointer) {
  if (!value.is_string()) bad(pointer, "a text", value);
  return value.get<std::string>();
}

void readNetwork(const json& network, HouseAdsSettings& s) {
  const std::string at = "/network";
  if (!network.is_object()) bad(at, "an object", network);
  onlyKeys(network, at,
           {"latencyMs", "fill", "noFillMessage", "showFailure", "showFailureMessage", "showMs",
            "reward"});
  if (network.contains("latencyMs"))
    s.latency = milliseconds(network["latencyMs"], at + "/latencyMs");
  if (network.contains("fill")) s.fill = share(network["fill"], at + "/fill");
  if (network.contains("noFillMessage"))
    s.noFillMessage = text(network["noFillMessage"], at + "/noFillMessage");
  if (network.contains("showFailure"))
    s.showFailure = share(network["showFailure"], at + "/showFailure");
  if (network.contains("showFailureMessage"))
    s.showFailureMessage = text(network["showFailureMessage"], at + "/showFailureMessage");
  if (network.contains("showMs")) s.showTime = milliseconds(network["showMs"], at + "/showMs");
  if (network.contains("reward")) {
    const json& reward = network["reward"];
    const std::string r = at + "/reward";
    if (!reward.is_object()) bad(r, "an object", reward);
    onlyKeys(reward, r, {"type", "amount"});
    if (reward.contains("type")) s.reward.type = text(reward["type"], r + "/type");
    if (reward.contains("amount")) {
      if (!reward["amount"].is_number()) bad(r + "/amount", "a number", reward["amount"]);
      s.reward.amount = reward["amount"].get<double>();
    }
  }
}

std::array<float, 4> colour(const json& value, const std::string& pointer) {
  const char* expected = "[r, g, b] or [r, g, b, a] of numbers from 0 to 1";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) bad(pointer, expected, value);
  std::array<float, 4> out{0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json& c = value[i];
    if (!c.is_number() || c.get<double>() < 0.0 || c.get<double>() > 1.0)
      bad(pointer + "/" + std::to_string(i), "a number from 0 to 1", c);
    out[i] = static_cast<float>(c.get<double>());
  }
  return out;
}

void readCard(const json& card, const std::string& pointer, AdCard& out) {
  if (!card.is_object()) bad(pointer, "an object", card);
  onlyKeys(card, pointer, {"title", "color", "text"});
  if (card.contains("title")) out.title = text(card["title"], pointer + "/title");
  if (card.contains("color")) out.color = colour(card["color"], pointer + "/color");
  if (card.contains("text")) out.text = text(card["text"], pointer + "/text");
}

void readScreens(const json& screens, AdScreens& s) {
  const std::string at = "/screens";
  if (!screens.is_object()) bad(at, "an object", screens);
  onlyKeys(screens, at, {"videoMs", "closeAfterMs", "banner", "interstitial", "rewarded"});
  if (screens.contains("videoMs"))
    s.videoLength = milliseconds(screens["videoMs"], at + "/videoMs");
  if (screens.contains("closeAfterMs"))
    s.closeAfter = milliseconds(screens["closeAfterMs"], at + "/closeAfterMs");
  if (screens.contains("banner")) readCard(screens["banner"], at + "/banner", s.banner);
  if (screens.contains("interstitial"))
    readCard(screens["interstitial"], at + "/interstitial", s.interstitial);
  if (screens.contains("rewarded")) readCard(screens["rewarded"], at + "/rewarded", s.rewarded);
}

bool isApplication(std::string_view id) {
  constexpr std::string_view prefix = "house-app:";
  return id.starts_with(prefix) && isName(id.substr(prefix.size()));
}
bool isBanner(std::string_view id) {
  return isHouseAdUnit(id, "banner");
}
bool isInterstitial(std::string_view id) {
  return isHouseAdUnit(id, "interstitial");
}
bool isRewarded(std::string_view id) {
  return isHouseAdUnit(id, "rewarded");
}

}  // namespace

bool isHouseAdUnit(std::string_view id, std::string_view format) {
  constexpr std::string_view prefix = "house-unit:";
  if (!id.starts_with(prefix)) return false;
  id.remove_prefix(prefix.size());
  if (!id.starts_with(format) || id.substr(format.size()).substr(0, 1) != ":") return false;
  return isName(id.substr(format.size() + 1));
}

std::variant<HouseAdsSettings, std::string> parseHouseAdsConfig(std::string_view text,
                                                                const std::string& file) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Bad syntax, and numbers beyond any value ("1e999") alike.
    return file + ": not JSON: " + e.what();
  }
  try {
    if (!root.is_object()) throw Bad{"expected an object at the top, found " + shownValue(root)};
    onlyKeys(root, "", {"application", "banner", "interstitial", "rewarded", "network", "screens"});
    HouseAdsSettings s;
    s.identifiers.application =
        identifier(root, "application", "an application id \"house-app:NAME\"", isApplication);
    s.identifiers.banner =
        identifier(root, "banner", "a banner ad unit \"house-unit:banner:NAME\"", isBanner);
    s.identifiers.interstitial =
        identifier(root, "interstitial", "an interstitial ad unit \"house-unit:interstitial:NAME\"",
                   isInterstitial);
    s.identifiers.rewarded =
        identifier(root, "rewarded", "a rewarded ad unit \"house-unit:rewarded:NAME\"", isRewarded);
    if (root.contains("network")) readNetwork(root["network"], s);
    if (root.contains("screens")) readScreens(root["screens"], s.screens);
    return s;
  } catch (const Bad& b) {
    return file + ": " + b.text;
  } catch (const json::exception& e) {
    return file + ": " + e.what();
  }
}

namespace {

std::variant<HouseAdsSettings, std::string> readConfigFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return name + ": cannot read: " + ec.message();
  if (size > kMaxAdsConfigBytes)
    return name + ": " + std::to_string(size) + " bytes; a configuration holds at most " +
           std::to_string(kMaxAdsConfigBytes);
  std::ifstream in(file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return name + ": cannot read";
  return parseHouseAdsConfig(content, name);
}

}  // namespace

std::variant<HouseAdsSettings, std::string> readHouseAdsConfig(const std::filesystem::path& file) {
  try {
    return readConfigFile(file);
  } catch (const std::exception& e) {
    // Whatever goes wrong reading it is the file's problem, said with its name.
    return file.string() + ": " + e.what();
  }
}

}  // namespace rodovia

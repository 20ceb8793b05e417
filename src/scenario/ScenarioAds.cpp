// The ad network's scenario steps: `ads FORMAT EVENT ...` delivers an event for the ad the
// network holds now, `expect ad FORMAT STATE` looks at the screen and at the ad held now.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "control/AdNetworkControl.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

struct FormatName {
  const char* name;
  AdFormat format;
};
constexpr FormatName kFormats[] = {{"banner", AdFormat::Banner},
                                   {"interstitial", AdFormat::Interstitial},
                                   {"rewarded", AdFormat::Rewarded}};

// Looks the format up in the table that readFormat reads from, so written and parsed names agree.
const char* formatName(AdFormat format) {
  for (const FormatName& f : kFormats)
    if (f.format == format) return f.name;
  return "?";
}

// "a banner ad", "an interstitial ad".
std::string anAd(AdFormat format) {
  return std::string(format == AdFormat::Interstitial ? "an " : "a ") + formatName(format) + " ad";
}

// A quoted word never matches, even if its text is a format's name. reject has to throw, as
// nothing is returned after it.
AdFormat readFormat(const ScriptLine& line, const Word& word) {
  if (!word.quoted)
    for (const FormatName& f : kFormats)
      if (word.text == f.name) return f.format;
  line.reject(shown(word));
}

using Kind = ScriptedAdEvent::Kind;

// Which events each format has: banners only load (or fail to), an interstitial also closes,
// a rewarded ad has all of them.
struct EventName {
  const char* name;
  Kind kind;
  // Whether a banner has the event, and below it whether an interstitial does. Rewarded needs no
  // flag, because offered() accepts every event for it.
  bool banner;
  bool interstitial;
};
constexpr EventName kEvents[] = {
    {"loaded", Kind::Loaded, true, true},        {"fail-load", Kind::FailLoad, true, true},
    {"fail-show", Kind::FailShow, false, false}, {"earn", Kind::Earn, false, false},
    {"close", Kind::Close, false, true},
};

bool offered(const EventName& e, AdFormat format) {
  return format == AdFormat::Rewarded || (format == AdFormat::Banner ? e.banner : e.interstitial);
}

// Separates two mistakes: a known event that the format lacks, such as banner close, gets its own
// message, while an unknown or quoted word is rejected as a whole.
const EventName& readEvent(const ScriptLine& line, AdFormat format, const Word& word) {
  for (const EventName& e : kEvents) {
    if (word.quoted || word.text != e.name) continue;
    if (!offered(e, format))
      throw ScriptLineError(anAd(format) + " has no event \"" + e.name + "\"");
    return e;
  }
  line.reject(shown(word));
}

// A reward's amount: any finite number, read as the double the network delivers.
double amount(const ScriptLine& line, const Word& word) {
  const std::string& text = word.text;
  char* end = nullptr;
  const double value = text.empty() || word.quoted ? 0.0 : std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || text.empty() || !std::isfinite(value))
    throw ScriptLineError("expected a number in " + std::string(line.usage()) + ", found " +
                          shown(word));
  return value;
}

}  // namespace

std::optional<std::string> adsEventWords(AdFormat format, const ScriptedAdEvent& event) {
  for (const EventName& e : kEvents) {
    if (e.kind != event.kind) continue;
    if (!offered(e, format)) return std::nullopt;
    std::string words = std::string(formatName(format)) + " " + e.name;
    if (event.kind == Kind::FailShow && event.message)
      words += " " + shown(Word{*event.message, true});
    if (event.kind == Kind::Earn) {
      // The amount as the network gave it, a double: 1e39 is a reward too, not a float's inf.
      if (!std::isfinite(event.rewardAmount)) return std::nullopt;
      words += " " + pathText(event.rewardType) + " " + fmt::format("{}", event.rewardAmount);
    }
    return words;
  }
  return std::nullopt;
}

Step adsAction(const ScriptLine& line) {
  const auto words = line.words(2, 4);
  const AdFormat format = readFormat(line, words[0]);
  const EventName& name = readEvent(line, format, words[1]);
  ScriptedAdEvent event;
  event.kind = name.kind;
  switch (name.kind) {
    case Kind::FailShow:
      if (words.size() > 3) line.reject(shown(words[3]));
      if (words.size() == 3) event.message = quotedText(line, words[2]);
      break;
    case Kind::Earn:
      if (words.size() != 4) line.reject(std::to_string(words.size()) + " words");
      event.rewardType = words[2].text;
      event.rewardAmount = amount(line, words[3]);
      break;
    default:
      if (words.size() != 2) line.reject(shown(words[2]));
  }
  return runs([format, event](ScenarioRunner& r) {
    AdNetworkControl* network = r.adNetwork();
    if (network == nullptr) return;
    if (auto problem = network->deliver(format, event))
      r.fail(anAd(format) + " held by the ad network", *problem);
  });
}

// Four states make two questions: shown and hidden ask about the screen, loaded and not-loaded
// about the ad held now. screen picks the question and want the answer, so hidden gives screen
// true and want false.
Step expectAd(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const AdFormat format = readFormat(line, words[0]);
  // A quoted state becomes empty text, which matches none of the four and is rejected below.
  const std::string state = words[1].quoted ? std::string() : words[1].text;
  const bool screen = state == "shown" || state == "hidden";
  if (!screen && state != "loaded" && state != "not-loaded") line.reject(shown(words[1]));
  const bool want = state == "shown" || state == "loaded";
  return runs([format, state, screen, want](ScenarioRunner& r) {
    AdNetworkControl* network = r.adNetwork();
    if (network == nullptr) return;
    const std::string what = std::string(formatName(format));
    if (screen) {
      const bool on = network->onScreen(format);
      if (on != want)
        r.fail(want ? anAd(format) + " on screen" : "no " + what + " ad on screen",
               on ? "one on screen" : "none on screen");
      return;
    }
    const std::optional<bool> loaded = network->heldLoaded(format);
    // With no ad held there is nothing to be loaded or not, so both expectations fail here,
    // not-loaded included.
    if (!loaded) return r.fail("the " + what + " ad held now " + state, "no " + what + " ad held");
    if (*loaded != want)
      r.fail("the " + what + " ad held now " + state, *loaded ? "it loaded" : "it not loaded");
  });
}

}  // namespace rodovia

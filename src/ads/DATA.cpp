/*
 * Brings the class-wide unlock values and the preference store into agreement once a DATA starts,
 * after onCreate has settled which tagged object stays.
 */
#include "ads/DATA.h"

#include <stdexcept>
#include <string>

#include "host/PrefsStore.h"
#include "host/Services.h"

namespace rodovia {

void DATA::describe(Describer<DATA>& d) {
  d.field("Datas", &DATA::Datas);
  // The single-instance rule finds the instances by their tag.
  d.check([](const DATA& c) -> std::string {
    if (c.object().tag() == kTag) return {};
    return "DATA sits on " + c.object().path() +
           ", which is not tagged \"DATA\": a DATA that a later scene brings would not find it, "
           "and both would stay";
  });
}

// Returns a reference, so callers can assign through it; a number outside 1 to 5 throws.
float& DATA::value(int n) {
  switch (n) {
    case 1:
      return CarroAd1;
    case 2:
      return CarroAd2;
    case 3:
      return CarroAd3;
    case 4:
      return CarroAd4;
    case 5:
      return CarroAd5;
  }
  throw std::out_of_range("no unlock value " + std::to_string(n));
}

void DATA::onCreate() {
  Datas.assign(findAllWithTag(kTag));
  // The first of the list, whichever it is: this object or another one.
  if (Datas.size() >= 2) Datas[0].destroy();
  object().persist();
}

void DATA::onStart() {
  PrefsStore& prefs = services().prefs();
  for (int n = 1; n <= kValues; ++n) {
    const std::string_view key = kKeys[static_cast<std::size_t>(n - 1)];
    // hasKey tells a stored 0 from a missing key. For n = 1 the key is kKeys[0], and a missing one
    // is seeded from CarroAd1.
    if (prefs.hasKey(key))
      value(n) = prefs.getFloat(key);
    else
      prefs.setFloat(key, value(n));
  }
  // Set last, so an exception in the loop leaves write-backs off.
  Loaded = true;
}

}  // namespace rodovia

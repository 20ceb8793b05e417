#include "engine/AnimationDocument.h"

#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"
#include "host/FloatText.h"

namespace rodovia {

namespace {

using Json = nlohmann::json;

// The readers of one clip or state: each value read where it stands, every problem reported.
class Read {
 public:
  explicit Read(const ReportProblem& problem) : problem_(problem) {}

  bool object(const Json& j, const std::string& at, std::initializer_list<const char*> keys,
              const char* what_) {
    if (!j.is_object()) {
      problem_(at, fmt::format("expected {} as an object, found {}", what_, jsonKind(j)));
      return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (known) continue;
      std::string list;
      for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      problem_(at + "/" + key, fmt::format("unknown key \"{}\"; expected one of {}", key, list));
      ok = false;
    }
    return ok;
  }

  std::optional<std::string> text(const Json& j, const std::string& at, bool mayBeEmpty) {
    if (!j.is_string()) {
      problem_(at, fmt::format("expected a string, found {}", jsonKind(j)));
      return std::nullopt;
    }
    std::string s = j.get<std::string>();
    if (s.empty() && !mayBeEmpty) {
      problem_(at, "expected a name, found an empty string");
      return std::nullopt;
    }
    return s;
  }

  std::optional<std::string> oneOf(const Json& j, const std::string& at,
                                   std::initializer_list<const char*> values) {
    auto s = text(j, at, true);
    if (!s) return std::nullopt;
    std::string list;
    for (const char* v : values) {
      if (*s == v) return s;
      list += (list.empty() ? "\"" : ", \"") + std::string(v) + "\"";
    }
    problem_(at, fmt::format("expected one of {}, found \"{}\"", list, *s));
    return std::nullopt;
  }

  std::optional<float> number(const Json& j, const std::string& at) {
    JsonFloat read = readJsonFloat(j);
    if (!read.value) problem_(at, read.problem);
    return read.value;
  }

  // Seconds, which are never below zero.
  std::optional<float> seconds(const Json& j, const std::string& at) {
    auto t = number(j, at);
    if (t && *t < 0.0f) {
      problem_(at, fmt::format("a time is never below 0 seconds, found {}", floatText(*t)));
      return std::nullopt;
    }
    return t;
  }

  std::optional<bool> boolean(const Json& j, const std::string& at) {
    if (j.is_boolean()) return j.get<bool>();
    problem_(at, fmt::format("expected true or false, found {}", jsonKind(j)));
    return std::nullopt;
  }

  std::optional<glm::vec3> vec3(const Json& j, const std::string& at) {
    if (!j.is_array() || j.size() != 3) {
      problem_(at, fmt::format("expected an array of 3 numbers, found {}",
                               j.is_array() ? fmt::format("{} entries", j.size()) : jsonKind(j)));
      return std::nullopt;
    }
    glm::vec3 v(0.0f);
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
      auto n = number(j[static_cast<std::size_t>(i)], fmt::format("{}/{}", at, i));
      if (n) v[i] = *n;
      ok = ok && n.has_value();
    }
    return ok ? std::optional(v) : std::nullopt;
  }

  // [time, [x, y, z]], later than the key before it.
  std::optional<AnimationKey> key(const Json& j, const std::string& at) {
    if (!j.is_array() || j.size() != 2) {
      problem_(at, fmt::format("expected a key [time, [x, y, z]], found {}",
                               j.is_array() ? fmt::format("{} entries", j.size()) : jsonKind(j)));
      return std::nullopt;
    }
    auto time = seconds(j[0], at + "/0");
    auto value = vec3(j[1], at + "/1");
    if (!time || !value) return std::nullopt;
    return AnimationKey{*time, *value};
  }

  std::optional<AnimationTrack> track(const Json& j, const std::string& at, float length) {
    if (!object(j, at, {"path", "property", "interpolation", "keys"}, "a track")) return {};
    AnimationTrack track;
    bool ok = true;
    if (auto it = j.find("path"); it == j.end()) {
      problem_(at, "a track names the object it moves in \"path\"");
      ok = false;
    } else if (auto path = text(*it, at + "/path", false)) {
      track.path = *path;
    } else {
      ok = false;
    }
    if (auto it = j.find("property"); it != j.end()) {
      auto p = oneOf(*it, at + "/property", {"position", "rotation"});
      ok = p.has_value() && ok;
      if (p) track.property = *p;
    }
    if (auto it = j.find("interpolation"); it != j.end()) {
      auto p = oneOf(*it, at + "/interpolation", {"linear", "smooth"});
      ok = p.has_value() && ok;
      if (p) track.interpolation = *p;
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
      problem_(keys == j.end() ? at : at + "/keys",
               keys == j.end() ? std::string("a track gives its keys in \"keys\"")
                               : fmt::format("expected an array of at least one key, found {}",
                                             keys->is_array() ? "an empty one" : jsonKind(*keys)));
      return std::nullopt;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const std::string keyAt = fmt::format("{}/keys/{}", at, i);
      auto k = key((*keys)[i], keyAt);
      if (!k) {
        ok = false;
        continue;
      }
      if (!track.keys.empty() && !(k->time > track.keys.back().time)) {
        problem_(keyAt + "/0", fmt::format("keys go in increasing time: {} s comes after {} s",
                                           floatText(k->time), floatText(track.keys.back().time)));
        ok = false;
      } else if (k->time > length) {
        problem_(keyAt + "/0", fmt::format("a key at {} s lies past the clip's length of {} s",
                                           floatText(k->time), floatText(length)));
        ok = false;
      }
      track.keys.push_back(*k);
    }
    return ok ? std::optional(std::move(track)) : std::nullopt;
  }

 private:
  const ReportProblem& problem_;
};

}  // namespace

std::optional<AnimationClip> readAnimationClip(const Json& j, const std::string& pointer,
                                               const ReportProblem& problem) {
  Read read(problem);
  if (!read.object(j, pointer, {"name", "length", "loop", "tracks"}, "a clip")) return {};
  AnimationClip clip;
  bool ok = true;
  if (auto it = j.find("name"); it == j.end()) {
    problem(pointer, "a clip has a \"name\", which states give as their \"clip\"");
    ok = false;
  } else if (auto name = read.text(*it, pointer + "/name", false)) {
    clip.name = *name;
  } else {
    ok = false;
  }
  if (auto it = j.find("length"); it == j.end()) {
    problem(pointer, "a clip gives its \"length\" in seconds");
    return std::nullopt;
  } else if (auto length = read.seconds(*it, pointer + "/length")) {
    clip.length = *length;
  } else {
    return std::nullopt;  // the keys are measured against it
  }
  if (auto it = j.find("loop"); it != j.end()) {
    auto loop = read.boolean(*it, pointer + "/loop");
    ok = loop.has_value() && ok;
    if (loop) clip.loop = *loop;
    if (clip.loop && clip.length <= 0.0f) {
      problem(pointer + "/length", "a clip that loops lasts longer than 0 seconds");
      ok = false;
    }
  }
  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) {
      problem(pointer + "/tracks",
              fmt::format("expected an array of tracks, found {}", jsonKind(*it)));
      return std::nullopt;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto track = read.track((*it)[i], fmt::format("{}/tracks/{}", pointer, i), clip.length);
      ok = track.has_value() && ok;
      if (track) clip.tracks.push_back(std::move(*track));
    }
  }
  return ok ? std::optional(std::move(clip)) : std::nullopt;
}

std::optional<AnimationState> readAnimationState(const Json& j, const std::string& pointer,
                                                 const ReportProblem& problem) {
  Read read(problem);
  if (!read.object(j, pointer, {"name", "clip", "when", "transition", "from"}, "a state"))
    return {};
  AnimationState state;
  bool ok = true;
  auto required = [&](const char* key, std::string& into, const char* why) {
    if (auto it = j.find(key); it == j.end()) {
      problem(pointer, why);
      ok = false;
    } else if (auto t = read.text(*it, pointer + "/" + key, false)) {
      into = *t;
    } else {
      ok = false;
    }
  };
  required("name", state.name, "a state has a \"name\"");
  required("when", state.when, "a state names the parameter that chooses it in \"when\"");
  if (auto it = j.find("clip"); it != j.end() && !it->is_null()) {
    auto clip = read.text(*it, pointer + "/clip", false);
    ok = clip.has_value() && ok;
    if (clip) state.clip = *clip;
  }
  if (auto it = j.find("transition"); it != j.end()) {
    auto t = read.seconds(*it, pointer + "/transition");
    ok = t.has_value() && ok;
    if (t) state.transition = *t;
  }
  if (auto it = j.find("from"); it != j.end()) {
    auto from = read.oneOf(*it, pointer + "/from", {"start", "nearest"});
    ok = from.has_value() && ok;
    if (from) state.from = *from;
  }
  return ok ? std::optional(std::move(state)) : std::nullopt;
}

}  // namespace rodovia

#include "engine/SceneDocument.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/AnimationDocument.h"
#include "engine/JsonValues.h"
#include "engine/Registry.h"

namespace rodovia {

using Json = nlohmann::json;

// A problem with the whole file, such as a syntax error, has an empty pointer, and the middle part
// is then left out.
std::string Problem::text() const {
  return pointer.empty() ? fmt::format("{}: {}", file, message)
                         : fmt::format("{}: {}: {}", file, pointer, message);
}

// Multiplying spreads the small parent indices over the whole word, so equal names under different
// parents seldom collide. A root's parent of -1 wraps to the largest size_t, which is well
// defined.
std::size_t DocumentPaths::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string_view>{}(k.name) ^
         (static_cast<std::size_t>(k.parent) * 0x9E3779B97F4A7C15ull);
}

// try_emplace keeps the entry already there, so when two siblings share a name the path leads to
// the one that comes first in the document.
DocumentPaths::DocumentPaths(const SceneDocument& document) {
  first_.reserve(document.objects.size());
  for (std::size_t i = 0; i < document.objects.size(); ++i)
    first_.try_emplace(Key{document.objects[i].parent, document.objects[i].name},
                       static_cast<int>(i));
}

// Goes down one name at a time, starting from -1, the parent of every root. "Garage/Sell" looks up
// (-1, "Garage") and, if that is object 4, then (4, "Sell"). The first name not found ends the
// search with -1. An empty name is looked up like any other, so "Garage/" asks for a child whose
// name is empty.
int DocumentPaths::find(std::string_view path) const {
  int at = -1;
  while (true) {
    const std::size_t slash = path.find('/');
    // Without a slash, `slash` is npos and substr takes all that is left, which makes this the
    // last name.
    const auto it = first_.find(Key{at, path.substr(0, slash)});
    if (it == first_.end()) return -1;
    at = it->second;
    if (slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

// `index` must be a valid position in `objects`; it is not checked. The climb ends because the
// reader stores a parent before its children, so each step goes to a lower index until a root's
// -1.
std::string SceneDocument::pathOf(int index) const {
  std::string out = objects[static_cast<std::size_t>(index)].name;
  for (int p = objects[static_cast<std::size_t>(index)].parent; p >= 0;
       p = objects[static_cast<std::size_t>(p)].parent)
    out = objects[static_cast<std::size_t>(p)].name + "/" + out;
  return out;
}

// Only the last dot may be there: any earlier one falls in `names` and is not a plain character,
// so "../grid.png" and "a.b.png" are both refused. Extensions are compared exactly, so "grid.PNG"
// is refused too.
bool isAssetPicturePath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = path.substr(dot + 1);
  if (extension != "png" && extension != "jpg" && extension != "jpeg") return false;
  const std::string_view names = path.substr(0, dot);
  std::size_t segment = 0;  // length of the name being read
  for (char c : names) {
    if (c == '/') {
      if (segment == 0) return false;  // a leading slash or an empty name
      segment = 0;
      continue;
    }
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) return false;
    ++segment;
  }
  // The last name is not followed by a slash, so its length is tested here; "textures/.png" ends
  // with a length of 0 and fails.
  return segment > 0;
}

namespace {

// The deepest nesting of arrays and objects in `text`, counted without building anything, so that
// a hostile file is refused before a parser follows it.
int nestingDepth(std::string_view text) {
  // Brackets inside strings do not count: `[{"a": "[["}]` has depth 2. Surplus closing brackets
  // can take the count below zero, but the parser stops at the first of them, so it never follows
  // what comes after.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, or the quote in `\"` would end the string and
      // brackets in the rest of it would be counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Makes a key one token of a JSON pointer, in which '/' separates tokens and '~' starts an escape:
// "a/b" becomes "a~1b". Going through the text once keeps the '~' of an inserted escape from being
// escaped again.
std::string escapePointerToken(std::string_view token) {
  std::string out;
  for (char c : token) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Keeps text quoted from the file from swamping a message. The limit counts bytes and leaves out
// the dots, so a result has at most 63.
std::string clipped(std::string_view text) {
  constexpr std::size_t kMax = 60;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// Keys given twice in one object: the parser keeps the last value and says nothing, so they are
// found in a pass of their own over the text, with the pointer of each repeat. That pass is
// nlohmann's SAX interface, which sees each value once: the parser's callback form re-scans the
// whole enclosing object or array each time an object in it ends, which made a scene of many
// materials take minutes to read.
class DuplicateKeys : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return element(); }
  bool boolean(bool) override { return element(); }
  bool number_integer(number_integer_t) override { return element(); }
  bool number_unsigned(number_unsigned_t) override { return element(); }
  bool number_float(number_float_t, const string_t&) override { return element(); }
  bool string(string_t&) override { return element(); }
  bool binary(binary_t&) override { return element(); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    if (frames_.empty()) return true;
    Frame& top = frames_.back();
    top.key = key;
    if (!top.keys.insert(top.key).second) repeats_.emplace_back(pointer(), top.key);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;  // the text was parsed whole before this pass; nothing to add
  }

  // (pointer, key) of every repeat, in file order.
  const std::vector<std::pair<std::string, std::string>>& repeats() const { return repeats_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t next = 0;  // an array's next index
    std::string key;       // an object's current key
    std::unordered_set<std::string> keys;
  };
  bool open(bool array) {
    element();
    frames_.push_back({array, 0, {}, {}});
    return true;
  }
  bool close() {
    if (!frames_.empty()) frames_.pop_back();
    return true;
  }
  // A value begins: in an array, it takes the next index.
  bool element() {
    if (!frames_.empty() && frames_.back().array)
      frames_.back().key = std::to_string(frames_.back().next++);
    return true;
  }
  std::string pointer() const {
    std::string out;
    for (const Frame& f : frames_) out += "/" + escapePointerToken(f.key);
    return out;
  }
  std::vector<Frame> frames_;
  std::vector<std::pair<std::string, std::string>> repeats_;
};

class Reader {
 public:
  Reader(const std::string& file, const Registry& registry, ParsedScene& out)
      : file_(file), registry_(registry), out_(out) {}

  void scene(const Json& root, const std::string& sceneName) {
    if (!root.is_object())
      return problem("", std::string("expected an object, found ") + jsonKind(root));
    onlyKeys(root, "", {"scene", "materials", "objects"});
    out_.document.name = sceneName;
    if (auto it = root.find("scene"); it != root.end()) {
      if (!it->is_string())
        problem("/scene",
                std::string("expected the scene's name as a string, found ") + jsonKind(*it));
      else if (it->get<std::string>() != sceneName)
        problem("/scene", fmt::format("expected \"{}\", the name of the file, found \"{}\"",
                                      sceneName, clipped(it->get<std::string>())));
    }
    if (auto it = root.find("materials"); it != root.end()) materials(*it);
    auto objects = root.find("objects");
    if (objects == root.end()) return;
    if (!objects->is_array())
      return problem("/objects",
                     std::string("expected an array of objects, found ") + jsonKind(*objects));
    for (std::size_t i = 0; i < objects->size(); ++i)
      object((*objects)[i], fmt::format("/objects/{}", i), -1);
  }

 private:
  void problem(std::string pointer, std::string message) {
    out_.problems.push_back({file_, std::move(pointer), std::move(message)});
  }

  ReportProblem reporter() {
    return [this](std::string pointer, std::string message) {
      problem(std::move(pointer), std::move(message));
    };
  }

  // Reports each key that is not in the list and lets reading go on, so a misspelt key does not
  // hide problems in the others.
  void onlyKeys(const Json& j, const std::string& pointer,
                std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) {
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        problem(pointer + "/" + escapePointerToken(key),
                fmt::format("unknown key \"{}\"; expected one of {}", clipped(key), list));
      }
    }
  }

  std::optional<bool> boolean(const Json& j, const std::string& pointer) {
    if (j.is_boolean()) return j.get<bool>();
    problem(pointer, std::string("expected true or false, found ") + jsonKind(j));
    return std::nullopt;
  }

  std::optional<std::string> text(const Json& j, const std::string& pointer) {
    if (j.is_string()) return j.get<std::string>();
    problem(pointer, std::string("expected a string, found ") + jsonKind(j));
    return std::nullopt;
  }

  std::optional<float> number(const Json& j, const std::string& pointer) {
    JsonFloat read = readJsonFloat(j);
    if (!read.value) problem(pointer, read.problem);
    return read.value;
  }

  std::optional<std::int32_t> integer(const Json& j, const std::string& pointer) {
    // A whole number past 64 bits (or written 3e9) is read as a double: still out of range.
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (std::isfinite(d) && d == std::trunc(d) && (d < INT32_MIN || d > INT32_MAX)) {
        problem(pointer, "expected a 32-bit integer, found a number out of range");
        return std::nullopt;
      }
    }
    if (j.is_number_integer()) {
      if (j.is_number_unsigned() && j.get<std::uint64_t>() > INT32_MAX) {
        problem(pointer, "expected a 32-bit integer, found a number out of range");
        return std::nullopt;
      }
      const std::int64_t v = j.get<std::int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<std::int32_t>(v);
      problem(pointer, "expected a 32-bit integer, found a number out of range");
      return std::nullopt;
    }
    problem(pointer, std::string("expected a 32-bit integer, found ") + jsonKind(j));
    return std::nullopt;
  }

  template <int N>
  std::optional<glm::vec<N, float>> vector(const Json& j, const std::string& pointer) {
    if (!j.is_array() || j.size() != N) {
      problem(pointer,
              fmt::format("expected an array of {} numbers, found {}", N,
                          j.is_array() ? fmt::format("{} entries", j.size()) : jsonKind(j)));
      return std::nullopt;
    }
    glm::vec<N, float> v(0.0f);
    bool ok = true;
    for (int i = 0; i < N; ++i) {
      auto n = number(j[static_cast<std::size_t>(i)], fmt::format("{}/{}", pointer, i));
      if (n) v[i] = *n;
      ok = ok && n.has_value();
    }
    return ok ? std::optional(v) : std::nullopt;
  }

  // A name may not hold the characters that paths and bindings use to split.
  std::optional<std::string> objectName(const Json& j, const std::string& pointer) {
    auto name = text(j, pointer);
    if (!name) return std::nullopt;
    if (name->empty() || name->find_first_of("/:") != std::string::npos) {
      problem(pointer, "expected a name that is not empty and holds no '/' or ':'");
      return std::nullopt;
    }
    return name;
  }

  void materials(const Json& j) {
    if (!j.is_object())
      return problem("/materials",
                     std::string("expected an object of materials by name, found ") + jsonKind(j));
    for (const auto& [key, value] : j.items()) {
      const std::string pointer = "/materials/" + escapePointerToken(key);
      if (key.empty() || key.find_first_of("/:") != std::string::npos) {
        problem(pointer, "expected a material name that is not empty and holds no '/' or ':'");
        continue;
      }
      if (!value.is_object()) {
        problem(pointer, std::string("expected an object, found ") + jsonKind(value));
        continue;
      }
      onlyKeys(value, pointer, {"color", "texture"});
      MaterialDoc doc;
      doc.name = key;
      doc.pointer = pointer;
      if (auto it = value.find("color"); it != value.end())
        doc.color = vector<4>(*it, pointer + "/color").value_or(doc.color);
      if (auto it = value.find("texture"); it != value.end()) {
        if (auto path = text(*it, pointer + "/texture")) {
          if (isAssetPicturePath(*path))
            doc.texture = *path;
          else
            problem(pointer + "/texture",
                    fmt::format("expected a picture under the asset folder such as "
                                "\"textures/grid.png\" (plain names, .png, .jpg or .jpeg), "
                                "found \"{}\"",
                                clipped(*path)));
        }
      }
      out_.document.materials.push_back(std::move(doc));
    }
  }

  void object(const Json& j, const std::string& pointer, int parent) {
    if (!j.is_object())
      return problem(pointer, std::string("expected an object, found ") + jsonKind(j));
    onlyKeys(j, pointer,
             {"name", "active", "tag", "position", "rotation", "components", "children"});
    ObjectDoc doc;
    doc.pointer = pointer;
    doc.parent = parent;
    if (auto it = j.find("name"); it == j.end()) {
      problem(pointer, "expected a \"name\"");
    } else if (auto n = objectName(*it, pointer + "/name")) {
      doc.name = *n;
    }
    if (auto it = j.find("active"); it != j.end())
      doc.active = boolean(*it, pointer + "/active").value_or(true);
    if (auto it = j.find("tag"); it != j.end()) doc.tag = text(*it, pointer + "/tag").value_or("");
    if (auto it = j.find("position"); it != j.end())
      doc.position = vector<3>(*it, pointer + "/position").value_or(glm::vec3(0.0f));
    if (auto it = j.find("rotation"); it != j.end())
      doc.rotation = vector<3>(*it, pointer + "/rotation").value_or(glm::vec3(0.0f));
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        problem(pointer + "/components", std::string("expected an array, found ") + jsonKind(*it));
      } else {
        for (std::size_t i = 0; i < it->size(); ++i)
          if (auto c = component((*it)[i], fmt::format("{}/components/{}", pointer, i)))
            doc.components.push_back(std::move(*c));
      }
    }
    const int index = static_cast<int>(out_.document.objects.size());
    out_.document.objects.push_back(std::move(doc));
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array())
        return problem(pointer + "/children",
                       std::string("expected an array, found ") + jsonKind(*it));
      for (std::size_t i = 0; i < it->size(); ++i)
        object((*it)[i], fmt::format("{}/children/{}", pointer, i), index);
    }
  }

  std::optional<ComponentDoc> component(const Json& j, const std::string& pointer) {
    if (!j.is_object()) {
      problem(pointer, std::string("expected an object, found ") + jsonKind(j));
      return std::nullopt;
    }
    onlyKeys(j, pointer, {"type", "enabled", "fields", "onClick"});
    ComponentDoc doc;
    doc.pointer = pointer;
    auto type = j.find("type");
    if (type == j.end()) {
      problem(pointer, "expected a \"type\"");
      return std::nullopt;
    }
    auto name = text(*type, pointer + "/type");
    if (!name) return std::nullopt;
    doc.type = registry_.find(*name);
    if (doc.type == nullptr) {
      problem(pointer + "/type",
              fmt::format("unknown component type \"{}\" (rodovia describe lists them)",
                          clipped(*name)));
      return std::nullopt;
    }
    if (auto it = j.find("enabled"); it != j.end())
      doc.enabled = boolean(*it, pointer + "/enabled").value_or(true);
    if (auto it = j.find("fields"); it != j.end()) {
      if (!it->is_object()) {
        problem(pointer + "/fields", std::string("expected an object, found ") + jsonKind(*it));
      } else {
        for (const auto& [key, value] : it->items()) {
          const std::string at = pointer + "/fields/" + escapePointerToken(key);
          const FieldInfo* info = doc.type->field(key);
          if (info == nullptr) {
            problem(at, fmt::format("{} has no field \"{}\"", doc.type->name, clipped(key)));
            continue;
          }
          if (auto f = field(*info, value, at)) doc.fields.push_back(std::move(*f));
        }
      }
    }
    if (auto it = j.find("onClick"); it != j.end()) {
      const std::string at = pointer + "/onClick";
      if (std::string_view(doc.type->name) != "UiButton") {
        problem(at, "only a UiButton takes \"onClick\"");
      } else if (!it->is_array()) {
        problem(at, std::string("expected an array of bindings, found ") + jsonKind(*it));
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          const std::string bindingAt = fmt::format("{}/{}", at, i);
          auto source = text((*it)[i], bindingAt);
          if (!source) continue;
          auto parsed = parseBinding(*source);
          if (auto* error = std::get_if<std::string>(&parsed))
            problem(bindingAt, fmt::format("{}, found \"{}\"", *error, clipped(*source)));
          else
            doc.onClick.push_back({std::get<BindingSpec>(parsed), *source, bindingAt});
        }
      }
    }
    return doc;
  }

  std::optional<Scalar> scalar(const FieldInfo& info, const Json& j, const std::string& pointer) {
    switch (info.type.kind) {
      case ValueKind::Bool:
        if (auto v = boolean(j, pointer)) return Scalar{*v};
        return std::nullopt;
      case ValueKind::Int:
        if (auto v = integer(j, pointer)) return Scalar{*v};
        return std::nullopt;
      case ValueKind::Float:
        if (auto v = number(j, pointer)) return Scalar{*v};
        return std::nullopt;
      case ValueKind::Text:
        if (auto v = text(j, pointer)) {
          if (info.allowed.empty()) return Scalar{*v};
          std::string list;
          for (const char* a : info.allowed) {
            if (*v == a) return Scalar{*v};
            list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
          }
          problem(pointer, fmt::format("expected one of {}, found \"{}\"", list, clipped(*v)));
        }
        return std::nullopt;
      case ValueKind::Vec3:
        if (auto v = vector<3>(j, pointer)) return Scalar{*v};
        return std::nullopt;
      case ValueKind::Color:
        if (auto v = vector<4>(j, pointer)) return Scalar{*v};
        return std::nullopt;
      case ValueKind::Clip:
        if (auto v = readAnimationClip(j, pointer, reporter())) return Scalar{std::move(*v)};
        return std::nullopt;
      case ValueKind::State:
        if (auto v = readAnimationState(j, pointer, reporter())) return Scalar{std::move(*v)};
        return std::nullopt;
      case ValueKind::Object:
      case ValueKind::Component:
      case ValueKind::Material:
        break;
    }
    return std::nullopt;
  }

  // A non-empty name or null; `expected` says what the name names, for the message.
  bool nameOrNull(const Json& j, const std::string& pointer, std::optional<std::string>& out,
                  const char* expected) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (j.is_string() && !j.get<std::string>().empty()) {
      out = j.get<std::string>();
      return true;
    }
    problem(pointer, std::string("expected ") + expected + " or null, found " +
                         (j.is_string() ? "an empty string" : jsonKind(j)));
    return false;
  }

  // A reference: a path of names from the root, or null.
  bool reference(const Json& j, const std::string& pointer, std::optional<std::string>& out) {
    return nameOrNull(j, pointer, out, "an object path such as \"Parent/Child\"");
  }

  // A material reference: the name of one of the scene's materials, or null.
  bool materialName(const Json& j, const std::string& pointer, std::optional<std::string>& out) {
    return nameOrNull(j, pointer, out, "the name of one of the scene's materials");
  }

  // Both kinds end up as plain text in the same place, and only the FieldInfo tells a material
  // name from an object path. Whether the target exists is not checked here.
  bool reference(const FieldInfo& info, const Json& j, const std::string& pointer,
                 std::optional<std::string>& out) {
    return info.type.kind == ValueKind::Material ? materialName(j, pointer, out)
                                                 : reference(j, pointer, out);
  }

  std::optional<FieldDoc> field(const FieldInfo& info, const Json& j, const std::string& pointer) {
    FieldDoc doc;
    doc.info = &info;
    doc.pointer = pointer;
    const bool isReference = info.type.kind == ValueKind::Object ||
                             info.type.kind == ValueKind::Component ||
                             info.type.kind == ValueKind::Material;
    if (!info.type.isArray) {
      if (isReference) {
        if (!reference(info, j, pointer, doc.path)) return std::nullopt;
        return doc;
      }
      auto s = scalar(info, j, pointer);
      if (!s) return std::nullopt;
      doc.value.scalar = std::move(*s);
      return doc;
    }
    if (j.is_null()) return doc;  // unset, as if absent
    if (!j.is_array()) {
      problem(pointer,
              fmt::format("expected an {} or null, found {}", toString(info.type), jsonKind(j)));
      return std::nullopt;
    }
    if (info.length > 0 && j.size() != info.length) {
      problem(pointer, fmt::format("expected {} entries, found {}", info.length, j.size()));
      return std::nullopt;
    }
    bool ok = true;
    doc.value.items.emplace();
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string at = fmt::format("{}/{}", pointer, i);
      if (isReference) {
        std::optional<std::string> path;
        ok = reference(info, j[i], at, path) && ok;
        doc.paths.push_back(std::move(path));
      } else if (auto s = scalar(info, j[i], at)) {
        doc.value.items->push_back(std::move(*s));
      } else {
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    return doc;
  }

  const std::string& file_;
  const Registry& registry_;
  ParsedScene& out_;
};

}  // namespace

ParsedScene parseScene(std::string_view text, const std::string& file, const std::string& sceneName,
                       const Registry& registry) {
  ParsedScene out;
  out.document.file = file;
  if (text.size() > kMaxSceneBytes) {
    out.problems.push_back({file, "",
                            fmt::format("the file is {} bytes; a scene may hold at most {}",
                                        text.size(), kMaxSceneBytes)});
    return out;
  }
  if (nestingDepth(text) > kMaxSceneDepth) {
    out.problems.push_back(
        {file, "",
         fmt::format("arrays and objects are nested deeper than {} levels", kMaxSceneDepth)});
    return out;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // A syntax error names the line and column and what was read; a number beyond a double
    // (1e999) is an out_of_range that names the number.
    out.problems.push_back({file, "", std::string("not valid JSON: ") + e.what()});
    return out;
  }
  DuplicateKeys duplicates;
  Json::sax_parse(text, &duplicates);
  for (const auto& [pointer, key] : duplicates.repeats())
    out.problems.push_back(
        {file, pointer,
         fmt::format("the key \"{}\" is given more than once in this object; give it once",
                     clipped(key))});
  Reader(file, registry, out).scene(root, sceneName);
  return out;
}

ParsedScene readScene(const std::filesystem::path& path, const Registry& registry) {
  const std::string file = path.string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    ParsedScene out;
    out.document.file = file;
    out.problems.push_back({file, "", "cannot read the file: " + ec.message()});
    return out;
  }
  // Checked before the buffer is allocated, so the size of the file cannot demand more memory than
  // the limit.
  if (size > kMaxSceneBytes) {
    ParsedScene out;
    out.document.file = file;
    out.problems.push_back(
        {file, "",
         fmt::format("the file is {} bytes; a scene may hold at most {}", size, kMaxSceneBytes)});
    return out;
  }
  // Binary mode keeps the bytes read equal to the size of the file on platforms that translate
  // line endings.
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Fails if the file could not be opened, or if it has become shorter since its size was taken.
  // An empty file passes and is then reported by the parser as invalid JSON.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    ParsedScene out;
    out.document.file = file;
    out.problems.push_back({file, "", "cannot read the file"});
    return out;
  }
  // The stem is the name the scene has to carry: for "City.json", a "scene" key must say "City".
  return parseScene(text, file, path.stem().string(), registry);
}

}  // namespace rodovia

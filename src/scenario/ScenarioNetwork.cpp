// The scenario steps of downloads and materials: `settle` waits for what is under way, `serve`
// and `network` set up the network a run sees, `expect color` and `expect texture` look at a
// material.

#include <chrono>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "control/NetworkControl.h"
#include "host/FloatText.h"
#include "host/Renderer.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

// How long `settle` waits, in wall time, for the downloads and decodes under way.
constexpr auto kSettleLimit = std::chrono::seconds(10);

struct Reachability {
  const char* name;
  NetworkReachability value;
};
constexpr Reachability kReachabilities[] = {
    {"none", NetworkReachability::NotReachable},
    {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
};

// The material a script names: one of the scene's materials by name, or else the material that
// the renderer on the object at that path draws with now (its own copy, once it has one).
std::shared_ptr<Material> namedMaterial(ScenarioRunner& r, const std::string& name) {
  if (auto material = r.scene().material(name)) return material;
  const SceneObject object = r.scene().find(name);
  if (!object.alive()) {
    r.fail("a material or an object called " + pathText(name), "neither");
    return nullptr;
  }
  auto* renderer = object.findComponent<Renderer>();
  if (renderer == nullptr || !renderer->material.isSet()) {
    r.fail("a Renderer with a material on " + pathText(name),
           renderer == nullptr ? "no Renderer" : "a Renderer without one");
    return nullptr;
  }
  return renderer->material.peek();
}

std::string colorText(glm::vec4 c) {
  return floatText(c.r) + " " + floatText(c.g) + " " + floatText(c.b) + " " + floatText(c.a);
}

}  // namespace

Step settleAction(const ScriptLine& line) {
  line.words(0, 0);
  return runs([](ScenarioRunner& r) {
    const std::size_t left = r.runtime().settle(kSettleLimit);
    if (left > 0)
      r.fail("what was under way to finish within 10 s",
             fmt::format("{} routine{} still waiting", left, left == 1 ? "" : "s"));
  });
}

Step serveAction(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string folder = objectPath(line, words[0]);
  const int port = static_cast<int>(wholeNumber(line, words[1], 1, 65535));
  return runs([folder, port](ScenarioRunner& r) {
    NetworkControl* network = r.network();
    if (network == nullptr) return;
    const std::string error = network->serve(folder, port);
    if (!error.empty())
      r.fail(fmt::format("{} served on 127.0.0.1:{}", pathText(folder), port), error);
  });
}

Step networkAction(const ScriptLine& line) {
  const Word word = line.words(1, 1)[0];
  for (const Reachability& k : kReachabilities) {
    if (word.quoted || word.text != k.name) continue;
    return runs([value = k.value](ScenarioRunner& r) {
      if (NetworkControl* network = r.network()) network->setReachability(value);
    });
  }
  line.reject(shown(word));
}

// Each channel within 0.001.
Step expectColor(const ScriptLine& line) {
  const auto words = line.words(5, 5);
  const std::string name = objectPath(line, words[0]);
  const glm::vec4 expected{number(line, words[1]), number(line, words[2]), number(line, words[3]),
                           number(line, words[4])};
  return runs([name, expected](ScenarioRunner& r) {
    const auto material = namedMaterial(r, name);
    if (material == nullptr) return;
    const glm::vec4 actual = material->color;
    for (int i = 0; i < 4; ++i) {
      if (std::fabs(actual[i] - expected[i]) <= 0.001f) continue;
      return r.fail("the colour of " + pathText(name) + " to be " + colorText(expected),
                    colorText(actual));
    }
  });
}

// `WIDTHxHEIGHT`, or `none` for a material without a main texture.
Step expectTexture(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string name = objectPath(line, words[0]);
  const Word& size = words[1];
  int width = 0, height = 0;
  if (size.quoted) line.reject(shown(size));
  if (size.text != "none") {
    const std::size_t x = size.text.find('x');
    if (x == std::string::npos) line.reject(shown(size));
    width = static_cast<int>(wholeNumber(line, Word{size.text.substr(0, x), false}, 1, 1 << 20));
    height = static_cast<int>(wholeNumber(line, Word{size.text.substr(x + 1), false}, 1, 1 << 20));
  }
  return runs([name, width, height, wanted = size.text](ScenarioRunner& r) {
    const auto material = namedMaterial(r, name);
    if (material == nullptr) return;
    const auto& texture = material->mainTexture;
    const std::string found = texture == nullptr
                                  ? "no texture"
                                  : fmt::format("{}x{} {}", texture->width(), texture->height(),
                                                toString(texture->format()));
    const bool same =
        texture == nullptr ? width == 0 : texture->width() == width && texture->height() == height;
    if (!same)
      r.fail("the main texture of " + pathText(name) + " to be " +
                 (width == 0 ? std::string("none") : wanted),
             found);
  });
}

}  // namespace rodovia

// `rodovia check` on the signs of a scene: City's signs name each of its places and pass; a sign
// broken in a copy of City is reported by file, pointer, field and object, one line each, and
// a sign whose label is not text does not read at all.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

nlohmann::json readCity() {
  std::ifstream in(std::string(RODOVIA_SOURCE_DIR) + "/scenes/City.json");
  return nlohmann::json::parse(in);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every sign in a scene's objects: its object's path, the JSON pointer of its component.
struct FoundSign {
  std::string path;
  std::string pointer;
  nlohmann::json* component;
};

void findSigns(nlohmann::json& objects, const std::string& parent, const std::string& pointer,
               std::vector<FoundSign>& out) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    nlohmann::json& o = objects[i];
    const std::string path =
        parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
    const std::string at = pointer + "/" + std::to_string(i);
    if (o.contains("components"))
      for (std::size_t k = 0; k < o["components"].size(); ++k)
        if (o["components"][k]["type"] == "Sign")
          out.push_back({path, at + "/components/" + std::to_string(k), &o["components"][k]});
    if (o.contains("children")) findSigns(o["children"], path, at + "/children", out);
  }
}

TEST(SignCheck, CitysPlacesEachCarryASignThatPasses) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  nlohmann::json city = readCity();
  std::vector<FoundSign> signs;
  findSigns(city["objects"], "", "/objects", signs);
  std::vector<std::string> labels;
  for (const FoundSign& s : signs) labels.push_back((*s.component)["fields"]["label"]);
  EXPECT_THAT(labels, UnorderedElementsAreArray({"Concessionária", "Garagem", "Oficina", "Pintura",
                                                 "Quiosque", "Elevador", "Saída para a rodovia"}));
  const std::string file = folder.write("City", city.dump()).string();
  std::ostringstream out;
  EXPECT_EQ(checkCommand({file}, registry, out), 0) << out.str();
}

TEST(SignCheck, ABrokenSignIsReportedByFileFieldAndObject) {
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* message;
  };
  const Case cases[] = {
      {"label", "", "label must name the place, found an empty text"},
      {"height", -2, "height must lie between 0 and 100 metres, found -2"},
      {"range", 0, "range must lie above 0 and at most 1000 metres, found 0"},
  };
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    nlohmann::json city = readCity();
    std::vector<FoundSign> signs;
    findSigns(city["objects"], "", "/objects", signs);
    ASSERT_FALSE(signs.empty());
    const FoundSign& garage = *std::find_if(signs.begin(), signs.end(), [](const FoundSign& s) {
      return (*s.component)["fields"]["label"] == "Garagem";
    });
    (*garage.component)["fields"][c.field] = c.value;
    const std::string file = folder.write("City", city.dump()).string();
    std::ostringstream out;
    EXPECT_EQ(checkCommand({file}, registry, out), 1);
    EXPECT_THAT(lines(out.str()), ElementsAre(file + ": " + garage.pointer + ": " + c.message +
                                                  " (at " + garage.path + ":Sign)",
                                              "1 problem"));
  }
}

TEST(SignCheck, ALabelThatIsNotTextDoesNotRead) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  const std::string file = folder
                               .write("Signs", R"({"objects": [{"name": "Garage", "components": [
              {"type": "Sign", "fields": {"label": 7}}]}]})")
                               .string();
  std::ostringstream out;
  EXPECT_EQ(checkCommand({file}, registry, out), 1);
  EXPECT_THAT(lines(out.str()),
              ElementsAre(file + ": /objects/0/components/0/fields/label: expected a string, found "
                                 "an integer",
                          "1 problem"));
}

}  // namespace
}  // namespace rodovia::test

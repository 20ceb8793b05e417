// `rodovia check`: every problem of every file is printed, reading problems and link problems
// alike, and the exit status says whether there were any.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "support/SceneFolder.h"
#include "support/TestRegistry.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The binding resolves because Car carries a Recorder here; kLinks holds the same binding on a Car
// without one, which is what makes it fail there.
constexpr const char* kClean = R"({"objects": [
  {"name": "Car", "components": [{"type": "Recorder"}]},
  {"name": "Go", "components": [{"type": "UiButton", "onClick": ["Car:Recorder.Poke"]}]}]})";

// Reads cleanly but links badly: Car carries no Recorder, and the convoy is short.
constexpr const char* kLinks = R"({"objects": [
  {"name": "Car"},
  {"name": "Go", "components": [{"type": "UiButton", "onClick": ["Car:Recorder.Poke"]}]},
  {"name": "Line", "components": [{"type": "Convoy", "fields": {"cars": ["Car"]}}]}]})";

// The integer 1 stands where a boolean is expected, so this file fails while being read, before
// any linking.
constexpr const char* kUnread = R"({"objects": [{"name": "A", "active": 1}]})";

// std::getline drops the line ends, so a final newline adds no empty element and empty text gives
// an empty vector.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Runs the command in-process on a clean file alone, then on a clean file between two bad ones, so
// a clean file must neither end the run nor reset the status.
TEST(CheckCommand, PrintsEveryProblemOfEveryFileAndExitsOneWhenThereAreAny) {
  Registry registry;
  addTestComponents(registry);
  SceneFolder folder;
  const std::string clean = folder.write("Clean", kClean).string();
  const std::string links = folder.write("Links", kLinks).string();
  const std::string unread = folder.write("Unread", kUnread).string();

  std::ostringstream out;
  EXPECT_EQ(checkCommand({clean}, registry, out), 0);
  EXPECT_EQ(out.str(), "");

  std::ostringstream broken;
  EXPECT_EQ(checkCommand({links, clean, unread}, registry, broken), 1);
  // ElementsAre also fixes the order: files as given on the command line, then the problems within
  // each. The one-entry convoy yields two lines, one for the Car without a Recorder and one for
  // the length 1 instead of 3. With the binding and the unread file that makes 4.
  EXPECT_THAT(
      lines(broken.str()),
      ElementsAre(links + ": /objects/1/components/0/onClick/0: binding \"Car:Recorder.Poke\": "
                          "object 'Car' has no Recorder (at Go:UiButton.onClick[0])",
                  links + ": /objects/2/components/0/fields/cars/0: object \"Car\" has no "
                          "Recorder, which cars looks up there (at Line:Convoy.cars[0])",
                  links + ": /objects/2/components/0/fields/cars: has 1 entries; Convoy reads 3 "
                          "(at Line:Convoy.cars)",
                  unread + ": /objects/0/active: expected true or false, found an integer",
                  "4 problems"));
}

// Parses the file anew on each call, so a caller may alter its copy freely. A file that cannot be
// opened or parsed throws, which fails the test.
nlohmann::json readCity() {
  std::ifstream in(std::string(RODOVIA_SOURCE_DIR) + "/scenes/City.json");
  return nlohmann::json::parse(in);
}

// The object at a path of names under `objects`, and its JSON pointer.
std::pair<nlohmann::json*, std::string> locate(nlohmann::json& objects, std::string_view path,
                                               const std::string& pointer) {
  // Without a '/', find gives npos and substr takes the whole path, so equal sizes below mean the
  // last name is reached. For "PaintShop/Colors/Red" the name has 9 characters and the search goes
  // on with "Colors/Red" from position 10.
  const std::string_view name = path.substr(0, path.find('/'));
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]["name"] != name) continue;
    const std::string at = pointer + "/" + std::to_string(i);
    if (name.size() == path.size()) return {&objects[i], at};
    // The first object with a matching name decides the search; later siblings of the same name
    // are not tried. If it has no children, the index yields null, whose size is 0, and the result
    // is a null pointer.
    return locate(objects[i]["children"], path.substr(name.size() + 1), at + "/children");
  }
  return {nullptr, ""};
}

// What an operation uses every time it runs (each frame, before the first frame, on each click
// or call) is what City cannot do without: the field left out, or one entry of an array emptied.
struct Lack {
  const char* object;
  const char* component;
  const char* field;
  int entry = -1;  // the entry set to null; -1: the field left out
};

TEST(CheckCommand, CityLackingWhatAComponentAlwaysUsesIsReportedByObjectComponentAndField) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  const std::string file = folder.write("City", readCity().dump()).string();
  std::ostringstream untouched;
  // The unaltered City must pass first, otherwise the single problem expected for each lack below
  // would be mixed with others.
  ASSERT_EQ(checkCommand({file}, registry, untouched), 0) << untouched.str();

  const Lack lacks[] = {
      {"PaintShop/ShowCar", "PortaMalasFodaaum", "PortaMalas"},  // each frame
      {"PaintShop/ShowCar", "PortaMalasFodaaum", "Botao"},       // before the first frame
      {"PaintShop/ShowCar", "URL_texture", "inputText"},         // on each skin call
      {"PaintShop/LiveSkin", "URL_texture0", "Field"},           // each frame
      {"PaintShop/LiveSkin", "URL_texture0", "Mat"},             // each downloaded picture
      {"PaintShop/Colors/Red", "SetColorUI", "Materials"},       // on each click
      {"PaintShop/Colors/Red", "SetColorUI", "Materials", 0},
      {"Ads", "AnunciosSeleçao", "Blocks", 3},        // each frame, every slot
      {"MusicPlayer", "AudioPlayer", "abrirMusica"},  // on each abirMusicabotao
  };
  for (const Lack& lack : lacks) {
    // The label writes an entry as "Materials[0]", while the JSON pointer built below writes it as
    // "Materials/0"; the expected line holds both forms.
    const std::string field =
        lack.entry < 0 ? lack.field
                       : std::string(lack.field) + "[" + std::to_string(lack.entry) + "]";
    SCOPED_TRACE(std::string(lack.object) + ":" + lack.component + "." + field);
    // A fresh copy for each case keeps one removal from showing up in the next. The pointers taken
    // below point into it, so it must outlive them.
    nlohmann::json city = readCity();
    auto [object, pointer] = locate(city["objects"], lack.object, "/objects");
    ASSERT_NE(object, nullptr);
    nlohmann::json* component = nullptr;
    // The loop does not stop at a match and extends the pointer each time, so the listed objects
    // must carry the component type only once.
    for (std::size_t k = 0; k < (*object)["components"].size(); ++k)
      if ((*object)["components"][k]["type"] == lack.component) {
        component = &(*object)["components"][k];
        pointer += "/components/" + std::to_string(k) + "/fields/" + lack.field;
      }
    ASSERT_NE(component, nullptr);
    nlohmann::json& fields = (*component)["fields"];
    // Erasing an absent field would change nothing, and the case would no longer show that the
    // removal causes the problem.
    ASSERT_TRUE(fields.contains(lack.field)) << "City sets it";
    std::string uses = "uses it";
    if (lack.entry < 0) {
      fields.erase(lack.field);
    } else {
      // Null keeps the array at its full length, so the report is about the empty entry and not
      // about a short array.
      fields[lack.field].at(static_cast<std::size_t>(lack.entry)) = nullptr;
      pointer += "/" + std::to_string(lack.entry);
      uses = "uses every entry";
    }
    // Overwrites the file written at the start under the same name, so the path in file stays
    // valid for every case.
    folder.write("City", city.dump());

    std::ostringstream out;
    EXPECT_EQ(checkCommand({file}, registry, out), 1);
    EXPECT_THAT(lines(out.str()),
                ElementsAre(file + ": " + pointer + ": is not set; " + lack.component + " " + uses +
                                " (at " + lack.object + ":" + lack.component + "." + field + ")",
                            "1 problem"));
  }
}

struct Outcome {
  // -1 cannot be a real exit status, so it marks a run that could not be started or did not exit
  // normally.
  int status = -1;
  std::string output;
};

// The arguments pass through a shell, which is why callers put paths in single quotes. 2>&1 merges
// the error stream into the captured output, so a check for empty output covers both.
Outcome run(const std::string& arguments) {
  Outcome o;
  FILE* pipe = ::popen((std::string(RODOVIA_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) o.output.append(buffer, n);
  // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it. The result is a wait status, which has to be decoded to get the exit
  // code.
  const int status = ::pclose(pipe);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// The command itself, with the game's registry: the runtime's own components are in it.
TEST(CheckCommand, TheCommandExitsZeroOnACleanSceneAndOneOnABrokenOne) {
  SceneFolder folder;
  const auto clean = folder.write("Menu", R"js({"objects": [{"name": "Panel", "active": false},
      {"name": "Open", "components": [{"type": "UiButton", "onClick": ["Panel:setActive(true)"]}]}]})js");
  // 1e999 is too large for a double, so the parser rejects the whole file. The binding to the
  // absent Panel is therefore never checked.
  const auto broken = folder.write("Broken", R"js({"objects": [
      {"name": "Open", "components": [{"type": "UiButton", "onClick": ["Panel:setActive(true)"]}]},
      {"name": "Huge", "position": [1e999, 0, 0]}]})js");

  const Outcome good = run("check '" + clean.string() + "'");
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_EQ(good.output, "");

  // The clean file comes last, so a status taken from the last file alone would wrongly be 0.
  const Outcome bad = run("check '" + broken.string() + "' '" + clean.string() + "'");
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_THAT(bad.output, HasSubstr(broken.string() + ": not valid JSON"));
  // A count of one shows that the dangling binding was not reported beside the parse failure.
  EXPECT_THAT(bad.output, HasSubstr("1 problem\n"));
}

}  // namespace
}  // namespace rodovia::test

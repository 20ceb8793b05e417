// Reading scenario scripts: a malformed line is an error naming its line and what was expected,
// and a script with errors has no steps to play; well-formed lines become one step each, with
// their quoting and comments read as the player of the script needs them.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Ui.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"

namespace rodovia::test {
namespace {

// A component with the field kinds and operations that the UI elements lack.
class Dial : public Component {
 public:
  // The name by which scenes and scripts refer to the component, as in `Open:Dial.count`.
  static constexpr const char* typeName = "Dial";
  // The order matters to the tests: error messages list the fields as `count, target, lanes` and
  // the operations as `Reset, Say`, the order in which they are described here.
  static void describe(Describer<Dial>& d) {
    d.field("count", &Dial::count);
    d.field("target", &Dial::target);
    d.field("lanes", &Dial::lanes);
    d.operation("Reset", &Dial::Reset);
    d.operation("Say", &Dial::Say);
  }

  std::int32_t count = 0;
  SceneObject target;
  // Starts out unset, which the last test relies on; the field comparison test assigns it first.
  Array<std::int32_t> lanes;
  // Left out of `describe`, so a script cannot read it; the tests look at it directly to see which
  // texts arrived.
  std::vector<std::string> said;

  void Reset() { count = 0; }
  void Say(const std::string& text) { said.push_back(text); }
};

// The host's UI components and `Dial` together. The parser looks up component, field and operation
// names here, so a wrong name is already an error when the script is read, with no scene loaded.
Registry scriptRegistry() {
  Registry registry;
  addHostComponents(registry);
  registry.add<Dial>();
  return registry;
}

// Only a name to put in front of error messages; the texts are passed to the parser directly and
// no such file is opened.
constexpr const char* kFile = "t.scn";

TEST(ScenarioScript, AMalformedLineNamesItsLineAndWhatWasExpected) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump Open", R"(unknown action "jump"; expected one of: load, frame, click, call, type)"},
      {"Load Menu", R"(unknown action "Load")"},
      {"load", "expected load NAME, found no arguments"},
      {"load Menu City", "expected load NAME, found 2 arguments"},
      {"frame 0", "expected a whole number from 1 to 1000000 in frame [N], found 0"},
      {"frame 2.5", "expected a whole number from 1 to 1000000 in frame [N], found 2.5"},
      {"frame many", "in frame [N], found many"},
      {"frame \"3\"", R"(in frame [N], found "3")"},
      {"frame 1000001", "in frame [N], found 1000001"},
      {"frame 1 2", "expected frame [N], found 2 arguments"},
      {"click", "expected click PATH, found no arguments"},
      {"click Open Close", "expected click PATH, found 2 arguments"},
      {"click \"Status Label", R"(expected a closing " for the text "Status Label)"},
      {"click \"\"", R"(expected an object path in click PATH, found "")"},
      {"click Sta\"tus\"", R"(expected a quote only around a whole argument, found Sta"tus")"},
      {"type Field hello", R"(expected a text in double quotes in type PATH "text", found hello)"},
      {"type Field", R"(expected type PATH "text", found 1 argument)"},
      {R"(type Field "a\qb")",
       R"(expected \", \\, \n, \r, \t or \xHH after a backslash in a quoted text, found \q)"},
      {R"(type Field "a\x4")", R"(after a backslash in a quoted text, found \x)"},
      {R"(type Field "a\xg0")", R"(after a backslash in a quoted text, found \x)"},
      {R"(type Field "ab"c)", R"(expected a space after the closing quote of "ab")"},
      {"call", "expected call Object:Component.Operation, found nothing"},
      {"call Open", "expected Object:Component.Operation"},
      {"call Open:Dial.", "expected Object:Component.Operation"},
      {"call Open:Knob.Reset", R"(expected a component type in Open:Knob.Reset, found "Knob")"},
      {"call Open:Dial.Spin", R"(expected an operation of Dial (Reset, Say), found "Spin")"},
      {"call Open:UiButton.Press", R"(expected an operation of UiButton (it has none))"},
      {"call Open:Dial.Say", R"(expected Dial.Say("text"), which takes a text)"},
      {R"(call Open:Dial.Reset("now"))", "expected Dial.Reset without an argument"},
      {"call Open:setActive(yes)", "expected Object:Component.Operation"},
      {"expect", "expected an expectation, one of: active, inactive, enabled, disabled"},
      {"expect colour Swatch 1 0 0 1", R"(unknown expectation "colour"; expected one of: active)"},
      {"expect active", "expected expect active PATH, found no arguments"},
      {"expect inactive A B", "expected expect inactive PATH, found 2 arguments"},
      {"expect enabled Open",
       "expected Object:Component in expect enabled OBJ:Component, found Open"},
      {"expect disabled Open:", "expected Object:Component in expect disabled"},
      {"expect enabled Open:Knob", R"(expected a component type after the colon in Open:Knob)"},
      {"expect not-interactable", "expected expect not-interactable PATH, found no arguments"},
      {"expect text Label Pausado", R"(expected a text in double quotes in expect text PATH)"},
      {"expect text Label", R"(expected expect text PATH "text", found 1 argument)"},
      {"expect field Open:Dial 3", "expected OBJ:Component.Field in expect field"},
      {"expect field Open 3", "expected OBJ:Component.Field in expect field"},
      {"expect field Open:Dial.speed 3",
       R"(expected a field of Dial (count, target, lanes), found "speed")"},
      {"expect field Open:UiButton.color 1 1 1 1",
       R"(expected a field of UiButton (interactable, label, selected, rect, anchor))"},
      {"expect field Open:Dial.count three", "expected a number in expect field"},
      {"expect field Open:Dial.count \"3\"", R"(found "3")"},
      {"expect field Open:Dial.count nan", "expected a number in expect field"},
      {"expect field Open:Dial.count 1e39", "expected a number in expect field"},
      {"expect field Open:Dial.count 3 4", "expected 1 value for the int field count, found 2"},
      {"expect field Open:Dial.count", "expected expect field OBJ:Component.Field[INDEX] VALUE"},
      {"expect field Open:Dial.lanes 3", "expected an index, lanes[INDEX], for the array field"},
      {"expect field Open:Dial.count[0] 3", "expected count without an index"},
      {"expect field Open:Dial.lanes[x] 3", "expected a whole number from 0 to 2147483647"},
      {"expect field Open:Dial.lanes[-1] 3", "expected a whole number from 0 to 2147483647"},
      {"expect field Open:Dial.lanes[1 3", "expected Field[INDEX] in Open:Dial.lanes[1"},
      {"expect field Open:UiButton.interactable yes",
       "expected true or false for the bool field interactable, found yes"},
      {"expect field Open:UiImage.color 1 0 0", "expected 4 values for the color field color"},
      {"expect field Zone:TriggerVolume.size 1 0", "expected 3 values for the vec3 field size"},
      {"expect field Open:UiText.text plain", "expected a text in double quotes"},
      {"expect field Open:Dial.target \"\"", "expected an object path"},
      {"expect log unquoted", R"(expected a text in double quotes in expect log "text")"},
      {"expect error", R"(expected expect error "text", found no arguments)"},
      {"expect no-log \"a\" \"b\"", R"(expected expect no-log "text", found 2 arguments)"},
  };
  const Registry registry = scriptRegistry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Line 3, behind a comment and a blank line, which count as lines.
    const ParsedScript parsed =
        parseScript(std::string("# header\n\n") + c.line + "  # a comment\n", kFile, registry);
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 3);
    const std::string text = parsed.errors[0].text();
    EXPECT_EQ(text.rfind("t.scn:3: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_TRUE(parsed.script.steps.empty());
  }
}

// The lines end in a carriage return and a newline, and neither the step `frame 2` nor `load Menu`
// may trip over the extra character. The good lines stay in the script beside the errors, so
// whoever plays a script has to look at `errors` first.
TEST(ScenarioScript, EveryMalformedLineIsReportedAndTheGoodOnesAroundThemStillRead) {
  const Registry registry = scriptRegistry();
  const ParsedScript parsed = parseScript(
      "load Menu\r\njump\r\nframe 2\r\nexpect active\r\n\r\nclick Open\r\n", kFile, registry);
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_EQ(parsed.errors[0].line, 2);
  EXPECT_EQ(parsed.errors[1].line, 4);
  std::vector<int> lines;
  for (const Step& s : parsed.script.steps) lines.push_back(s.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 6}));
}

// The error belongs to the file as a whole, so its text has the path but no line number after it.
TEST(ScenarioScript, AScriptThatCannotBeReadIsAnErrorOfTheFile) {
  const Registry registry = scriptRegistry();
  const ParsedScript parsed = readScript("/nonexistent/folder/t.scn", registry);
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].text(),
            "/nonexistent/folder/t.scn: expected a readable script file, found none");
}

TEST(ScenarioScript, WellFormedLinesAreOneStepEachAndLoadsNameTheirScene) {
  const struct {
    const char* line;
    const char* scene;  // what a load names, or nullptr
  } cases[] = {
      {"load Menu", "Menu"},
      {"load \"Night Drive\"   # quoted: the name holds a space", "Night Drive"},
      {"\tload\tMenu\t", "Menu"},
      {"frame", nullptr},
      {"frame 1000000", nullptr},
      {"click \"Status Label\"", nullptr},
      {"click Menu/Open#1", nullptr},
      {"call Open:setActive(true)", nullptr},
      {"call Big Sign:setActive(false)", nullptr},
      {R"(call Open:Dial.Say("a # b \"c\""))", nullptr},
      {"call Open:Dial.Reset", nullptr},
      {R"(type Field "x")", nullptr},
      {"expect active Open", nullptr},
      {"expect inactive \"Status Label\"", nullptr},
      {"expect enabled Open:UiButton", nullptr},
      {"expect disabled \"Big Sign:UiText\"", nullptr},
      {"expect interactable Open", nullptr},
      {"expect not-interactable Open", nullptr},
      {R"(expect text "Status Label" "")", nullptr},
      {"expect field Open:Dial.lanes[2] 3", nullptr},
      {"expect field Open:Dial.count -2.5", nullptr},
      {"expect field Open:Dial.target null", nullptr},
      {"expect field Open:Dial.target \"null\"", nullptr},
      {"expect field Open:Dial.target Garage/Group3", nullptr},
      {"expect field Open:UiImage.color 1 0 0.5 1", nullptr},
      {"expect field Zone:TriggerVolume.size 1 2 3", nullptr},
      {"expect field Open:UiButton.interactable false", nullptr},
      {R"(expect field Label:UiText.text "Pausado")", nullptr},
      {R"(expect log "Mostrou")", nullptr},
      {R"(expect error "MissingReference")", nullptr},
      {R"(expect no-log "No url")", nullptr},
  };
  const Registry registry = scriptRegistry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The leading newline moves the line to number 2, so a line number that is stuck at 1 would
    // show.
    const ParsedScript parsed = parseScript(std::string("\n") + c.line, kFile, registry);
    // Reports the errors before the fatal check on the step count, so a failure says why the line
    // was refused.
    for (const ScriptError& e : parsed.errors) ADD_FAILURE() << e.text();
    ASSERT_EQ(parsed.script.steps.size(), 1u);
    const Step& step = parsed.script.steps[0];
    EXPECT_EQ(step.line, 2);
    EXPECT_TRUE(step.run);
    // A step that is not a load must leave the scene empty. In the other branch, comparing the
    // optional with a name also fails if it is empty.
    if (c.scene == nullptr)
      EXPECT_FALSE(step.scene.has_value());
    else
      EXPECT_EQ(step.scene, c.scene);
  }
}

// The comment lines just above a step say what it is about; a blank line ends such a block and
// a comment at the end of a line is not part of it.
TEST(ScenarioScript, CommentLinesAboveAStepAreItsNarration) {
  // The first comment is cut off from the step by the blank line and is dropped. Indentation and
  // repeated `#` marks are stripped, and the line with only a `#` adds no empty entry.
  const Registry registry = scriptRegistry();
  const ParsedScript parsed = parseScript(
      "# Forgotten: a blank line follows.\n\n"
      "# The player starts.\n#\n  ## With a car.\nframe  # not narration\n"
      "frame\n# Then waits.\nframe 2\n",
      kFile, registry);
  ASSERT_TRUE(parsed.errors.empty());
  ASSERT_EQ(parsed.script.steps.size(), 3u);
  EXPECT_EQ(parsed.script.steps[0].narration,
            (std::vector<std::string>{"The player starts.", "With a car."}));
  // The step's text is kept without the comment at the end of its line.
  EXPECT_EQ(parsed.script.steps[0].text, "frame");
  // Narration is used up by the step below it and does not carry over to the next one.
  EXPECT_TRUE(parsed.script.steps[1].narration.empty());
  EXPECT_EQ(parsed.script.steps[2].narration, (std::vector<std::string>{"Then waits."}));
}

TEST(ScenarioScript, FirstLoadIsTheFirstLineThatLoadsAScene) {
  const Registry registry = scriptRegistry();
  const ParsedScript parsed = parseScript("frame\nload Street\nload Menu\n", kFile, registry);
  ASSERT_NE(parsed.script.firstLoad(), nullptr);
  EXPECT_EQ(parsed.script.firstLoad()->line, 2);
  EXPECT_EQ(parsed.script.firstLoad()->scene, "Street");
  // The parsed script is a temporary that lives until the end of this statement, so the pointer is
  // compared at once and not kept.
  EXPECT_EQ(parseScript("frame\n", kFile, registry).script.firstLoad(), nullptr);
}

// Quoting and comments, seen from the world: what arrives in the field or the operation is the
// text between the quotes with its escapes undone, comment marks inside it included.
class ScriptInTheWorld : public ::testing::Test {
 protected:
  // Builds the world in the constructor from a field to type into and a `Dial` that starts
  // disabled, for the test that a `call` still reaches it.
  ScriptInTheWorld() : registry(scriptRegistry()), runtime(registry, log) {
    const ParsedScene parsed = parseScene(R"({"objects": [
        {"name": "Field", "components": [{"type": "UiInputField"}]},
        {"name": "Open", "components": [{"type": "Dial", "enabled": false}]}]})",
                                          "World.json", "World", registry);
    // A non-fatal failure, since googletest's fatal assertions return from the function and cannot
    // be used in a constructor.
    for (const Problem& p : parsed.problems) ADD_FAILURE() << p.text();
    runtime.replaceScene(parsed.document);
  }

  // Plays `text`; the number of failures.
  int play(const std::string& text) {
    const ParsedScript parsed = parseScript(text, kFile, registry);
    // A line that does not parse adds no step and so no failure to the runner's count. Without
    // this report, a test that expects 0 would pass on a script that was never played.
    for (const ScriptError& e : parsed.errors) ADD_FAILURE() << e.text();
    // The runner is new for each call, so its count starts from zero, but `reports` is shared and
    // collects the messages of all the calls in a test.
    ScenarioRunner runner(runtime, log, reports);
    runner.play(parsed.script);
    return runner.failures();
  }

  Dial& dial() { return runtime.scene().find("Open").getComponent<Dial>(); }

  // The runtime is built from the registry and the log, so both have to be declared before it:
  // members are initialised in this order and destroyed in reverse.
  Registry registry;
  GameLog log;
  Runtime runtime;
  std::ostringstream reports;
};

// The hardest case is a text of an escaped backslash and an escaped quote, which arrives as the
// two characters `\"`. The cases share one field, so each `type` also has to replace what the one
// before left, down to the empty text after `plain`.
TEST_F(ScriptInTheWorld, TypedTextArrivesWithItsEscapesUndone) {
  const struct {
    const char* argument;
    const char* typed;
  } cases[] = {
      {R"("plain")", "plain"},          {R"("")", ""},
      {R"("a \"b\" c")", R"(a "b" c)"}, {R"("back\\slash")", R"(back\slash)"},
      {R"("\\\"")", R"(\")"},           {R"("# not a comment")", "# not a comment"},
      {R"("x"   # a comment)", "x"},    {R"("Zé Rápido")", "Zé Rápido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(play(std::string("type Field ") + c.argument + "\n"), 0);
    EXPECT_EQ(runtime.scene().find("Field").getComponent<UiInputField>().text, c.typed);
  }
}

// The first `#` is inside the quotes and belongs to the text; the second comes after the closing
// parenthesis and starts a comment. The script has no newline at its end, and its last line is
// still read.
TEST_F(ScriptInTheWorld, ABindingKeepsItsQuotedTextWholeAndReachesADisabledComponent) {
  EXPECT_EQ(play(R"(call Open:Dial.Say("a # b \"c\"")  # the comment starts here)"), 0);
  EXPECT_EQ(dial().said, (std::vector<std::string>{R"(a # b "c")"}));
}

// A number is compared by value without being cut to an int: 3.0 equals a count of 3, but 3.5 does
// not.
TEST_F(ScriptInTheWorld, FieldValuesCompareAsTheFieldsKindReadsThem) {
  dial().count = 3;
  // Two elements, so index 2 is past the end. Expecting 0 there must fail, and not pass as if a
  // missing element read as zero.
  dial().lanes.assign({4, -1});
  dial().target = runtime.scene().find("Field");
  const struct {
    const char* expectation;
    bool holds;
  } cases[] = {
      {"Open:Dial.count 3", true},      {"Open:Dial.count 3.0", true},
      {"Open:Dial.count 3.5", false},   {"Open:Dial.count -3", false},
      {"Open:Dial.lanes[0] 4", true},   {"Open:Dial.lanes[1] -1", true},
      {"Open:Dial.lanes[1] 1", false},  {"Open:Dial.lanes[2] 0", false},
      {"Open:Dial.target Field", true}, {"Open:Dial.target \"Field\"", true},
      {"Open:Dial.target Open", false}, {"Open:Dial.target null", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectation);
    // An expectation that does not hold is one failure of the playing and not a parse error, which
    // `play` would report separately.
    EXPECT_EQ(play(std::string("expect field ") + c.expectation), c.holds ? 0 : 1);
  }
}

TEST_F(ScriptInTheWorld, AReferenceToADestroyedObjectReadsAsNull) {
  dial().target = runtime.scene().find("Field");
  runtime.scene().find("Field").destroy();
  // The destruction is carried out by this frame, so it has to run before the script looks at the
  // reference.
  runtime.frame();
  EXPECT_EQ(play("expect field Open:Dial.target null"), 0);
  EXPECT_EQ(play("expect field Open:Dial.target Field"), 1);
  // The reference passes as `null`, yet the report calls it `<destroyed>`, which tells it from one
  // that was never set.
  EXPECT_NE(reports.str().find("t.scn:1: expected Open:Dial.target to be Field, found <destroyed>"),
            std::string::npos)
      << reports.str();
}

TEST_F(ScriptInTheWorld, AnUnsetArrayIsReportedAsUnset) {
  EXPECT_EQ(play("\nexpect field Open:Dial.lanes[0] 4"), 1);
  // The whole output is compared, so a second message from the same step would fail the test too.
  EXPECT_EQ(reports.str(), "t.scn:2: expected Open:Dial.lanes[0] to be 4, found the array unset\n");
}

}  // namespace
}  // namespace rodovia::test

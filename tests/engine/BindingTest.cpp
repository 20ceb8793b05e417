// The text of a binding, as scenes and a scenario's `call` write it.

#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/Binding.h"

namespace rodovia::test {
namespace {

// Each row goes through parseBinding, which yields either a BindingSpec or an error string. The
// rows cover an operation alone, one with a quoted argument, and setActive, which has no
// component.
TEST(Binding, TheThreeFormsReadWithTheirParts) {
  const struct {
    const char* text;
    const char* object;
    const char* component;
    const char* operation;
    // nullopt means no argument was written; `Comprar("")` must give a present but empty string,
    // so the two stay distinct.
    std::optional<std::string> argument;
    // False for component operations as well as for setActive(false), so this flag alone does not
    // tell them apart; isSetActive() does.
    bool active;
  } cases[] = {
      {"Garage/Group3:Garagem.Venda1", "Garage/Group3", "Garagem", "Venda1", std::nullopt, false},
      {R"(Shop:Loja.Comprar("roda 3"))", "Shop", "Loja", "Comprar", "roda 3", false},
      {R"(Shop:Loja.Comprar(""))", "Shop", "Loja", "Comprar", "", false},
      {R"(Shop:Loja.Comprar("a \"b\" \\ c"))", "Shop", "Loja", "Comprar", R"(a "b" \ c)", false},
      {"Menu/Panel:setActive(true)", "Menu/Panel", "", "setActive", std::nullopt, true},
      {"Menu:setActive(false)", "Menu", "", "setActive", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseBinding(c.text);
    // Stops here on an error string, since std::get<BindingSpec> below would throw; the message is
    // only evaluated on failure.
    ASSERT_TRUE(std::holds_alternative<BindingSpec>(parsed)) << std::get<std::string>(parsed);
    const auto& spec = std::get<BindingSpec>(parsed);
    EXPECT_EQ(spec.objectPath, c.object);
    EXPECT_EQ(spec.component, c.component);
    EXPECT_EQ(spec.operation, c.operation);
    EXPECT_EQ(spec.text, c.argument);
    EXPECT_EQ(spec.isSetActive(), std::string(c.component).empty());
    EXPECT_EQ(spec.active, c.active);
  }
}

TEST(Binding, AMalformedBindingSaysWhatIsExpected) {
  // In `"x\")` the backslash escapes the closing quote, so the argument never ends; the last text
  // fails only by its trailing space.
  for (const char* text :
       {"", "Shop", ":Loja.Comprar", "Shop:", "Shop:Loja", "Shop:.Comprar", "Shop:Loja.",
        "Shop:Loja.Comprar(", R"(Shop:Loja.Comprar("x")", "Shop:Loja.Comprar(x)",
        R"(Shop:Loja.Comprar("x""y"))", R"(Shop:Loja.Comprar("x")tail)",
        R"(Shop:Loja.Comprar("x\"))", "Shop:Loja.Comprar now", "Shop:Loja.Comprar.Agora",
        "Shop:setActive(yes)", "Shop:setActive(true) "}) {
    const auto parsed = parseBinding(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << '"' << text << '"';
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(std::get<std::string>(parsed).rfind("expected Object:Component.Operation", 0), 0u);
  }
}

}  // namespace
}  // namespace rodovia::test

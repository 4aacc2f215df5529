/*
 * Checks that game variables and functions can be reached by name through a registry, and that bad
 * names and wrong types come back as errors. Fields owns the variables and binds them to its
 * registry, so a test can write through the registry and look at the variable, or the other way
 * round. Results pass through Got and Did, which pick out the error text before handing on the
 * value or success flag. Text turns a read into one string, value or error, so most reads are
 * compared as text. The last test checks that text form by itself, since the others lean on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/registry/Registry.h"
#include "engine/registry/Value.h"

namespace orv {
namespace {

// Each step's error text goes where the checks look for it (nowhere for nullptr).
std::optional<Value> Got(Result<Value> r, std::string* error) {
  // The text is taken before the value is moved out below. It is assigned on success as well, so
  // what an earlier step left in the string does not survive into a later check.
  if (error) *error = r.error();
  if (!r) return std::nullopt;
  return std::move(r).value();
}
bool Did(const Status& s, std::string* error) {
  if (error) *error = s.error();
  return s.ok();
}

// The numbers are spelled out because the tests read and write this enum through the registry as a
// plain number: Cheerful reads as "1", and setting 2 gives Gloomy.
enum class Mood { Calm = 0, Cheerful = 1, Gloomy = 2 };

// A little manager's worth of state, bound under design names.
struct Fields {
  int money = 100;
  float health = 0.5f;
  bool paused = false;
  std::string name = "Ada";
  Mood mood = Mood::Cheerful;
  std::vector<int> slots{1, 2, 3};
  std::array<float, 3> weights{0.1f, 0.25f, 1.0f};
  std::vector<std::string> friends{"Bo", "Cy"};
  // Declared after the variables it is bound to, so it is destroyed before them.
  Registry reg;

  // The bindings refer to this object's own members, so a Fields has to stay where it was built.
  // The order of the calls matters too: FieldNames is expected to list the fields in the order
  // they were bound.
  Fields() {
    reg.Bind("Money", money);
    reg.Bind("Health", health);
    reg.Bind("Paused", paused);
    reg.Bind("Name", name);
    reg.Bind("Mood", mood);
    reg.Bind("Slots", slots);
    reg.Bind("Weights", weights);
    reg.Bind("Friends", friends);
  }

  // Folds both outcomes into one string, so a failed read shows up in a comparison as "error: ..."
  // with the registry's reason instead of ending the test.
  std::string Text(const std::string& field) {
    std::string error;
    const std::optional<Value> v = Got(reg.Get(field), &error);
    return v ? v->ToString() : "error: " + error;
  }
};

TEST(Registry, BoundFieldsReadAndWriteTheGameState) {
  Fields f;
  EXPECT_EQ(f.Text("Money"), "100");
  EXPECT_EQ(f.Text("Health"), "0.5");
  EXPECT_EQ(f.Text("Paused"), "false");
  EXPECT_EQ(f.Text("Name"), "\"Ada\"");
  EXPECT_EQ(f.Text("Mood"), "1");
  // The text "0.5" would look the same for a float and a double, so the type is checked
  // separately.
  EXPECT_EQ(Got(f.reg.Get("Health"), nullptr)->type, Value::Type::Float);

  std::string error;
  EXPECT_TRUE(Did(f.reg.Set("Money", Value::Of(250)), &error)) << error;
  // The value is a double and the field a float. 0.75 is exact in both, which lets the check below
  // compare with plain equality.
  EXPECT_TRUE(Did(f.reg.Set("Health", Value::Of(0.75)), &error)) << error;
  EXPECT_TRUE(Did(f.reg.Set("Paused", Value::Of(true)), &error)) << error;
  EXPECT_TRUE(Did(f.reg.Set("Name", Value::Of("Bea")), &error)) << error;
  EXPECT_TRUE(Did(f.reg.Set("Mood", Value::Of(2)), &error)) << error;
  EXPECT_EQ(f.money, 250);
  EXPECT_EQ(f.health, 0.75f);
  EXPECT_TRUE(f.paused);
  EXPECT_EQ(f.name, "Bea");
  EXPECT_EQ(f.mood, Mood::Gloomy);

  // The binding follows the variable, not a copy of it.
  f.money = -7;
  // The variable was changed directly, without a Set, and the next read must already show it.
  EXPECT_EQ(f.Text("Money"), "-7");
  EXPECT_EQ(f.reg.FieldNames(), (std::vector<std::string>{"Money", "Health", "Paused", "Name",
                                                          "Mood", "Slots", "Weights", "Friends"}));
  EXPECT_TRUE(f.reg.HasField("Slots"));
  // HasField knows names of fields, not addresses: "Slots[0]" can be read through Get but is no
  // field of its own.
  EXPECT_FALSE(f.reg.HasField("Slots[0]"));
}

TEST(Registry, SetConvertsNumbersAndRefusesWrongTypes) {
  // The rule behind the cases is that a number converts when the target can hold it. 2.0 becomes
  // the int 2, while 2.5, 2 to the power of 40, infinity and NaN are refused. Bools and strings do
  // not convert to numbers, nor numbers to them, and an enum takes a whole number such as 0.0 but
  // not the name "Calm".
  const struct {
    const char* field;
    Value value;
    bool ok;
    const char* after;
  } cases[] = {
      {"Money", Value::Of(2.0), true, "2"},
      {"Money", Value::Of(3.0f), true, "3"},
      {"Money", Value::Of(2.5f), false, "100"},
      {"Money", Value::Of(true), false, "100"},
      {"Money", Value::Of("3"), false, "100"},
      {"Money", Value::Of(std::int64_t{1} << 40), false, "100"},
      {"Money", Value::Of(std::numeric_limits<double>::infinity()), false, "100"},
      {"Money", Value::Of(std::nan("")), false, "100"},
      {"Health", Value::Of(1), true, "1"},
      {"Health", Value::Of(0.1), true, "0.1"},
      {"Health", Value::Of("x"), false, "0.5"},
      {"Paused", Value::Of(1), false, "false"},
      {"Name", Value::Of(1), false, "\"Ada\""},
      {"Name", Value::None(), false, "\"Ada\""},
      {"Mood", Value::Of(0.0), true, "0"},
      {"Mood", Value::Of("Calm"), false, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " = " << c.value.ToString());
    // Built anew for each case, so a refused Set must leave exactly the starting value: "100" for
    // Money, "0.5" for Health.
    Fields f;
    std::string error;
    EXPECT_EQ(Did(f.reg.Set(c.field, c.value), &error), c.ok);
    EXPECT_EQ(f.Text(c.field), c.after);
    if (c.ok) {
      EXPECT_TRUE(error.empty()) << error;
    } else {
      // A refusal has to name the field, so that the message makes sense without knowing which
      // call caused it.
      EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
  }
}

TEST(Registry, ArraysAnswerElementsAndLength) {
  Fields f;
  EXPECT_EQ(f.Text("Slots"), "[1, 2, 3]");
  EXPECT_EQ(f.Text("Weights"), "[0.1, 0.25, 1]");
  EXPECT_EQ(f.Text("Friends"), "[\"Bo\", \"Cy\"]");
  // Indexes count from zero, so 2 is the last of the three slots.
  EXPECT_EQ(f.Text("Slots[2]"), "3");
  EXPECT_EQ(f.Text("Weights[0]"), "0.1");
  EXPECT_EQ(f.Text("Slots.length"), "3");
  EXPECT_EQ(f.Text("Weights.length"), "3");

  std::string error;
  EXPECT_TRUE(Did(f.reg.Set("Slots[1]", Value::Of(20)), &error)) << error;
  // Elements convert as whole fields do: the int 4 is stored as the float 4.
  EXPECT_TRUE(Did(f.reg.Set("Weights[2]", Value::Of(4)), &error)) << error;
  EXPECT_TRUE(Did(f.reg.Set("Friends[0]", Value::Of("Di")), &error)) << error;
  EXPECT_EQ(f.slots, (std::vector<int>{1, 20, 3}));
  EXPECT_EQ(f.weights[2], 4.0f);
  EXPECT_EQ(f.friends[0], "Di");

  // The vector may grow and shrink under the binding.
  f.slots.push_back(9);
  // Length and bounds are taken from the vector at the time of the read. After the push there are
  // four elements, so index 3, refused with three of them, is now valid.
  EXPECT_EQ(f.Text("Slots.length"), "4");
  EXPECT_EQ(f.Text("Slots[3]"), "9");
  f.slots.clear();
  EXPECT_EQ(f.Text("Slots"), "[]");
  EXPECT_EQ(f.Text("Slots.length"), "0");
}

TEST(Registry, BadAddressesAreErrorsNotCrashes) {
  // Each address is paired with a piece of text its error must contain. Malformed indexes such as
  // "x", "-1" or none at all must be echoed as written; a well-formed one past the end is "out of
  // range"; indexing or measuring a plain int is "not an array". An unknown name is reported as
  // such even when an index follows it.
  const struct {
    const char* name;
    const char* mentions;
  } badGets[] = {
      {"Slots[3]", "out of range"},     {"Friends[99]", "out of range"},
      {"Slots[-1]", "Slots[-1]"},       {"Slots[x]", "Slots[x]"},
      {"Slots[]", "Slots[]"},           {"Money[0]", "not an array"},
      {"Money.length", "not an array"}, {"Nobody", "unknown field"},
      {"Nobody[0]", "unknown field"},   {"", "unknown field"},
      {"[0]", "unknown field"},
  };
  Fields f;
  for (const auto& b : badGets) {
    std::string error;
    EXPECT_EQ(Got(f.reg.Get(b.name), &error), std::nullopt) << b.name;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.name << ": " << error;
    // Asked a second time without collecting the text: a failed read must fail the same way when
    // repeated.
    EXPECT_EQ(Got(f.reg.Get(b.name), nullptr), std::nullopt) << b.name;
  }

  // Writes are refused for the same bad addresses and for wrong element types, such as 1.5 into an
  // int slot. An array is written element by element, so setting it as a whole or setting its
  // length is refused too.
  const struct {
    const char* name;
    Value value;
  } badSets[] = {
      {"Slots[3]", Value::Of(1)},       {"Slots[0]", Value::Of("one")},
      {"Slots[0]", Value::Of(1.5)},     {"Slots", Value::Array({Value::Of(1)})},
      {"Slots.length", Value::Of(5)},   {"Money[0]", Value::Of(1)},
      {"Money.length", Value::Of(1)},   {"Nobody", Value::Of(1)},
      {"Friends[1]", Value::Of(false)},
  };
  for (const auto& b : badSets) {
    std::string error;
    EXPECT_FALSE(Did(f.reg.Set(b.name, b.value), &error)) << b.name;
    EXPECT_FALSE(error.empty()) << b.name;
    EXPECT_FALSE(Did(f.reg.Set(b.name, b.value), nullptr)) << b.name;
  }
  // Checked after the whole table has run, so a refused write that changed something on the way
  // would show here.
  EXPECT_EQ(f.slots, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.money, 100);
  EXPECT_EQ(f.friends, (std::vector<std::string>{"Bo", "Cy"}));
}

TEST(Registry, ComputedFieldsAreReadOnlyAndAlwaysFresh) {
  Fields f;
  // The function runs at the time of the read and sees the variable through the reference, so the
  // result goes from 200 to 10 once money drops from 100 to 5.
  f.reg.Computed("NetWorth", [&f] { return Value::Of(f.money * 2); });
  EXPECT_EQ(f.Text("NetWorth"), "200");
  f.money = 5;
  EXPECT_EQ(f.Text("NetWorth"), "10");

  std::string error;
  EXPECT_FALSE(Did(f.reg.Set("NetWorth", Value::Of(1)), &error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  // A computed single value has no length, just like a bound one.
  EXPECT_FALSE(Got(f.reg.Get("NetWorth.length"), &error).has_value());
  EXPECT_EQ(f.reg.FieldNames().back(), "NetWorth");

  // A computed array follows its source in length and elements, and is read-only as well.
  f.reg.ComputedArray(
      "Doubled", [&f] { return f.slots.size(); },
      [&f](std::size_t i) { return Value::Of(f.slots[i] * 2); });
  // One function gives the length and the other a single element. The registry puts the whole
  // array together from them: slots 1, 2, 3 read as 2, 4, 6.
  EXPECT_EQ(f.Text("Doubled"), "[2, 4, 6]");
  f.slots.push_back(4);
  EXPECT_EQ(f.Text("Doubled.length"), "4");
  EXPECT_EQ(f.Text("Doubled[3]"), "8");
  // The "error: " in front comes from Text; the rest is the registry's message, with the address
  // as asked and the current length.
  EXPECT_EQ(f.Text("Doubled[4]"), "error: Doubled[4]: index out of range (length 4)");
  EXPECT_FALSE(Did(f.reg.Set("Doubled[0]", Value::Of(1)), &error));
  EXPECT_FALSE(Did(f.reg.Set("Doubled", Value::Of(1)), &error));
  EXPECT_EQ(f.Text("Doubled"), "[2, 4, 6, 8]");
}

TEST(Registry, FieldsNamedLikeElementsCanBeWrittenToo) {
  Registry reg;
  int best = 1;
  int count = 2;
  // These names have the shape of an element and of a length, but no array "Best" or "Friends"
  // exists here. The full name must be found as it was bound, for writing as well as for reading.
  reg.Bind("Best[0]", best);
  reg.Bind("Friends.length", count);
  std::string error;
  ASSERT_TRUE(Got(reg.Get("Best[0]"), &error).has_value()) << error;
  EXPECT_TRUE(Did(reg.Set("Best[0]", Value::Of(5)), &error)) << error;
  EXPECT_TRUE(Did(reg.Set("Friends.length", Value::Of(3)), &error)) << error;
  EXPECT_EQ(best, 5);
  EXPECT_EQ(count, 3);
}

TEST(Registry, IntFieldsTakeTheLowestIntAsAWholeFloat) {
  Fields f;
  std::string error;
  // Minus two to the power of 31 is the lowest int and exact as a double. Its positive counterpart
  // does not fit an int, so a range check that treats both ends alike would get this value wrong.
  EXPECT_TRUE(Did(f.reg.Set("Money", Value::Of(-2147483648.0)), &error)) << error;
  EXPECT_EQ(f.money, std::numeric_limits<int>::min());
}

TEST(Registry, OperationsConvertTheirArgumentsAndCheckThem) {
  Registry reg;
  std::vector<std::string> hired;
  reg.Op("Add", [](int a, int b) { return a + b; });
  // Both arguments are converted on the way in: the int 2 becomes a float and 0.5f a double, so
  // the product is 1 and prints as "1".
  reg.Op("Scale", [](float x, double by) { return static_cast<double>(x) * by; });
  reg.Op("Hire", [&hired](const std::string& who, bool fullTime) {
    hired.push_back(who + (fullTime ? " full" : " part"));
  });
  reg.Op("Mood", []() { return Mood::Gloomy; });
  EXPECT_TRUE(reg.HasOperation("Hire"));
  // Operations are listed sorted by name, unlike fields, which keep their binding order: Scale was
  // registered second and comes last.
  EXPECT_EQ(reg.OperationNames(), (std::vector<std::string>{"Add", "Hire", "Mood", "Scale"}));

  std::string error;
  EXPECT_EQ(Got(reg.Call("Add", {Value::Of(2), Value::Of(3.0)}), &error)->ToString(), "5") << error;
  EXPECT_EQ(Got(reg.Call("Scale", {Value::Of(2), Value::Of(0.5f)}), &error)->ToString(), "1")
      << error;
  EXPECT_EQ(Got(reg.Call("Mood", {}), &error)->ToString(), "2") << error;
  // An operation that returns nothing still succeeds with a value of type None. An empty optional
  // would mean that the call failed.
  const std::optional<Value> none =
      Got(reg.Call("Hire", {Value::Of("Eve"), Value::Of(true)}), &error);
  ASSERT_TRUE(none.has_value()) << error;
  EXPECT_EQ(none->type, Value::Type::None);
  EXPECT_EQ(hired, std::vector<std::string>{"Eve full"});

  // Arguments are checked by count and then by type, with positions counted from 1 in the message:
  // in Add(1, 2.5) it is "argument 2" that is no whole number.
  const struct {
    const char* op;
    std::vector<Value> args;
    const char* mentions;
  } bad[] = {
      {"Add", {Value::Of(1)}, "takes 2"},
      {"Add", {Value::Of(1), Value::Of(2), Value::Of(3)}, "got 3"},
      {"Add", {Value::Of(1), Value::Of(2.5)}, "argument 2"},
      {"Add", {Value::Of("1"), Value::Of(2)}, "argument 1"},
      {"Hire", {Value::Of("Fay"), Value::Of(1)}, "argument 2"},
      {"Hire", {Value::Of(1), Value::Of(true)}, "argument 1"},
      {"Mood", {Value::Of(1)}, "takes 0"},
      {"Fire", {}, "unknown operation"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_EQ(Got(reg.Call(b.op, b.args), &error), std::nullopt) << b.op;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.op << ": " << error;
    EXPECT_NE(error.find(b.op), std::string::npos) << error;
    EXPECT_EQ(Got(reg.Call(b.op, b.args), nullptr), std::nullopt) << b.op;
  }
  EXPECT_EQ(hired.size(), 1u);  // a refused call does not run
}

TEST(Value, ToStringPrintsTheShortestExactForm) {
  // The shortest digits that read back as the same value depend on the type. 0.3f prints as "0.3",
  // but the same number widened to double needs "0.30000001192092896" to be told from its
  // neighbours. Negative zero keeps its sign, and strings are quoted and escaped, also inside
  // arrays.
  const struct {
    Value value;
    const char* text;
  } cases[] = {
      {Value::None(), "none"},
      {Value::Of(true), "true"},
      {Value::Of(-42), "-42"},
      {Value::Of(std::int64_t{1} << 40), "1099511627776"},
      {Value::Of(0.1f), "0.1"},
      {Value::Of(0.3f), "0.3"},
      {Value::Of(1.0f / 3.0f), "0.33333334"},
      {Value::Of(2.5f), "2.5"},
      {Value::Of(100.0f), "100"},
      {Value::Of(-0.0f), "-0"},
      {Value::Of(16777216.0f), "16777216"},
      {Value::Of(0.1), "0.1"},
      {Value::Of(static_cast<double>(0.3f)), "0.30000001192092896"},
      {Value::Of(std::nanf("")), "NaN"},
      {Value::Of("plain"), "\"plain\""},
      {Value::Of("say \"hi\"\\\n"), "\"say \\\"hi\\\"\\\\\\n\""},
      {Value::Array({Value::Of(1), Value::Of("x"), Value::Array({Value::Of(false)})}),
       "[1, \"x\", [false]]"},
      {Value::Array({}), "[]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToString(), c.text);
  }
  // ToText leaves out the quotes and escapes that ToString adds; numbers look the same in both.
  EXPECT_EQ(Value::Of("say \"hi\"").ToText(), "say \"hi\"");
  EXPECT_EQ(Value::Of(0.1f).ToText(), "0.1");
}

}  // namespace
}  // namespace orv

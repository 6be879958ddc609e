// Values a field cannot hold are refused, naming file, object, component and field: numbers
// out of the field's range, enumeration values no member has, a name of the wrong kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_error.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_table.h"
#include "engine/data/scene_file.h"
#include "tests/support/engine_fixture.h"

namespace range_test {

// The values start at 1, so a zero is no member.
enum class Shade { Light = 1, Dark = 2 };

// One field of each kind of number the tables hold.
class Gauges : public engine::Behaviour {
  ENGINE_TYPE(Gauges)

 public:
  int whole = 0;
  std::uint8_t small = 0;
  float ratio = 0.f;
  double precise = 0.0;
  Shade shade = Shade::Light;
  glm::vec2 point{0.f};
  engine::Color tint;
};

class Tally : public engine::DataAsset {
  ENGINE_TYPE(Tally)

 public:
  unsigned total = 0;
};

}  // namespace range_test

// These texts are the names a file may use for the members; a number is accepted too if it equals
// one of the values, as 2 does for Dark.
ENGINE_ENUM_NAMES(range_test::Shade, {range_test::Shade::Light, "Light"},
                  {range_test::Shade::Dark, "Dark"});

namespace range_test {

ENGINE_DEFINE_TYPE(Gauges, engine::Behaviour) {
  fields.Field("whole", &Gauges::whole)
      .Field("small", &Gauges::small)
      .Field("ratio", &Gauges::ratio)
      .Field("precise", &Gauges::precise)
      .Field("shade", &Gauges::shade)
      .Field("point", &Gauges::point)
      .Field("tint", &Gauges::tint);
}

ENGINE_DEFINE_TYPE(Tally, engine::DataAsset) {
  fields.Field("total", &Tally::total);
}

namespace {

class FieldRanges : public testing_support::EngineTest {
 protected:
  FieldRanges() {
    // The files name their types by text, so both must be registered before a test loads anything.
    engine::TypeRegistry::Get().Add<Gauges>();
    engine::TypeRegistry::Get().Add<Tally>();
  }

  // A scene of one object "A" with a Gauges component carrying `fields` (JSON members).
  std::filesystem::path SceneWith(const std::string& fields) {
    // `fields` is pasted in unchecked after a comma, so it must hold at least one member and no
    // trailing comma. The same file is overwritten by each call.
    return WriteAsset(
        "scenes/Gauges.scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Gauges", )" + fields + "}]}]}");
  }

  // The DataError message loading `file` raises; empty when it loads.
  static std::string LoadError(const std::function<void()>& load) {
    // Only DataError is turned into text; another exception passes through and fails the test. A
    // load that succeeds gives an empty text, in which no expected message can be found.
    try {
      load();
    } catch (const engine::DataError& error) {
      return error.what();
    }
    return {};
  }
};

TEST_F(FieldRanges, NumbersAndMembersAFieldCannotHoldAreRefused) {
  // Several numbers would turn into plausible values if they were narrowed before being checked:
  // 4294967299 is 2^32 + 3 and would become 3 in 32 bits, 256 would become 0 in eight, and
  // 4294967297 would become 1, which is Light. 1e40 is finite as a double but beyond the largest
  // float, about 3.4e38. For the enumeration, 7 fits the range and fails only as a member, so its
  // message differs.
  const struct {
    const char* fields;
    const char* field;
    const char* message;
  } cases[] = {
      {R"("whole": 4294967299)", "whole", "out of range"},
      {R"("whole": -2147483649)", "whole", "out of range"},
      {R"("whole": 18446744073709551615)", "whole", "out of range"},
      {R"("small": 256)", "small", "out of range (0 to 255)"},
      {R"("small": -1)", "small", "out of range"},
      {R"("ratio": 1e40)", "ratio", "out of range"},
      {R"("ratio": -1e39)", "ratio", "out of range"},
      {R"("point": [0, 1e39])", "point", "out of range"},
      {R"("tint": [0, 0, 1e39])", "tint", "out of range"},
      {R"("shade": 7)", "shade", "unknown member 7"},
      {R"("shade": 4294967297)", "shade", "out of range"},
      {R"("shade": "Grey")", "shade", "unknown member \"Grey\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string error = LoadError([&] { engine::LoadSceneFile(SceneWith(c.fields)); });
    // The search starts at the file name because the directory in front of it depends on where the
    // test writes its assets.
    EXPECT_NE(error.find("Gauges.scene.json: object 'A', component 'Gauges', field '" +
                         std::string(c.field) + "'"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(FieldRanges, TheEdgesOfARangeLoad) {
  // The lowest int, the highest eight-bit value and a float just inside its limit of about
  // 3.4028e38 must load, so an off-by-one in a range check shows here. 1e300 is beyond a float,
  // which proves that the double field is held to its own range.
  auto scene = engine::LoadSceneFile(SceneWith(
      R"("whole": -2147483648, "small": 255, "ratio": -3.4e38, "precise": 1e300, "shade": 2)"));
  const auto* gauges = scene->roots()[0]->GetComponent<Gauges>();
  EXPECT_EQ(gauges->whole, -2147483648);
  EXPECT_EQ(gauges->small, 255);
  EXPECT_FLOAT_EQ(gauges->ratio, -3.4e38f);
  EXPECT_DOUBLE_EQ(gauges->precise, 1e300);
  EXPECT_EQ(gauges->shade, Shade::Dark);
}

TEST_F(FieldRanges, ObjectKeysOfTheWrongKindAreRefused) {
  // These keys belong to the object entry itself, so the messages name no component. Of the two
  // bad flags, 4294967299 does not fit the number at all, while 64 fits but contains a bit that is
  // no known flag.
  const struct {
    const char* object;
    const char* message;
  } cases[] = {
      {R"({"name": 7})", "an object's 'name' must be a text"},
      {R"({"name": "A", "flags": 4294967299})",
       "object 'A', field 'flags': number 4294967299 is out of range"},
      {R"({"name": "A", "flags": 64})", "unknown flags in 64"},
      {R"({"name": "A", "tag": ["x"]})", "'tag' must be a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto file =
        WriteAsset("scenes/Keys.scene.json", std::string(R"({"objects": [)") + c.object + "]}");
    const std::string error = LoadError([&] { engine::LoadSceneFile(file); });
    EXPECT_NE(error.find("Keys.scene.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The scene has a name of its own beside its objects, checked separately with an otherwise
  // valid, empty scene.
  const auto named = WriteAsset("scenes/Named.scene.json", R"({"name": 3, "objects": []})");
  EXPECT_NE(
      LoadError([&] { engine::LoadSceneFile(named); }).find("a scene's 'name' must be a text"),
      std::string::npos);
}

TEST_F(FieldRanges, DataAssetsRefuseTheSameWays) {
  // The field is unsigned: -1 lies just below its range and 4294967296, which is 2^32, just above,
  // where narrowing would give 0. "name" is checked although Tally declares no such field, and
  // with a "type" that is no text there is no type to name in the message.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"type": "Tally", "total": -1})",
       "component 'Tally', field 'total': number -1 is out of range"},
      {R"({"type": "Tally", "total": 4294967296})", "out of range"},
      {R"({"type": "Tally", "name": 12})", "field 'name': expected a text, got 12"},
      {R"({"type": 5})", "a data asset needs a \"type\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = WriteAsset("data/Count.asset.json", c.text);
    const std::string error = LoadError([&] { engine::LoadDataAssetFile(file); });
    EXPECT_NE(error.find("Count.asset.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A value nested far too deep to print is summed up in the message, not printed by recursion.
TEST_F(FieldRanges, AValueNestedDeeplyIsNamedBriefly) {
  // At this depth a function calling itself once per bracket could run out of stack, which would
  // end the test program instead of failing one test.
  const int depth = 200000;
  const auto file = SceneWith(R"("whole": )" + std::string(depth, '[') + std::string(depth, ']'));
  const std::string error = LoadError([&] { engine::LoadSceneFile(file); });
  EXPECT_NE(error.find("field 'whole': expected a number, got an array too large to show"),
            std::string::npos)
      << error.substr(0, 300);
}

}  // namespace
}  // namespace range_test

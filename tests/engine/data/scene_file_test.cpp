/*
 * Checks the JSON scene and template loader together with the dumper that turns a scene back into
 * JSON. The tests write small asset files through the fixture and load them, then follow
 * references through the live objects, compare dumped reference strings, or look for fragments in
 * the reported error. A template reaches a scene in two ways, copied into it by a "template" key
 * or pointed at by an "asset:" reference, and comparing object addresses tells the two apart.
 */
#include <gmock/gmock.h>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "engine/data/scene_dump.h"
#include "engine/data/scene_file.h"
#include "tests/support/engine_fixture.h"

using testing_support::Recorder;

namespace {

class SceneFiles : public testing_support::EngineTest {};

}  // namespace

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplates) {
  WriteAsset("templates/Cup.template.json", R"({"name": "Cup", "tag": "Cup",
    "components": [{"type": "Recorder", "label": "cup", "target": "#/Cup/Lid"}],
    "children": [{"name": "Lid", "transform": {"localPosition": [0, 1, 0]}}]})");
  // Manager stands before Row in the file yet points into it, so its references can be resolved
  // only after the later objects exist; Cup itself appears only once the template is copied under
  // Row. The null in "targets" must stay as an empty slot and not be reported as a dangling
  // reference.
  const auto file = WriteAsset("scenes/Table.scene.json", R"({"name": "Table", "objects": [
    {"name": "Manager", "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 0, 90]},
     "components": [{"type": "Recorder", "count": 3, "speed": 0.5,
                     "target": "#/Row/Cup", "peer": "#/Row/Cup:Recorder",
                     "targets": ["#/Row", null]}]},
    {"name": "Row", "children": [{"template": "templates/Cup", "name": "Cup"}]}]})");
  std::unique_ptr<engine::Scene> loaded = engine::LoadSceneFile(file);
  // Fatal on purpose, because the lines below index both roots.
  ASSERT_EQ(loaded->roots().size(), 2u);
  auto* manager = loaded->roots()[0]->GetComponent<Recorder>();
  engine::SceneObject* cup = &loaded->roots()[1]->transform().GetChild(0)->sceneObject();
  EXPECT_EQ(manager->count, 3);
  EXPECT_FLOAT_EQ(manager->speed, 0.5f);
  EXPECT_EQ(manager->target.Get(), cup);
  // The ":Recorder" suffix picks the component on the object; the same path without it gave the
  // object itself in the line above.
  EXPECT_EQ(manager->peer.Get(), cup->GetComponent<Recorder>());
  EXPECT_EQ(manager->targets[0].Get(), loaded->roots()[1].get());
  EXPECT_FALSE(manager->targets[1].Exists());
  EXPECT_NEAR(manager->transform().localEulerAngles().z, 90.f, 1e-4f);
  // The copy's own reference points at its own lid, not the template's.
  EXPECT_EQ(cup->GetComponent<Recorder>()->target.Get(),
            &cup->transform().GetChild(0)->sceneObject());
  // The scene entry gives only the template and a name, so this tag can come only from the
  // template file.
  EXPECT_EQ(cup->tag, "Cup");

  // The fields now hold live objects, and the dump has to turn them back into the path strings
  // that the file used. A copy is named by its place in the scene, not by the template it came
  // from.
  const nlohmann::ordered_json dump = engine::DumpScene(*loaded);
  EXPECT_EQ(dump["objects"][0]["components"][0]["target"], "#/Row/Cup");
  EXPECT_EQ(dump["objects"][0]["components"][0]["peer"], "#/Row/Cup:Recorder");
}

TEST_F(SceneFiles, BrokenFilesNameWhereTheyAreWrong) {
  struct Case {
    const char* name;
    const char* text;
    // Fragments that must all occur in the message, in any order, so the wording around them can
    // change without breaking the test.
    std::vector<std::string> mentions;
  };
  // Faults of the file as a whole must name the file, while deeper ones name the object, the
  // component type or the field. The unknown component sits on B below A, so its message must hold
  // the whole path "A/B" and not just the last name.
  const std::vector<Case> cases = {
      {"bad json", R"({"objects": [)", {"Bad.scene.json", "not valid JSON"}},
      {"no objects", R"({"name": "x"})", {"Bad.scene.json", "objects"}},
      {"unknown component",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       {"Bad.scene.json", "A/B", "Nope", "unknown component type"}},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
       {"'A'", "Recorder", "colour", "unknown field"}},
      {"wrong type",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": "three"}]}]})",
       {"'A'", "Recorder", "count", "expected a number"}},
      {"fraction for a whole number",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 1.5}]}]})",
       {"count", "whole number"}},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "#/A/Gone"}]}]})",
       {"'A'", "Recorder", "target", "dangling reference"}},
      {"wrong reference type",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "#/A:Transform"}]}]})",
       {"peer", "is not a Recorder"}},
      {"missing asset",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "asset:nothing"}]}]})",
       {"target", "nothing", "not found"}},
      {"unknown key",
       R"({"objects": [{"name": "A", "colour": 2}]})",
       {"'A'", "unknown key 'colour'"}},
      {"bad transform field",
       R"({"objects": [{"name": "A", "transform": {"localScale": [1, 2]}}]})",
       {"'A'", "Transform", "localScale", "array of 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = WriteAsset("scenes/Bad.scene.json", c.text);
    // A plain try block, because the message is needed after the throw. Another exception type is
    // not caught here and fails the test, and a load that returns normally is recorded without
    // stopping the remaining cases.
    try {
      engine::LoadSceneFile(file);
      ADD_FAILURE() << "loaded a broken file";
    } catch (const engine::DataError& error) {
      for (const std::string& mention : c.mentions) {
        EXPECT_NE(std::string(error.what()).find(mention), std::string::npos)
            << error.what() << " lacks " << mention;
      }
    }
  }
}

TEST_F(SceneFiles, TemplateThatRefersToItselfIsAnErrorNotALoop) {
  // Resolving the target asks for templates/Loop while that same template is still being loaded,
  // so a loader that did not notice would recurse without end.
  WriteAsset(
      "templates/Loop.template.json",
      R"({"name": "Loop", "components": [{"type": "Recorder", "target": "asset:templates/Loop"}]})");
  // Load reports this failure by returning null and writing to the log, so the capture has to be
  // in place before the call.
  engine::ScopedLogCapture log;
  EXPECT_EQ(engine().assets().Load("templates/Loop"), nullptr);
  EXPECT_NE(log.Text().find("itself"), std::string::npos);
}

// A dump names objects and components of templates so that the loader finds them again.
TEST_F(SceneFiles, ReferencesIntoTemplatesDumpAsTheyLoad) {
  // Both the cup and its lid carry a Recorder, so a reference that landed on the wrong level would
  // still find one; the address comparisons below catch that.
  WriteAsset("templates/Cup.template.json", R"({"name": "Cup", "components": [{"type": "Recorder"}],
    "children": [{"name": "Lid", "components": [{"type": "Recorder"}]}]})");
  const auto file = WriteAsset("scenes/Refs.scene.json", R"({"objects": [{"name": "A",
    "components": [{"type": "Recorder", "peer": "asset:templates/Cup", "target": "asset:templates/Cup#/Lid"},
                   {"type": "Recorder", "peer": "asset:templates/Cup#/Lid:Recorder"}]}]})");
  // The scene's references must lead to this same loaded template and not to a copy of it, since
  // check compares by address.
  auto* cup = engine().assets().Load<engine::SceneObject>("templates/Cup");
  ASSERT_NE(cup, nullptr);
  engine::SceneObject* lid = &cup->transform().GetChild(0)->sceneObject();
  // A failed ASSERT in here leaves only the lambda, so the dump checks after the first call still
  // run.
  const auto check = [&](const engine::Scene& scene) {
    const auto recorders = scene.roots()[0]->GetComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->peer.Get(), cup->GetComponent<Recorder>());
    EXPECT_EQ(recorders[0]->target.Get(), lid);
    EXPECT_EQ(recorders[1]->peer.Get(), lid->GetComponent<Recorder>());
  };
  auto loaded = engine::LoadSceneFile(file);
  check(*loaded);
  const nlohmann::ordered_json dump = engine::DumpScene(*loaded);
  // The file said only "asset:templates/Cup". The dump adds ":Recorder" because the field holds a
  // component, so the text may differ from the input while the meaning stays the same.
  EXPECT_EQ(dump["objects"][0]["components"][0]["peer"], "asset:templates/Cup:Recorder");
  EXPECT_EQ(dump["objects"][0]["components"][0]["target"], "asset:templates/Cup#/Lid");
  EXPECT_EQ(dump["objects"][0]["components"][1]["peer"], "asset:templates/Cup#/Lid:Recorder");
  // The dump becomes a scene file of its own and must lead to the same template objects. The
  // temporary scene lives until check returns.
  check(*engine::LoadSceneFile(WriteAsset("scenes/Again.scene.json", dump.dump())));
}

// Failures that are not the loader's own (a file-system error, a value of an unexpected JSON
// kind) still come out as DataError naming the place, never as another exception.
TEST_F(SceneFiles, EveryFailureComesOutAsADataError) {
  // Longer than the 255 bytes that common file systems allow for a name, so looking it up can fail
  // with an error other than "not found".
  const std::string tooLong(300, 'x');
  // 1e400 follows the JSON grammar but exceeds the largest double, about 1.8e308, and must be
  // reported like text that cannot be parsed.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"objects": [{"name": "A", "template": ")" + tooLong + R"("}]})",
       "object 'A': template '" + tooLong + "' cannot be loaded"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "asset:)" +
           tooLong + R"("}]}]})",
       "field 'target': asset reference"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "asset:templates/Nope#/Lid"}]}]})",
       "field 'peer': asset reference 'templates/Nope' cannot be loaded"},
      {R"({"objects": [{"name": "A", "transform": 5}]})", "'transform' must be an object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 1e400}]}]})",
       "not valid JSON"},
  };
  for (const auto& c : cases) {
    // Cut short, because the rows with the 300-character name would flood the trace.
    SCOPED_TRACE(c.text.substr(0, 120));
    const auto file = WriteAsset("scenes/Odd.scene.json", c.text);
    try {
      engine::LoadSceneFile(file);
      ADD_FAILURE() << "loaded";
    } catch (const engine::DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // The same conversion must hold when the asset database is called directly, with no scene file
  // around it.
  EXPECT_THROW(engine().assets().LoadAllDataAssets(tooLong), engine::DataError);
  EXPECT_THROW(engine().assets().LoadOrThrow(tooLong + "/" + tooLong), engine::DataError);
}

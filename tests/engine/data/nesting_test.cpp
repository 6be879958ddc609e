// Hierarchies deeper than kMaxObjectDepth are refused by loading, cloning and dumping, all of
// which walk them by recursion; up to that depth they work.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/asset_database.h"
#include "engine/data/clone.h"
#include "engine/data/data_error.h"
#include "engine/data/nesting.h"
#include "engine/data/scene_dump.h"
#include "engine/data/scene_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::kMaxObjectDepth;

class Nesting : public testing_support::EngineTest {
 protected:
  // An object file text of `depth` levels, each object named "n".
  static std::string Chain(int depth) {
    // One object needs no nesting, so both loops run depth - 1 times: depth 3 opens two "children"
    // lists, writes the innermost object and closes two.
    std::string text;
    for (int i = 1; i < depth; ++i)
      text += R"({"name": "n", "children": [)";
    text += R"({"name": "n"})";
    for (int i = 1; i < depth; ++i)
      text += "]}";
    return text;
  }
  std::filesystem::path SceneOf(int depth) {
    return WriteAsset("scenes/Deep.scene.json", R"({"objects": [)" + Chain(depth) + "]}");
  }
  // A chain of `depth` objects made in code in `scene`; answers its root.
  static engine::SceneObject* MakeChain(engine::Scene& scene, int depth) {
    // The root is level 1, so the loop adds depth - 1 objects, each hung under the one before.
    engine::SceneObject* root = scene.CreateObject("n");
    engine::SceneObject* last = root;
    for (int i = 1; i < depth; ++i) {
      engine::SceneObject* next = scene.CreateObject("n");
      next->transform().SetParent(&last->transform(), false);
      last = next;
    }
    return root;
  }
  static engine::SceneObject* Deepest(engine::SceneObject* object) {
    // Following the first child is enough because the chains built here never branch.
    while (!object->children().empty())
      object = object->children().front().get();
    return object;
  }
};

TEST_F(Nesting, AFileUpToTheDepthLoadsAndDumps) {
  auto scene = engine::LoadSceneFile(SceneOf(kMaxObjectDepth));
  // Both measures count the object itself: a lone root has depth 1, so the limit is reached with
  // exactly kMaxObjectDepth objects in line.
  EXPECT_EQ(engine::SubtreeDepth(*scene->roots()[0]), kMaxObjectDepth);
  EXPECT_EQ(engine::DepthOf(*Deepest(scene->roots()[0].get())), kMaxObjectDepth);
  EXPECT_NO_THROW(engine::DumpScene(*scene));
}

TEST_F(Nesting, DeeperFilesAreRefusedWithTheUsualMessage) {
  // The first depth is one past the limit; the second is deep enough that loading has to stop
  // early and not measure the hierarchy by unbounded recursion.
  for (const int depth : {kMaxObjectDepth + 1, 15000}) {
    SCOPED_TRACE(depth);
    try {
      engine::LoadSceneFile(SceneOf(depth));
      ADD_FAILURE() << "loaded";
    } catch (const engine::DataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("Deep.scene.json: object 'n/n/n"), std::string::npos) << message;
      EXPECT_NE(message.find("nest deeper than 256 levels"), std::string::npos) << message;
      // A full path of 15000 names would take about 30000 characters, so the bound shows that the
      // path is shortened.
      EXPECT_LT(message.size(), 300u);
    }
  }
}

TEST_F(Nesting, ATemplatePlacedTooDeepIsRefused) {
  WriteAsset("templates/Tall.template.json", Chain(200));
  // The copy's root at depth 58, its deepest object at 257.
  std::string objects = Chain(58);
  // Only the innermost object closes right after its name, so this 13-character text finds it and
  // nothing further out.
  objects.replace(objects.rfind(R"({"name": "n"})"), 13, R"({"template": "templates/Tall"})");
  const auto file = WriteAsset("scenes/Stack.scene.json", R"({"objects": [)" + objects + "]}");
  try {
    engine::LoadSceneFile(file);
    ADD_FAILURE() << "loaded";
  } catch (const engine::DataError& error) {
    EXPECT_NE(std::string(error.what()).find("template 'templates/Tall' placed here nests deeper"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(Nesting, ACopyThatWouldNestTooDeepIsNotMade) {
  engine::SceneObject* tall = MakeChain(engine().assets().templates(), 200);
  // `base` is at depth 57 and its parent at 56. The first copy becomes a sibling of `base` and so
  // leaves its depth unchanged for the second attempt.
  engine::SceneObject* base = Deepest(MakeChain(scene(), 57));
  engine::ScopedLogCapture log;
  EXPECT_NE(engine::Instantiate(*tall, &base->parent()->transform()), nullptr);  // 56 + 200 levels
  // Unlike loading, cloning reports the refusal by returning null and logging, so a caller has to
  // check the result.
  EXPECT_EQ(engine::Instantiate(*tall, &base->transform()), nullptr);            // 57 + 200
  EXPECT_NE(log.Text().find("would nest deeper than 256 levels"), std::string::npos) << log.Text();
}

TEST_F(Nesting, ADumpOfADeeperHierarchyIsRefused) {
  // Building the chain in code is not refused, so a scene can exceed the limit and DumpScene has
  // to check for itself.
  MakeChain(scene(), kMaxObjectDepth + 1);
  EXPECT_THROW(engine::DumpScene(scene()), engine::DataError);
}

}  // namespace

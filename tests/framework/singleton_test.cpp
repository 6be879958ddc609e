/*
 * Tests how MonoSingleton finds, keeps and replaces its one manager, then how the data registries
 * answer missing keys and which numbers the shared enums have. Instance() answers the registered
 * manager if there is one, otherwise looks for an active one in the loaded scenes, and as a last
 * step makes a hidden one that survives scene loads. Small managers and a component that asks for
 * one early are registered by the fixture, so that tests can place them by scene data or by code.
 */
#include <gtest/gtest.h>

#include "engine/data/asset_database.h"
#include "engine/data/field_table.h"
#include "framework/register_types.h"
#include "framework/registry/registries.h"
#include "framework/singleton/mono_singleton.h"
#include "tests/support/engine_fixture.h"

namespace {

class TestManager : public MonoSingleton<TestManager> {
  ENGINE_TYPE(TestManager)

 public:
  // Creation hooks run on this object: 0 means it was found before its own hook, and more than 1
  // would mean a repeated creation.
  int created = 0;

 protected:
  void OnCreate() override {
    // The override replaces the base hook, so it has to call it to keep the singleton's own
    // handling.
    MonoSingleton<TestManager>::OnCreate();
    ++created;
  }
};

// A manager whose objects come from one scene's data.
class TableManager : public MonoSingleton<TableManager> {
  ENGINE_TYPE(TableManager)

 public:
  // Makes Instance() log a warning when it has to create the manager, since an empty one lacks the
  // data its scene would have supplied.
  static constexpr bool sceneBound = true;
};

// Asks for the manager in its own creation hook.
class Asker : public engine::Behaviour {
  ENGINE_TYPE(Asker)

 public:
  TestManager* seen = nullptr;
  // Stays -1 when no manager was found, which keeps that case apart from a manager found with a
  // count of 0.
  int createdWhenSeen = -1;

 protected:
  void OnCreate() override {
    seen = TestManager::Instance();
    createdWhenSeen = seen ? seen->created : -1;
  }
};

}  // namespace

// The empty braces declare no data fields, so the scene data below names these components by type
// alone.
ENGINE_DEFINE_TYPE(TestManager, MonoSingleton<TestManager>) {}
ENGINE_DEFINE_TYPE(Asker, Behaviour) {}
ENGINE_DEFINE_TYPE(TableManager, MonoSingleton<TableManager>) {}

namespace {

class Singletons : public testing_support::EngineTest {
 protected:
  Singletons() {
    // Scene data refers to components by type name, so the types are added before a test loads a
    // scene.
    engine::TypeRegistry::Get().Add<TestManager>();
    engine::TypeRegistry::Get().Add<Asker>();
    engine::TypeRegistry::Get().Add<TableManager>();
    RegisterFrameworkTypes();
  }
};

}  // namespace

TEST_F(Singletons, InstanceAskedBeforeTheCreationHookFindsThePlacedManager) {
  // The asker stands before the manager, so its creation hook runs while the manager's is still to
  // come.
  WriteAsset("scenes/S.scene.json", R"({"objects": [
    {"name": "asker", "components": [{"type": "Asker"}]},
    {"name": "manager", "components": [{"type": "TestManager"}]}]})");
  ASSERT_TRUE(engine().scenes().LoadScene("S"));
  Asker* asker = engine().scenes().FindFirstObjectOfType<Asker>();
  TestManager* manager = engine().scenes().FindFirstObjectOfType<TestManager>();
  EXPECT_EQ(asker->seen, manager);
  EXPECT_EQ(asker->createdWhenSeen, 0);  // found before its own creation hook ran
  EXPECT_EQ(manager->created, 1);        // which then kept it and destroyed nothing
  Step();
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_NE(manager->sceneObject().GetComponent<TestManager>(), nullptr);
}

// A duplicate gives up only its own component. The object and its other parts stay, which the
// Recorder beside it shows, and the first manager remains registered.
TEST_F(Singletons, ASecondPlacedManagerRemovesOnlyItself) {
  TestManager* first = AddTo<TestManager>("first");
  engine::SceneObject* secondObject = scene().CreateObject("second");
  secondObject->AddComponent<testing_support::Recorder>();
  secondObject->AddComponent<TestManager>();
  Step();
  EXPECT_EQ(secondObject->GetComponent<TestManager>(), nullptr);
  EXPECT_NE(secondObject->GetComponent<testing_support::Recorder>(), nullptr);
  EXPECT_TRUE(TestManager::IsLive());
  EXPECT_EQ(TestManager::Instance(), first);
}

// Being inactive does not unregister a manager, and neither does the removal of a duplicate. If
// either did, Instance() would make an empty manager and the first one's data would be out of
// reach.
TEST_F(Singletons, ARemovedDuplicateKeepsAnInactiveManagerRegistered) {
  TestManager* first = AddTo<TestManager>("first");
  first->sceneObject().SetActive(false);
  scene().CreateObject("second")->AddComponent<TestManager>();
  Step();
  EXPECT_EQ(TestManager::Instance(), first);  // no empty second manager made in its place
  EXPECT_EQ(first->created, 1);
}

TEST_F(Singletons, MissingManagerIsCreatedHiddenAndSurvivesLoads) {
  TestManager* made = TestManager::Instance();
  ASSERT_NE(made, nullptr);
  // A manager made on demand is hidden, kept across loads and not saved, so loading the empty
  // scene below leaves it alive.
  EXPECT_EQ(made->sceneObject().flags, engine::ObjectFlags::HiddenKeptNotSaved);
  EXPECT_EQ(TestManager::Instance(), made);
  WriteAsset("scenes/Empty.scene.json", R"({"objects": []})");
  ASSERT_TRUE(engine().scenes().LoadScene("Empty"));
  EXPECT_EQ(TestManager::Instance(), made);
}

TEST_F(Singletons, OnlyASceneBoundManagerMadeOnDemandWarns) {
  engine::ScopedLogCapture log;
  ASSERT_NE(TestManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  TableManager* made = TableManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sceneObject().flags, engine::ObjectFlags::HiddenKeptNotSaved);
  EXPECT_EQ(TableManager::Instance(), made);
  // Two accesses give one warning, because the second finds the manager the first one made. The
  // count of 0 above shows that a manager without sceneBound is made silently.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.Text().find("TableManager: none in the loaded scenes"), std::string::npos)
      << log.Text();
}

TEST_F(Singletons, AfterTheManagerIsDestroyedTheNextAccessMakesANewOne) {
  TestManager* first = AddTo<TestManager>("first");
  engine::Destroy(&first->sceneObject());
  // The destruction has to be carried out before the manager stops counting as live.
  Step();
  EXPECT_FALSE(TestManager::IsLive());
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  // Names are compared because a new object could reuse the old address.
  EXPECT_NE(second->sceneObject().name, "first");
}

TEST_F(Singletons, InactiveManagersAreNotFound) {
  TestManager* placed = AddTo<TestManager>("placed");
  placed->sceneObject().SetActive(false);
  engine::Destroy(placed);  // unregisters, so the next access searches
  Step();
  engine::SceneObject* inactive = scene().CreateObject("inactive");
  inactive->SetActive(false);
  // This manager was never registered and the search skips inactive objects, so Instance() makes
  // another. An inactive manager is answered only if it registered earlier.
  inactive->AddComponent<TestManager>();
  EXPECT_NE(&TestManager::Instance()->sceneObject(), inactive);
}

TEST_F(Singletons, RegistryLookupsAnswerNoneForMissingKeys) {
  // The static lookup must cope with there being no list at all; the same call is repeated at the
  // end with an empty list loaded.
  EXPECT_EQ(PrefabList::GetPrefab(E_Prefab::Null), nullptr);  // no PrefabList loaded
  WriteAsset("templates/Ask.template.json", R"({"name": "Ask"})");
  WriteAsset("data/PopupList.asset.json",
             R"({"type": "PopupList", "dicPopupList": {"PopupAsk": "asset:templates/Ask"}})");
  WriteAsset("data/SFXList.asset.json", R"({"type": "SFXList", "dicSFXList": {}})");
  WriteAsset("data/PrefabList.asset.json", R"({"type": "PrefabList", "dicPrefabList": {}})");
  engine().assets().LoadAllDataAssets();
  ASSERT_NE(PopupList::Instance(), nullptr);
  EXPECT_EQ(PopupList::Instance()->GetPopup(E_Popup::PopupAsk)->name, "Ask");
  EXPECT_EQ(PopupList::Instance()->GetPopup(E_Popup::Null), nullptr);
  // popClear is a real kind without an entry in this list, and it gets the same null answer as
  // Null.
  EXPECT_EQ(PopupList::Instance()->GetPopup(E_Popup::popClear), nullptr);
  EXPECT_EQ(SFXList::Instance()->GetSFX(E_SFX::popup_open), nullptr);
  EXPECT_EQ(PrefabList::GetPrefab(E_Prefab::Null), nullptr);
  // No BGMList data was written. Unlike the managers, a registry is not created on demand, so
  // callers must expect null.
  EXPECT_EQ(BGMList::Instance(), nullptr);
}

// Pins chosen values of each enum, so a renumbering that moves them fails here. None is -1, one
// below Fade_Default at 0.
TEST(SharedEnums, ValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(LoadingType::None), -1);
  EXPECT_EQ(static_cast<int>(LoadingType::Fade_Default), 0);
  EXPECT_EQ(static_cast<int>(E_Popup::popSysyem), 7);
  EXPECT_EQ(static_cast<int>(E_SFX::skill_acquired), 8);
  EXPECT_EQ(static_cast<int>(E_SCENE::Game), 2);
}

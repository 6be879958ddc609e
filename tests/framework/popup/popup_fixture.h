/*
 * Sets up a popup manager in a running engine, so that tests can open and close popups and then
 * ask what happened. The constructor works in a fixed order: types are registered, assets and
 * templates are written, the lists that load those templates are filled, and the scene is built
 * around them. Tests then read four traces: the shared hook log, the record of started sounds, the
 * clicks that got through to the button behind, and the pool's list of objects in use. The log and
 * the sound record are emptied at the end of set-up, so their counts start with the test body.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "framework/popup/popup_manager.h"
#include "framework/register_screen_types.h"
#include "framework/register_types.h"
#include "framework/registry/registries.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"
#include "presentation/sound/sound_manager.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"

// A popup (outside any namespace, so data files can name it) that logs its hooks as "<kind>.<hook>"
// into the shared hook log.
class RecordingPopup : public Popup {
  ENGINE_TYPE(RecordingPopup)

 public:
  void OnOpenAnimationStart() override { Log("OpenStart"); }
  void OnOpenAnimationEnd() override { Log("OpenEnd"); }
  void OnCloseAnimationStart() override { Log("CloseStart"); }
  void OnCloseAnimationEnd() override { Log("CloseEnd"); }
  void OnPopupOpen() override { Log("Open"); }
  // The base's own work comes first, so "Show" is logged once that is done.
  void OnPopupShow() override {
    Popup::OnPopupShow();
    Log("Show");
  }

 private:
  // The first part is the scene object's name, so a popup named "Plain" logs "Plain.Open".
  // Renaming a template changes the entries that tests look for.
  void Log(const char* hook) {
    testing_support::HookLog().push_back(sceneObject().name + "." + hook);
  }
};

namespace popup_test {

// A running popup manager over a screen-wide UI: a canvas "Behind" at order -10 with a button
// that counts clicks, and a canvas whose child "Popups" is the popup parent. Templates written
// as data files: the blocking layer, "Plain" (kind popSelect, 400 x 300, a panel that catches
// taps), "Overlay" (kind popSetting, like Plain but canOverlapPopup) and "Ask" (kind PopupAsk).
// Sounds play over the silent audio backend, with one-frame popup_open and popup_close clips.
class PopupTest : public testing_support::EngineTest {
 protected:
  PopupTest() {
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    RegisterFrameworkTypes();
    RegisterScreenTypes();
    RegisterPresentationTypes();
    // The Plain and Overlay templates name this type, so it has to be known before they are
    // loaded.
    engine::TypeRegistry::Get().Add<RecordingPopup>();
    // Plays counts from the record of starts, so recording has to be switched on here.
    audio = &engine::InstallAudio(engine(),
                                  engine::AudioOptions{.headless = true, .recordStarts = true});
    engine::AddUiSystem(engine());

    auto sfx = std::make_unique<SFXList>();
    sfx->dicSFXList = {{E_SFX::popup_open, Clip("popup_open")},
                       {E_SFX::popup_close, Clip("popup_close")}};
    engine().assets().Add("data/SFXList", std::move(sfx));

    // Paths such as "#/Layer/Backdrop:Image" point to a component on an object within the same
    // template, so renaming an object means changing the paths too. The backdrop has a canvas that
    // overrides sorting, which lets it be ordered apart from its parent.
    WriteAsset("templates/Layer.template.json", R"({
      "name": "Layer",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]},
      "components": [{"type": "BackBlocking", "image": "#/Layer/Backdrop:Image",
                      "canvas": "#/Layer/Backdrop:Canvas"}],
      "children": [{"name": "Backdrop",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [{"type": "Canvas", "overrideSorting": true}, {"type": "GraphicRaycaster"},
                       {"type": "Image", "color": "#000000c8"}]}]})");
    // Both templates come from one text and differ only in their name and in canOverlapPopup. The
    // panel is anchored to all four corners with no extra size, so it fills the 400 x 300 popup.
    for (const auto& [name, overlap] : {std::pair{"Plain", false}, std::pair{"Overlay", true}}) {
      WriteAsset(std::string("templates/") + name + ".template.json",
                 std::string(R"({"name": ")") + name + R"(",
        "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
        "components": [{"type": "RecordingPopup", "canOverlapPopup": )" +
                     (overlap ? "true" : "false") + R"(}],
        "children": [{"name": "Panel",
          "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "sizeDelta": [0, 0]},
          "components": [{"type": "Image"}]}]})");
    }
    // Uses PopupAsk itself and not RecordingPopup, so its hooks leave nothing in the hook log.
    WriteAsset("templates/Ask.template.json", R"({
      "name": "Ask",
      "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
      "components": [{"type": "PopupAsk", "textDesc": "#/Ask/Desc:Text"}],
      "children": [{"name": "Desc", "transform": {"type": "RectTransform"},
                    "components": [{"type": "Text"}]}]})");

    auto popups = std::make_unique<PopupList>();
    // Template loads the files at this point, so they must all have been written above.
    popups->dicPopupList = {{E_Popup::popSelect, Template("Plain")},
                            {E_Popup::popSetting, Template("Overlay")},
                            {E_Popup::PopupAsk, Template("Ask")}};
    engine().assets().Add("data/PopupList", std::move(popups));

    engine::SceneObject* behind = UiObject("Behind", nullptr);
    behind->AddComponent<engine::Canvas>()->sortingOrder = -10;
    behind->AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject* button = UiObject("BehindButton", behind);
    static_cast<engine::RectTransform&>(button->transform()).SetSizeDelta({720.f, 1280.f});
    button->AddComponent<engine::Image>();
    // Goes up only when a tap gets past everything drawn above this canvas, which is how a test
    // sees whether the layer blocks.
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++behindClicks; });

    engine::SceneObject* canvas = UiObject("PopupCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    parent = UiObject("Popups", canvas);

    // IsParked reads the pool through its Instance, so the scene needs one.
    scene().CreateObject("Pool")->AddComponent<ObjectGenerator>();
    engine::SceneObject* sound = scene().CreateObject("SoundManager");
    SoundManager* sounds = sound->AddComponent<SoundManager>();
    engine::SceneObject* source = scene().CreateObject("SFX");
    source->transform().SetParent(&sound->transform());
    sounds->AS_SFX = source->AddComponent<engine::AudioSource>();
    manager = scene().CreateObject("PopupManager")->AddComponent<PopupManager>();
    // The parent and the blocking layer are set before the first step, so the manager has both by
    // the time a frame runs.
    manager->popupParent = &parent->transform();
    manager->backBlockPrefab = Template("Layer")->GetComponent<BackBlocking>();
    Step();
    audio->ClearStartRecord();
    // The log is shared by all tests in the process, so entries of an earlier test could still be
    // in it.
    testing_support::HookLog().clear();
  }

  // Makes a clip one frame long and stores it as "test/<name>". The asset database takes the clip,
  // and the pointer returned here is not owned by the caller.
  engine::AudioClip* Clip(const std::string& name) {
    return static_cast<engine::AudioClip*>(
        engine().assets().Add("test/" + name, engine::test::FramesLongClip(name, 1)));
  }
  // Gives the loaded template itself. Its file must have been written before the call.
  engine::SceneObject* Template(const std::string& name) {
    return engine().assets().Load<engine::SceneObject>("templates/" + name);
  }
  // Makes a rect that covers its parent: anchors at the parent's corners and no size added. A null
  // `under` leaves the object at the root, as the two canvases need.
  engine::SceneObject* UiObject(const std::string& name, engine::SceneObject* under) {
    engine::SceneObject* object =
        scene().CreateObject(name, std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(object->transform());
    if (under) rect.SetParent(&under->transform(), false);
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    return object;
  }

  // One-shots of `clip` started since the record was last cleared.
  int Plays(const std::string& clip) const {
    const auto& record = audio->startRecord();
    return static_cast<int>(std::count_if(record.begin(), record.end(), [&](const auto& start) {
      // Sounds that were not started as one-shots are left out, even when the clip matches.
      return start.oneShot && start.clip == clip;
    }));
  }
  // Whole entries are compared, so asking for "Plain.Open" does not count "Plain.OpenStart".
  static int Logged(const std::string& entry) {
    const auto& log = testing_support::HookLog();
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  // Being switched off is not enough: the copy must also be gone from the pool's list of objects
  // in use, so a popup that is merely hidden does not count as parked.
  bool IsParked(const engine::SceneObject& copy) const {
    const auto& out = ObjectGenerator::Instance()->currentActivatedObjects;
    return !copy.activeSelf() &&
           std::none_of(out.begin(), out.end(), [&](const auto& o) { return o == &copy; });
  }
  // Steps past the 0.3 s fades (and so the 0.2 s animations).
  void Settle() { Step(20); }

  engine::AudioSystem* audio = nullptr;
  engine::SceneObject* parent = nullptr;
  PopupManager* manager = nullptr;
  int behindClicks = 0;
};

}  // namespace popup_test

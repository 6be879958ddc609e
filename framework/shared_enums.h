/*
 * Defines the keys that scenes, popups, sounds and transitions are chosen by, and pairs each
 * member with its text in a name table. The tables let code go both ways: the scene controller
 * turns an E_SCENE into the name of the scene to load, and a scene's root turns the active scene's
 * name back into an E_SCENE. A new member therefore needs an entry in its table too.
 */
#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

// Keys passed around the whole program. In every E_ enumeration Null = 0 means "no key".

enum class E_Popup : std::int32_t {
  // Written-out numbers keep the existing keys' values unchanged when a member is inserted or the
  // list is reordered.
  Null = 0,
  PopupAsk = 1,
  PopupNotice = 2,
  popClear = 3,
  popSelect = 4,
  popSetting = 5,
  popShop = 6,
  popSysyem = 7,
};

enum class E_SFX : std::int32_t {
  Null = 0,
  sfx_button = 1,
  ball_intocup = 2,
  cup_putontable = 3,
  cup_shuffle = 4,
  popup_close = 5,
  popup_open = 6,
  score_acquired = 7,
  skill_acquired = 8,
};

enum class E_BGM : std::int32_t { Null = 0, bgm = 1 };

// Scene names are exactly these member names.
enum class E_SCENE : std::int32_t { Null = 0, FirstLoadScene = 1, Game = 2 };

enum class E_Prefab : std::int32_t { Null = 0 };

// Unlike the keys above, "no transition" is -1 and 0 is a real transition.
enum class LoadingType : std::int32_t { None = -1, Fade_Default = 0, Dissolve = 1 };

ENGINE_ENUM_NAMES(E_Popup, {E_Popup::Null, "Null"}, {E_Popup::PopupAsk, "PopupAsk"},
                  {E_Popup::PopupNotice, "PopupNotice"}, {E_Popup::popClear, "popClear"},
                  {E_Popup::popSelect, "popSelect"}, {E_Popup::popSetting, "popSetting"},
                  {E_Popup::popShop, "popShop"}, {E_Popup::popSysyem, "popSysyem"});
ENGINE_ENUM_NAMES(E_SFX, {E_SFX::Null, "Null"}, {E_SFX::sfx_button, "sfx_button"},
                  {E_SFX::ball_intocup, "ball_intocup"}, {E_SFX::cup_putontable, "cup_putontable"},
                  {E_SFX::cup_shuffle, "cup_shuffle"}, {E_SFX::popup_close, "popup_close"},
                  {E_SFX::popup_open, "popup_open"}, {E_SFX::score_acquired, "score_acquired"},
                  {E_SFX::skill_acquired, "skill_acquired"});
ENGINE_ENUM_NAMES(E_BGM, {E_BGM::Null, "Null"}, {E_BGM::bgm, "bgm"});
// These strings are used as scene names: a switch to E_SCENE::Game asks the engine to load "Game",
// so the text must match the scene's own name.
ENGINE_ENUM_NAMES(E_SCENE, {E_SCENE::Null, "Null"}, {E_SCENE::FirstLoadScene, "FirstLoadScene"},
                  {E_SCENE::Game, "Game"});
ENGINE_ENUM_NAMES(E_Prefab, {E_Prefab::Null, "Null"});
// A value-initialised LoadingType is 0, which is Fade_Default, so None has to be given explicitly.
ENGINE_ENUM_NAMES(LoadingType, {LoadingType::None, "None"},
                  {LoadingType::Fade_Default, "Fade_Default"}, {LoadingType::Dissolve, "Dissolve"});

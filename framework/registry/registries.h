#pragma once

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "framework/shared_enums.h"
#include "framework/singleton/singleton_scriptable_object.h"

// Editor-filled dictionaries of the registries, one named type per key and value.
using PopupDictionary = std::map<E_Popup, engine::Ref<engine::SceneObject>>;
using PrefabDictionary = std::map<E_Prefab, engine::Ref<engine::SceneObject>>;
using BGMDictionary = std::map<E_BGM, engine::Ref<engine::AudioClip>>;
using SFXDictionary = std::map<E_SFX, engine::Ref<engine::AudioClip>>;

// Popup templates by kind. A missing key answers none.
class PopupList : public SingletonScriptableObject<PopupList> {
  ENGINE_TYPE(PopupList)

 public:
  PopupDictionary dicPopupList;
  engine::SceneObject* GetPopup(E_Popup type) const;
};

// Other templates by key; none also when no PrefabList is loaded.
class PrefabList : public SingletonScriptableObject<PrefabList> {
  ENGINE_TYPE(PrefabList)

 public:
  PrefabDictionary dicPrefabList;
  static engine::SceneObject* GetPrefab(E_Prefab type);
};

// Music clips by key.
class BGMList : public SingletonScriptableObject<BGMList> {
  ENGINE_TYPE(BGMList)

 public:
  BGMDictionary dicBGMList;
  engine::AudioClip* GetBGM(E_BGM type) const;
};

// Sound-effect clips by key.
class SFXList : public SingletonScriptableObject<SFXList> {
  ENGINE_TYPE(SFXList)

 public:
  SFXDictionary dicSFXList;
  engine::AudioClip* GetSFX(E_SFX type) const;
};

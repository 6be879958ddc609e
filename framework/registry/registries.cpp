/*
 * Maps keys to templates and clips filled in from data. The four getters share one lookup helper,
 * so a missing key and an empty entry both come back as null. Three of them need a list the caller
 * has already obtained, while GetPrefab is static and fetches the list itself.
 */
#include "framework/registry/registries.h"

#include "engine/data/field_table.h"

namespace {

// Asks whether the key is there before reading it, so a missing key is never an error.
template <class Map>
auto Lookup(const Map& map, typename Map::key_type key) -> decltype(map.begin()->second.Get()) {
  // Uses find because operator[] would insert a missing key and does not compile on a const map.
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second.Get();
}

}  // namespace

ENGINE_DEFINE_TYPE(PopupList, SingletonScriptableObject<PopupList>) {
  fields.Field("dicPopupList", &PopupList::dicPopupList);
}
ENGINE_DEFINE_TYPE(PrefabList, SingletonScriptableObject<PrefabList>) {
  fields.Field("dicPrefabList", &PrefabList::dicPrefabList);
}
ENGINE_DEFINE_TYPE(BGMList, SingletonScriptableObject<BGMList>) {
  fields.Field("dicBGMList", &BGMList::dicBGMList);
}
ENGINE_DEFINE_TYPE(SFXList, SingletonScriptableObject<SFXList>) {
  fields.Field("dicSFXList", &SFXList::dicSFXList);
}

engine::SceneObject* PopupList::GetPopup(E_Popup type) const {
  return Lookup(dicPopupList, type);
}

engine::SceneObject* PrefabList::GetPrefab(E_Prefab type) {
  const PrefabList* list = Instance();
  return list ? Lookup(list->dicPrefabList, type) : nullptr;
}

engine::AudioClip* BGMList::GetBGM(E_BGM type) const {
  return Lookup(dicBGMList, type);
}

engine::AudioClip* SFXList::GetSFX(E_SFX type) const {
  return Lookup(dicSFXList, type);
}

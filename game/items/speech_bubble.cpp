#include "game/items/speech_bubble.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(SpeechBubble, engine::Behaviour) {
  fields.Field("arrow", &SpeechBubble::arrow).Field("txt", &SpeechBubble::txt);
}

void SpeechBubble::SetTarget(OwnItemUI* obj) {
  if (!obj) {
    Target = nullptr;
    return;
  }
  Target = &obj->sceneObject();
  if (txt) txt->text = obj->strDesc();
}

void SpeechBubble::OnFrame() {
  if (!Target || !arrow) return;
  engine::Transform& pointer = arrow->transform();
  glm::vec3 at = pointer.position();
  at.x = Target->transform().position().x;
  pointer.SetPosition(at);
}

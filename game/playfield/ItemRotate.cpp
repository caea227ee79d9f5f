#include "game/playfield/ItemRotate.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void ItemRotate::Start() { m_value = transform().localEulerAngles().y; }

void ItemRotate::Update() {
    if (!Rotate) return;
    m_value += engine::Time::deltaTime * Speed;
    if (m_value > 360.0f) m_value -= 360.0f;
    glm::vec3 euler = transform().localEulerAngles();
    euler.y = m_value;
    transform().SetLocalEulerAngles(euler);
}

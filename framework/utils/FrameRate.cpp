#include "framework/utils/FrameRate.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "framework/utils/Extensions.h"

namespace ZQGameFrameworkHelper::Tool {

void FrameRate::Awake() {
  engine::Application::SetTargetFrameRate(60);
  style.fontSize = 50;
}

void FrameRate::Start() { m_LastUpdateShowTime = static_cast<float>(engine::Time::realtimeSinceStartup()); }

void FrameRate::Update() {
  ++m_FrameUpdate;
  auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
  float elapsed = now - m_LastUpdateShowTime;
  if (elapsed >= m_UpdateShowDeltaTime && elapsed > 0) {
    m_FPS = static_cast<float>(m_FrameUpdate) / elapsed;
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
  }
}

void FrameRate::LateUpdate() { engine::ImmediateLabel::Draw({0, 100, 100, 100}, LabelText(), style); }

std::string FrameRate::LabelText() const { return "FPS: " + Extensions::ConvertToString(m_FPS); }

}  // namespace ZQGameFrameworkHelper::Tool

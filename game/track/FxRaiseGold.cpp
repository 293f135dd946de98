#include "game/track/FxRaiseGold.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "game/app/pools/PoolManager.h"

void FxRaiseGold::Enable(engine::Vec3 position, std::string_view text) {
  engine::GameObject& go = gameObject();
  engine::Transform& t = transform();
  // A rise still running is dropped, not finished: finishing would hand this object back to
  // its pool while it is being shown again.
  engine::Tweens::Kill(t);
  go.SetActive(true);
  if (auto* mesh = go.GetComponent<engine::ui::TextMesh>()) mesh->SetText(text);
  t.SetPosition(position);
  engine::DOMoveY(t, position.y + kRise, kSeconds).OnComplete([this] { PoolExtension::SetPool(_PoolId, gameObject()); });
}

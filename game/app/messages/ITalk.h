#pragma once
// Something on the board that can say a line or show an icon in a bubble (a resting cat).
#include <string_view>

#include "engine/render/Sprite.h"

class ITalk {
 public:
  virtual ~ITalk() = default;
  virtual void Enable() = 0;    // show the bubble
  virtual void Disable() = 0;   // hide it
  virtual void Register() = 0;  // join the talkers (BubbleTalkManager::Register)
  virtual void UnRegister() = 0;
  virtual void InitTextTalk(std::string_view message) = 0;
  virtual void InitSpriteTalk(const engine::Sprite* icon) = 0;
  // Asked after Init and before Enable: whether what it is about to say has room where it
  // would show (and the side it then takes). One that never minds says yes.
  virtual bool CanTalk() { return true; }
};

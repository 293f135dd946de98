#pragma once
// What start-up has to tell the player about their save (a copy put back in place of a damaged
// one, or a fresh start): shown once as a toast (which stays for its reading time) after the
// loading screen.
#include <string>

#include "engine/core/Component.h"

class StartupNotice : public engine::Component {
 public:
  explicit StartupNotice(std::string text) : text_(std::move(text)) {}
  void Update() override;

 private:
  std::string text_;
  bool shown_ = false;
};

#pragma once
// The social service's share, as the rest of the game asks for it (core/Link.h). The service
// manager implements it; while none is installed the null share never completes, so nothing it
// would pay is paid.
#include <functional>

#include "game/core/Link.h"

class ISocialShare {
 public:
  virtual ~ISocialShare() = default;
  // Shares the cat of `level`; `onShared` runs once the share is done.
  virtual void ShareUnlockedCat(int level, std::function<void()> onShared) = 0;
};

class NullSocialShare : public ISocialShare {
 public:
  void ShareUnlockedCat(int, std::function<void()>) override {}
};
using SocialShareLink = Link<ISocialShare, NullSocialShare>;

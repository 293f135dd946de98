#pragma once
// The words the desktop ad stand-in shows, in English until the game hands it those of the
// interface language. "{0}" in a countdown stands for the seconds left.
#include <string>

namespace engine::platform {

struct AdTexts {
  std::string title = "Advertisement";
  std::string sponsor = "A short video from a sponsor";
  std::string bannerTag = "Ad";
  std::string bannerLine = "A sample banner from a sponsor";
  std::string skip = "Skip";
  std::string close = "Close";
  std::string videoEndsIn = "Video ends in {0}";
  std::string adEndsIn = "Ad ends in {0}";
  std::string thanks = "Thanks for watching!";
  std::string closeToReturn = "Close it to go back to the game";
  std::string rewardEarned = "Reward earned! Close to collect it";
  std::string watchToEnd = "Watch to the end for your reward";
};

}  // namespace engine::platform

#pragma once
// The pendulum test figure (tests/support/data/skeleton/pendulum.json): bones root > arm > bob,
// slots rod and bob, skins "default" and "Brass", animations "swing" (2 s, events tick at 0.5
// and tock at 2) and "rest" (1 s).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace testing_support {

inline std::string ReadTestFile(const std::string& relative) {
  std::ifstream in(std::string(TIDEPOOL_TEST_DATA) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string PendulumJson() { return ReadTestFile("skeleton/pendulum.json"); }

inline std::shared_ptr<const engine::SkeletonData> Pendulum() {
  static const auto data =
      std::make_shared<const engine::SkeletonData>(engine::ParseSkeletonData(PendulumJson(), "skeleton/pendulum.json"));
  return data;
}

}  // namespace testing_support

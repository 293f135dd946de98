#pragma once
// The scenes of the game by identifier, with their names (index = value).
#include <string_view>

struct SceneEnums {
  enum class SceneID { SceneEmpty = 0, SceneDev = 1, SceneInit = 2, SceneLoading = 3 };

  static constexpr std::string_view SceneString[4] = {"Scene-Empty", "Scene-Dev", "Scene-Init", "Scene-Loading"};

  // The empty text for an identifier outside the table, which no scene is registered under.
  static constexpr std::string_view GetSceneString(SceneID id) {
    const auto i = static_cast<int>(id);
    return i >= 0 && i < 4 ? SceneString[i] : std::string_view{};
  }
};

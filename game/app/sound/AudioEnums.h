#pragma once
// Identifiers of the sound effects and the music tracks, with their names as the sound tables
// write them.
#include <optional>
#include <string_view>

struct AudioEnums {
  enum class SoundId {
    None = 0,
    ExploseGold = 1,
    MergeCompleted = 2,
    TapOnCraft = 3,
    BoxOpen = 4,
    BoxAppear = 5,
    TapOnButton = 6,
    Backward = 7,
    Diamonds = 8,
    Coins = 9,
    Stars = 10,
    LuckyRewardAppear = 11,
    PopUpAppear = 12,
    ChatBoxAppear = 13,
    TapOnItem = 14,
    PutItemsEarning = 15,
    PutItemsBack = 16,
    ItemTouchTalk = 17,
    DialogAppear = 18,
    WelcomeBackDialog = 19,
    BalloonClick = 20,
    UpgradeLevelUp = 21,
    PlayerLevelUp = 22,
    ClickSpin = 23,
    OfflineGetCoins = 24,
    NoticeMissionCompleted = 25,
    ClaimReward = 26,
    NewItems = 27,
  };
  enum class MusicId {
    None = 0,
    Background = 1,
    Background_SpeedUp = 2,
  };

  static constexpr int kSoundCount = 28;  // None included
  static constexpr int kMusicCount = 3;

  static constexpr std::string_view SoundKey[kSoundCount] = {
      "None", "ExploseGold", "MergeCompleted", "TapOnCraft", "BoxOpen",
      "BoxAppear", "TapOnButton", "Backward", "Diamonds", "Coins",
      "Stars", "LuckyRewardAppear", "PopUpAppear", "ChatBoxAppear", "TapOnItem",
      "PutItemsEarning", "PutItemsBack", "ItemTouchTalk", "DialogAppear", "WelcomeBackDialog",
      "BalloonClick", "UpgradeLevelUp", "PlayerLevelUp", "ClickSpin", "OfflineGetCoins",
      "NoticeMissionCompleted", "ClaimReward", "NewItems"};
  static constexpr std::string_view MusicKey[kMusicCount] = {"None", "Background", "Background_SpeedUp"};

  // The name of an identifier; "" outside the table.
  static constexpr std::string_view GetKey(SoundId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kSoundCount ? SoundKey[i] : std::string_view{};
  }
  static constexpr std::string_view GetKey(MusicId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kMusicCount ? MusicKey[i] : std::string_view{};
  }
  // The identifier of a name (None included); nullopt for a name that is none of them.
  static constexpr std::optional<SoundId> FindSound(std::string_view key) {
    for (int i = 0; i < kSoundCount; ++i)
      if (SoundKey[i] == key) return static_cast<SoundId>(i);
    return std::nullopt;
  }
  static constexpr std::optional<MusicId> FindMusic(std::string_view key) {
    for (int i = 0; i < kMusicCount; ++i)
      if (MusicKey[i] == key) return static_cast<MusicId>(i);
    return std::nullopt;
  }
};

// The name tables line up with the values (a shifted table would give clips to the wrong sound).
static_assert(AudioEnums::GetKey(AudioEnums::SoundId::ExploseGold) == "ExploseGold");
static_assert(AudioEnums::GetKey(AudioEnums::SoundId::ItemTouchTalk) == "ItemTouchTalk");
static_assert(AudioEnums::GetKey(AudioEnums::SoundId::NewItems) == "NewItems");
static_assert(AudioEnums::GetKey(AudioEnums::MusicId::Background_SpeedUp) == "Background_SpeedUp");

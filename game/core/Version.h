#pragma once
// The build's version texts: the one shown to the player and the store's version code.
namespace Version {
inline constexpr const char* version = "1.1.4.1";
inline constexpr const char* bundleVersion = "2019050901";
}  // namespace Version

#pragma once

namespace klondike::adverts {

// The game's identifier with the advert service.
inline constexpr const char* kGameId = "klondike-patience-local";

// The placements the game shows.
inline constexpr const char* kBannerPlacement = "BannerAd";
inline constexpr const char* kInterstitialPlacement = "InterstitialAd";
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

// The object that holds the banner strip's place in the scene.
inline constexpr const char* kBannerPlace = "banner";

}  // namespace klondike::adverts

// Names the scenes and the game code share: object tags, object names looked up by the game, and the
// physics layers. Use these constants instead of string literals so a typo is a compile error.
#pragma once

namespace dw {

namespace tags {
inline constexpr const char* kPlayer = "Player";                  // the hero's root
inline constexpr const char* kGameController = "GameController";  // the match driver's object
inline constexpr const char* kProgress = "Progress";              // the progress record's object
inline constexpr const char* kUI = "UI";                          // the HUD's animator with PowUI
inline constexpr const char* kCamBox = "CamBox";                  // the camera rig
inline constexpr const char* kMainCamera = "MainCamera";          // the camera that draws the view
inline constexpr const char* kWCanvas = "WCanvas";                // world canvas of enemy health bars
inline constexpr const char* kRealWPN = "RealWPN";                // the hero's normal weapon
inline constexpr const char* kFireJ = "FireJ";                    // right stick area
inline constexpr const char* kMoveJ = "MoveJ";                    // left stick area
inline constexpr const char* kAimer = "Aimer";
inline constexpr const char* kHealthSlider = "HealthSlider";
inline constexpr const char* kHealthText = "HealthText";
inline constexpr const char* kCoinCounter = "CoinCounter";
inline constexpr const char* kBulletCountText = "BulletCountText";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kZombie = "Zombie";  // a zombie's own object, never a bone
inline constexpr const char* kDog = "Dog";
inline constexpr const char* kDrone = "Drone";
inline constexpr const char* kBullet = "Bullet";  // every projectile, the hero's and the enemies'
inline constexpr const char* kSniper = "Sniper";  // the sniper rifle's hit volume
inline constexpr const char* kCar = "Car";        // deadly vehicles
inline constexpr const char* kMeteor = "Meteor";
inline constexpr const char* kRespawn = "Respawn";  // the end of a train line
inline constexpr const char* kCoin = "Coin";        // every pickup
inline constexpr const char* kZomRoot = "ZomRoot";  // bodies the blender throws about (with pickups)
inline constexpr const char* kWPN = "WPN";          // guns on display in the weapon shop
}  // namespace tags

namespace names {
inline constexpr const char* kPlayerMaker = "PlayerMaker";  // the persistent roster's object
inline constexpr const char* kHips = "Hips";                // a ragdoll's root bone
inline constexpr const char* kCamBox = "CamBox";            // the camera rig, found by name
inline constexpr const char* kShield = "Shield";            // the hero's visible shield
inline constexpr const char* kSun = "Sun";                  // a map's day light
}  // namespace names

namespace layers {
inline constexpr int kDefault = 0;      // walls, floors and everything a wall hit is shown on
inline constexpr int kZombie = 8;       // the capsules on a zombie's own object
inline constexpr int kEnemyBullet = 9;  // enemy projectiles
inline constexpr int kRagdoll = 10;     // ragdoll bones
inline constexpr int kHero = 11;        // the hero's own colliders, which never meet its bones
inline constexpr int kHeroBullet = 12;  // the hero's projectiles and hit volumes
inline constexpr int kPickup = 13;      // pickups, which meet only the hero
inline constexpr int kSwitch = 14;      // buttons met only by ray casts (the blender's)
}  // namespace layers

}  // namespace dw

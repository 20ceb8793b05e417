#pragma once
// The fixed parts of the driving and walking models, beside the per-body parameters of
// Params.h. Values are in SI units.

namespace rodovia::physics::detail {

// Suspension, per unit of chassis mass (Bullet's convention): a stiffness of 30 sags the loaded
// spring by g / (4 * 30) = 8 cm; the dampers sit near half of critical (sqrt(30) = 5.5).
inline constexpr float kSuspensionStiffness = 30.0f;
inline constexpr float kDampingCompression = 2.3f;
inline constexpr float kDampingRelaxation = 3.5f;
// Tyres: the peak friction coefficient front and rear (a little more at the rear, so the car
// runs wide at the limit rather than spinning), and the slip angle over which cornering force
// builds towards it (tanh: three quarters of the grip at this angle).
inline constexpr float kFrontGrip = 1.0f;
inline constexpr float kRearGrip = 1.08f;
inline constexpr float kSlipAtPeakRad = 0.07f;
// The share of a tyre's grip that braking and driving may take, so a wheel never locks and the
// car still steers under full brakes.
inline constexpr float kLongitudinalShare = 0.95f;
// Anti-roll bars, per unit of chassis mass like the springs: half a spring's rate across each
// axle.
inline constexpr float kAntiRoll = 5.0f;
// Where cornering force acts, as a share of the way from the centre of mass down to the road:
// the lever that leans the body.
inline constexpr float kRollLever = 1.0f;
// A car without wheel places has its axles this share of its length apart.
inline constexpr float kCornerWheelbaseShare = 0.6f;
// The centre of mass sits this far below the chassis centre, as a share of its half height.
inline constexpr float kCentreOfMassDrop = 0.8f;
// Rolling resistance (share of the car's weight) and engine braking (share of the engine's
// force at each driven wheel) that slow a car left in gear with the throttle released.
inline constexpr float kRollingResistance = 0.015f;
inline constexpr float kEngineBraking = 0.5f;
// Air drag, F = kDrag * v²: a small car's 0.5 * air density * drag coefficient * frontal area.
inline constexpr float kDrag = 0.4f;
// Below this forward speed (m/s) an opposing throttle drives instead of braking.
inline constexpr float kReverseBelow = 0.5f;
// Steering: the lock falls with speed, to half of it at kSteerFadeSpeed (m/s), and the front
// wheels turn at most kSteerDegPerSecond, so a tap of the stick at speed is a lane change rather
// than a swerve.
inline constexpr float kSteerFadeSpeed = 9.0f;
inline constexpr float kSteerDegPerSecond = 90.0f;
// A place to put a car back: where it stood on its four wheels within 30 degrees of world up.
inline constexpr float kUprightCos = 0.866f;
// A car with no wheel down and no ground within kGroundSearchDepth under it for kLostSeconds has
// left the world; one on its side or roof (tipped more than 60 degrees) with no wheel down for
// kRightingSeconds is put back on its wheels.
inline constexpr float kGroundSearchDepth = 200.0f;
inline constexpr float kLostSeconds = 0.5f;
inline constexpr float kOnItsSideCos = 0.5f;
inline constexpr float kRightingSeconds = 2.0f;

// Walking: the capsule keeps this gap to what it touches so every sweep starts clear; falls stop
// at a sky diver's terminal speed.
inline constexpr float kSkin = 0.01f;
inline constexpr float kGrazing = 0.02f;  // cosine between a surface's normal and a motion
// Footing is touched within 60 degrees of straight under the capsule's foot.
inline constexpr float kFootingCos = 0.5f;
// Level footing, within 14 degrees: a safe place to put the character back.
inline constexpr float kLevelCos = 0.97f;
inline constexpr float kFallSpeed = 55.0f;
inline constexpr int kSlideIterations = 4;
// The character turns to face where it walks at two turns a second: quick enough to follow the
// keys, slow enough that a reversal reads as a turn rather than a jump.
inline constexpr float kTurnRadiansPerSecond = 4.0f * 3.14159265f;

}  // namespace rodovia::physics::detail

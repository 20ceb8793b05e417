#pragma once
// The two picture formats behind decodePicture, and what they share: the size limits, the
// refusals in the game's words, and the budget every decode is held to.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "host/Texture.h"
#include "platform/media/DecodeBudget.h"
#include "platform/media/PictureDecoder.h"

namespace rodovia::picture {

using Decoded = std::variant<Image, std::string>;

bool withinLimits(std::int64_t width, std::int64_t height, const PictureLimits& limits);
std::string sizeRefusal(std::int64_t width, std::int64_t height, const PictureLimits& limits);
std::string budgetRefusal(const DecodeBudget& budget);
std::string tooShortRefusal(std::int64_t width, std::int64_t height);

// `bytes` start with the format's signature.
Decoded decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                  DecodeBudget& budget);
Decoded decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                   DecodeBudget& budget);

}  // namespace rodovia::picture

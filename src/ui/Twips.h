#pragma once

// Sizes and positions given in twips: 15 twips to a pixel at 96 dots per inch.
namespace Twips {

constexpr int PerPixel = 15;
constexpr int toPixels(int twips)
{
    return twips / PerPixel;
}

} // namespace Twips

// The stand-in's generated pictures that other stand-in files serve too (demo_media.cpp).
#pragma once

#include <QByteArray>

namespace demo_media {

// A PNG property picture: sky, sea and towers in the brand's colours, varied by `seed`.
[[nodiscard]] QByteArray postPicture(int seed, int width, int height);

}  // namespace demo_media

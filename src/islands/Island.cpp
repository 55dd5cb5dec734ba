/*
 * Draws the island's picture while it is in view, and finds where feet rest on it: a world x
 * becomes a picture column, whose height is interpolated from a table and added to the island's
 * top.
 */
#include "islands/Island.h"

#include "drawing/Drawer.h"
#include "pictures/PictureNames.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
const float pictureWidth = 1024.0f;
const float pictureHeight = 269.0f;

// The outline of assets/art/src/Island.svg every 32 pixels across, from its path: steep at
// the two shores, flat shoulders, and the arch of the hill between them.
const float outlineStep = 32.0f;
const float outline[] = {237.9f, 125.7f, 106.0f, 105.3f, 104.7f, 104.0f, 103.4f, 102.7f, 96.0f,
                         82.2f,  68.3f,  56.1f,  45.9f,  37.7f,  31.8f,  28.2f,  27.0f,  28.2f,
                         31.8f,  37.7f,  45.9f,  56.1f,  68.3f,  82.2f,  96.0f,  102.7f, 103.4f,
                         104.0f, 104.7f, 105.3f, 106.0f, 125.7f, 237.9f};
} // namespace

Island::Island(const TwoFloats& position) : x(position.x), y(position.y) {}

void Island::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float screenX = x - cameraX;
    if (screenX > -pictureWidth && screenX < drawer->getDrawingAreaSize().x) {
        drawer->drawImage(picture::Island, TwoFloats(screenX, y), TwoFloats(1.0f, 1.0f),
                          ThreeFloats(1.0f, 1.0f, 1.0f), 1.0f);
    }
}

namespace islandGround {

float outlineY(float xInPicture) {
    // Written as a negated range so that NaN also returns here instead of reaching the integer
    // cast below.
    if (!(xInPicture >= 0.0f && xInPicture <= pictureWidth))
        return pictureHeight;
    const float at = xInPicture / outlineStep;
    // At 1024 the quotient is 32, the last entry; capping i at 31 keeps i + 1 inside the table and
    // makes f 1.
    const size_t i = std::min(static_cast<size_t>(at), std::size(outline) - 2);
    const float f = at - static_cast<float>(i);
    // Column 48 gives i 1 and f 0.5, halfway from 125.7 to 106.0: 115.85.
    return outline[i] + (outline[i + 1] - outline[i]) * f;
}

float feetY(float top, float walkOrigin, float x) {
    return top + outlineY(x - walkOrigin + walkStart) + footSink;
}

} // namespace islandGround

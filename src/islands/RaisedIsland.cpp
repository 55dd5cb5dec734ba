#include "islands/RaisedIsland.h"

#include "common/EntityLayer.h"
#include "common/Random.h"
#include "islands/Animal.h"
#include "islands/Island.h"
#include "scenery/Scenery.h"
#include "pictures/PictureNames.h"

RaisedIsland raiseIsland(EntityLayer& layer, float x, float top, PictureName animalImage) {
    RaisedIsland raised;
    raised.island = std::make_shared<Island>(TwoFloats(x, top));
    layer.add(raised.island);

    // The animals are made first (the seeded order of random draws), but stand in the
    // layer after the props, so they and the traveller walk in front of trees, rocks and
    // bushes rather than with their feet hidden behind them.
    for (int i = 0; i < 4; ++i)
        raised.animals.push_back(std::make_shared<Animal>(animalImage, x + islandGround::walkStart, top));

    // Four of the six props, so never three of a kind; each stands left of a cursor that
    // moves 88 to 152 along the hill.
    std::vector<PictureName> names = {picture::Tree, picture::Tree, picture::Rock,
                                      picture::Rock, picture::Bush, picture::Bush};
    float cursor = x + 360.0f;
    for (int i = 0; i < 4; ++i) {
        const int pick = randomInt(static_cast<int>(names.size()));
        const PictureName name = names[static_cast<size_t>(pick)];
        TwoFloats position;
        if (name == picture::Tree)
            position = TwoFloats(cursor - 180.0f, top - 312.0f);
        else if (name == picture::Rock)
            position = TwoFloats(cursor - 48.0f, top);
        else
            position = TwoFloats(cursor - 48.0f, top - 12.0f);
        position.y = position.y - randomUnit() * 8.0f;
        auto prop = std::make_shared<Scenery>(position, name);
        raised.props.push_back(prop);
        layer.add(prop);
        names.erase(names.begin() + pick);
        cursor += 120.0f + (randomUnit() * 64.0f - 32.0f);
    }
    for (const auto& animal : raised.animals)
        layer.add(animal);
    return raised;
}

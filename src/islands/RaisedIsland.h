#pragma once

#include "pictures/PictureName.h"

#include <memory>
#include <vector>

class Animal;
class EntityLayer;
class Island;
class Scenery;

// An island as a voyage raises it from the sea: the hill, four animals of one kind that
// wander over it, and four of the six props (two trees, two rocks, two bushes) along it.
struct RaisedIsland {
    std::shared_ptr<Island> island;
    std::vector<std::shared_ptr<Animal>> animals;
    std::vector<std::shared_ptr<Scenery>> props;
};

// Builds the island with its picture's top-left corner at (x, top) and stands it all in
// the layer: the hill, then the props, then the animals. Draws from the shared generator.
RaisedIsland raiseIsland(EntityLayer& layer, float x, float top, PictureName animalImage);

#pragma once

#include "common/LayerEntity.h"

#include <memory>
#include <vector>

// One depth layer: entities drawn in list order, so later ones cover earlier ones.
class EntityLayer {
  public:
    void add(std::shared_ptr<LayerEntity> entity);
    // Removes the first entry holding the same object; order of the rest is kept.
    void remove(const std::shared_ptr<LayerEntity>& entity);
    // In list order; `drawnLast`, if it is in the layer, after all the others.
    void drawAll(std::shared_ptr<Drawer>& drawer, float cameraX, const LayerEntity* drawnLast = nullptr);

    const std::vector<std::shared_ptr<LayerEntity>>& getEntities() const { return entities; }

  private:
    std::vector<std::shared_ptr<LayerEntity>> entities;
};

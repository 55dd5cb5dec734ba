/*
 * Shares ownership of its entities and draws them in the order they were added, optionally holding
 * one back to the end.
 */
#include "common/EntityLayer.h"

#include <algorithm>

void EntityLayer::add(std::shared_ptr<LayerEntity> entity) {
    entities.push_back(std::move(entity));
}

void EntityLayer::remove(const std::shared_ptr<LayerEntity>& entity) {
    auto it = std::find(entities.begin(), entities.end(), entity);
    if (it != entities.end()) {
        entities.erase(it);
    }
}

void EntityLayer::drawAll(std::shared_ptr<Drawer>& drawer, float cameraX, const LayerEntity* drawnLast) {
    std::shared_ptr<LayerEntity> last;
    for (auto& entity : entities) {
        if (entity.get() == drawnLast)
            last = entity;
        else
            entity->draw(drawer, cameraX);
    }
    // Empty when drawnLast is null or not in this layer. An entity added twice is drawn once here.
    if (last)
        last->draw(drawer, cameraX);
}

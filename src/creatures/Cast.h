#pragma once

#include "common/EntityLayer.h"
#include "common/LayerEntity.h"
#include "creatures/Encounter.h"

#include <memory>
#include <type_traits>
#include <vector>

// Every creature of a voyage, each entered in one call: into its depth layers, where it is
// drawn, and into the turns, the order in which the creatures act each step.
class Cast {
  public:
    // Drawn after everything else in its layer, even what enters it later (the ship).
    enum class Standing { AmongTheRest, InFront };

    explicit Cast(EntityLayer* layers_) : layers(layers_) {}

    // Enters the creature into its layers now, so creatures entered earlier stand behind it
    // in a shared layer, and into the turns at `turn`: lower turns act first, equal ones in
    // the order entered. A creature that is a single layer entity stands in its `layer`.
    template <class Creature>
    void enlist(int turn, const std::shared_ptr<Creature>& creature,
                Standing standing = Standing::AmongTheRest) {
        if constexpr (std::is_base_of_v<LayerEntity, Creature>) {
            layers[Creature::layer].add(creature);
            if (standing == Standing::InFront)
                inFront.push_back({Creature::layer, creature.get()});
        } else {
            creature->enterLayers(layers);
        }
        size_t at = turns.size();
        while (at > 0 && turns[at - 1] > turn)
            --at;
        turns.insert(turns.begin() + static_cast<std::ptrdiff_t>(at), turn);
        encounters.insert(encounters.begin() + static_cast<std::ptrdiff_t>(at), creature);
    }

    // The three calls of a step, to every creature in turn.
    void meetShip(EncounterHost& host) {
        for (auto& encounter : encounters)
            encounter->meetShip(host);
    }
    void update(EncounterHost& host) {
        for (auto& encounter : encounters)
            encounter->update(host);
    }
    void lateUpdate(EncounterHost& host) {
        for (auto& encounter : encounters)
            encounter->lateUpdate(host);
    }

    // The creature drawn in front of the rest of the layer, or null.
    const LayerEntity* inFrontIn(int layer) const {
        for (const auto& entry : inFront) {
            if (entry.layer == layer)
                return entry.entity;
        }
        return nullptr;
    }

    // In the order they act.
    const std::vector<std::shared_ptr<Encounter>>& inTurn() const { return encounters; }
    // The first creature of type T, or null.
    template <class T> std::shared_ptr<T> find() const {
        for (const auto& encounter : encounters) {
            if (auto found = std::dynamic_pointer_cast<T>(encounter))
                return found;
        }
        return nullptr;
    }

  private:
    struct InFront {
        int layer;
        const LayerEntity* entity;
    };
    EntityLayer* layers;
    std::vector<int> turns;
    std::vector<std::shared_ptr<Encounter>> encounters;
    std::vector<InFront> inFront;
};

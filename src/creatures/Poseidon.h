#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "creatures/Encounter.h"
#include "Types.h"
#include "pictures/PictureName.h"

#include <memory>

class EntityLayer;

// The sea god at the end of the voyage, in three pieces built from one x, P: the head in
// front, the inside of the mouth behind the ship's lane, and the jaw that drops open once
// it comes into view and shuts again once the ship has sailed in. Its x ends the voyage.

// A piece that stands still: the head and the inside of the mouth.
class PoseidonStillPiece : public LayerEntity {
  public:
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"PoseidonHead"; }

    float getY() const { return y; }

  protected:
    PoseidonStillPiece(float x_, float y_, PictureName picture_) : x(x_), y(y_), picture(picture_) {}

  private:
    float x;
    float y;
    PictureName picture;
};

class PoseidonHead : public PoseidonStillPiece {
  public:
    explicit PoseidonHead(float p);
};

// Stands in the layer behind the ship's lane, so the ship sails into the mouth.
class PoseidonHeadBack : public PoseidonStillPiece {
  public:
    explicit PoseidonHeadBack(float p);
};

class PoseidonChin : public LayerEntity {
  public:
    // How far the jaw drops to stand open.
    static constexpr float jawDrop = 300.0f;

    explicit PoseidonChin(float p);
    // The tweener points at this object's own member.
    PoseidonChin(const PoseidonChin&) = delete;
    PoseidonChin& operator=(const PoseidonChin&) = delete;
    PoseidonChin(PoseidonChin&&) = delete;
    PoseidonChin& operator=(PoseidonChin&&) = delete;

    // One step of the jaw, once it is on screen: left of the view's right edge, a world x.
    void step(float viewRightX);
    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return position.x; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"PoseidonHead"; }

    TwoFloats getPosition() const { return position; }
    // The ship has sailed into the mouth: the jaw, once fully open, shuts over it.
    void closeOver() { shipInside = true; }
    // True once the jaw has dropped open and shut again.
    bool hasClosed() const;

  private:
    // x, y: world x and screen y; the jaw's movement changes both.
    TwoFloats position;
    TwoFloats home;
    Tweener<TwoFloats> dropTween;
    bool shipInside = false;
};

// The sea god as the voyage meets him: the three pieces, and the end of the voyage. Once
// the ship comes near his head it is pulled into the lane of his mouth and sails in on its
// own; once it is inside, the jaw shuts over it.
class SeaGod : public Encounter {
  public:
    // The mouth's layer; the ship is pulled into this lane, in front of the mouth and
    // behind the head and jaw.
    static constexpr int mouthLayer = 2;
    static constexpr int headLayer = 3;
    // The voyage ends when the ship comes this close to the head.
    static constexpr float endDistance = 460.0f;
    // The camera stops this far before the head, so he fills the last screen.
    static constexpr float cameraStopBeforeHead = 516.0f;

    // All three pieces from one x, P.
    explicit SeaGod(float p);

    // Head, mouth, then jaw.
    void enterLayers(EntityLayer* layers) const override;

    // The jaw's step; the other pieces stand still.
    void update(EncounterHost& host) override;
    // Ends the voyage, and shuts the jaw over a ship that has sailed in.
    void lateUpdate(EncounterHost& host) override;

    // The furthest the camera may go.
    float cameraLimit() const;

    const std::shared_ptr<PoseidonHead>& getHead() const { return head; }
    const std::shared_ptr<PoseidonChin>& getChin() const { return chin; }

  private:
    std::shared_ptr<PoseidonHead> head;
    std::shared_ptr<PoseidonHeadBack> mouth;
    std::shared_ptr<PoseidonChin> chin;
};

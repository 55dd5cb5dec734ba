#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "Types.h"

class Player;

// The traveller's ship. Steered left and right along the voyage, moved between lanes by
// the play state, and moved about by the sea in a few ways of its own, whoever causes them:
// thrown up and forward, knocked back (into another lane, if need be), sunk, or sailing
// off by itself at the end. Its tweeners write its own position, so it must stay where it
// was built: no copies, no moves.
class PlayerShip : public LayerEntity {
  public:
    PlayerShip();
    PlayerShip(const PlayerShip&) = delete;
    PlayerShip& operator=(const PlayerShip&) = delete;
    PlayerShip(PlayerShip&&) = delete;
    PlayerShip& operator=(PlayerShip&&) = delete;

    // One update step: sailing off, sinking or steering, then the running tweeners.
    void update();
    // -1 steering left, 0 coasting, +1 steering right.
    void setDirection(int newDirection);
    void setX(float newX);
    void setLane(int newLane, float screenHeight);
    // The sea god's fist: up to the top of the screen after a short wait, then down again
    // 384 further on, at the height it was thrown from.
    void throwUp();
    // An octopus arm: 256 back to the left. A knock during a knock does nothing.
    void knockBack();
    void startSailingOff();
    void startSinking();
    // The sand a sunk ship comes to rest on (its top, in the sunk view's y): once under the
    // surface the wreck goes on down, a little faster than the view follows it, and
    // settles with its keel in the sand. Without sand it stays just under the surface.
    void restOnSand(float sandTop);
    // Brings the ship to rest at x: it has reached a shore.
    void stopAt(float shoreX);
    // Keeps a throw or a knock just begun off the land between landLeft and landRight. A
    // throw that would set the ship down there comes down at the left shore instead (a throw
    // always carries it right). True when a knock would end there: it must carry the ship
    // into another lane (knockIntoLane), since stopped at the shore it would lie where it
    // was knocked from.
    bool keepOffLand(float landLeft, float landRight);
    // The running knock-back carries the ship into another lane as it goes.
    void knockIntoLane(int newLane, float screenHeight);
    // Puts the traveller where the ship's motion carries him: aboard a thrown, knocked or
    // sinking ship (seated in a sunk one), and riding in the hull while it flies.
    void carry(Player& traveller) const;
    // Where the traveller stands aboard: a little behind the ship's middle.
    float deckX() const;

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return position.x; }
    float getX() const { return position.x; }
    // World x of the ship's stern, the left edge of its picture.
    float getSternX() const { return position.x - halfLength; }
    bool isObject() override { return true; }
    std::wstring getName() override { return L"PlayerShip"; }

    int getLane() const { return lane; }
    float getY() const { return position.y; }
    float getVelocity() const { return velocity; }
    int getDirection() const { return direction; }
    bool isSinking() const { return sinking; }
    bool isSailingOff() const { return sailingOff; }
    bool isThrowFinished() const { return throwTween.isFinished(); }
    bool isLandFinished() const { return landTween.isFinished(); }
    bool isKnockFinished() const { return knockTween.isFinished(); }
    // Any tweener still running: the player is carried along with the ship.
    bool isMovedByTweener() const;
    // Thrown, or coming down from a throw.
    bool isAirborne() const { return !throwTween.isFinished() || !landTween.isFinished(); }
    // The player's to steer, land or move between lanes: no motion of the sea's has it.
    bool isSteerable() const { return !isMovedByTweener() && !sinking && !sailingOff; }

  private:
    void steer();
    void startLanding();

    // The picture is drawn this far left of the ship's middle.
    static constexpr float halfLength = 128.0f;
    // x: world x of the ship's middle (the picture is drawn halfLength to its left); y: screen y of
    // the picture's top. One point, so the tweeners can move both at once.
    TwoFloats position;
    float velocity = 0.0f;
    int lane = 3;
    int direction = 0;
    ExpTweener<TwoFloats> throwTween;
    LogTweener<TwoFloats> landTween;
    // Where the pending landing goes; (0, 0) when none is pending.
    TwoFloats landingPoint;
    Tweener<TwoFloats> knockTween;
    bool sailingOff = false;
    bool sinking = false;
    // The picture's top y where the wreck settles; 0 while there is no sand to settle on.
    float seaBed = 0.0f;
};

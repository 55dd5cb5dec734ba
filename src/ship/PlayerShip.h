#pragma once

#include "common/LayerEntity.h"
#include "common/Tweener.h"
#include "Types.h"

// The traveller's ship. Steered left and right along the voyage, moved between lanes by
// the play state, and pushed about by the sea: thrown by the sea god's fist, knocked back
// by the octopus, sunk by the whale. Its tweeners write its own position, so it must stay
// where it was built: no copies, no moves.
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
    // A throw just begun that would set the ship down on the land between landLeft and
    // landRight comes down at the left shore instead (a throw always carries it right).
    void keepThrowOff(float landLeft, float landRight);
    // True while a knock-back is under way that will end between left and right.
    bool isKnockEndingWithin(float left, float right) const;
    // The running knock-back carries the ship into another lane as it goes.
    void knockIntoLane(int newLane, float screenHeight);

    void draw(std::shared_ptr<Drawer>& drawer, float cameraX) override;
    float getX() override { return position.x; }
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

#pragma once
// What the track manager needs of a runner.
namespace engine {
class Transform;
}

class IMoving {
 public:
  // Join the track at waypoint `indexPoint` (negative: a random one after a short random delay).
  virtual void Register(int indexPoint) = 0;
  virtual void Stop() = 0;  // leave the track (same as UnRegister)
  virtual void UnRegister() = 0;
  virtual void EnableFx() = 0;   // speed trails on
  virtual void DisableFx() = 0;  // speed trails off
  virtual engine::Transform& GetTransform() = 0;

 protected:
  ~IMoving() = default;
};

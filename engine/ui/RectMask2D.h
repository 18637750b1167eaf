#pragma once
// RectMask2D: clips its object's graphics and everything below it to its rectangle (the screen
// box around it), for drawing and for the pointer: a scroll view's rows outside the viewport are
// neither seen nor pressed.

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
  ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine

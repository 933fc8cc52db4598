// A coin spinning about its up axis at RotateSpeed turns per second, from a random heading.
#pragma once

#include "platform/behaviour.h"

namespace game {

class RotateCoin : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<RotateCoin>& t);

    float RotateSpeed = 1;  // revolutions per second

    void Start() override;
    void Update() override;

private:
    void Spin(float degrees) const;
};

}  // namespace game

// The engine's start-up call: the kernels' preparation behind the engine's public name.

#include "engine/engine.hpp"
#include "kernels/kernels.hpp"

namespace bazolit {

void prepareEngine() {
    limbs::prepare();
}

}  // namespace bazolit

/*
 * Rewrites a base text through its numeric value.
 */
#include "display/bases.hpp"

#include "engine/engine.hpp"

namespace bazolit {

std::string oldBaseText(std::string_view CurOsn) {
    // The cast cuts any fraction toward zero.
    return DecText(static_cast<long long>(DecValue(CurOsn)));
}

}  // namespace bazolit

#include "cpu/vector_shadow.h"

#include "cpu/machine_state.h"

namespace {

class VectorShadow final : public Device {
public:
    uint8_t read(uint16_t address) override { return peek(address); }
    void write(uint16_t address, uint8_t value) override { machine.vector_shadow[address - VECTOR_SHADOW_FIRST] = value; }
    uint8_t peek(uint16_t address) const override { return machine.vector_shadow[address - VECTOR_SHADOW_FIRST]; }
};

}  // namespace

Device& vector_shadow_device() {
    static VectorShadow shadow;
    return shadow;
}

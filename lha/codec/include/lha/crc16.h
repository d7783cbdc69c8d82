#pragma once
// The CRC-16 of LHA archives: reflected polynomial 0xA001, initial value 0,
// no final inversion. Members carry it over their unpacked data; level-2
// headers carry it over the header itself.
#include <cstddef>
#include <cstdint>
#include <span>

namespace lha {

class Crc16 {
public:
    void add(std::span<const std::uint8_t> bytes);
    void add(std::uint8_t byte);
    std::uint16_t value() const { return value_; }

private:
    std::uint16_t value_ = 0;
};

std::uint16_t crc16(std::span<const std::uint8_t> bytes);

}  // namespace lha

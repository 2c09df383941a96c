#pragma once
#include <cstdint>

#include "cpu/device.h"

// $FFF0-$FFFF read and write the machine's vector shadow, never the image.
constexpr uint16_t VECTOR_SHADOW_FIRST = 0xFFF0;
constexpr uint16_t VECTOR_SHADOW_LAST = 0xFFFF;

Device& vector_shadow_device();

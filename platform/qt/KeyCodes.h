#pragma once
// Qt key codes as the virtual-key codes that the key handlers look at.

#include <cstdint>

// 0 for a key that has no virtual-key code here.
uint16_t VirtualKey(int qtKey);

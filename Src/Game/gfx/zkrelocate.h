// Self-relative pointer fields of records stored in packages: a value v at
// field address f means f + v - 1, and 0 means none. Relocation turns such a
// field into the address it means; unrelocation turns it back.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

template <class T>
inline void ZkGfx_Relocate(Ptr32<T>& field)
{
    if (field.Raw())
        field = Ptr32<T>::FromRaw(Ee_AddrOf(&field) + field.Raw() - 1u);
}

template <class T>
inline void ZkGfx_Unrelocate(Ptr32<T>& field)
{
    if (field.Raw())
        field = Ptr32<T>::FromRaw(field.Raw() - Ee_AddrOf(&field) + 1u);
}

#pragma once

namespace veq {

// The components' setter rule: only a different value is stored (and then
// repainted by the caller). True when the value changed.
template <typename T>
bool StoreChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace veq

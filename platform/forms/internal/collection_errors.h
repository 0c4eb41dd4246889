#pragma once
// The errors of the toolkit's keyed collections (list view items, image lists), with the numbers
// and texts programs test for.
#include "platform/runtime/err.h"

namespace forms::detail {

inline void raiseIndexOutOfBounds() { rt::err().raise(35600, "Index out of bounds"); }
inline void raiseElementNotFound() { rt::err().raise(35601, "Element not found"); }
inline void raiseKeyNotUnique() { rt::err().raise(35602, "Key is not unique in collection"); }

} // namespace forms::detail

#pragma once
// A list control's items in order, for comparing with a table.
#include "platform/forms/forms.h"

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

inline Strings items(const forms::ListControl& list) {
    Strings out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

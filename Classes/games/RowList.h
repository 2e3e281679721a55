#pragma once
// A binding table passed as rows moved into place, for rows built in the call itself (each is moved
// from): an initializer list's rows can only be copied (each path and tap copied once more, then
// dropped), which a screen opened often pays on every build.
#include <utility>
#include <vector>

#include "ScreenBase.h"

template <class... Rows>
std::vector<ScreenBase::WidgetRow> rowList(Rows&&... rows) {
    std::vector<ScreenBase::WidgetRow> list;
    list.reserve(sizeof...(rows));
    (list.push_back(std::move(rows)), ...);
    return list;
}

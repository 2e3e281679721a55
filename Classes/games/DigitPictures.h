#pragma once
// The picture names of the digits 0-9 in one pattern ("room/jiangli_%d.png"), made once: the counters and
// clocks that show them set several a second, and each name made on the spot is a heap block.
#include <array>
#include <cstddef>
#include <string>

#include "WidgetKit.h"

class DigitPictures {
public:
    explicit DigitPictures(const char* pattern) : m_pattern(pattern) {
        for (int d = 0; d < 10; ++d) m_names[size_t(d)] = WidgetKit::format(pattern, d);
    }
    // A value outside 0-9 gets the name the pattern makes for it, as before.
    void show(engine::Node* n, int digit) const {
        if (digit >= 0 && digit < 10)
            WidgetKit::setPicture(n, m_names[size_t(digit)]);
        else
            WidgetKit::setPicture(n, WidgetKit::format(m_pattern, digit));
    }

private:
    const char* m_pattern;
    std::array<std::string, 10> m_names;
};

// The typographic characters the room of a spaced text length goes
// between. Elements are fitted inner ones first, and an inner element
// fitted before counts as one character of the element around it: once
// fitted, its characters join into one unit, and room goes only where one
// unit gives way to the next.
#pragma once

#include <cstddef>
#include <vector>

namespace dorlin {

class fit_units {
public:
    // Each of `characters` is a unit of its own.
    explicit fit_units(unsigned characters) : unit_(characters), next_(characters)
    {
        for (unsigned i = 0; i < characters; ++i) unit_[i] = i;
    }

    // Makes characters [first, end) one unit.
    void join(unsigned first, unsigned end)
    {
        for (unsigned c = first; c < end; ++c) unit_[c] = next_;
        ++next_;
    }

    // Where one unit gives way to the next along `count` items, the i-th of
    // which holds character `character_at(i)`: the index of each item the
    // room follows.
    template <class character_of>
    std::vector<std::size_t> gaps(std::size_t count, character_of character_at) const
    {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i + 1 < count; ++i)
            if (unit_[character_at(i)] != unit_[character_at(i + 1)]) out.push_back(i);
        return out;
    }

private:
    std::vector<unsigned> unit_;
    unsigned next_;
};

} // namespace dorlin

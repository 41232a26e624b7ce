#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Colour.h"

// How a layout's background looks, by the background's name. Levels that
// reuse a cell map still look their own: the scenery round the lawn comes
// with the map, the season and the hour with the name.
enum class Scenery { Green, River, Orchard };
enum class Season { Spring, Summer, Autumn };
enum class DayTime { Day, Evening };

struct LayoutLook {
    std::string background;
    Scenery scenery = Scenery::Green;
    Season season = Season::Summer;
    DayTime time = DayTime::Day;

    Colour Lawn() const;
    Colour Meadow() const;
    // The light of the hour, laid over the whole picture in this order.
    struct Wash {
        Colour colour;
        double opacity;
    };
    std::vector<Wash> Light() const;
    // A colour of the picture as it shows under that light.
    Colour InLight(Colour colour) const;
    bool HasWater() const { return scenery != Scenery::Orchard; }
};

// Every layout the game names, in the order of their first levels.
const std::vector<LayoutLook>& LayoutLooks();
// The look of a background; one the table lacks is a summer green by day.
LayoutLook LookOf(const std::string& background);

/*
 * Turns a LayoutLook's scenery, season and hour into colours. Grass is first tinted for the
 * scenery, then shifted for the season, and InLight lays the hour's washes over any colour in
 * turn. LookOf finds a background's look in the fixed table by name.
 */
#include "tools/artgen/LayoutLook.h"

namespace {

// Spring grass is fresher, autumn grass goes gold.
Colour InSeason(Colour grass, Season season)
{
    // Summer grass passes through unchanged.
    if (season == Season::Spring)
        return grass.Lit(0.06);
    if (season == Season::Autumn)
        return grass.Mix(palette::kYellow, 0.3);
    return grass;
}

} // namespace

Colour LayoutLook::Lawn() const
{
    // Orchard lawns get 15% red before the season is applied, so an autumn orchard lawn is mixed
    // toward red and then toward yellow.
    return InSeason(scenery == Scenery::Orchard ? palette::kGrassLight.Mix(palette::kRed, 0.15) : palette::kGrassLight,
                    season);
}

Colour LayoutLook::Meadow() const
{
    return InSeason(palette::kGrass, season);
}

std::vector<LayoutLook::Wash> LayoutLook::Light() const
{
    if (time == DayTime::Day)
        return {};
    // Evening washes the picture violet, then faintly orange; by day the list is empty and InLight
    // returns its colour unchanged.
    return {{Colour::Hex("#4a3a8c"), 0.22}, {palette::kOrange, 0.08}};
}

Colour LayoutLook::InLight(Colour colour) const
{
    for (const Wash& wash : Light())
        colour = colour.Mix(wash.colour, wash.opacity);
    return colour;
}

const std::vector<LayoutLook>& LayoutLooks()
{
    static const std::vector<LayoutLook> looks = {
        {"village_green", Scenery::Green, Season::Summer, DayTime::Day},
        {"maypole_green", Scenery::Green, Season::Spring, DayTime::Day},
        {"riverside", Scenery::River, Season::Summer, DayTime::Day},
        {"orchard_hill", Scenery::Orchard, Season::Summer, DayTime::Day},
        {"harvest_green", Scenery::Green, Season::Autumn, DayTime::Day},
        {"lantern_quay", Scenery::River, Season::Summer, DayTime::Evening},
        {"blossom_hill", Scenery::Orchard, Season::Spring, DayTime::Day},
        {"midsummer_green", Scenery::Green, Season::Summer, DayTime::Evening},
    };
    return looks;
}

LayoutLook LookOf(const std::string& background)
{
    for (const LayoutLook& look : LayoutLooks())
        if (look.background == background)
            return look;
    // An unknown name keeps itself but takes every default: green scenery, summer, day.
    return {background};
}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Colour.h"
#include "tools/artgen/Geometry.h"

// How a shape is filled and outlined. The default outline is the art's:
// 2 px of the outline brown with round joins.
struct Paint {
    std::optional<Colour> fill;
    std::optional<Colour> stroke;
    double width = 2;
    double opacity = 1;
    bool evenOdd = false;
    bool roundCaps = true;

    static Paint Fill(Colour c, double opacity = 1) { return {c, std::nullopt, 2, opacity}; }
    static Paint Outlined(Colour c, double width = 2) { return {c, palette::kOutline, width}; }
    static Paint Stroke(Colour c, double width) { return {std::nullopt, c, width}; }
};

// One SVG document being drawn: shapes in painting order, groups with a
// transform, a clip or an opacity, and the definitions they refer to.
class Svg {
public:
    Svg(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    void Path(const PathData& path, const Paint& paint);
    void Line(Point a, Point b, Colour colour, double width);
    void Polyline(const std::vector<Point>& points, Colour colour, double width);

    // A surface lit from the top left: its own tone, a lit rim on the upper
    // left and a shaded crescent on the lower right, then the outline.
    // Depths are in pixels; 0 leaves the rim or crescent out.
    void Shaded(const PathData& path, Colour base, double shadeDepth = 2.5, double litDepth = 1.5,
                double outline = 2);

    // Groups: every Begin is closed by one End.
    void BeginGroup(const std::string& transform, const std::string& clipId = "", double opacity = 1);
    void EndGroup();
    void BeginTranslate(Point offset) { BeginGroup("translate(" + Num(offset.x) + "," + Num(offset.y) + ")"); }

    // A clip path usable by groups drawn later; returns its id.
    std::string DefineClip(const PathData& path);
    // A vertical gradient through the stops (offset 0..1, colour), for
    // backgrounds; returns the id to fill with (see GradientFill).
    std::string DefineVerticalGradient(const std::vector<std::pair<double, Colour>>& stops);
    std::string DefineRadialGradient(const std::vector<std::pair<double, Colour>>& stops, double opacityAtEdge);
    void GradientFill(const PathData& path, const std::string& gradientId, double opacity = 1);

    std::string Document() const;

private:
    std::string NextId();
    static std::string PaintAttributes(const Paint& paint);

    int mWidth;
    int mHeight;
    int mIds = 0;
    int mOpenGroups = 0;
    std::string mDefs;
    std::string mBody;
};

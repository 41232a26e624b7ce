/*
 * Builds an SVG document as two strings. Shapes and groups are appended to mBody in call order, so
 * later calls paint over earlier ones. Clips and gradients go to mDefs under ids from one counter,
 * and Document places them in a defs block before the body. mOpenGroups counts unclosed groups:
 * EndGroup ignores extra closes and Document closes any left open, so the output stays nested.
 */
#include "tools/artgen/Svg.h"

Svg::Svg(int width, int height) : mWidth(width), mHeight(height) {}

std::string Svg::NextId()
{
    // Ids run d1, d2, … and are unique within one Svg; every definition takes the next one.
    return "d" + std::to_string(++mIds);
}

std::string Svg::PaintAttributes(const Paint& paint)
{
    // With no fill colour, "none" is written, because SVG would otherwise fill the path black by
    // default.
    std::string text = " fill=\"" + (paint.fill ? paint.fill->Css() : std::string("none")) + "\"";
    if (paint.evenOdd)
        text += " fill-rule=\"evenodd\"";
    if (paint.stroke) {
        text += " stroke=\"" + paint.stroke->Css() + "\" stroke-width=\"" + Num(paint.width) +
                "\" stroke-linejoin=\"round\"";
        if (paint.roundCaps)
            text += " stroke-linecap=\"round\"";
    }
    // An opacity of 1 or more is left out, since that is SVG's default.
    if (paint.opacity < 1)
        text += " opacity=\"" + Num(paint.opacity) + "\"";
    return text;
}

void Svg::Path(const PathData& path, const Paint& paint)
{
    // An empty path writes nothing, so no element carries an empty d.
    if (path.Empty())
        return;
    mBody += "<path d=\"" + path.Text() + "\"" + PaintAttributes(paint) + "/>\n";
}

void Svg::Line(Point a, Point b, Colour colour, double width)
{
    Polyline({a, b}, colour, width);
}

void Svg::Polyline(const std::vector<Point>& points, Colour colour, double width)
{
    PathData path;
    // The first point starts the path and each later point adds a line to it. An empty list gives
    // an empty path, which Path then skips.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.MoveTo(points[i]);
        else
            path.LineTo(points[i]);
    }
    Path(path, Paint::Stroke(colour, width));
}

void Svg::Shaded(const PathData& path, Colour base, double shadeDepth, double litDepth, double outline)
{
    if (path.Empty())
        return;
    // The three fills nest inside groups clipped to the path. The shade tone stays in place, the
    // lit tone is moved up-left by shadeDepth, and from there the base tone is moved down-right by
    // litDepth. A depth of 0 fills that layer with the base colour.
    const std::string clip = DefineClip(path);
    BeginGroup("", clip);
    Path(path, Paint::Fill(shadeDepth > 0 ? base.Shaded(0.32) : base));
    BeginGroup("translate(" + Num(-shadeDepth) + "," + Num(-shadeDepth) + ")", clip);
    Path(path, Paint::Fill(litDepth > 0 ? base.Lit(0.35) : base));
    BeginTranslate({litDepth, litDepth});
    Path(path, Paint::Fill(base));
    // These three calls close, in order, the translate, the shifted clipped group and the outer
    // clipped group.
    EndGroup();
    EndGroup();
    EndGroup();
    if (outline > 0)
        Path(path, Paint::Stroke(palette::kOutline, outline));
}

void Svg::BeginGroup(const std::string& transform, const std::string& clipId, double opacity)
{
    mBody += "<g";
    if (!transform.empty())
        mBody += " transform=\"" + transform + "\"";
    if (!clipId.empty())
        mBody += " clip-path=\"url(#" + clipId + ")\"";
    if (opacity < 1)
        mBody += " opacity=\"" + Num(opacity) + "\"";
    mBody += ">\n";
    ++mOpenGroups;
}

void Svg::EndGroup()
{
    // An End without a matching Begin is ignored.
    if (mOpenGroups == 0)
        return;
    mBody += "</g>\n";
    --mOpenGroups;
}

std::string Svg::DefineClip(const PathData& path)
{
    const std::string id = NextId();
    mDefs += "<clipPath id=\"" + id + "\"><path d=\"" + path.Text() + "\"/></clipPath>\n";
    return id;
}

std::string Svg::DefineVerticalGradient(const std::vector<std::pair<double, Colour>>& stops)
{
    const std::string id = NextId();
    // x1,y1 = 0,0 to x2,y2 = 0,1 runs top to bottom over each filled shape's bounding box, which
    // is SVG's default gradient unit.
    mDefs += "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">";
    for (const auto& [offset, colour] : stops)
        mDefs += "<stop offset=\"" + Num(offset) + "\" stop-color=\"" + colour.Css() + "\"/>";
    mDefs += "</linearGradient>\n";
    return id;
}

std::string Svg::DefineRadialGradient(const std::vector<std::pair<double, Colour>>& stops, double opacityAtEdge)
{
    const std::string id = NextId();
    mDefs += "<radialGradient id=\"" + id + "\">";
    for (size_t i = 0; i < stops.size(); ++i) {
        // Only the last stop takes opacityAtEdge; every earlier stop is opaque. Example: stops at
        // 0 and 1 with opacityAtEdge 0 fade out toward the rim.
        const double opacity = i + 1 == stops.size() ? opacityAtEdge : 1.0;
        mDefs += "<stop offset=\"" + Num(stops[i].first) + "\" stop-color=\"" + stops[i].second.Css() +
                 "\" stop-opacity=\"" + Num(opacity) + "\"/>";
    }
    mDefs += "</radialGradient>\n";
    return id;
}

void Svg::GradientFill(const PathData& path, const std::string& gradientId, double opacity)
{
    // Unlike Path, this writes the path even when it is empty, and draws no outline.
    mBody += "<path d=\"" + path.Text() + "\" fill=\"url(#" + gradientId + ")\"";
    if (opacity < 1)
        mBody += " opacity=\"" + Num(opacity) + "\"";
    mBody += "/>\n";
}

std::string Svg::Document() const
{
    // Width, height and viewBox match, so one user unit is one pixel.
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(mWidth) +
                       "\" height=\"" + std::to_string(mHeight) + "\" viewBox=\"0 0 " + std::to_string(mWidth) +
                       " " + std::to_string(mHeight) + "\">\n";
    if (!mDefs.empty())
        text += "<defs>\n" + mDefs + "</defs>\n";
    text += mBody;
    // Closes any groups that were left open.
    for (int i = 0; i < mOpenGroups; ++i)
        text += "</g>\n";
    return text + "</svg>\n";
}

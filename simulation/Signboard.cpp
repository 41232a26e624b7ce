/*
 * Makes and draws the goods sign over a food stall. The constructor picks the narrow or wide
 * picture by the number of goods, loads one icon per good, sets the z order and centres the sign
 * over the cells in front of the stall. GoodPoints spaces the goods along a diagonal through the
 * sign's centre. Draw uses those points each frame for each icon and stock count, reaching the
 * stall through a handle, so a gone stall draws nothing.
 */
#include "simulation/Signboard.h"

#include "animation/WidgetTransform.h"
#include "app/StringUtils.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "simulation/FoodStall.h"
#include "text/Font.h"

namespace {

// Icons are drawn at about two thirds of their size.
constexpr float kIconScale = 0.667f;
// The sign's bottom stands this far below the mean point of its cells.
constexpr int kSignDrop = 18;

} // namespace

Signboard::Signboard(FoodStall& stall, const std::vector<std::string>& outputNames)
    : DynamicWidget(0, 0, nullptr, 1.0f), mStall(stall.GetItemHandle()), mOutputNames(outputNames)
{
    const int count = static_cast<int>(mOutputNames.size());
    mPicture = LookupImage(count > 1 ? "signboard_wide" : "signboard");
    mImage = mPicture.get();
    if (mImage != nullptr)
        ResizeWidget(0, 0, mImage->GetCelWidth(), mImage->GetCelHeight());
    for (const std::string& name : mOutputNames)
        mIcons.push_back(LookupImage(name));
    const CellPoint cell = stall.GetCell();
    // The z order is the key of the cell two right and two down from the stall's cell, the first
    // good's cell.
    mZOrder = GetCellKey(cell.x + 2, cell.y + 2, true);
    // A level without goods has no cells for its sign to stand over.
    if (count == 0)
        return;
    // Sums the screen points of the cells (x + 2 + i, y + 2), one per good, to find their mean.
    int sumX = 0;
    int sumY = 0;
    for (int i = 0; i < count; ++i) {
        const ScreenPoint p = GridToScreen(cell.x + 2 + i, cell.y + 2);
        sumX += p.x;
        sumY += p.y;
    }
    // Integer means: screen x values 100 and 132 average to 116, so an 80-wide sign's left edge is
    // 76; the top edge is the mean y minus the height plus the drop.
    MoveTo(static_cast<float>(sumX / count - mWidth / 2), static_cast<float>(sumY / count - mHeight + kSignDrop),
           kLeaveUnchanged, 0, 0, 0, false, 0);
}

std::vector<ScreenPoint> Signboard::GoodPoints() const
{
    const int count = static_cast<int>(mOutputNames.size());
    const int dx = LookupIntConstant("signboard_dx");
    const int dy = LookupIntConstant("signboard_dy");
    // With 2 goods on an 80x40 sign and dx 16, dy 8, the centre (40, 20) gives the points (24, 12)
    // and (56, 28), one on each side.
    ScreenPoint point{mWidth / 2, mHeight / 2};
    if (count > 1)
        point = {point.x - dx, point.y - dy};
    std::vector<ScreenPoint> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(point);
        point = {point.x + 2 * dx, point.y + 2 * dy};
    }
    return points;
}

void Signboard::DrawIcon(Graphics* g, Image* icon, ScreenPoint at) const
{
    if (icon == nullptr)
        return;
    WidgetTransform scaled;
    scaled.Scale(kIconScale, kIconScale);
    // The icon is drawn 2 left and 13 up from its point; the count is drawn 14 below it.
    g->DrawImageTransformed(icon, scaled.ForDrawing(), static_cast<float>(at.x - 2), static_cast<float>(at.y - 13));
}

void Signboard::Draw(Graphics* g)
{
    const auto* stall = dynamic_cast<const FoodStall*>(mStall.Get());
    // When there are no goods or the handle no longer leads to a FoodStall, not even the sign is
    // drawn.
    if (mOutputNames.empty() || stall == nullptr)
        return;
    g->SetColor(gColorWhite);
    DynamicWidget::Draw(g);
    const std::vector<ScreenPoint> points = GoodPoints();
    // Icons line up with the points by index; a missing image is skipped in DrawIcon.
    for (size_t i = 0; i < points.size(); ++i)
        DrawIcon(g, mIcons[i].get(), points[i]);
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    // Without the font the icons still show, but no counts are drawn.
    if (!font)
        return;
    g->SetFont(font.get());
    // The stock is read anew every frame, so the sign shows it live.
    for (size_t i = 0; i < points.size(); ++i)
        g->DrawTextAligned(StrFormat("%d", stall->GetOutputCount(mOutputNames[i])), points[i].x - 2, points[i].y + 14,
                           -1, 0);
}

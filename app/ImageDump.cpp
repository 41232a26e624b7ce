/*
 * Writes the developer image dump. WriteImageDump empties the folder and opens the page, then,
 * holding the renderer's lock and then the image-set lock, collects every non-device image with
 * its measured memory, largest first. For each entry it writes a table row, a PNG and a thumbnail,
 * all numbered by rank, then closes the table with the totals cells. MeasureImageMemory gives each
 * image's bytes, and SumOf adds them up for both the heading and the totals. The page path goes to
 * the opener only once the file has been written without error.
 */
#include "app/ImageDump.h"

#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/JpegFile.h"
#include "graphics/PngFile.h"
#include "graphics/TextureTileGrid.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/OpenUrl.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

// Used both for the size of the JPEG file and for the WIDTH and HEIGHT attributes on the page.
constexpr int kThumbnailSize = 64;
// The page keeps the line breaks it has always had.
constexpr const char* kLineBreak = "\r\n";

// Memory is measured once per image, so the sort, the rows and the sums all use the same figures.
struct DumpEntry {
    Image* image;
    ImageMemory memory;
};

// The local time as the C runtime's ctime writes it, line break included.
std::string CTimeText(const platform::LocalDateTime& time)
{
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::chrono::year_month_day date{std::chrono::year(time.year), std::chrono::month(unsigned(time.month)),
                                           std::chrono::day(unsigned(time.day))};
    // The weekday is worked out from the date; c_encoding gives 0 for Sunday, which matches
    // kWeekdays.
    const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
    // Months 1 to 12 map to 0 to 11: January gives 12 % 12 = 0 and December 23 % 12 = 11. %3d pads
    // the day to three characters ("Jan  5"), and %.2d gives the time fields two digits.
    return StrFormat("%.3s %.3s%3d %.2d:%.2d:%.2d %d", kWeekdays[weekday], kMonths[(time.month + 11) % 12], time.day,
                     time.hour, time.minute, time.second, time.year) +
           kLineBreak;
}

// Largest first; equal totals keep the set's order.
std::vector<DumpEntry> CollectImages(const std::set<Image*>& images)
{
    std::vector<DumpEntry> entries;
    // Device images are left out, so they get no row, no files and no share of the totals.
    for (Image* image : images)
        if (!image->IsDeviceImage())
            entries.push_back({image, MeasureImageMemory(*image)});
    // The stable sort keeps the set's pointer order between images of equal total.
    std::stable_sort(entries.begin(), entries.end(), [](const DumpEntry& a, const DumpEntry& b) {
        return a.memory.Total() > b.memory.Total();
    });
    return entries;
}

std::string Cell(const std::string& content)
{
    return "<TD>" + content + "</TD>";
}

std::string LabelledCell(const char* label, int bytes)
{
    // A zero count writes a non-breaking space instead of "0".
    return Cell(bytes != 0 ? label + CommaSeparate(bytes) : "&nbsp;");
}

std::string TextureCell(const Image& image, int bytes)
{
    // Every tile texture of this renderer is A8R8G8B8.
    return Cell(image.HasTextureTiles() ? "Texture<BR>" + CommaSeparate(bytes) + "<BR>A8R8G8B8" : "&nbsp;");
}

std::string PngName(int number)
{
    // The number is padded to four digits, so 7 gives "img0007.png".
    return StrFormat("img%04d.png", number);
}

std::string ThumbnailName(int number)
{
    return StrFormat("thumb%04d.jpg", number);
}

void WriteRow(std::ofstream& page, const DumpEntry& entry, int number)
{
    const Image& image = *entry.image;
    const ImageMemory& memory = entry.memory;
    page << "<TR>" << kLineBreak;
    // The thumbnail links to the full-size PNG that carries the same number.
    page << "<TD><A HREF=" << PngName(number) << "><IMG SRC=" << ThumbnailName(number) << " WIDTH=" << kThumbnailSize
         << " HEIGHT=" << kThumbnailSize << "></A></TD>" << kLineBreak;
    page << "<TD ALIGN=RIGHT>"
         << StrFormat("%d x %d<BR>%s bytes", image.GetWidth(), image.GetHeight(),
                      CommaSeparate(memory.Total()).c_str())
         << "</TD>" << kLineBreak;
    page << LabelledCell("mBits<BR>", memory.bits) << kLineBreak;
    page << LabelledCell("DDSurface<BR>", memory.surface) << kLineBreak;
    page << TextureCell(image, memory.texture) << kLineBreak;
    page << Cell(image.GetName().empty() ? "&nbsp;" : image.GetName()) << kLineBreak;
    page << "</TR>" << kLineBreak;
    // Each row reaches the file before that image's PNG and JPEG are written.
    page.flush();
}

void WriteImageFiles(Image& image, const std::string& folder, int number)
{
    const uint32_t* pixels = image.GetBits();
    // An image without CPU pixels still gets a row but no image files.
    if (!pixels)
        return;
    WriteJPEGImage(folder + "/" + ThumbnailName(number), kThumbnailSize, kThumbnailSize,
                   MakeDumpThumbnail(pixels, image.GetWidth(), image.GetHeight()).data());
    WritePNGImage(folder + "/" + PngName(number), image.GetWidth(), image.GetHeight(), pixels);
}

ImageMemory SumOf(const std::vector<DumpEntry>& entries)
{
    ImageMemory sum;
    for (const DumpEntry& entry : entries) {
        sum.bits += entry.memory.bits;
        sum.surface += entry.memory.surface;
        sum.texture += entry.memory.texture;
    }
    return sum;
}

// The totals cells follow the last row without a row of their own.
void WriteTotals(std::ofstream& page, const ImageMemory& sum)
{
    page << "<TD>Totals</TD>" << kLineBreak;
    // The cells follow the row's column order (size/total, mBits, DDSurface, Texture) and end with
    // a blank under the name column.
    for (int bytes : {sum.Total(), sum.bits, sum.surface, sum.texture})
        page << Cell(CommaSeparate(bytes)) << kLineBreak;
    page << "<TD>&nbsp;</TD>" << kLineBreak;
    page << "</TABLE></CENTER></BODY></HTML>" << kLineBreak;
}

bool RecreateFolder(const std::string& folder)
{
    // Success is judged by whether the folder exists afterwards, not by the results of these
    // calls.
    DeleteFolderTree(folder);
    CreateFolders(folder);
    return platform::FolderExists(folder);
}

} // namespace

ImageMemory MeasureImageMemory(const Image& image)
{
    // Four bytes per pixel, so a 100 x 50 image gives 20,000.
    const int pixelBytes = image.GetWidth() * image.GetHeight() * 4;
    ImageMemory memory;
    if (image.HasBits())
        memory.bits = pixelBytes;
    else
        memory.bits = int(image.CompressedWords() * 4);
    // Surfaces are always A8R8G8B8 here.
    if (image.HasSurface())
        memory.surface = pixelBytes;
    if (const TextureTileGrid* tiles = image.GetTextureTiles())
        memory.texture = tiles->TextureBytes();
    return memory;
}

std::vector<uint32_t> MakeDumpThumbnail(const uint32_t* pixels, int width, int height)
{
    // Each output pixel samples the source at its centre: for width 200, x = 0 gives int(0.5 *
    // 200) / 64 = 1 and x = 63 gives 12700 / 64 = 198. The index stays below width and height, and
    // a source under 64 pixels repeats pixels.
    std::vector<uint32_t> thumbnail(size_t(kThumbnailSize) * kThumbnailSize);
    for (int y = 0; y < kThumbnailSize; ++y) {
        const int sourceRow = int((y + 0.5) * height) / kThumbnailSize;
        for (int x = 0; x < kThumbnailSize; ++x) {
            const int sourceColumn = int((x + 0.5) * width) / kThumbnailSize;
            thumbnail[size_t(y) * kThumbnailSize + x] = pixels[size_t(sourceRow) * width + sourceColumn];
        }
    }
    return thumbnail;
}

std::string ImageDumpFolder()
{
    // Plain concatenation, so the dump folder sits beside the data folder, not inside it.
    return GetAppDataFolder() + "_dump";
}

bool OpenInDefaultViewer(const std::string& pagePath)
{
    return platform::OpenLocalFile(platform::NativePath(pagePath));
}

bool WriteImageDump(D3DInterface& renderer, const std::set<Image*>& images, CritSect& imageLock,
                    const std::string& dumpFolder, const DumpPageOpener& openPage)
{
    if (!RecreateFolder(dumpFolder))
        return false;
    const std::string pagePath = dumpFolder + "/imagelist.html";
    // Binary mode writes kLineBreak exactly as given.
    std::ofstream page(platform::NativePath(pagePath), std::ios::binary | std::ios::trunc);
    if (!page)
        return false;
    {
        // The device lock comes before the image lock, in the order the rest of the application
        // uses.
        RendererLock deviceLock(renderer);
        std::lock_guard imageSetLock(imageLock);
        page << "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" << CTimeText(platform::GetClock().LocalTime())
             << "</B></FONT><BR>" << kLineBreak;
        // Collecting inside the locks keeps the set from changing while it is walked and its
        // images are written.
        const std::vector<DumpEntry> entries = CollectImages(images);
        const ImageMemory sum = SumOf(entries);
        // The table opens on the same line as the total, and the first row follows it there.
        page << "Total Image Allocation: " << CommaSeparate(sum.Total()) << " bytes<BR>"
             << "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
        for (size_t i = 0; i < entries.size(); ++i) {
            WriteRow(page, entries[i], int(i));
            WriteImageFiles(*entries[i].image, dumpFolder, int(i));
        }
        WriteTotals(page, sum);
    }
    // Closing flushes the stream; checking it afterwards catches write errors before the page is
    // opened. The opener's own result is not used.
    page.close();
    if (!page)
        return false;
    openPage(pagePath);
    return true;
}

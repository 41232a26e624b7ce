/*
 * Tests the image dump, which writes an HTML page listing images largest first, plus a PNG of each
 * image's pixels and a 64x64 JPEG thumbnail, into "_dump" under the app data folder. The fixture
 * points the data folder at a temporary folder and fixes the local time, so the page's heading is
 * predictable. Dump captures the page through the open callback, at the moment the writer hands it
 * over. The last two tests drive MakeDumpThumbnail directly and check which source pixel each
 * thumbnail pixel samples.
 */
#include "app/ImageDump.h"

#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "graphics/ImageFlags.h"
#include "graphics/JpegFile.h"
#include "graphics/PngFile.h"
#include "graphics/TextureTileGrid.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace {

using testing_support::TempFolder;

// An empty table cell, as the page writes it for each column that does not apply to a row.
const char* const kNoCell = "<TD>&nbsp;</TD>\r\n";

class ImageDumpTest : public RendererTest {
protected:
    void SetUp() override
    {
        StartRenderer();
        // The data folder is global state, so the old value is kept and put back in TearDown;
        // otherwise later tests would keep writing into this fixture's temporary folder.
        mOldDataFolder = GetAppDataFolder();
        SetAppDataFolder(mData.Slashed());
        mClock.SetLocalTime({2013, 1, 5, 7, 8, 9, 0});
    }

    void TearDown() override
    {
        // The data folder is restored before the renderer fixture tears itself down.
        SetAppDataFolder(mOldDataFolder);
        RendererTest::TearDown();
    }

    // Dumps the images; the page as it was when it was opened.
    std::string Dump(const std::set<Image*>& images)
    {
        std::string opened;
        // The page is read inside the callback, and its path is checked to be imagelist.html in
        // the dump folder.
        const auto open = [&](const std::string& page) {
            opened = TempFolder::ReadFile(page);
            EXPECT_EQ(page, ImageDumpFolder() + "/imagelist.html");
            return true;
        };
        EXPECT_TRUE(WriteImageDump(*mRenderer, images, mImageLock, ImageDumpFolder(), open));
        return opened;
    }

    // Dump files land in "_dump" beneath the temporary data folder.
    bool DumpHas(const std::string& file) const { return std::filesystem::exists(mData.Path() / "_dump" / file); }

    TempFolder mData;
    std::string mOldDataFolder;
    testing_support::InstalledFakeClock mClock;
    CritSect mImageLock;
};

TEST_F(ImageDumpTest, ListsTheImagesLargestFirstWithTheirFiles)
{
    // Bits are 4 bytes a pixel: 100 x 50 gives 20,000 bytes and 10 x 10 gives 400, so the total is
    // 20,400.
    const std::vector<uint32_t> bigPixels = Noise(100 * 50, 1);
    Image* big = MakeImage(100, 50, bigPixels);
    Image* small = MakeImage(10, 10, Noise(100, 2));
    small->SetName("small");
    Image* own = MakeImage(4, 4, Noise(16, 3));
    // A device image gets no row, does not count in the totals and gets no img0002.png.
    own->MarkAsDeviceImage();

    // The set's order plays no part, because rows are sorted by size: big becomes img0000 and
    // small becomes img0001.
    const std::string page = Dump({small, own, big});

    // Only a named image fills the last column, so big has three empty cells there and small has
    // two and then its name. The totals row reads 20,400 overall, 20,400 in bits, and 0 each for
    // surfaces and textures.
    const std::string expected =
        "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Sat Jan  5 07:08:09 2013\r\n</B></FONT><BR>\r\n"
        "Total Image Allocation: 20,400 bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4><TR>\r\n"
        "<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>\r\n"
        "<TD ALIGN=RIGHT>100 x 50<BR>20,000 bytes</TD>\r\n"
        "<TD>mBits<BR>20,000</TD>\r\n" +
        std::string(kNoCell) + kNoCell + kNoCell +
        "</TR>\r\n"
        "<TR>\r\n"
        "<TD><A HREF=img0001.png><IMG SRC=thumb0001.jpg WIDTH=64 HEIGHT=64></A></TD>\r\n"
        "<TD ALIGN=RIGHT>10 x 10<BR>400 bytes</TD>\r\n"
        "<TD>mBits<BR>400</TD>\r\n" +
        kNoCell + kNoCell +
        "<TD>small</TD>\r\n"
        "</TR>\r\n"
        "<TD>Totals</TD>\r\n<TD>20,400</TD>\r\n<TD>20,400</TD>\r\n<TD>0</TD>\r\n<TD>0</TD>\r\n<TD>&nbsp;</TD>\r\n"
        "</TABLE></CENTER></BODY></HTML>\r\n";
    EXPECT_EQ(page, expected);

    // The PNG must give back exactly the source pixels.
    std::unique_ptr<ImageData> png = LoadPNGImage((mData.Path() / "_dump/img0000.png").string());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(png->GetBits(), png->GetBits() + 100 * 50), bigPixels);
    // Even a 10 x 10 image gets a thumbnail of 64 x 64.
    std::unique_ptr<ImageData> thumbnail = LoadJPEGImage((mData.Path() / "_dump/thumb0001.jpg").string());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 64);
    EXPECT_EQ(thumbnail->GetHeight(), 64);
    EXPECT_FALSE(DumpHas("img0002.png"));
}

TEST_F(ImageDumpTest, SurfacesAndTexturesAreCountedApart)
{
    // A 16 x 8 target's surface is 16 * 8 * 4 = 512 bytes, which is the number in the DDSurface
    // cell.
    Image* target = MakeTarget(16, 8, true);
    Image* drawn = MakeImage(8, 8, Noise(64, 4));
    // Drawing the image onto the target gives it texture tiles, and their bytes are reported as
    // Texture.
    target->DrawImage(drawn, 0, 0, WholeOf(*drawn), gColorWhite, Mode(kDrawModeOpaque));
    ASSERT_TRUE(drawn->HasTextureTiles());
    const int textureBytes = drawn->GetTextureTiles()->TextureBytes();

    EXPECT_EQ(MeasureImageMemory(*target).surface, 16 * 8 * 4);
    EXPECT_EQ(MeasureImageMemory(*drawn).texture, textureBytes);
    const std::string page = Dump({target, drawn});
    EXPECT_NE(page.find("<TD>DDSurface<BR>512</TD>\r\n"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD>Texture<BR>" + CommaSeparate(textureBytes) + "<BR>A8R8G8B8</TD>\r\n"),
              std::string::npos)
        << page;
}

TEST_F(ImageDumpTest, ImagesWithoutPixelsKeepTheirRowsButGetNoFiles)
{
    // With these flags the image keeps no plain bits, so its memory is counted from its compressed
    // words at 4 bytes each.
    Image* singleFrame = MakeImage(8, 8, Solid(64, 0xFF00FF00), false, kImageSingleFrame | kImageMinSubdivide);
    ASSERT_EQ(singleFrame->GetBits(), nullptr);
    const ImageMemory memory = MeasureImageMemory(*singleFrame);
    EXPECT_EQ(memory.bits, int(singleFrame->CompressedWords() * 4));
    EXPECT_GT(memory.bits, 0);

    const std::string page = Dump({singleFrame});
    EXPECT_NE(page.find("<TD ALIGN=RIGHT>8 x 8<BR>" + CommaSeparate(memory.Total()) + " bytes</TD>"),
              std::string::npos)
        << page;
    // Without pixels the row still appears, but no PNG or thumbnail is written.
    EXPECT_FALSE(DumpHas("img0000.png"));
    EXPECT_FALSE(DumpHas("thumb0000.jpg"));
}

TEST_F(ImageDumpTest, ADumpReplacesTheLastOne)
{
    // A file left over from an earlier dump must be gone once a new dump is written.
    mData.WriteFile("_dump/img0005.png", "old");
    Dump({});
    EXPECT_TRUE(DumpHas("imagelist.html"));
    EXPECT_FALSE(DumpHas("img0005.png"));
}

// Each pixel holds its own index, so a thumbnail pixel shows which source pixel it was taken from.
std::vector<uint32_t> Numbered(int count)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(i);
    return pixels;
}

// Scaling 32 up to 64 doubles each side, so every source pixel fills a 2 x 2 block.
TEST(DumpThumbnailTest, ASmallImageRepeatsEachPixelInABlock)
{
    const std::vector<uint32_t> source = Numbered(32 * 32);
    const std::vector<uint32_t> thumbnail = MakeDumpThumbnail(source.data(), 32, 32);
    ASSERT_EQ(thumbnail.size(), 64u * 64u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(thumbnail[size_t(y) * 64 + x], source[size_t(y / 2) * 32 + x / 2]) << x << ", " << y;
}

TEST(DumpThumbnailTest, SamplesUnderThePixelCentres)
{
    // Three columns over 64: the centres of columns 21 and 42 fall in the
    // middle one, (x + 0.5) * 3 / 64 truncated.
    const std::vector<uint32_t> row = Numbered(3);
    const std::vector<uint32_t> thumbnail = MakeDumpThumbnail(row.data(), 3, 1);
    // For example, x = 20 gives 20.5 * 3 / 64 = 0.96, which truncates to 0, and x = 43 gives 2.04,
    // which truncates to 2. With one source row, thumbnail row 63 samples row 0.
    for (const auto& [x, expected] : {std::pair{0, 0u}, {20, 0u}, {21, 1u}, {42, 1u}, {43, 2u}, {63, 2u}})
        EXPECT_EQ(thumbnail[size_t(63 * 64 + x)], expected) << x;
    // A larger image keeps every 64th row and column, shifted to the centre.
    const std::vector<uint32_t> large = Numbered(128 * 256);
    // Thumbnail (1, 1) samples column 1.5 * 128 / 64 = 3 and row 1.5 * 256 / 64 = 6, so the index
    // is 6 * 128 + 3.
    EXPECT_EQ(MakeDumpThumbnail(large.data(), 128, 256)[size_t(1 * 64 + 1)], uint32_t(6 * 128 + 3));
}

} // namespace

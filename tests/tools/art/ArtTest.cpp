// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <queue>
#include <vector>

namespace {

// The alpha byte is part of the comparison: pixel() reports 0xFF for an RGB32 image, so the
// constant must carry it too.
constexpr QRgb Fuchsia = 0xFFFF00FF;

bool IsFuchsia(const QImage& image, int x, int y) {
    return image.pixel(x, y) == Fuchsia;
}

// The format is named because the file's extension does not tell it. A failed load stays a null
// image through the conversion, so callers check isNull or the size before they touch pixels.
QImage LoadBackground() {
    QImage image(KV_BG_DAT, "BMP");
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(MenuBackgroundTest, IsA24BitBitmapOfTheMenuSize) {
    QFile file(KV_BG_DAT);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read raw because LoadBackground converts to 32 bits and so hides the depth stored in the
    // file. The depth field starts at offset 28, so 30 bytes are enough.
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<uint8_t>(header[28]), 24) << "bits per pixel";

    const QImage image = LoadBackground();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(399, 300));
}

TEST(MenuBackgroundTest, CornersAreCutAndTheButtonsStandOnThePicture) {
    const QImage image = LoadBackground();
    ASSERT_EQ(image.size(), QSize(399, 300));
    for (const QPoint corner : {QPoint(0, 0), QPoint(398, 0), QPoint(0, 299), QPoint(398, 299)})
        EXPECT_TRUE(IsFuchsia(image, corner.x(), corner.y())) << corner.x() << "," << corner.y();

    const QRect buttons(90, 66, 222, 182);
    int cut = 0;
    // QRect's right and bottom are inclusive, 90 + 222 - 1 = 311 and 66 + 182 - 1 = 247, hence the
    // <= in both loops.
    for (int y = buttons.top(); y <= buttons.bottom(); ++y)
        for (int x = buttons.left(); x <= buttons.right(); ++x)
            cut += IsFuchsia(image, x, y);
    EXPECT_EQ(cut, 0);
}

// The window is cut to the non-fuchsia pixels, so a fuchsia pixel the border cannot reach would
// punch a hole into the menu, and a pale pixel on the cut would show as a fringe.
TEST(MenuBackgroundTest, OutsideIsOneFuchsiaAreaWithADarkEdge) {
    const QImage image = LoadBackground();
    const int w = image.width(), h = image.height();
    ASSERT_EQ(image.size(), QSize(399, 300));
    std::vector<bool> reached(w * h, false);
    std::queue<QPoint> open;
    // Marks a pixel when it is queued, not when it is taken out, so none enters the queue twice.
    // The bounds tests come first because they guard the index into reached.
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[y * w + x] || !IsFuchsia(image, x, y))
            return;
        reached[y * w + x] = true;
        open.push({x, y});
    };
    // The fill starts from every border pixel, so separate cut areas at the four corners all count
    // as outside.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!open.empty()) {
        const QPoint p = open.front();
        open.pop();
        // Only the four direct neighbours are followed. A fuchsia pixel that touches the outside
        // just by a corner therefore counts as enclosed.
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }

    int enclosed = 0, paleEdge = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (IsFuchsia(image, x, y)) {
                enclosed += !reached[y * w + x];
                continue;
            }
            // An edge pixel is a kept pixel with a fuchsia neighbour on one of its four sides;
            // lying on the image border is not enough.
            const bool onEdge = (x > 0 && IsFuchsia(image, x - 1, y)) ||
                                (x + 1 < w && IsFuchsia(image, x + 1, y)) ||
                                (y > 0 && IsFuchsia(image, x, y - 1)) ||
                                (y + 1 < h && IsFuchsia(image, x, y + 1));
            const QRgb c = image.pixel(x, y);
            // The brightest channel decides, so a saturated colour counts as pale too: (170, 20,
            // 20) has 170, above the limit of 160.
            paleEdge += onEdge && std::max({qRed(c), qGreen(c), qBlue(c)}) > 0xA0;
        }
    }
    EXPECT_EQ(enclosed, 0);
    EXPECT_EQ(paleEdge, 0);
}

struct Picture {
    const char* path;
    bool keepsGridLines; // board pictures lie over the cell's top and left grid lines
};

// gtest finds this by argument-dependent lookup and shows the path in place of the struct's raw
// bytes.
void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.path;
}

class ArtResourceTest : public ::testing::TestWithParam<Picture> {};

TEST_P(ArtResourceTest, IsA32x32PictureWithAOneBitMask) {
    const QImage image = QImage(GetParam().path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << GetParam().path;
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The picture has 1024 pixels, so the limits of 250 and 1000 rule out both a nearly empty
    // picture and one without a cut-out.
    int opaque = 0, partial = 0, onGridLines = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int a = qAlpha(image.pixel(x, y));
            opaque += a == 255;
            partial += a != 0 && a != 255;
            // Counts drawn pixels in the leftmost column or top row; the corner pixel counts once.
            onGridLines += a != 0 && (x == 0 || y == 0);
        }
    }
    EXPECT_EQ(partial, 0);
    EXPECT_GE(opaque, 250);
    EXPECT_LE(opaque, 1000);
    if (GetParam().keepsGridLines) {
        EXPECT_EQ(onGridLines, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, ArtResourceTest,
    ::testing::Values(Picture{":/pictures/1.png", true}, Picture{":/pictures/2.png", true},
                      Picture{":/pictures/3.png", true}, Picture{":/pictures/4.png", true},
                      Picture{":/pictures/5.png", true}, Picture{":/pictures/6.png", true},
                      Picture{":/pictures/7.png", true}, Picture{":/pictures/8.png", true},
                      Picture{":/pictures/9.png", true}, Picture{":/glyphs/gear.png", false},
                      Picture{":/glyphs/check.png", false}),
    // Named after the resource, so test names stay the same from run to run.
    [](const ::testing::TestParamInfo<Picture>& info) {
        // Test names may hold only letters, digits and underscores: ":/pictures/1.png" loses its
        // first two characters and becomes "pictures_1_png".
        QString name = QString::fromLatin1(info.param.path).mid(2);
        name.replace('/', '_').replace('.', '_');
        return name.toStdString();
    });

// The build must give the same bytes every time, so a fresh run of the tool matches what the
// build made and compiled in.
TEST(ArtToolTest, DrawsTheSameBytesAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    // The first argument is the background's file, the second the folder under which pictures/ and
    // glyphs/ are looked up below.
    tool.start(KV_KVART, {dir.filePath("bg.dat"), dir.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(dir.filePath("bg.dat")), bytes(KV_BG_DAT));
    for (const char* name : {"pictures/1.png", "pictures/5.png", "pictures/9.png",
                             "glyphs/gear.png", "glyphs/check.png", "glyphs/BULBGLYPHS256.bmp"}) {
        const QByteArray drawn = bytes(dir.filePath(name));
        // A file that cannot be opened reads as empty, and two empty results would compare equal,
        // so emptiness is ruled out first.
        EXPECT_FALSE(drawn.isEmpty()) << name;
        EXPECT_EQ(drawn, bytes(QString(":/") + name)) << name;
    }
}

} // namespace

// The software renderer: a scene with a picture file, a manifest-only picture, a rotated child, a clipped
// list and texts, checked by the colours of chosen pixels; widget looks; the render texture's file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

struct Px {
    int r = 0, g = 0, b = 0;
};

// The pixel that holds world point (x, y); world y runs upwards from the image's bottom.
Px at(const Image& img, float x, float y) {
    const int col = static_cast<int>(x), row = img.getHeight() - 1 - static_cast<int>(y);
    if (col < 0 || row < 0 || col >= img.getWidth() || row >= img.getHeight())
        return {-1, -1, -1};
    const unsigned char* p = img.getData().data() + (static_cast<size_t>(row) * img.getWidth() + col) * 4;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult near(const Px& p, int r, int g, int b, int tolerance = 3) {
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b << ") is not (" << r
                                         << "," << g << "," << b << ")";
}

::testing::AssertionResult near(const Px& p, const Color3& c, int tolerance = 3) {
    return near(p, c.r, c.g, c.b, tolerance);
}

// Pixels of the world rectangle whose colour is not the background black.
int inked(const Image& img, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (float y = y0 + 0.5f; y < y1; ++y)
        for (float x = x0 + 0.5f; x < x1; ++x) {
            const Px p = at(img, x, y);
            n += (p.r > 40 || p.g > 40 || p.b > 40) ? 1 : 0;
        }
    return n;
}

ColorLayer* layer(const Color3& c, float w, float h, float x, float y) {
    ColorLayer* l = ColorLayer::create(c, 255, w, h);
    l->setPosition(x, y);
    return l;
}

// Texel (u, v) of samples/red_4x3.png, rows from the top: (255, 20 u + 80 v, 0).
int redGreen(int u, int v) {
    return 20 * u + 80 * v;
}

class RenderTest : public EngineTest {};

TEST_F(RenderTest, SceneIsDrawnWithTransformsPicturesClippingAndText) {
    // A picture file (4 x 3) scaled up 25 times, centred at (100, 100): 50..150 x 62.5..137.5.
    Sprite* red = Sprite::create("samples/red_4x3.png");
    ASSERT_NE(red, nullptr);
    red->setPosition(100, 100);
    red->setScale(25);
    scene()->addChild(red);
    // The same picture under a half-transparent parent: opacity reaches the children.
    Node* faded = Node::create();
    faded->setOpacity(128);
    Sprite* dim = Sprite::create("samples/red_4x3.png");
    dim->setPosition(100, 200);
    dim->setScale(10);
    faded->addChild(dim);
    scene()->addChild(faded);

    // A picture the manifest knows only by its size.
    Manifest::getInstance()->addPicture("render/only_listed.png", 120, 40);
    ImageView* listed = ImageView::create("render/only_listed.png");
    ASSERT_NE(listed, nullptr);
    listed->setPosition(300, 100);  // anchor in the middle: 240..360 x 80..120
    scene()->addChild(listed);

    // A bar 100 x 10 turned a quarter clockwise about its origin: it points down from (500, 300).
    ColorLayer* holder = layer(Color3(0, 0, 255), 20, 20, 490, 290);
    ColorLayer* bar = layer(Color3(0, 255, 0), 100, 10, 10, 10);
    bar->setRotation(90);
    holder->addChild(bar, 1);
    scene()->addChild(holder);

    // A list 200 x 100 with three rows of 80: the third row lies below the list and is cut off.
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setPosition(600, 400);
    for (int i = 0; i < 3; ++i) {
        Panel* row = Panel::create();
        row->setContentSize(Size(200, 80));
        row->setBackGroundColor(i == 1 ? Color3(255, 0, 255) : Color3(0, 255, 255));
        list->pushBackCustomItem(row);
    }
    scene()->addChild(list);

    // A Chinese text in yellow centred at (100, 500), 40 wide and 50 high by the engine's metrics.
    Text* text = Text::create("中", "", 40);
    text->setTextColor(Color3(255, 255, 0));
    text->setPosition(100, 500);
    scene()->addChild(text);

    const Image img = render::renderRunningScene();
    ASSERT_EQ(img.getWidth(), 960);
    ASSERT_EQ(img.getHeight(), 640);

    EXPECT_TRUE(near(at(img, 100.5f, 100.5f), 255, redGreen(2, 1), 0));
    EXPECT_TRUE(near(at(img, 55.5f, 65.5f), 255, redGreen(0, 2), 0));  // bottom-left: the last row
    EXPECT_TRUE(near(at(img, 145.5f, 135.5f), 255, redGreen(3, 0), 0));
    EXPECT_TRUE(near(at(img, 45.5f, 100.5f), 0, 0, 0));  // left of the sprite
    EXPECT_TRUE(near(at(img, 100.5f, 200.5f), 128, redGreen(2, 1) / 2, 0));

    const Color3 box = render::placeholderColor("render/only_listed.png");
    EXPECT_TRUE(near(at(img, 245.5f, 85.5f), box));
    EXPECT_TRUE(near(at(img, 240.5f, 100.5f), Color3(box.r / 2, box.g / 2, box.b / 2)));  // its frame
    EXPECT_TRUE(near(at(img, 235.5f, 100.5f), 0, 0, 0));
    // The name is written inside, in black or white.
    int ink = 0;
    for (float x = 245.5f; x < 355; ++x)
        for (float y = 90.5f; y < 110; ++y) {
            const Px p = at(img, x, y);
            ink += near(p, 0, 0, 0, 60) || near(p, 255, 255, 255, 60);
        }
    EXPECT_GT(ink, 40);

    EXPECT_TRUE(near(at(img, 505.5f, 250.5f), 0, 255, 0));  // the turned bar, drawn over its holder
    EXPECT_TRUE(near(at(img, 495.5f, 295.5f), 0, 0, 255));  // the holder beside it
    EXPECT_TRUE(near(at(img, 550.5f, 305.5f), 0, 0, 0));    // where the bar would lie unturned

    EXPECT_TRUE(near(at(img, 700.5f, 490.5f), 0, 255, 255));  // first row
    EXPECT_TRUE(near(at(img, 700.5f, 410.5f), 255, 0, 255));  // second row, inside the list
    EXPECT_TRUE(near(at(img, 700.5f, 390.5f), 0, 0, 0));      // second row, below the list: clipped
    EXPECT_TRUE(near(at(img, 700.5f, 350.5f), 0, 0, 0));

    // The glyph lies inside the box the metrics give (80..120 x 475..525) and fills part of it.
    EXPECT_GT(inked(img, 80, 475, 120, 525), 100);
    EXPECT_EQ(inked(img, 60, 460, 140, 540) - inked(img, 80, 475, 120, 525), 0);
    int yellow = 0;
    for (float x = 80.5f; x < 120; ++x)
        for (float y = 475.5f; y < 525; ++y) yellow += near(at(img, x, y), 255, 255, 0, 8);
    EXPECT_GT(yellow, 50);
}

TEST_F(RenderTest, TheFontHasChineseGlyphsAndAMissingFontDrawsBoxes) {
    render::Font* font = render::Font::getInstance();
    const std::string installed = font->path();
    ASSERT_FALSE(installed.empty()) << "no font found; scripts/setup.sh installs one";
    // A real glyph, not the box drawn for characters the font lacks.
    const render::Glyph han = font->glyph(0x4E2D, 40, 40);
    const render::Glyph none = font->glyph(0x10FFFD, 40, 40);
    EXPECT_GT(han.width, 0);
    EXPECT_NE(han.coverage, none.coverage);

    // Without a font file the text is still drawn, as boxes, and nothing fails.
    EXPECT_FALSE(font->load("/nonexistent/font.ttf"));
    Text* text = Text::create("中a", "", 40);
    text->setPosition(100, 100);
    scene()->addChild(text);
    const Image img = render::renderRunningScene();
    EXPECT_GT(inked(img, 70, 75, 130, 125), 40);
    EXPECT_TRUE(font->load(installed));
}

// Laid-out texts are kept across frames: a change of the text, its size, its wrap width or the font
// draws exactly what a first drawing (with every glyph and layout dropped) draws.
TEST_F(RenderTest, KeptTextLayoutsFollowTheTextItsSizeItsWidthAndTheFont) {
    render::Font* font = render::Font::getInstance();
    const std::string installed = font->path();
    ASSERT_FALSE(installed.empty()) << "no font found; scripts/setup.sh installs one";
    const std::string missing = "/nonexistent/font.ttf";
    Text* text = Text::create("中文 abc 中文", "", 30);
    text->setPosition(200, 150);
    scene()->addChild(text);
    struct State {
        const char* text;
        float size, width;
        const std::string& font;
    };
    const State states[] = {
        {"中文 abc 中文", 30, 0, installed},  {"中文 abc 中文", 24, 0, installed},
        {"中文 abc 中文", 24, 60, installed}, {"中文 abd 中文", 24, 60, installed},
        {"中文 abd 中文", 24, 60, missing},   {"中文 abd 中文", 24, 60, installed},
    };
    for (const State& s : states) {
        text->setString(s.text);
        text->setFontSize(s.size);
        text->setTextAreaSize(Size(s.width, 0));
        if (font->path() != s.font)
            font->load(s.font);
        const Image kept = render::renderRunningScene();
        font->load(s.font);  // drops every glyph, and the kept layouts with them
        const Image first = render::renderRunningScene();
        EXPECT_TRUE(kept.getData() == first.getData())
            << s.text << " at " << s.size << ", width " << s.width << ", font " << s.font;
        EXPECT_GT(inked(first, 100, 50, 300, 250), 40);
    }
    EXPECT_TRUE(font->load(installed));
}

TEST_F(RenderTest, WidgetLooks) {
    Manifest::getInstance()->addPicture("render/button.png", 100, 40);
    const Color3 normal = render::placeholderColor("render/button.png");
    Button* on = Button::create("render/button.png");
    on->setPosition(100, 100);
    Button* off = Button::create("render/button.png");
    off->setPosition(300, 100);
    off->setEnabled(false);
    off->setBright(false);
    // A button without any picture: a see-through frame in a colour of its name.
    Button* bare = Button::create();
    bare->setName("Button_bare");
    bare->setContentSize(Size(100, 40));
    bare->setPosition(450, 100);
    scene()->addChild(on);
    scene()->addChild(off);
    scene()->addChild(bare);

    // A password box shows as many stars as its text has characters.
    EditBox* secret = EditBox::create(Size(200, 40), "");
    secret->setInputFlag(EditBox::InputFlag::PASSWORD);
    secret->setText("pw字3");
    secret->setPosition(150, 300);
    EditBox* stars = EditBox::create(Size(200, 40), "");
    stars->setText("****");
    stars->setPosition(150, 400);
    EditBox* plain = EditBox::create(Size(200, 40), "");
    plain->setText("pw字3");
    plain->setPosition(150, 500);
    for (EditBox* e : {secret, stars, plain}) scene()->addChild(e);

    // Nine slices of a 3 x 3 picture: the corners keep one pixel, the middle fills the rest.
    Image nine;
    ASSERT_TRUE(nine.initBlank(3, 3));
    const Color3 cells[9] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0}, {0, 255, 255},
                             {255, 0, 255}, {128, 128, 0}, {0, 128, 128}, {128, 0, 128}};
    for (int i = 0; i < 9; ++i) {
        auto& d = nine.data();
        d[i * 4] = cells[i].r;
        d[i * 4 + 1] = cells[i].g;
        d[i * 4 + 2] = cells[i].b;
        d[i * 4 + 3] = 255;
    }
    const std::string file = writableDir() + "nine.png";
    ASSERT_TRUE(nine.saveToFile(file));
    NineSliceSprite* slices = NineSliceSprite::create(file, Rect(1, 1, 1, 1));
    ASSERT_NE(slices, nullptr);
    slices->setAnchorPoint(Vec2());
    slices->setPreferredSize(Size(90, 90));
    slices->setPosition(500, 100);
    scene()->addChild(slices);

    // A loading bar at 25 %, a slider at half and a line.
    Manifest::getInstance()->addPicture("render/bar.png", 200, 20);
    LoadingBar* loading = LoadingBar::create("render/bar.png", 25);
    loading->setContentSize(Size(200, 20));
    loading->setAnchorPoint(Vec2());
    loading->setPosition(650, 100);
    scene()->addChild(loading);
    Manifest::getInstance()->addPicture("render/track.png", 200, 20);
    Manifest::getInstance()->addPicture("render/fill.png", 200, 20);
    Slider* volume = Slider::create();
    volume->loadBarTexture("render/track.png");
    volume->loadProgressBarTexture("render/fill.png");
    volume->setContentSize(Size(200, 20));
    volume->setAnchorPoint(Vec2());
    volume->setPosition(650, 500);
    volume->setPercent(50);
    scene()->addChild(volume);
    LineNode* line = LineNode::create();
    line->drawSegment(Vec2(0, 0), Vec2(200, 0), 2, Color4(1, 1, 1, 1));
    line->setPosition(650, 300);
    scene()->addChild(line);

    // A radial timer a quarter through: clockwise from twelve o'clock, the upper right quarter.
    Manifest::getInstance()->addPicture("render/ring.png", 100, 100);
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("render/ring.png"));
    ASSERT_NE(ring, nullptr);
    ring->setPercentage(25);
    ring->setPosition(400, 500);
    scene()->addChild(ring);

    const Image img = render::renderRunningScene();
    const Color3 ringColor = render::placeholderColor("render/ring.png");
    EXPECT_TRUE(near(at(img, 420.5f, 520.5f), ringColor));
    EXPECT_TRUE(near(at(img, 380.5f, 520.5f), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 420.5f, 480.5f), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 55.5f, 85.5f), normal));
    EXPECT_TRUE(near(at(img, 255.5f, 85.5f), normal.r / 2, normal.g / 2, normal.b / 2, 2));
    const Color3 bareColor = render::placeholderColor("Button_bare");
    EXPECT_TRUE(near(at(img, 400.5f, 100.5f), bareColor));
    EXPECT_TRUE(
        near(at(img, 405.5f, 85.5f), bareColor.r * 70 / 255, bareColor.g * 70 / 255, bareColor.b * 70 / 255));

    auto rows = [&](float y) {
        std::vector<int> out;
        for (float x = 50.5f; x < 250; ++x)
            for (float dy = -19.5f; dy < 20; ++dy) out.push_back(at(img, x, y + dy).r);
        return out;
    };
    EXPECT_EQ(rows(300), rows(400));
    EXPECT_NE(rows(300), rows(500));
    EXPECT_GT(inked(img, 50, 280, 250, 320), 20);

    EXPECT_TRUE(near(at(img, 500.5f, 189.5f), cells[0]));  // top-left corner pixel
    EXPECT_TRUE(near(at(img, 515.5f, 174.5f), cells[4]));  // a plain stretch would show the corner here
    EXPECT_TRUE(near(at(img, 500.5f, 145.5f), cells[3]));  // left edge
    EXPECT_TRUE(near(at(img, 545.5f, 100.5f), cells[7]));  // bottom edge

    const Color3 barColor = render::placeholderColor("render/bar.png");
    EXPECT_TRUE(near(at(img, 660.5f, 105.5f), barColor));
    EXPECT_TRUE(near(at(img, 750.5f, 110.5f), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 660.5f, 505.5f), render::placeholderColor("render/fill.png")));
    EXPECT_TRUE(near(at(img, 840.5f, 505.5f), render::placeholderColor("render/track.png")));
    EXPECT_TRUE(near(at(img, 700.5f, 300.5f), 255, 255, 255));
    EXPECT_TRUE(near(at(img, 700.5f, 303.5f), 0, 0, 0));
}

TEST_F(RenderTest, FarOffAndDegenerateNodesDrawNothingAndFailNothing) {
    const float nan = std::nanf("");
    struct Case {
        float x, y, scale, rotation;
    } cases[] = {{1e30f, 1e30f, 1, 0}, {-1e30f, 100, 1, 0}, {100, 100, 0, 0},       {100, 100, nan, 0},
                 {100, 100, 1, nan},   {nan, nan, 1, 0},    {-3e9f, 100, 1e-9f, 30}};
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("samples/red_4x3.png");
        s->setPosition(c.x, c.y);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        Text* t = Text::create("中", "", 30);
        t->setPosition(c.x, c.y);
        t->setScale(c.scale);
        s->addChild(t);
        scene()->addChild(s);
    }
    const Image img = render::renderRunningScene();
    EXPECT_EQ(inked(img, 0, 0, 960, 640), 0);
}

TEST_F(RenderTest, RenderTextureSavesTheDrawnPixels) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 1);
    // The picture over the right half (world x 32..64, 8 x 16 a texel), a blue layer over the left.
    Sprite* red = Sprite::create("samples/red_4x3.png");
    red->setAnchorPoint(Vec2());
    red->setScale(8, 16);
    red->setPosition(32, 0);
    rt->visit(red);
    rt->visit(layer(Color3(0, 0, 255), 32, 48, 0, 0));
    rt->end();
    for (auto format : {RenderTexture::Format::PNG, RenderTexture::Format::JPEG}) {
        std::string saved;
        ASSERT_TRUE(
            rt->saveToFile("photo", format, true, [&](RenderTexture*, const std::string& p) { saved = p; }));
        Image back;
        ASSERT_TRUE(back.initWithImageFile(saved)) << saved;
        ASSERT_EQ(back.getWidth(), 64);
        ASSERT_EQ(back.getHeight(), 48);
        const int tolerance = format == RenderTexture::Format::PNG ? 0 : 24;
        EXPECT_TRUE(near(at(back, 10.5f, 24.5f), 0, 0, 255, tolerance)) << saved;
        EXPECT_TRUE(near(at(back, 50.5f, 24.5f), 255, redGreen(2, 1), 0, tolerance)) << saved;
        EXPECT_TRUE(near(at(back, 50.5f, 2.5f), 255, redGreen(2, 2), 0, tolerance)) << saved;
        EXPECT_TRUE(near(at(back, 60.5f, 45.5f), 255, redGreen(3, 0), 0, tolerance)) << saved;
    }
}

}  // namespace

namespace {

// Source over destination as the canvas rounds it.
int over(int s, int a, int d) {
    auto mul = [](int x, int y) {
        const int t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    return mul(s, a) + mul(d, 255 - a);
}

// A picture magnified four times over a background that differs on every row: the rows of its opaque
// texel row repeat, the rows of its see-through texel row blend with each row's own background; a
// picture at a plain translation takes its texels one for one, also at a fractional offset.
TEST(RenderCanvas, MagnifiedAndTranslatedPicturesMatchTheBlendOfEveryPixel) {
    constexpr int W = 12, H = 12;
    std::vector<unsigned char> px(W * H * 4);
    render::Canvas canvas(px.data(), W, H);
    auto paintBackground = [&] {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                unsigned char* p = &px[(y * W + x) * 4];
                p[0] = static_cast<unsigned char>(10 * y);
                p[1] = static_cast<unsigned char>(5 * x);
                p[2] = 200;
                p[3] = 255;
            }
    };
    // Two texel columns, two rows: the top row opaque, the bottom one at alpha 100.
    const unsigned char texels[] = {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 250, 100, 250, 250, 0, 100};
    paintBackground();
    Affine scale;
    scale.a = scale.d = 4;  // texel (u, v) at pixel (4u, 4v)
    canvas.drawPicture(texels, 2, 2, Rect(0, 0, 2, 2), scale, render::Rgba{});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const unsigned char* t = &texels[((y / 4) * 2 + x / 4) * 4];
            const unsigned char* p = &px[(y * W + x) * 4];
            ASSERT_EQ(p[0], over(t[0], t[3], 10 * y)) << x << "," << y;
            ASSERT_EQ(p[1], over(t[1], t[3], 5 * x)) << x << "," << y;
            ASSERT_EQ(p[2], over(t[2], t[3], 200)) << x << "," << y;
        }
    EXPECT_EQ(px[(8 * W + 3) * 4], 80);  // below the picture: untouched
    for (float dx : {3.f, 3.25f}) {
        paintBackground();
        Affine move;
        move.tx = dx;
        move.ty = 5;
        canvas.drawPicture(texels, 2, 2, Rect(0, 0, 2, 2), move, render::Rgba{});
        for (int y = 5; y < 7; ++y)
            for (int x = 3; x < 5; ++x) {
                const unsigned char* t = &texels[((y - 5) * 2 + (x - 3)) * 4];
                ASSERT_EQ(px[(y * W + x) * 4], over(t[0], t[3], 10 * y)) << dx << ": " << x << "," << y;
            }
        EXPECT_EQ(px[(5 * W + 5) * 4], 50);
    }
}

// Whole-canvas fills kept as colours, and what later covers hide left out, give the pixels of drawing
// everything in turn: on a canvas whose edge cuts its cells, with a clip, covers and every primitive.
TEST(RenderCanvas, KeptFillsAndLaterCoversGiveThePixelsOfDrawingEverything) {
    constexpr int W = 61, H = 45;
    const unsigned char texels[] = {200, 0, 0, 255, 0, 200, 0, 120, 0, 0, 250, 255, 250, 250, 0, 60};
    std::vector<uint8_t> mask(7 * 5);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(i * 37 % 256);
    auto at = [](float x, float y) {
        Affine m;
        m.tx = x;
        m.ty = y;
        return m;
    };
    Affine turned = at(30, 5);
    turned.a = turned.d = 0.8f;
    turned.b = 0.6f;
    turned.c = -0.6f;
    Affine scaled = at(20.5f, 3.25f);
    scaled.a = 3.5f;
    scaled.d = 2.25f;
    const render::Rgba opaque{30, 60, 90, 255}, dim{0, 0, 0, 150}, pale{240, 200, 10, 70};
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    using Step = std::function<void(render::Canvas&)>;
    const Step text = [&](render::Canvas& c) {
        c.drawMask(mask.data(), 7, 5, at(9.4f, 11.6f), {250, 250, 250, 255});
    };
    const Step picture = [&](render::Canvas& c) {
        c.drawPicture(texels, 2, 2, Rect(0, 0, 2, 2), scaled, {});
    };
    const Step box = [&](render::Canvas& c) {
        c.fillRect(at(5.5f, 20.2f), 33.3f, 17.7f, {200, 100, 50, 255});
    };
    const Step seeThrough = [&](render::Canvas& c) { c.fillRect(at(13, 2), 40, 30, pale); };
    const Step rotated = [&](render::Canvas& c) { c.fillRect(turned, 20, 9, {10, 220, 30, 200}); };
    const Step wholeDim = [&](render::Canvas& c) { c.fillRect(Affine(), w, h, dim); };
    const Step wholeOpaque = [&](render::Canvas& c) { c.fillRect(Affine(), w, h, opaque); };
    const Step clipped = [&](render::Canvas& c) {
        const render::PixelRect saved = c.clip();
        c.setClip({3, 4, 50, 29});
        c.fillRect(Affine(), w, h, dim);
        c.fillRect(at(2, 2), 20, 20, opaque);
        c.setClip(saved);
    };
    const Step cover = [&](render::Canvas& c) { c.fillRect(at(17.5f, 8.5f), 26, 22, {90, 10, 120, 255}); };
    const Step clearRed = [](render::Canvas& c) { c.clear({255, 0, 0, 255}); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int coverStep;  // the index of the cover step, -1 for none
    };
    const Case cases[] = {
        {"clear then draw", {clearRed, text, box, wholeDim, picture, seeThrough, wholeDim, rotated}, -1},
        {"whole fill over drawing", {box, text, wholeOpaque, seeThrough, wholeDim, text, wholeDim}, -1},
        {"clip", {clearRed, box, clipped, wholeDim, text, clipped}, -1},
        {"cover",
         {clearRed, text, box, wholeDim, picture, rotated, seeThrough, wholeDim, cover, text, wholeDim},
         8},
        {"cover first", {wholeOpaque, cover, wholeDim, box}, 1},
    };
    for (const Case& k : cases) {
        std::vector<unsigned char> plain(W * H * 4), kept(W * H * 4);
        for (size_t i = 0; i < plain.size(); ++i) plain[i] = kept[i] = static_cast<unsigned char>(i * 7);
        {
            render::Canvas direct(plain.data(), W, H);
            for (const Step& s : k.steps) s(direct);
        }
        {
            render::Canvas lazy(kept.data(), W, H);
            lazy.deferWholeFills();
            if (k.coverStep >= 0) {
                render::PixelRect hidden;
                ASSERT_TRUE(lazy.fillPixels(at(17.5f, 8.5f), 26, 22, hidden));
                lazy.coverLater({render::Canvas::Cover{hidden, static_cast<size_t>(k.coverStep)}});
            }
            for (size_t i = 0; i < k.steps.size(); ++i) {
                lazy.atStep(i);
                k.steps[i](lazy);
            }
            lazy.finish();
        }
        EXPECT_EQ(plain, kept) << k.name;
    }
}

// The table screens shown all at once (full-screen backdrops, dims, dialog panels, pictures, texts)
// give the same pixels with the renderer's shortcuts and without.
TEST_F(RenderTest, ShortcutsLeaveTheScreensPixelsAsTheyAre) {
    std::function<void(Node*)> showAll = [&](Node* n) {
        n->setVisible(true);
        for (Node* c : n->getChildren()) showAll(c);
    };
    Sprite* background = Sprite::create("samples/red_4x3.png");
    ASSERT_NE(background, nullptr);
    background->setAnchorPoint(Vec2());
    background->setScale(240, 214);
    scene()->addChild(background, -1);
    for (const char* file : {"room30.csb", "Game.csb", "jiesuan.csb", "tip.csb"}) {
        Node* n = LayoutLoader::createNode(file);
        ASSERT_NE(n, nullptr) << file;
        showAll(n);
        scene()->addChild(n);
    }
    for (int i = 0; i < 6; ++i) {
        Sprite* card = Sprite::create("samples/red_4x3.png");
        card->setScale(12);
        card->setPosition(150.f + 130.f * static_cast<float>(i), 300);
        card->setRotation(static_cast<float>(i) * 7 - 14);
        scene()->addChild(card, 10);
    }
    const Image shortcut = render::renderRunningScene();
    Image plain;
    ASSERT_TRUE(plain.initBlank(shortcut.getWidth(), shortcut.getHeight()));
    {
        render::Canvas canvas(plain.data().data(), plain.getWidth(), plain.getHeight());
        canvas.clear(render::Rgba{0, 0, 0, 255});
    }
    render::drawNode(scene(), plain, false);
    EXPECT_TRUE(shortcut.getData() == plain.getData());
}

}  // namespace
